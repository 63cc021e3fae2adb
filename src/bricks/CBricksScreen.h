/** @file CBricksScreen.h The level screen of tile-pair levels: the HUD, the field and one of the three play tracks. */
#pragma once

#include "Engine/EntityHandle.h"
#include "bricks/SBricksLevel.h"
#include "play/CTheGameScreen.h"

namespace TarnFramework {

class CBricksField;

class CBricksScreen : public CTheGameScreen {
public:
    static constexpr float kScreenDepth = 2.0f;
    static constexpr float kFieldLayer = 3.0f;
    static constexpr const char* kFieldName = "BricksField";

    explicit CBricksScreen(CTheGameListener* playScreen);

    // The screen with an empty field under the target; the level, when given, lays the tiles.
    static CBricksScreen* Make(Brannok::CEntity* target);
    static CBricksScreen* Build(Brannok::CEntity* target, const SBricksLevel& level);

    // "Track01" to "Track03" by the C library's random number.
    static const char* ChooseTrack(int drawn);

    Brannok::Handle<CBricksField> field;
};

// Registers the "bricks" level mode, the stored record of kind 4 and the restoring of such levels.
void RegisterBricksMode();

}  // namespace TarnFramework
