/** @file CHiddenScreen.h The level screen of hidden-object levels: the HUD, the hint button, the scene and its music. */
#pragma once

#include "hidden/SHiddenLevel.h"
#include "play/CTheGameScreen.h"

#include "Engine/EntityHandle.h"

namespace TarnFramework {

class CHiddenField;
class CHintButton;

class CHiddenScreen : public CTheGameScreen {
public:
    static constexpr float kScreenDepth = 2.0f;
    static constexpr float kFieldLayer = 3.0f;
    static constexpr const char* kFieldName = "HiddenField";
    // The hint sits in the right corner of the field's panel; the left one holds the menu button.
    static constexpr float kHintX = 738.0f, kHintY = 548.0f;

    explicit CHiddenScreen(CTheGameListener* playScreen);

    // The screen with an empty field under the target; the level, when given, builds the scene.
    static CHiddenScreen* Make(Brannok::CEntity* target);
    static CHiddenScreen* Build(Brannok::CEntity* target, const SHiddenLevel& level);
    // The panel over the field and the hint button on the field's panel.
    void FurnishField();

    Brannok::Handle<CHiddenField> field;
    Brannok::Handle<CHintButton> hint;
};

// Registers the "hidden" level mode, the stored record of kind 3 and the restoring of such levels.
void RegisterHiddenMode();

}  // namespace TarnFramework
