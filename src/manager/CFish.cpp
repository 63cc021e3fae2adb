/** @file CFish.cpp The fish's swimming rules, one step per frame. */
#include "manager/CFish.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "hge.h"
#include "hgeFrameAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TarnFramework {

namespace {

constexpr float kBaseSpeed = 50;
constexpr float kMaxPanic = 200;
constexpr float kPanicPerFrame = 2;
constexpr float kCalmPerSecond = 70;
constexpr float kFrightHalfWidth = 40;
constexpr float kFrightHalfHeight = 20;
constexpr float kTurnBack = 200;  // how far off screen a fish may go before it turns
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLeftLow = kPi - 0.1f;
constexpr float kLeftHigh = kPi + 0.1f;

}  // namespace

// Takes a fresh engine interface for each draw and releases it, so no reference is held between
// frames.
float CFish::Random(float low, float high) const
{
    HGE* hge = hgeCreate(HGE_VERSION);
    float value = hge->Random_Float(low, high);
    hge->Release();
    return value;
}

void CFish::CursorPosition(float& cx, float& cy) const
{
    cx = engine ? engine->mouseX : -1e6f;
    cy = engine ? engine->mouseY : -1e6f;
}

void CFish::Face(bool right)
{
    // Keeps the scale's size and sets only its sign; a negative X scale is taken as facing left.
    float size = std::fabs(parent->scaleX);
    parent->scaleX = right ? size : -size;
    parent->OnScaled();
}

void CFish::Update(float dt)
{
    if (!parent)
        return;
    CAMovEffector::Update(dt);
    float x = parent->GetAbsX();
    float y = parent->GetAbsY();
    auto* body = dynamic_cast<Brannok::CAnimEntity*>(parent);
    hgeFrameAnimation* animation = body ? body->animation : nullptr;
    // The animation's own rate is read once, while baseFps is still 0, and kept as the base that
    // panic multiplies.
    if (baseFps == 0 && animation) {
        float fps = animation->GetSpeed();
        // An animation without a frame time has no rate to speed up.
        if (std::isfinite(fps) && fps > 0)
            baseFps = fps;
    }

    // A speed of 0 means not yet swimming: the fish waits until it lies off one side of the
    // screen, then heads inward from that side at the base speed.
    if (speed == 0) {
        baseSpeed = kBaseSpeed;
        if (x < 0) {
            direction = Random(-0.1f, 0.1f);
            speed = baseSpeed;
            Face(true);
        } else if (x > kScreenWidth) {
            direction = Random(kLeftLow, kLeftHigh);
            speed = baseSpeed;
            Face(false);
        }
        return;
    }

    float cx, cy;
    CursorPosition(cx, cy);
    // Panic grows by 2 per frame while the cursor is within 40 across and 20 down of the fish, and
    // stops growing once it reaches kMaxPanic.
    if (panic < kMaxPanic && std::fabs(cx - x) <= kFrightHalfWidth && std::fabs(cy - y) <= kFrightHalfHeight)
        panic += kPanicPerFrame;
    if (panic != 0) {
        speed = baseSpeed + panic;
        // With panic 50 and base speed 50, speed becomes 100 and the animation runs at twice
        // baseFps.
        if (animation && baseFps > 0)
            animation->SetSpeed(baseFps * (1 + panic / baseSpeed));
        // Panic falls by 70 per second, never below 0.
        panic = std::max(0.0f, panic - kCalmPerSecond * dt);
    }

    if (x < -kTurnBack) {
        direction = Random(-0.1f, 0.1f);
        speed = baseSpeed;
        Face(true);
    } else if (x > kScreenWidth + kTurnBack) {
        direction = Random(kLeftLow, kLeftHigh);
        speed = baseSpeed;
        Face(false);
    }

    // Directions near 0 head right and near pi head left, so 0.5 splits them; past either line the
    // heading is redrawn on the same side, with tilts of opposite sign for the lower and the upper
    // line.
    bool swimmingRight = direction < 0.5f;
    if (y > lowerLine)
        direction = swimmingRight ? Random(0, 0.1f) : Random(kLeftLow, kPi);
    else if (y < upperLine)
        direction = swimmingRight ? Random(-0.1f, 0) : Random(kPi, kLeftHigh);
}

}  // namespace TarnFramework
