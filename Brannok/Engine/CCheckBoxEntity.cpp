/** @file CCheckBoxEntity.cpp Toggling from the mouse or the shortcut key, and drawing the state. */
#include "Engine/CCheckBoxEntity.h"

#include "Engine/CCheckBoxListener.h"
#include "Engine/CEngine.h"
#include "Engine/DrawnQuad.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace Brannok {

// The name is kept in the base class's `name`, and it is what the listener receives.
CCheckBoxEntity::CCheckBoxEntity(const std::string& boxName, CCheckBoxListener* boxListener) : listener(boxListener)
{
    name = boxName;
}

CCheckBoxEntity::~CCheckBoxEntity() { FreeSprites(); }

void CCheckBoxEntity::FreeSprites()
{
    delete uncheckedSprite;
    delete checkedSprite;
    uncheckedSprite = checkedSprite = nullptr;
}

void CCheckBoxEntity::SetSprites(const std::string& texture, float u, float v, float w, float h)
{
    // The old pair is deleted first, so a repeated call replaces it.
    FreeSprites();
    // The texture stays 0, giving untextured boxes, when the name is empty or no resource manager
    // is reachable.
    HTEXTURE tex = 0;
    if (!texture.empty() && engine && engine->resources)
        tex = engine->resources->GetTexture(texture.c_str());
    uncheckedSprite = new hgeQuadSprite(tex, u, v, w, h);
    // The checked picture sits directly below the unchecked one: with v = 0 and h = 32 it starts
    // at 32.
    checkedSprite = new hgeQuadSprite(tex, u, v + h, w, h);
    uncheckedSprite->SetHotSpot(w / 2, h / 2);
    checkedSprite->SetHotSpot(w / 2, h / 2);
}

void CCheckBoxEntity::Update(float dt)
{
    CGUIEntity::Update(dt);
    HGE* hge = Hge();
    // A press of the shortcut key in this frame toggles the box like a mouse press.
    if (shortcut && hge && hge->Input_GetKey() == shortcut)
        OnLeftButton(true);
}

void CCheckBoxEntity::OnLeftButton(bool down)
{
    // Only the press toggles and the release is ignored, so each click flips the box exactly once.
    if (!down)
        return;
    checked = checked ? 0 : 1;
    // The listener gets the new state, after the flip.
    if (listener)
        listener->OnCheckChanged(name, checked != 0);
}

void CCheckBoxEntity::Render()
{
    // Without a picture for the current state nothing is drawn. The box always uses opaque white.
    hgeQuadSprite* shown = checked ? checkedSprite : uncheckedSprite;
    if (shown)
        DrawInColour(*shown, 0xFFFFFFFF, *this, false);
}

}  // namespace Brannok
