/** @file CSkipButton.cpp Charging, drawing the fill level and passing on a press once charged. */
#include "hud/CSkipButton.h"

#include "play/PlayHelpers.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>

namespace TarnFramework {

CSkipButton::CSkipButton(Brannok::CButtonListener* buttonListener) : listener(buttonListener) { name = "SKIP"; }

// The hit rect takes the filled sprite's size when that sprite is found; otherwise the 64 by 64
// defaults stand.
void CSkipButton::OnAdded()
{
    CGUIEntity::OnAdded();
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (hgeQuadSprite* sprite =
            current && current->resources ? current->resources->GetSprite(filledSprite.c_str()) : nullptr) {
        width = sprite->GetWidth();
        height = sprite->GetHeight();
    }
    SetRect(width, height);
}

void CSkipButton::OnMoved()
{
    CEntity::OnMoved();
    SetRect(width, height);
}

void CSkipButton::SetCharge(float seconds)
{
    // Clamps the charge to the range 0 to needed. With needed at 120, SetCharge(150) stores 120
    // and sets ready, while SetCharge(-5) stores 0.
    charged = std::clamp(seconds, 0.0f, needed);
    ready = charged >= needed;
}

void CSkipButton::Update(float dt)
{
    CGUIEntity::Update(dt);
    // Charging stops once the button is ready, so charged stays at needed.
    if (!ready)
        SetCharge(charged + dt);
}

void CSkipButton::OnHover(bool entered) { isHovered = entered; }

void CSkipButton::OnLeftButton(bool down)
{
    // A press is passed on only on the down edge and only when charged; a release or an uncharged
    // press does nothing.
    if (down && ready && listener)
        listener->OnPress(name);
}

void CSkipButton::Render()
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (!current || !current->resources)
        return;
    const float alpha = GetAbsAlpha();
    const float cx = GetAbsX(), cy = GetAbsY();
    hgeQuadSprite* filled = current->resources->GetSprite(filledSprite.c_str());
    if (filled) {
        // The whole picture is drawn faint, at 150 of 255 alpha, as the empty background.
        filled->SetColour(Brannok::WhiteAt(alpha * 150.0f / 255.0f));
        filled->Draw(cx, cy);
        if (!ready) {
            // The charged part rises from the bottom.
            const float shown = std::min(height, 0.95f * height * charged / needed + 2);
            float tx, ty, tw, th;
            filled->GetTextureRect(&tx, &ty, &tw, &th);
            hgeQuadSprite part(*filled);
            // Keeps the bottom rows of the texture; with the hot spot at the top centre, the strip
            // is drawn so its bottom meets the sprite's bottom at cy + height / 2.
            part.SetTextureRect(tx, ty + th - shown, tw, shown);
            part.SetHotSpot(width / 2, 0);
            part.SetColour(Brannok::WhiteAt(alpha));
            part.Draw(cx, cy + height / 2 - shown);
        }
        filled->SetColour(0xFFFFFFFF);
    }
    // The focus picture shows only when the button is both charged and hovered.
    if (ready && isHovered) {
        if (hgeQuadSprite* focused = current->resources->GetSprite(focusedSprite.c_str())) {
            focused->SetColour(Brannok::WhiteAt(alpha));
            focused->Draw(cx, cy);
            focused->SetColour(0xFFFFFFFF);
        }
    }
    if (hgeFont* font = current->resources->GetFont("Main")) {
        const float scale = font->GetScale(), tracking = font->GetTracking();
        const DWORD saved = font->GetColor();
        font->SetScale(0.8f);
        font->SetTracking(-1);
        // The caption is at full alpha when ready and dimmed to 120 of 255 otherwise; the font's
        // scale, tracking and colour are restored afterwards.
        font->SetColor(Brannok::WhiteAt(ready ? alpha : alpha * 120.0f / 255.0f));
        font->DrawText(cx, cy - 10 - font->GetHeight() * 0.4f, HGETEXT_CENTER, PlayHelpers::Text("SKIP").c_str());
        font->SetScale(scale);
        font->SetTracking(tracking);
        font->SetColor(saved);
    }
}

}  // namespace TarnFramework
