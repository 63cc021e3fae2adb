/** @file CHoverGUIEntity.cpp Pointer entry and exit over a fixed zone, passed on by name. */
#include "hud/CHoverGUIEntity.h"

#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

// The zone is set here and set again on every move and attach, so it follows the entity.
CHoverGUIEntity::CHoverGUIEntity(const std::string& zoneName, Brannok::CButtonListener* zoneListener, float w,
                                 float h)
    : listener(zoneListener), width(w), height(h)
{
    name = zoneName;
    SetRect(width, height);
}

void CHoverGUIEntity::OnMoved()
{
    CEntity::OnMoved();
    // Re-sets the zone after the base move handling, as the constructor does.
    SetRect(width, height);
}

void CHoverGUIEntity::OnAttached()
{
    CEntity::OnAttached();
    SetRect(width, height);
}

void CHoverGUIEntity::OnHover(bool entered)
{
    // Passes entry and exit on to the listener under the zone's name; presses are not handled
    // here.
    Brannok::NotifyHover(listener, name, entered);
}

void CHoverGUIEntity::Render()
{
    // With no sprite set, the zone draws nothing and stays invisible.
    if (sprite.empty() || !engine || !engine->resources)
        return;
    if (hgeQuadSprite* picture = engine->resources->GetSprite(sprite.c_str())) {
        picture->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
        picture->DrawTransformed(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
        // Restores opaque white afterwards, since the sprite comes from the resource manager and
        // is drawn by others too.
        picture->SetColour(0xFFFFFFFF);
    }
}

}  // namespace TarnFramework
