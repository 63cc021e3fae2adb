/** @file CButtonEntity.cpp Button states from the mouse and the shortcut key, and drawing the state and caption. */
#include "Engine/CButtonEntity.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/DrawnQuad.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace Brannok {

namespace {
// A disabled button's caption is drawn at this share of full alpha.
constexpr float kActiveCaptionAlpha = 255.0f;
constexpr float kInactiveCaptionAlpha = 120.0f;
}  // namespace

CButtonEntity::CButtonEntity(const std::string& buttonName, CButtonListener* buttonListener) : listener(buttonListener)
{
    name = buttonName;
}

CButtonEntity::~CButtonEntity() { FreeSprites(); }

void CButtonEntity::FreeSprites()
{
    delete normalSprite;
    delete hoverSprite;
    delete pressedSprite;
    normalSprite = hoverSprite = pressedSprite = nullptr;
}

void CButtonEntity::SetSprites(const std::string& texture, float u, float v, float w, float h)
{
    FreeSprites();
    HTEXTURE tex = 0;
    if (!texture.empty() && engine && engine->resources)
        tex = engine->resources->GetTexture(texture.c_str());
    hgeQuadSprite** slots[] = {&normalSprite, &hoverSprite, &pressedSprite};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = new hgeQuadSprite(tex, u, v + static_cast<float>(i) * h, w, h);
        (*slots[i])->SetHotSpot(w / 2, h / 2);
    }
}

bool CButtonEntity::PollShortcut()
{
    HGE* hge = Hge();
    if (!shortcut || !hge)
        return false;
    if (hge->Input_GetKey() == shortcut) {
        shortcutHeld = 1;
        return true;
    }
    return false;
}

void CButtonEntity::Update(float dt)
{
    CGUIEntity::Update(dt);
    HGE* hge = Hge();
    // A press from the keyboard has no mouse release; it ends when the key is up again.
    if (shortcutHeld && hge && !hge->Input_GetKeyState(shortcut) && !hge->Input_KeyDown(shortcut)) {
        shortcutHeld = 0;
        if (!leftDown && pressedShown)
            OnLeftButton(false);
    }
    if (PollShortcut())
        OnLeftButton(true);
}

void CButtonEntity::Resume()
{
    CGUIEntity::Resume();
    pressedShown = 0;
}

void CButtonEntity::OnHover(bool entered)
{
    hoverShown = entered ? 1 : 0;
    NotifyHover(listener, name, entered);
}

void CButtonEntity::OnLeftButton(bool down)
{
    pressedShown = down ? 1 : 0;
    NotifyPress(listener, name, down);
}

void CButtonEntity::Render()
{
    hgeQuadSprite* shown = normalSprite;
    // A state without its own picture shows the normal one rather than nothing.
    if (pressedShown && pressedSprite)
        shown = pressedSprite;
    else if (hoverShown && hoverSprite)
        shown = hoverSprite;
    if (shown)
        DrawInColour(*shown, colour, *this, false);
    RenderCaption();
}

void CButtonEntity::RenderCaption()
{
    if (caption.empty() || !engine || !engine->resources || !engine->strings)
        return;
    hgeFont* font = engine->resources->GetFont(kCaptionFont);
    const char* text = engine->strings->Lookup(caption.c_str());
    if (!font || !text)
        return;
    const float savedScale = font->GetScale();
    const float scale = std::max(GetAbsScaleX(), GetAbsScaleY());
    font->SetScale(scale * captionScale);
    // A caption longer than the face (a translation, most often) is narrowed to keep a margin at both ends.
    if (normalSprite) {
        const float room = normalSprite->GetWidth() * scale * kCaptionRoom, width = font->MeasureWidth(text);
        if (width > room)
            font->SetScale(font->GetScale() * room / width);
    }
    const float a = GetAbsAlpha() * (active ? kActiveCaptionAlpha : kInactiveCaptionAlpha);
    font->SetColor(ARGB(static_cast<DWORD>(std::clamp(a, 0.0f, 255.0f)), 255, 255, 255));
    // Centred on the button at the scale it is drawn with: a smaller button keeps its caption in the middle.
    const float y = GetAbsY() - std::trunc(font->GetHeight() * font->GetScale() * 0.5f) + captionOffsetY;
    font->DrawText(GetAbsX() + captionOffsetX, y, HGETEXT_CENTER, text);
    font->SetColor(0xFFFFFFFF);
    font->SetScale(savedScale);
}

}  // namespace Brannok
