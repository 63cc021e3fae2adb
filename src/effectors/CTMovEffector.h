/** @file CTMovEffector.h Moves its parent in a straight line to a point, then stops. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace TarnFramework {

class CTMovEffector : public Brannok::CEffector {
public:
    void Update(float dt) override;

    float targetX = 0, targetY = 0;  // in the parent's own frame
    float speed = 0;                 // pixels per second
    bool moving = false;
};

}  // namespace TarnFramework
