/** @file CPlayFieldCircle.h The circles minigame: two disks of four stones, quarter turns and column swaps. */
#pragma once

#include "minigames/CPlayField.h"

#include <array>

namespace Brannok {
class CButtonEntity;
}

namespace TarnFramework {

class CPlayFieldCircle : public CPlayField {
public:
    static constexpr int kDisks = 2;
    static constexpr int kPositions = 4;
    static constexpr float kTurnTime = 0.4f;
    static constexpr float kQuarterTurn = 1.5707964f;
    static constexpr float kMagicDepth = 110.0f, kMagicFade = 0.8f;
    static constexpr float kWinDelay = 1.2f;
    static constexpr int kWinTimer = 3;
    static constexpr int kTurnDone = 100;
    static constexpr int kWinEvent = 101;
    // Colour numbers by disk and own position.
    static constexpr std::array<std::array<int, kPositions>, kDisks> kStartColours = {{{2, 0, 1, 3}, {3, 0, 2, 1}}};

    CPlayFieldCircle(const std::string& fieldName, CFieldListener* fieldListener);

    void SetUpGame() override;
    void OnObjectDown(CGameObject* object) override;
    void OnObjectEnter(CGameObject* object) override;
    void OnObjectLeave(CGameObject* object) override;
    void OnGameTimer(int group, int event) override;
    void OnGameButton(const std::string& button) override;
    void UpdateGame(float dt) override;
    bool IsLevelComplete() override;

    // Disks count from 0 here; the level's names from 1.
    int GetColour(int disk, int position) const { return colours[disk][position]; }
    int GetTurns(int disk) const { return turns[disk]; }
    bool IsBusy(int disk) const { return busy[disk]; }
    bool IsReady() const { return ready; }
    bool IsWon() const { return won; }
    // The own position of a disk that lies in a column now.
    int PositionInColumn(int disk, int column) const;
    bool ColumnDone(int column) const;
    bool Solved() const;

private:
    // The disk a picked object turns: "Disk_d" or one of its stones; -1 for anything else.
    int DiskOf(const CGameObject* object) const;
    void Turn(int disk);
    void SwapColumn(int column);
    void SetColour(int disk, int position, int colour);
    void ShowLocks();
    void WinTest();
    void Highlight(int disk, bool on, float seconds);

    std::array<std::array<int, kPositions>, kDisks> colours{};
    std::array<int, kDisks> turns{};
    std::array<bool, kDisks> busy{};
    std::array<Brannok::Handle<Brannok::CButtonEntity>, kPositions> colourButtons{};
    std::array<bool, kPositions> lockShown{};
    bool ready = false;
    bool won = false;
};

}  // namespace TarnFramework
