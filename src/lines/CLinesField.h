/** @file CLinesField.h The move-and-group field: items walk free paths, groups of three go, the crab is walked to its goal. */
#pragma once

#include "fields/CFieldScreen.h"
#include "lines/LinesRules.h"
#include "lines/SLinesLevel.h"
#include "Engine/EntityHandle.h"
#include "match3/CBoardGrid.h"
#include "match3/CCellListener.h"
#include "match3/CItemListener.h"
#include "match3/CStoneListener.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TarnFramework {

class CAimItem;
class CCellEntity;
class CItemEntity;
class CLinesMark;
class CStoneEntity;
struct SStoneInfo;

// The cells, items and stones lie in the grids the match-3 boards use.
class CLinesField : public CFieldScreen,
                    public CCellListener,
                    public CItemListener,
                    public CStoneListener,
                    public CBoardGrid {
public:
    static constexpr int kKind = 5;
    static constexpr float kItemDepth = 20.0f;
    static constexpr float kGoalDepth = 25.0f;
    static constexpr float kCrabDepth = 26.0f;
    static constexpr float kPreviewDepth = 6.0f;
    static constexpr float kPathDepth = 7.0f;
    static constexpr float kPreviewScale = 0.5f;
    static constexpr float kPreviewAlpha = 0.7f;
    static constexpr float kStepOffset = 10.0f;

    enum EPhase { kIdle = 0, kMoving = 2, kMoveDone = 3, kSpawning = 4, kSpawnDone = 5, kLost = 6 };
    // Help ids, in the order they are offered.
    enum EHelp { kHelpCrab = 0, kHelpStones = 1, kHelpBox = 2, kHelpBricks = 3, kHelpMove = 4 };

    struct SPreview {
        LinesRules::SCell cell;
        int token = 0;
        Brannok::Handle<CLinesMark> mark;
    };

    CLinesField(const std::string& entityName, CFieldListener* fieldListener);

    // Places the field and lays the level's cells, items, stones, the crab and the goal; the cells start appearing.
    void Build(const SLinesLevel& level);

    void Update(float dt) override;
    void Finish() override;
    std::shared_ptr<SFieldRecord> GetRecord() override;
    void RestoreRecord(const std::shared_ptr<SFieldRecord>& record) override;
    int GetKind() override { return kKind; }
    bool IsLevelComplete() override;

    void OnCellPressed(int column, int row) override;
    void OnCellReleased(int, int) override {}
    void OnCellEntered(int column, int row) override;
    void OnCellLeft(int column, int row) override;
    void OnCellAppeared(int column, int row) override;
    void OnCellVanished(int column, int row) override;
    void OnItemAppeared(int, int) override {}
    void OnItemMoved(int, int) override {}
    void OnItemRemoved(int column, int row) override;
    bool MagicTarget(int, float&, float&) override { return false; }
    void OnMagicArrived(int) override {}
    void OnSecondMagicArrived() override {}

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // An item the player may pick up: not the goal, not on a stone, not dying, appearing, vanishing or moving.
    bool IsSelectable(int column, int row) const;
    // Exists, holds no item and no stone.
    bool IsFree(int column, int row) const;
    // The shortest walk from one cell to another over free cells; empty when there is none.
    std::vector<LinesRules::SCell> FindPath(LinesRules::SCell from, LinesRules::SCell to) const;
    // A plain token drawn evenly among the kinds the level's own grid uses.
    int RandomToken() const;
    // Nothing walks, appears or is being removed.
    bool NothingMoves() const;

    bool IsRunning() const { return running; }
    int GetPhase() const { return phase; }
    LinesRules::SCell GetSelected() const { return selected; }
    LinesRules::SCell GetGoalCell() const { return goalCell; }
    int GetGoalContent() const { return goalContent; }
    const std::vector<SPreview>& GetPreviews() const { return previews; }
    // The way shown to the pointed cell while idle, the way being walked while moving.
    const std::vector<LinesRules::SCell>& GetPath() const { return path; }
    const std::set<int>& GetTokenKinds() const { return tokenKinds; }
    // The text of the last floating score, for tests.
    const std::string& LastAnnouncement() const { return announcement; }

private:
    // An item made as T(this, args..., column, row) on a cell that has none; null where it cannot stand.
    template <class T, class... A>
    T* PutItem(float itemDepth, int column, int row, A&&... args);
    void StartCells();
    void StartLevel();

    void Select(int column, int row);
    void Deselect();
    void ShowPath(const std::vector<LinesRules::SCell>& cells);
    void ClearPath();
    void HighlightAt(int column, int row, bool on);

    void StepPhase();
    void StepMove();
    void CheckGoal();
    // Removes every group of three or more; true when something went.
    bool RemoveGroups();
    void MakePreviews();
    void ClearPreviews();
    void Spawn();
    void Lose(const std::string& reason);
    void OpenGoal();
    // Releases the stone's content and breaks it.
    void BreakStone(int column, int row);
    void Skip();
    void RunHelp();
    void SetTutorialRows();
    LinesRules::SCell FirstStone(LinesRules::SCell preferred) const;
    CAimItem* Goal() const;
    void NoteToken(int kind);

    d2dArray<Brannok::Handle<CLinesMark>> pathMarks;
    bool closing = false;
    LinesRules::SCell selected;
    int goalType = -1;
    LinesRules::SCell goalCell;
    int goalContent = 0;
    std::vector<LinesRules::SCell> path;
    size_t pathStep = 0;
    LinesRules::SCell moverCell;
    int phase = kIdle;
    std::vector<SPreview> previews;
    bool helpParsed = false;
    std::vector<std::shared_ptr<SStoneInfo>> stoneDefinitions;
    std::set<int> tokenKinds;
    std::string announcement;
};

}  // namespace TarnFramework
