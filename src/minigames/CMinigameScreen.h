/** @file CMinigameScreen.h The level screen of a minigame: a bonus caption, no clock, and the game's field. */
#pragma once

#include "play/CTheGameScreen.h"

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

class CPlayField;
class CPlayScreen;

class CMinigameScreen : public CTheGameScreen {
public:
    static constexpr const char* kScreenName = "MinigameScreen";
    static constexpr float kScreenDepth = 5.0f;
    static constexpr float kFieldLayer = 3.0f;

    explicit CMinigameScreen(CTheGameListener* playScreen);
    ~CMinigameScreen() override;

    // The screen under the play screen (or any target), not yet handed over.
    static CMinigameScreen* Make(Brannok::CEntity* target);
    // The field of a kind ("circles", ...) as a child at the field layer; null for a kind that is not a game.
    CPlayField* MakeField(const std::string& kind);
    // Whether a kind names one of the games.
    static bool IsKind(const std::string& kind);
    CPlayField* GetPlayField() const;

    // Played as a level of its own rather than over one: its own bar carries SKIP and HELP.
    void ServeAsLevel();

    // "HELP" of the level's manage panel reaches the game.
    void OnPress(const std::string& button) override;

private:
    Brannok::Handle<CPlayField> playField;
    // The level screen's caption and clock step aside while the game runs.
    Brannok::Handle<Brannok::CEntity> coveredPanel;
};

// Teaches the level-file reader the "minigame" element.
void RegisterMinigameMode();

}  // namespace TarnFramework
