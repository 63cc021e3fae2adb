/** @file CLinesScreen.h The level screen of lines levels: the HUD, the field and one of the three play tracks. */
#pragma once

#include "Engine/EntityHandle.h"
#include "lines/SLinesLevel.h"
#include "play/CTheGameScreen.h"

namespace TarnFramework {

class CLinesField;

class CLinesScreen : public CTheGameScreen {
public:
    static constexpr float kScreenDepth = 2.0f;
    static constexpr float kFieldLayer = 3.0f;
    static constexpr const char* kFieldName = "LinesField";

    explicit CLinesScreen(CTheGameListener* playScreen);

    // The screen with an empty field under the target; the level, when given, lays the board.
    static CLinesScreen* Make(Brannok::CEntity* target);
    static CLinesScreen* Build(Brannok::CEntity* target, const SLinesLevel& level);

    Brannok::Handle<CLinesField> field;
};

// Registers the "lines" level mode, the stored record of kind 5 and the restoring of such levels.
void RegisterLinesMode();

}  // namespace TarnFramework
