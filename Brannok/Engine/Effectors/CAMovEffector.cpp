/** @file CAMovEffector.cpp One straight step per frame. */
#include "Engine/Effectors/CAMovEffector.h"

#include <cmath>

namespace Brannok {

void CAMovEffector::Update(float dt)
{
    if (!parent || speed == 0)
        return;
    // Screen y grows downwards, so "up" is a negative sine.
    parent->x += std::cos(direction) * speed * dt;
    parent->y -= std::sin(direction) * speed * dt;
    parent->OnMoved();
}

}  // namespace Brannok
