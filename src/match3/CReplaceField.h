/** @file CReplaceField.h The swap variant: exchange two neighbours to make lines, crabs walk their paths to goals. */
#pragma once

#include "match3/CMatch3Field.h"

#include <array>
#include <map>

namespace TarnFramework {

class CCrabItem;

class CReplaceField : public CMatch3Field {
public:
    static constexpr float kHintShow = 5.0f;
    static constexpr float kHintClear = 7.0f;
    static constexpr float kNoMovesWait = 1.5f;

    CReplaceField(const std::string& entityName, CFieldListener* fieldListener);

    void Update(float dt) override;
    void Render() override {}
    int GetKind() override { return 1; }
    bool IsLevelComplete() override;
    bool HintTargets(std::vector<SBoardPos>& targets) override;
    int HighestRandomKind() override { return 5; }
    void FillBoard() override;
    void ReadHelpNames() override;

    void OnCellPressed(int column, int row) override;
    void OnCellReleased(int column, int row) override;
    void OnCellEntered(int column, int row) override;
    void OnCellLeft(int column, int row) override;
    void OnItemMoved(int column, int row) override;
    void OnItemRemoved(int column, int row) override;

    // The exchange of the item at a with the selected one at b; false when the pair may not swap.
    bool TrySwap(SBoardPos a, SBoardPos b);
    bool IsGoalReached(int goal) const { return goalReached[static_cast<size_t>(goal)]; }
    bool HasNoMoves() const { return noMoves; }
    SBoardPos Selected() const { return selected; }

protected:
    void ClearSelection() override;

private:
    void CrabStep(int crab);
    CCrabItem* FindCrab(int crab, bool steadyOnly) const;
    void ReserveRoute(int crab, int column, int row);
    void ReachGoal(int crab, int column, int row);
    void CarryOutSkip();
    void CheckLines();
    void JudgeSwap();
    void WatchMoves(float dt);
    void RunHintTimer(float dt);
    void Reshuffle();
    bool BoardIdle() const;
    void HighlightStuck();
    void ComputePathPictures();
    bool IsSwapCell(int column, int row) const;
    void RunTutorial();
    void SetTutorialRows();
    CStoneEntity* FirstStone() const;
    bool BoardQuiet() const;
    void FlashStones(float delay, float lifetime);
    void StartTrail();
    void RunTimers(float dt);

    SBoardPos selected;
    SBoardPos swapFirst;
    SBoardPos swapSecond;
    int swapMovesPending = 0;
    bool dragging = false;
    bool noMoves = false;
    // Whether the board stood still when the tutorial last ran.
    bool quietForTutorial = false;
    std::array<bool, kGoals> goalReached{};
    float hintTime = 0;
    bool hintShown = false;
    float noMovesTime = 0;
    float trailTime = 0;
    float shineTime = 0;
};

// Swap and click boards for the match-3 level screen, and the record both match-3 boards store.
void RegisterMatch3Fields();

}  // namespace TarnFramework
