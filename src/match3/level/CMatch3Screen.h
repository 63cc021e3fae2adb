/** @file CMatch3Screen.h The level screen of match-3 levels: the HUD, the board of the chosen variant, and its music. */
#pragma once

#include "match3/level/SMatch3Level.h"
#include "play/CTheGameScreen.h"

#include <functional>

namespace TarnFramework {

class CPlayScreen;

class CMatch3Screen : public CTheGameScreen {
public:
    static constexpr float kScreenDepth = 2.0f;
    static constexpr float kFieldDepth = 3.0f;
    static constexpr const char* kSwapFieldName = "ReplaceField";
    static constexpr const char* kClickFieldName = "ClickField";
    // The stored field kinds of the two variants.
    static constexpr int kSwapKind = 1;
    static constexpr int kClickKind = 2;

    explicit CMatch3Screen(CTheGameListener* playScreen);

    void OnPress(const std::string& button) override;
    void OnEnter(const std::string& button) override;

    // The board that the level built.
    CFieldScreen* GetField() const { return CTheGameScreen::GetField(); }
    const SMatch3Level& GetLevel() const { return level; }

    // Makes the board of a variant (level.swapVariant) under the screen, named kSwapFieldName or
    // kClickFieldName, at kFieldDepth, listening to the screen, and builds it from the level.
    using FieldFactory = std::function<CFieldScreen*(CMatch3Screen& screen, const SMatch3Level& level)>;
    static FieldFactory SetFieldFactory(FieldFactory factory);
    // What a field does before any HUD button acts: put back a chosen tool or magic.
    using PressHook = std::function<void(CFieldScreen& field)>;
    static PressHook SetPressHook(PressHook hook);

    // Builds the screen and its board under the target (the play screen) from a read level.
    static CMatch3Screen* Build(Brannok::CEntity* target, const SMatch3Level& level);
    // The screen alone under the target, holding the level; and the board the field factory makes for it.
    static CMatch3Screen* Make(Brannok::CEntity* target, const SMatch3Level& level);
    CFieldScreen* MakeField();
    // The music of a level: rand() % 3 picks Track01, Track02 or Track03.
    static const char* PickMusic(int draw);

    SMatch3Level level;
};

// Registers the "match3" level mode, the stored record of kinds 1 and 2 and the restoring of such levels.
void RegisterMatch3Mode();

}  // namespace TarnFramework
