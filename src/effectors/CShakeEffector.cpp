/** @file CShakeEffector.cpp Random targets around the rest position, reached one straight step at a time. */
#include "effectors/CShakeEffector.h"

#include "effectors/MoveToward.h"

#include "Engine/CEngine.h"

#include <algorithm>

namespace TarnFramework {

namespace {
constexpr float kArrival = 1.0f;                  // pixels
constexpr float kAmplitudeDampingShare = 0.1f;    // amplitudes die ten times slower than the speed
}  // namespace

// Stores the start values that Pause restores. Without a parent, the previous rest position x, y
// is kept.
void CShakeEffector::SetUp(float newAmplitudeX, float newAmplitudeY, float newSpeed)
{
    startAmplitudeX = amplitudeX = newAmplitudeX;
    startAmplitudeY = amplitudeY = newAmplitudeY;
    startSpeed = speed = newSpeed;
    if (parent) {
        x = parent->x;
        y = parent->y;
    }
    hasTarget = false;
}

void CShakeEffector::Pause()
{
    CEffector::Pause();
    // Puts the parent back at rest and restores the start strength, so the next resume shakes at
    // full amplitude and speed.
    if (parent)
        PlaceAt(*parent, x, y);
    amplitudeX = startAmplitudeX;
    amplitudeY = startAmplitudeY;
    speed = startSpeed;
    hasTarget = false;
}

void CShakeEffector::Update(float dt)
{
    if (!parent)
        return;
    if (dampingOn) {
        // Example: with damping 10 and dt 0.1, speed drops by 1 and each amplitude by 0.1.
        amplitudeX = std::max(0.0f, amplitudeX - dt * damping * kAmplitudeDampingShare);
        amplitudeY = std::max(0.0f, amplitudeY - dt * damping * kAmplitudeDampingShare);
        speed = std::max(0.0f, speed - dt * damping);
        // The shake ends by pausing as soon as both amplitudes reach zero or the speed reaches
        // zero.
        if ((amplitudeX == 0 && amplitudeY == 0) || speed == 0) {
            Pause();
            return;
        }
    }
    // Choosing a target uses up the whole frame, and movement starts on the next update. Without
    // HGE the target is the rest position itself.
    if (!hasTarget) {
        HGE* hge = engine ? engine->hge : nullptr;
        const float dx = hge ? hge->Random_Float(-amplitudeX, amplitudeX) : 0.0f;
        const float dy = hge ? hge->Random_Float(-amplitudeY, amplitudeY) : 0.0f;
        targetX = x + dx;
        targetY = y + dy;
        hasTarget = true;
        return;
    }
    // Within 1 pixel of the target, or when the step would overshoot it, the parent snaps onto the
    // target. The next update then picks a new one.
    if (DistanceTo(*parent, targetX, targetY) > kArrival && StepToward(*parent, targetX, targetY, speed * dt))
        return;
    PlaceAt(*parent, targetX, targetY);
    hasTarget = false;
}

}  // namespace TarnFramework
