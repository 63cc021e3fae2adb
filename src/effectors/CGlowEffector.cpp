/** @file CGlowEffector.cpp The pulse turns at its two bounds; the turn never stops. */
#include "effectors/CGlowEffector.h"

#include <algorithm>

namespace TarnFramework {

void CGlowEffector::SetSpeeds(float turn, float pulse)
{
    turnSpeed = turn;
    pulseSpeed = pulse;
}

void CGlowEffector::OnAttached()
{
    if (!parent)
        return;
    baseScale = std::max(parent->scaleX, parent->scaleY);
    topScale = baseScale * kTopFactor;
}

void CGlowEffector::Update(float dt)
{
    if (!parent)
        return;
    const float s = std::max(parent->scaleX, parent->scaleY);
    if (topScale < s)
        direction = -1;
    if (s < baseScale)
        direction = 1;
    parent->SetScale(s + static_cast<float>(direction) * pulseSpeed * dt);
    parent->SetAngle(parent->angle + turnSpeed * dt);
}

}  // namespace TarnFramework
