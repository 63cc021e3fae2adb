/** @file CButtonEntityEx.cpp Pixel-exact hit testing on the shown frame, the re-hover on enabling and the hover record. */
#include "entities/CButtonEntityEx.h"

#include "match3/CGUIEntityEx.h"

#include "Engine/CButtonListener.h"
#include "hgePixelHit.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

CButtonEntityEx::CButtonEntityEx(const std::string& buttonName, Brannok::CButtonListener* buttonListener)
    : CButtonEntity(buttonName, buttonListener)
{
}

CButtonEntityEx::~CButtonEntityEx()
{
    // The game's one hover record must never point at freed memory.
    if (CGUIEntityEx::GetHovered() == this)
        CGUIEntityEx::ForgetHovered();
    hovered = 0;
    hoverShown = 0;
}

hgeQuadSprite* CButtonEntityEx::ShownSprite() const
{
    if (pressedShown && pressedSprite)
        return pressedSprite;
    if (hoverShown && hoverSprite)
        return hoverSprite;
    return normalSprite;
}

bool CButtonEntityEx::HitTest(float px, float py)
{
    if (!active || !CGUIEntity::HitTest(px, py))
        return false;
    hgeQuadSprite* shown = ShownSprite();
    if (!shown || !shown->GetTexture())
        return true;
    hgeHitPlacement at;
    at.x = GetAbsX();
    at.y = GetAbsY();
    at.scaleX = GetAbsScaleX();
    at.scaleY = GetAbsScaleY();
    return SpritePixelHit(at, *shown, px, py);
}

void CButtonEntityEx::SetEnabled(bool enabled)
{
    const unsigned char wanted = enabled ? 1 : 0;
    if (active == wanted)
        return;
    active = wanted;
    if (!enabled) {
        if (hovered) {
            hovered = 0;
            OnHover(false);
        }
        pressedShown = 0;
        leftDown = 0;
        return;
    }
    // Enabled again under a still pointer: no mouse move would announce the hover.
    if (HitTest(MouseX(), MouseY()) && !IsCovered(MouseX(), MouseY())) {
        hovered = 1;
        OnHover(true);
    }
}

}  // namespace TarnFramework
