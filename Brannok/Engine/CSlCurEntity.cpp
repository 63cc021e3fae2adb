/** @file CSlCurEntity.cpp Dragging starts on a press and stops on the release or the next press. */
#include "Engine/CSlCurEntity.h"

#include "Engine/CEngine.h"
#include "Engine/CSlCurListener.h"
#include "Engine/DrawnQuad.h"

#include "ResourceManager.h"

namespace Brannok {

CSlCurEntity::CSlCurEntity(CSlCurListener* slider) : owner(slider) {}

void CSlCurEntity::OnLeftButton(bool down) { dragging = (down && !dragging) ? 1 : 0; }

void CSlCurEntity::Update(float dt)
{
    CGUIEntity::Update(dt);
    if (dragging && owner)
        owner->OnCursorDragged();
}

void CSlCurEntity::Render()
{
    hgeQuadSprite* shared = engine && engine->resources ? engine->resources->GetSprite(sprite.c_str()) : nullptr;
    if (shared)
        DrawInColour(*shared, 0xFFFFFFFF, *this, false);
}

}  // namespace Brannok
