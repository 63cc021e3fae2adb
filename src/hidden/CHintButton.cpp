/** @file CHintButton.cpp The hint button's charge, its fill rising from the bottom and the glow it shows while full. */
#include "hidden/CHintButton.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

hgeQuadSprite* Find(const char* sprite)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    return running && running->resources ? running->resources->GetSprite(sprite) : nullptr;
}

}  // namespace

CHintButton::CHintButton(Brannok::CButtonListener* buttonListener) : listener(buttonListener)
{
    // "HINT" is the name the listener receives in OnPress.
    name = "HINT";
    SetRect(kSize, kSize);
}

void CHintButton::SetCharge(float seconds)
{
    // Clamped into [0, fillTime]: with a fill time of 30, 45 becomes 30 and the button is full.
    // Losing the full charge also drops the hover focus.
    chargeTime = std::clamp(seconds, 0.0f, fillTime);
    full = chargeTime >= fillTime;
    if (!full)
        focus = false;
}

void CHintButton::Update(float dt)
{
    CGUIEntityEx::Update(dt);
    // The size is set again after the base update each frame.
    SetRect(kSize, kSize);
    if (!full) {
        // The charge grows with time until it reaches fillTime, and stays full until the button is
        // pressed.
        chargeTime += dt;
        if (chargeTime >= fillTime) {
            chargeTime = fillTime;
            full = true;
        }
    }
    // glow grows without limit and drives both the spin and the pulse.
    glow += dt;
}

void CHintButton::Render()
{
    const float ax = GetAbsX(), ay = GetAbsY();
    const DWORD colour = Brannok::WhiteAt(GetAbsAlpha());
    if (hgeQuadSprite* fill = Find("HintFilled")) {
        float tx = 0, ty = 0, tw = 0, th = 0;
        fill->GetTextureRect(&tx, &ty, &tw, &th);
        // A zero fill time draws the fill whole.
        const float part = fillTime > 0 ? std::clamp(chargeTime / fillTime, 0.0f, 1.0f) : 1.0f;
        // With th = 64 and a half charge, shown = 32: the lower 32 texels are drawn. The hot spot
        // is raised by 32 so that strip stays where it sits in the full picture, and the fill
        // rises from the bottom.
        const float shown = std::floor(th * part);
        if (shown > 0) {
            float hx = 0, hy = 0;
            fill->GetHotSpot(&hx, &hy);
            fill->SetTextureRect(tx, ty + th - shown, tw, shown);
            fill->SetHotSpot(hx, hy - (th - shown));
            fill->SetColour(colour);
            fill->DrawTransformed(ax, ay, 0.0f, GetAbsScaleX(), GetAbsScaleY());
            // The rect, hot spot and colour are restored because the sprite is shared.
            fill->SetTextureRect(tx, ty, tw, th);
            fill->SetHotSpot(hx, hy);
            fill->SetColour(0xFFFFFFFF);
        }
    }
    if (full) {
        if (hgeQuadSprite* shock = Find("Shock")) {
            // Turns slowly and breathes, so a full button draws the eye without flashing.
            const float pulse = 0.75f + 0.25f * std::sin(glow * 0.1f * 6.2832f * 10.0f);
            shock->SetColour(Brannok::WhiteAt(GetAbsAlpha() * pulse));
            shock->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
            // The glow is drawn at half scale, and 15% larger while hovered.
            shock->DrawTransformed(ax, ay, glow * 0.3f * 6.2832f, 0.5f * (focus ? 1.15f : 1.0f));
            shock->SetBlendMode(BLEND_DEFAULT);
            shock->SetColour(0xFFFFFFFF);
        }
    }
    // The frame is drawn last, over the fill and the glow.
    if (hgeQuadSprite* frame = Find("HintFocused")) {
        frame->SetColour(colour);
        frame->DrawTransformed(ax, ay, 0.0f, GetAbsScaleX(), GetAbsScaleY());
        frame->SetColour(0xFFFFFFFF);
    }
}

// Focus is only held while the button is full.
void CHintButton::OnHover(bool entered) { focus = entered && full; }

void CHintButton::OnLeftButton(bool down)
{
    // Only a press on a full button counts; it empties the charge, which then starts refilling,
    // before notifying.
    if (!down || !full)
        return;
    chargeTime = 0;
    full = false;
    focus = false;
    if (listener)
        listener->OnPress(name);
}

}  // namespace TarnFramework
