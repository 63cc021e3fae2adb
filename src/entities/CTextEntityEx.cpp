/** @file CTextEntityEx.cpp Drawing with the font's settings saved and restored around it, and the hover reports. */
#include "entities/CTextEntityEx.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

// Every setter only stores values; nothing reaches the font until Render applies them.
CTextEntityEx::CTextEntityEx() = default;

void CTextEntityEx::SetFont(const std::string& fontName) { font = fontName; }

void CTextEntityEx::SetBox(float width, float height)
{
    boxWidth = width;
    boxHeight = height;
}

// Setting tracking also raises its flag, so Render overrides the font's own tracking only after
// this has been called; until then the font's value is used.
void CTextEntityEx::SetTracking(float value)
{
    tracking = value;
    useTracking = 1;
}

// Same scheme as tracking: spacing replaces the font's line spacing only once this has set the
// flag.
void CTextEntityEx::SetSpacing(float value)
{
    spacing = value;
    useSpacing = 1;
}

// Clipping turns on here and stays on; Render offsets the rectangle by the parent's absolute
// position and rounds it to whole pixels.
void CTextEntityEx::SetClipRect(float cx, float cy, float w, float h)
{
    clipped = 1;
    clipX = cx;
    clipY = cy;
    clipW = w;
    clipH = h;
}

// Kept as edges so HitTest compares directly. For example, SetHitRect(10, 5, 40, 20) gives left
// 10, right 50, top 5 and bottom 25.
void CTextEntityEx::SetHitRect(float hx, float hy, float w, float h)
{
    hitLeft = hx;
    hitTop = hy;
    hitRight = hx + w;
    hitBottom = hy + h;
}

// Looked up by name on every call; it is null without an engine, without a resource manager, or
// when the resource manager returns none for the name.
hgeFont* CTextEntityEx::GetFont() const
{
    return engine && engine->resources ? engine->resources->GetFont(font.c_str()) : nullptr;
}

// The pointer is made relative to the entity's absolute position; left and top edges count as
// inside, right and bottom do not.
bool CTextEntityEx::HitTest(float px, float py)
{
    const float rx = px - GetAbsX();
    const float ry = py - GetAbsY();
    return hitLeft <= rx && rx < hitRight && hitTop <= ry && ry < hitBottom;
}

// The hit rectangle follows the entity by itself; the base would re-centre it.
void CTextEntityEx::OnMoved() { CEntity::OnMoved(); }

void CTextEntityEx::Update(float dt)
{
    // Only a text someone listens to needs the pointer.
    if (listener)
        CGUIEntity::Update(dt);
}

// A hidden text, or a hidden ancestor, reports neither entering nor leaving.
void CTextEntityEx::OnHover(bool entered)
{
    if (!listener || IsHiddenInChain())
        return;
    if (entered)
        listener->OnEnter(name);
    else
        listener->OnLeave(name);
}

// The font is shared through the resource manager, so scale, colour, tracking and spacing are
// saved first and restored after drawing. Otherwise other texts would inherit this one's settings.
void CTextEntityEx::Render()
{
    hgeFont* shared = GetFont();
    if (!shared || text.empty() || !engine || !engine->hge)
        return;
    HGE* hge = engine->hge;
    const float savedScale = shared->GetScale();
    const DWORD savedColour = shared->GetColor();
    const float savedTracking = shared->GetTracking();
    const float savedSpacing = shared->GetSpacing();

    const float worldScaleX = GetAbsScaleX();
    const float worldScaleY = GetAbsScaleY();
    // The larger world axis drives a uniform scale. For example, font scale 1, world scales 2 and
    // 0.5, scaleFactor 1 and textScale 0.5 give 1 × 2 × 1 × 0.5 = 1.
    shared->SetScale(savedScale * std::max(worldScaleX, worldScaleY) * scaleFactor * textScale);
    if (useTracking)
        shared->SetTracking(tracking);
    if (useSpacing)
        shared->SetSpacing(spacing);
    // The entity's chain alpha fades the stored colour.
    shared->SetColor(Brannok::FadeColour(colour, GetAbsAlpha()));

    const float px = GetAbsX();
    const float py = GetAbsY();
    if (clipped) {
        const float ox = parent ? parent->GetAbsX() : 0;
        const float oy = parent ? parent->GetAbsY() : 0;
        hge->Gfx_SetClipping(static_cast<int>(std::lround(ox + clipX)), static_cast<int>(std::lround(oy + clipY)),
                             static_cast<int>(std::lround(clipW)), static_cast<int>(std::lround(clipH)));
    }
    const float rotation = GetAbsAngle();
    // The rotation pivots on the text's own point; the transform is reset after drawing so later
    // draws are not rotated.
    if (rotation != 0)
        hge->Gfx_SetTransform(px, py, px, py, rotation, 1, 1);

    // A negative box width (kNoBox) draws one line. Otherwise the box is scaled per axis by the
    // world scale.
    if (boxWidth < 0) {
        shared->DrawText(px, py, alignment, text.c_str());
    } else {
        // The text goes through "%s": a '%' in it must not be read as a format.
        shared->DrawInBox(px, py, boxWidth * worldScaleX, boxHeight * worldScaleY, alignment, "%s", text.c_str());
    }

    if (rotation != 0)
        hge->Gfx_SetTransform();
    if (clipped)
        hge->Gfx_SetClipping();
    shared->SetScale(savedScale);
    shared->SetColor(savedColour);
    shared->SetTracking(savedTracking);
    shared->SetSpacing(savedSpacing);
}

// The text is returned even when no engine or entity manager took it.
CTextEntityEx* MakeText(const std::string& fontName, const std::string& text)
{
    auto* made = new CTextEntityEx();
    made->SetFont(fontName);
    made->SetText(text);
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (engine && engine->entities)
        engine->entities->AddEntity(made);
    return made;
}

}  // namespace TarnFramework
