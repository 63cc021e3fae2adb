/** @file CCasualItem.cpp Token items: their look, and the wobble that shows a highlighted token. */
#include "match3/CCasualItem.h"

#include "manager/CGameManager.h"
#include "match3/BoardArt.h"

#include "hgeFrameAnimation.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

const char* BoardToken(int kind)
{
    static constexpr const char* kNames[] = {"TokenCoin", "TokenCoral", "TokenJewel", "TokenPowerup", "TokenLife"};
    // Kinds 1 to 5 index the table, so kind 3 gives "TokenJewel"; any other kind falls back to the
    // first name.
    return kind >= 1 && kind <= 5 ? kNames[kind - 1] : "TokenCoin";
}

constexpr float kWobbleCycle = 0.6f;
constexpr float kWobbleAngle = 0.3f;
// The rest value lies far below the -1e8 threshold in IsShining, so a clock at rest never reads as
// shining, while a waiting delay sits only a little below zero.
constexpr float kNoShine = -1e9f;
constexpr float kShineSpeedUp = 3.0f;

}  // namespace

CCasualItem::CCasualItem(CItemListener* itemListener, int itemKind, int column, int row)
    : CItemEntity(itemListener, "", itemKind, column, row), animationName(TokenAnimation(itemKind))
{
}

std::string CCasualItem::TokenAnimation(int kind)
{
    // Kinds below 1 never ask the game manager.
    auto token = kind >= 1 ? GetGameManager().GetCurrToken(static_cast<RES_TYPE>(kind)) : nullptr;
    // The current token's animation name is used only if BoardArt can find that animation.
    return token && BoardArt::Animation(token->anim) ? token->anim : BoardToken(kind);
}

void CCasualItem::Update(float dt)
{
    CItemEntity::Update(dt);
    // The wobble clock runs only while highlighted and goes back to zero otherwise, so each wobble
    // starts from angle zero.
    wobbleTime = highlighted ? wobbleTime + dt : 0.0f;
    if (IsShining()) {
        shineClock += dt;
        hgeFrameAnimation* animation = BoardArt::Animation(animationName);
        const float fps = animation ? animation->GetSpeed() * kShineSpeedUp : 1.0f;
        // The shine ends once it has run through every frame at triple speed: 10 frames at speed
        // 10 give 30 frames per second, so the shine ends after about 0.33 s. Without an animation
        // it ends on its first frame.
        if (!animation || shineClock * fps >= static_cast<float>(animation->GetFrames()))
            shineClock = kNoShine;
    }
}

void CCasualItem::Shine(float delay)
{
    // A shine that is running or still waiting is not restarted, and a token without an animation
    // name never shines.
    if (!IsShining() && !animationName.empty())
        shineClock = -delay;
}

int CCasualItem::CurrentFrame(int frames, float fps) const
{
    if (frames <= 1)
        return 0;
    // A highlighted token plays its loop; a shining one runs through once at triple speed.
    if (highlighted)
        return static_cast<int>(wobbleTime * fps) % frames;
    // While the clock is still below zero the delay runs and frame 0 shows; after that the frame
    // is held at the last one rather than wrapping.
    if (IsShining() && shineClock >= 0)
        return std::min(frames - 1, static_cast<int>(shineClock * fps * kShineSpeedUp));
    return 0;
}

void CCasualItem::PlayRemoval()
{
    highlighted = false;
    CItemEntity::PlayRemoval();
}

void CCasualItem::Highlight(bool on)
{
    highlighted = on;
    wobbleTime = 0;
}

void CCasualItem::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    hgeFrameAnimation* animation = BoardArt::Animation(animationName);
    if (!animation)
        return;
    // A sine with a period of kWobbleCycle swings the token up to 0.3 rad each way, once every 0.6
    // s.
    const float wobble = highlighted ? kWobbleAngle * std::sin(wobbleTime * 6.2831853f / kWobbleCycle) : 0.0f;
    animation->SetFrame(CurrentFrame(animation->GetFrames(), animation->GetSpeed()));
    BoardArt::Draw(animation, px, py, angle + wobble, scale, alpha);
}

}  // namespace TarnFramework
