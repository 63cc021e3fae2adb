/** @file CMenuBGScreen.h The main menu's backdrop: the menu movie under the backdrop picture, both at 1.25 times. */
#pragma once

#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CMenuBGScreen : public Brannok::CScreenEntity {
public:
    static constexpr const char* kMovie = "data\\Video\\MainMenu.ogg";
    static constexpr float kScale = 1.25f;

    CMenuBGScreen();
};

}  // namespace TarnFramework
