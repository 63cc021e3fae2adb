/** @file CShakeEffector.h Shakes its parent around a rest position, optionally dying down. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace TarnFramework {

class CShakeEffector : public Brannok::CEffector {
public:
    void Update(float dt) override;
    // Stops the shaking and puts the parent back at rest, ready to shake again from the start.
    void Pause() override;

    // Amplitudes in pixels around the parent's current position, speed in pixels per second.
    void SetUp(float amplitudeX, float amplitudeY, float newSpeed);

    float targetX = 0, targetY = 0;
    float startSpeed = 0;
    bool dampingOn = false;
    float startAmplitudeX = 0, startAmplitudeY = 0;
    float amplitudeX = 0, amplitudeY = 0;
    float speed = 0;
    float damping = 0;
    bool hasTarget = false;
    // The rest position is kept in the effector's own x and y.
};

}  // namespace TarnFramework
