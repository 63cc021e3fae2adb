/** @file CPlayFieldRepeat.h The repeat minigame: crystals light up in a sequence that the player clicks back, three stages long. */
#pragma once

#include "minigames/CPlayField.h"

#include <vector>

namespace TarnFramework {

// The stage flow, the playback and the clicks are driven by timers in the groups below. Each stage
// plays kFirstLength + stagesDone crystals.
class CPlayFieldRepeat : public CPlayField {
public:
    static constexpr int kCrystals = 5;
    static constexpr int kStagesToWin = 3;
    static constexpr int kSymbols = 8;
    static constexpr int kFirstLength = 4;
    // Seconds before the first stage's playback and before each later one.
    static constexpr float kFirstDelay = 2.75f, kNextDelay = 1.0f;
    // Seconds between playback steps, and how long a crystal stays lit in playback and after a
    // click.
    static constexpr float kStep = 1.5f, kPlaybackLight = 1.1f, kClickLight = 0.8f;
    static constexpr float kSymbolFade = 0.35f;
    // Seconds after the deciding click: the good sound, the next stage, the wrong sound and the
    // retry.
    static constexpr float kGoodAt = 4.4f, kNextStageAt = 4.8f, kWrongAt = 0.3f, kRetryAt = 1.5f;
    // The two tints differ only in the top byte. IsLit compares the whole tint exactly.
    static constexpr uint32_t kLit = 0xFFFFFFFFu, kUnlit = 0x01FFFFFFu;
    // Event ids carry the sequence step for kPlayback, the crystal index for kUnlight and kFlash,
    // and 1 or 2 for kSound.
    enum Group { kPlayback = 1, kUnlight = 2, kInput = 3, kStage = 4, kSound = 5, kFlash = 6 };

    CPlayFieldRepeat(const std::string& fieldName, CFieldListener* fieldListener);

    void SetUpGame() override;
    void OnObjectDown(CGameObject* object) override;
    void OnGameTimer(int group, int event) override;
    bool IsLevelComplete() override;

    const std::vector<int>& GetSequence() const { return sequence; }
    // -1 while the player may not click.
    int GetInputPosition() const { return input; }
    int GetStagesDone() const { return stagesDone; }
    bool IsLit(int crystal) const;
    bool IsReady() const { return ready; }
    bool IsWon() const { return won; }

private:
    // Crystal 0 is "Crystal_1". The same name is also the sound played for it.
    static std::string CrystalName(int crystal) { return "Crystal_" + std::to_string(crystal + 1); }
    void StartStage(float delay);
    void Light(int crystal, bool on);
    void ShowCentre(const char* texture);
    void Celebrate();

    std::vector<int> sequence;
    // An index into sequence while clicks are open, otherwise -1.
    int input = -1;
    // Counts stages won; kStagesToWin of them end the game.
    int stagesDone = 0;
    bool ready = false;
    bool won = false;
};

}  // namespace TarnFramework
