/** @file CTMovEffector.cpp Stepping toward the target and landing on it. */
#include "effectors/CTMovEffector.h"

#include "effectors/MoveToward.h"

#include <algorithm>

namespace TarnFramework {

namespace {
// Closer than this (at least a pixel, more in long frames) counts as arrived.
constexpr float kArrivalPerSecond = 100.0f;
constexpr float kMinArrival = 1.0f;
}  // namespace

void CTMovEffector::Update(float dt)
{
    if (!parent || !moving)
        return;
    const float reach = std::max(kArrivalPerSecond * dt, kMinArrival);
    if (DistanceTo(*parent, targetX, targetY) > reach && StepToward(*parent, targetX, targetY, speed * dt))
        return;
    PlaceAt(*parent, targetX, targetY);
    moving = false;
    speed = 0;
}

}  // namespace TarnFramework
