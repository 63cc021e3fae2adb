/** @file CClickField.h The click variant: a click removes a connected group of three or more equal items. */
#pragma once

#include "match3/CMatch3Field.h"

#include <map>
#include <vector>

namespace TarnFramework {

class CMatch3Screen;
struct SMatch3Level;

class CClickField : public CMatch3Field {
public:
    static constexpr int kKind = 2;
    // Idle hint: a group lights up after 5 s without a removal, and goes dark again at 7 s.
    static constexpr float kHintShow = 5.0f;
    static constexpr float kHintCycle = 7.0f;
    static constexpr float kNoMovesWait = 1.5f;
    static constexpr float kShineEvent = 3.0f;
    static constexpr float kShineCycle = 15.0f;

    enum Help { kHelpStone = 0, kHelpTime = 1, kHelpTiles = 2 };

    CClickField(const std::string& entityName, CFieldListener* fieldListener);

    void Update(float dt) override;
    int GetKind() override { return kKind; }
    bool IsLevelComplete() override;
    bool HintTargets(std::vector<SBoardPos>& targets) override;
    int HighestRandomKind() override { return 4; }
    void FillBoard() override;
    void ReadHelpNames() override;

    void OnCellPressed(int column, int row) override;
    void OnCellEntered(int column, int row) override;
    void OnCellLeft(int column, int row) override;

    // The click rule: false (and "ItemMism") when there is no group of three to remove.
    bool ClickAt(int column, int row);
    // The first position whose group is larger than every group before it; false on a board without groups.
    bool BestGroup(SBoardPos& best);
    bool HasNoMoves() const { return noMoves; }
    bool IsHintShown() const { return hintShown; }

private:
    bool HighlightGroup(int column, int row, bool hover);
    void ClearHighlights();
    void RestartHint() { hintTime = 0; }
    CCellEntity* FirstHotCell() const;
    bool AnyGroup();
    void CarryOutSkip();
    void FollowPointer();
    void WatchMoves(float dt);
    void Reshuffle();
    void RunTimers(float dt);
    void HintEvent();
    void ClearHintEvent();
    void RunTutorial();
    void SetTutorialRows();

    bool noMoves = false;
    bool stonesFlashed = false;
    bool hintShown = false;
    float hintTime = 0;
    float noMovesTime = 0;
    float shineTime = 0;
};

// The click board of a level under its screen, built from the level unless it comes empty for a restore.
CFieldScreen* MakeClickField(CMatch3Screen& screen, const SMatch3Level& level);

}  // namespace TarnFramework
