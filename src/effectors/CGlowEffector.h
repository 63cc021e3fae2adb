/** @file CGlowEffector.h Turns its parent and pulses its scale between its own size and half as much again. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace TarnFramework {

class CGlowEffector : public Brannok::CEffector {
public:
    static constexpr float kTopFactor = 1.5f;

    void Update(float dt) override;
    void OnAttached() override;

    void SetSpeeds(float turn, float pulse);

    float turnSpeed = 0;   // radians per second
    float pulseSpeed = 0;  // scale units per second
    int direction = 1;
    float topScale = kTopFactor;
    float baseScale = 1.0f;
};

}  // namespace TarnFramework
