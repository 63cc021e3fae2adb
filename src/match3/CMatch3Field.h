/** @file CMatch3Field.h The match-3 board: cells, items and stones in three layers, the shared rules, and its record. */
#pragma once

#include "fields/CArtefactListener.h"
#include "Engine/EntityHandle.h"
#include "fields/CFieldScreen.h"
#include "match3/CBoardGrid.h"
#include "match3/CBoardView.h"
#include "match3/CCellListener.h"
#include "match3/CItemListener.h"
#include "match3/CObstacleListener.h"
#include "match3/CStoneListener.h"

#include "hgeVector.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

class CCellEntity;
class CItemEntity;
class CStoneEntity;
class CAimItem;
class CObstacleEntity;
class CMagicPanel;
class CToolsPanel;
struct SMatch3Level;
struct SMatch3Record;
struct SStoneInfo;
struct SToolInfo;

class CMagicEffects;

class CMatch3Field : public CFieldScreen,
                     public CCellListener,
                     public CItemListener,
                     public CStoneListener,
                     public CObstacleListener,
                     public CArtefactListener,
                     public CBoardView,
                     public CBoardGrid {
public:
    static constexpr int kCrabs = 3;
    static constexpr int kGoals = 3;
    static constexpr float kItemDepth = 20.0f;
    static constexpr float kStoneLockDepth = 20.0f;
    static constexpr float kGoalDepth = 25.0f;
    static constexpr float kCrabDepth = 26.0f;
    static constexpr float kRestoredCrabDepth = 25.0f;
    static constexpr float kFallOffset = 10.0f;
    static constexpr float kRefillDelay = -0.1f;

    CMatch3Field(const std::string& entityName, CFieldListener* fieldListener);
    ~CMatch3Field() override;

    void Update(float dt) override;
    // A paused board puts a carried magic back.
    void Pause() override;

    void Finish() override;
    std::shared_ptr<SFieldRecord> GetRecord() override;
    void RestoreRecord(const std::shared_ptr<SFieldRecord>& record) override;

    virtual bool HintTargets(std::vector<SBoardPos>&) { return false; }
    virtual int HighestRandomKind() = 0;
    virtual void FillBoard() = 0;
    virtual void ReadHelpNames() = 0;

    // Sets up the board from a read level file: cells, stones, locks, crabs, goals; the cells start appearing.
    void Build(const SMatch3Level& level);

    CCellEntity* CreateCell(int column, int row);
    bool IsRunning() const { return running; }
    int StoneCount() const;
    // The obstacle record of that id covers cells from (column, row); none when the cell is missing.
    CObstacleEntity* PlaceObstacle(int id, int column, int row);
    // The first obstacle of that name goes, its cells open again and it pays 500 points.
    // The first obstacle of that name goes, or the one given when it bears the name.
    bool RemoveObstacle(const std::string& obstacleName, const CObstacleEntity* which = nullptr);

    // CCellListener: the variants act on the pointer.
    void OnCellPressed(int, int) override {}
    void OnCellReleased(int, int) override {}
    void OnCellEntered(int, int) override {}
    void OnCellLeft(int, int) override {}
    void OnCellAppeared(int column, int row) override;
    void OnCellVanished(int column, int row) override;
    // CItemListener
    void OnItemAppeared(int column, int row) override;
    void OnItemMoved(int column, int row) override;
    void OnItemRemoved(int column, int row) override;
    // The magic panel takes powerup items for the player's current powerup token, whatever the item asks.
    bool MagicTarget(int magic, float& x, float& y) override;
    void OnMagicArrived(int magic) override;
    void OnSecondMagicArrived() override;
    // CObstacleListener: the carried tool clears the obstacle it is meant for.
    void OnObstaclePressed(const std::string& obstacleName, const CObstacleEntity* pressed) override;
    // CArtefactListener: a tool part has arrived; it is already counted in the temp data.
    void OnArtefactArrived(const std::string& toolName) override;
    // The base release, and a tool part (content 28) that flies to its tool in the panel.
    CArtefactEntity* AnalysisContent(const Brannok::CEntity& source, int content, int index) override;

    // ---- tools and magic ----
    // True when a carried magic took the press at the cell: applied, or put back for want of a target.
    bool GoMagic(int column, int row);
    void OnToolPressed(const std::string& toolName);
    void OnMagicPressed(const std::string& magicName);
    bool ToolSelected() const;
    // A carried tool and a carried magic go back to their panels, complete and full again.
    void PutBackToolAndMagic(bool showCursor);
    // The cells the upgraded trident would clear from (column, row) show as hot.
    void MarkTridentReach(int column, int row);
    // Points for items a magic destroys, and the resources their tokens are worth, paid at once.
    void PayForMagic(int kind, int count, int pointsEach);
    // The item goes a moment later, once the magic's flash has been seen.
    void KillItemLater(CItemEntity* item);
    // The clock magic: the time used shrinks, never below nothing.
    void GiveTimeBack(float seconds);
    // The tool message's points: the first obstacle and the tool meant for it (else a complete one);
    // false while no tool is complete or no obstacle is left.
    bool ToolHelpPoints(hgeVector& obstacle, hgeVector& tool) const;
    // Both panels' places; false on a board without them.
    bool PanelHelpPoints(hgeVector& tools, hgeVector& magic) const;
    // One part of the tool counted in the temp data (a complete tool takes no more), the tool offered
    // if the level never named it; the picture the flying part shows.
    std::string TakeToolPart(const SToolInfo& tool);
    // Where a flying part of that tool lands: its place in the tools panel.
    hgeVector ToolPartTarget(int toolId) const;
    // A HUD button pressed over the board: whatever is carried goes back first.
    static void PutBackBeforePress(CFieldScreen& field);
    CMagicPanel* GetMagicPanel() const;
    CToolsPanel* GetToolsPanel() const;

    // CBoardView
    int Columns() const override { return columns; }
    int Rows() const override { return rows; }
    bool HasCell(int column, int row) const override;
    bool IsOpen(int column, int row) const override;
    int RouteOwner(int column, int row) const override;
    char PathLetter(int column, int row, int crab) const override;
    bool HasStone(int column, int row) const override { return GetStone(column, row) != nullptr; }
    bool HasItem(int column, int row) const override { return GetItem(column, row) != nullptr; }
    int Kind(int column, int row) const override;
    bool CanFall(int column, int row) const override;
    bool CanBeChosen(int column, int row) const override;
    bool IsBusy(int column, int row) const override;
    bool IsMarked(int column, int row) const override;
    bool IsMoving(int column, int row, bool finishNearlyDone) override;

    std::array<int, kCrabs> crabColumns{-1, -1, -1};
    std::array<int, kCrabs> crabRows{-1, -1, -1};
    std::array<int, kGoals> goalColumns{-1, -1, -1};
    std::array<int, kGoals> goalRows{-1, -1, -1};
    int goalCount = 0;
    std::array<int, kGoals> goalContents{};
    std::array<int, kGoals> goalKinds{};
    std::array<std::string, kGoals> goalNames;
    std::vector<std::shared_ptr<SStoneInfo>> stoneDefinitions;
    std::vector<Brannok::Handle<CObstacleEntity>> obstacles;
    std::vector<std::string> toolNames;
    std::vector<std::string> helpNames;
    int magicHelpStep = -1;

protected:
    // No item is still appearing or being removed.
    bool ItemsSettled() const;
    // A tutorial message is open: the boards show one at a time.
    bool HintOnScreen() const;
    // The magics replace items as a refill makes them.
    friend class CMagicEffects;

    Brannok::Handle<CMagicPanel> magicPanel;
    Brannok::Handle<CToolsPanel> toolsPanel;

    // A new casual item of the kind in the cell, in the grid; not yet appearing.
    CItemEntity* CreateCasual(int column, int row, int kind);
    CStoneEntity* CreateStone(int column, int row, const SStoneInfo& definition);
    void PlaceCrab(int crab, int column, int row, float itemDepth);
    CAimItem* PlaceGoal(int goal, int goalKind, int column, int row, float itemDepth);
    void WakeNeighbours(int column, int row);
    // Moves the item one step and in the grid at once.
    void MoveItem(int column, int row, char direction, float verticalOffset);
    int RandomToken();
    void ShowAnnouncement(int points, const std::string& word, float x, float y);
    // Releases the stone's content and breaks it.
    void BreakStone(int column, int row);
    bool NoCollectableFlying() const;
    void UnhighlightAll(bool keepHot);
    virtual void ClearSelection() {}

private:
    void StartLevel();
    void MakePanels();
    void AimMagic();
    void LogTools(const std::string& heading) const;
    void GravityAndRefill();
    void CheckEnd();
    bool RefillAllowedAt(int column, int row);
};

}  // namespace TarnFramework
