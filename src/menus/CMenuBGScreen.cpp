/** @file CMenuBGScreen.cpp The backdrop picture, centred and scaled to fill the screen. */
#include "menus/CMenuBGScreen.h"

#include "menus/MenuScreens.h"

#include "Engine/CSpriteEntity.h"

namespace TarnFramework {

CMenuBGScreen::CMenuBGScreen() : CScreenEntity("MenuBGScreen", nullptr)
{
    if (Brannok::CSpriteEntity* backdrop = AddCentredSprite(this, "BGMainMenu", 0))
        backdrop->SetScale(kScale);
}

}  // namespace TarnFramework
