/** @file CAMovEffector.h Moves its parent at a constant velocity, forever. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace Brannok {

class CAMovEffector : public CEffector {
public:
    void Update(float dt) override;

    float direction = 0;  // radians, counter-clockwise on screen
    float speed = 0;      // pixels per second
};

}  // namespace Brannok
