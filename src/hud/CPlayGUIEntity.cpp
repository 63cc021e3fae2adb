/** @file CPlayGUIEntity.cpp Drawing with the entity's transform and passing the pointer's news on. */
#include "hud/CPlayGUIEntity.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

// The sprite may be empty; the widget then draws nothing and acts only as a pointer zone.
CPlayGUIEntity::CPlayGUIEntity(const std::string& entityName, Brannok::CButtonListener* entityListener,
                               const std::string& spriteName)
    : listener(entityListener), sprite(spriteName)
{
    name = entityName;
}

// Draws at the entity's absolute position, angle and scale, faded by its absolute alpha, then
// restores opaque white on the shared sprite.
void CPlayGUIEntity::Render()
{
    if (sprite.empty() || !engine || !engine->resources)
        return;
    if (hgeQuadSprite* picture = engine->resources->GetSprite(sprite.c_str())) {
        picture->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
        picture->DrawTransformed(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
        picture->SetColour(0xFFFFFFFF);
    }
}

void CPlayGUIEntity::OnHover(bool entered)
{
    Brannok::NotifyHover(listener, name, entered);
}

// Passes both press and release to the listener under the widget's name; the listener decides
// which of the two to act on.
void CPlayGUIEntity::OnLeftButton(bool down)
{
    Brannok::NotifyPress(listener, name, down);
}

}  // namespace TarnFramework
