/** @file CLinesMark.cpp Drawing the faint marks of the lines field. */
#include "lines/CLinesMark.h"

#include "match3/BoardArt.h"

#include "hgeFrameAnimation.h"

#include <cmath>

namespace TarnFramework {

namespace {
// A slow breath, so the announced cells catch the eye without drawing it from the board.
constexpr float kPulseSpeed = 3.0f;
constexpr float kPulseDepth = 0.15f;
}  // namespace

CLinesMark::CLinesMark(const std::string& markSprite, const std::string& tokenAnimation, float markScale,
                       float markAlpha)
    : sprite(markSprite), token(tokenAnimation), scale(markScale), alpha(markAlpha)
{
}

void CLinesMark::Update(float dt)
{
    Brannok::CEntity::Update(dt);
    time += dt;
}

void CLinesMark::Render()
{
    const float x = GetAbsX(), y = GetAbsY(), a = GetAbsAlpha() * alpha;
    const float pulse = 1.0f - kPulseDepth + kPulseDepth * std::cos(time * kPulseSpeed);
    if (!sprite.empty())
        BoardArt::Draw(BoardArt::Sprite(sprite), x, y, 0, token.empty() ? 1.0f : pulse, a);
    if (token.empty())
        return;
    if (hgeFrameAnimation* look = BoardArt::Animation(token)) {
        look->SetFrame(0);
        BoardArt::Draw(look, x, y, 0, scale, a);
    }
}

}  // namespace TarnFramework
