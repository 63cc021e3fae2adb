/** @file CReplaceField.cpp Swap input, lines, crab walks, goals, hints and reshuffles of the swap board. */
#include "match3/CReplaceField.h"

#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "match3/BoardArt.h"
#include "match3/CAimItem.h"
#include "match3/CCasualItem.h"
#include "match3/CClickField.h"
#include "match3/CCellEntity.h"
#include "match3/CCrabItem.h"
#include "match3/CMatch3Rules.h"
#include "match3/CLockItem.h"
#include "match3/CObstacleEntity.h"
#include "match3/CPathTrail.h"
#include "match3/CStoneEntity.h"
#include "match3/SMatch3Record.h"
#include "match3/level/CMatch3Screen.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/CToolsPanel.h"
#include "dialogs/CHintScreen.h"
#include "play/PlayHelpers.h"
#include "profiles/SPlayerInfo.h"
#include "data/SToolInfo.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace TarnFramework {

namespace {

// Stones start flashing this many seconds after a crab reaches its goal. With lifetime 0, Flash
// then repeats every max(5, 3) = 5 seconds until the stone is removed.
constexpr float kGoalFlashDelay = 3.0f;
// A path trail starts once per 20-second cycle, on the frame trailTime crosses 5 seconds.
// Reshuffle restarts this cycle from zero.
constexpr float kTrailCycle = 20.0f, kTrailEvent = 5.0f;
// Casual items shine once per 15-second cycle, on the frame shineTime crosses 3 seconds.
constexpr float kShineCycle = 15.0f, kShineEvent = 3.0f;
// The ClassId that the chain tutorial row searches the board for.
constexpr int kLockOneChainClass = 4;

// A position counts as set only when both coordinates are non-negative. The swap bookkeeping uses
// this to tell a pending swap from none.
bool Valid(SBoardPos p) { return p.column >= 0 && p.row >= 0; }

}  // namespace

CReplaceField::CReplaceField(const std::string& entityName, CFieldListener* fieldListener)
    : CMatch3Field(entityName, fieldListener)
{
    // The tutorial rows are installed once, here. RunTutorial only runs them after ReadHelpNames
    // has asked the tutorial.
    SetTutorialRows();
}

// ---- level start ----

void CReplaceField::FillBoard()
{
    // Reseeded on every fill, which covers both the level start and each Reshuffle.
    if (HGE* system = PlayHelpers::System())
        system->Random_Seed(0);
    auto kindAt = [this](int c, int r) { return Kind(c, r); };
    // Runs bottom-up and right to left. It skips closed cells and cells that already hold an item,
    // such as crabs, goals or the items Reshuffle kept. Each new token is checked through kindAt
    // against the kinds already placed. After 1000 failed draws the last draw is placed even if it
    // completes a line.
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = columns - 1; c >= 0; --c) {
            CCellEntity* cell = GetCell(c, r);
            if (!cell || !cell->open || GetItem(c, r))
                continue;
            int kind = RandomToken();
            // Five kinds and at most four neighbours to avoid: a draw that fits always comes.
            for (int tries = 0; tries < 1000 && CMatch3Rules::WouldLine(kindAt, c, r, kind); ++tries)
                kind = RandomToken();
            CreateCasual(c, r, kind);
        }
    }
    // The crabs' path pictures are rebuilt after every fill.
    ComputePathPictures();
}

void CReplaceField::ComputePathPictures()
{
    // Crab k uses goal slot k, so each crab's pictures are computed from its own start cell and
    // its own goal.
    for (int crab = 0; crab < kCrabs; ++crab) {
        const SBoardPos goal{goalColumns[static_cast<size_t>(crab)], goalRows[static_cast<size_t>(crab)]};
        const SBoardPos start{crabColumns[static_cast<size_t>(crab)], crabRows[static_cast<size_t>(crab)]};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CCellEntity* cell = GetCell(c, r))
                    cell->pathPictures[static_cast<size_t>(crab)] = CMatch3Rules::PathPicture(*this, crab, c, r, goal, start);
    }
}

// RunTutorial stays idle while tutorial.Asked() is false; this call hands the help names to the
// tutorial.
void CReplaceField::ReadHelpNames() { tutorial.Ask(helpNames); }

// ---- completion and content ----

bool CReplaceField::IsLevelComplete()
{
    // Nothing counts as complete while a collectable is still in flight. Every goal slot is
    // checked, and a slot whose cell holds no aim item adds nothing. With goalCount 2, two reached
    // aims and zero stones are needed.
    if (!NoCollectableFlying())
        return false;
    int reached = 0;
    for (int goal = 0; goal < kGoals; ++goal) {
        auto* aim = dynamic_cast<CAimItem*>(GetItem(goalColumns[static_cast<size_t>(goal)], goalRows[static_cast<size_t>(goal)]));
        reached += aim && aim->IsReached() ? 1 : 0;
    }
    return reached >= goalCount && StoneCount() == 0;
}

bool CReplaceField::HintTargets(std::vector<SBoardPos>& targets)
{
    // A random possible swap is preferred. Failing that, the first stone cell in row-major order
    // whose item is still and not busy is offered alone. False means neither exists.
    targets.clear();
    const auto swaps = CMatch3Rules::PossibleSwaps(*this);
    if (!swaps.empty()) {
        const SSwapPair& pair = swaps[static_cast<size_t>(std::rand()) % swaps.size()];
        targets = {pair.first, pair.second};
        return true;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (GetStone(c, r) && GetItem(c, r) && !IsBusy(c, r) && !GetItem(c, r)->IsMoving()) {
                targets.push_back({c, r});
                return true;
            }
        }
    }
    return false;
}

// ---- pointer ----

void CReplaceField::ClearSelection()
{
    if (CCellEntity* cell = GetCell(selected.column, selected.row))
        cell->Select(false);
    selected = {};
}

void CReplaceField::OnCellPressed(int c, int r)
{
    // dragging is set before the magic check, so a press used by magic still counts as the start
    // of a drag.
    if (!running || ToolSelected())
        return;
    dragging = true;
    if (GoMagic(c, r))
        return;
    CItemEntity* item = GetItem(c, r);
    if (!item || !item->CanBeChosen() || item->IsMoving() || item->IsBusy())
        return;
    // Pressing the selected item again deselects it. Pressing a neighbour of the selection swaps
    // the two. Any other pressed item replaces the selection.
    if (selected == SBoardPos{c, r}) {
        ClearSelection();
        return;
    }
    if (TrySwap({c, r}, selected))
        return;
    ClearSelection();
    selected = {c, r};
    if (CCellEntity* cell = GetCell(c, r))
        cell->Select(true);
    PlayHelpers::PlaySound("ItemSlct");
}

void CReplaceField::OnCellReleased(int, int)
{
    if (running && !ToolSelected())
        dragging = false;
}

void CReplaceField::OnCellEntered(int c, int r)
{
    if (!running)
        return;
    // While the button is held, entering a neighbouring cell tries to swap it with the selection;
    // TrySwap clears the selection when it succeeds.
    if (dragging) {
        TrySwap({c, r}, selected);
        return;
    }
    // Without a drag, hovering highlights the item and marks its trident reach.
    if (CItemEntity* item = GetItem(c, r); item && !item->IsMoving()) {
        item->Highlight(true);
        MarkTridentReach(c, r);
    }
}

void CReplaceField::OnCellLeft(int c, int r)
{
    // While noMoves holds, leaving a cell changes nothing, so the highlights set by HighlightStuck
    // stay. Otherwise the item loses its highlight and every cell's hot flag is cleared.
    if (!running || noMoves)
        return;
    if (CItemEntity* item = GetItem(c, r); item && !item->IsMoving())
        item->Highlight(false);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (CCellEntity* cell = GetCell(column, row))
                cell->hot = false;
}

bool CReplaceField::TrySwap(SBoardPos a, SBoardPos b)
{
    CItemEntity* first = GetItem(a.column, a.row);
    CItemEntity* second = GetItem(b.column, b.row);
    // Both items must exist, differ, be choosable, stand still and not be busy. The cells must
    // also be orthogonal neighbours, at a Manhattan distance of exactly 1.
    if (!first || !second || first == second || !first->CanBeChosen() || !second->CanBeChosen())
        return false;
    if (first->IsMoving() || first->IsBusy() || second->IsMoving() || second->IsBusy())
        return false;
    const int dc = b.column - a.column, dr = b.row - a.row;
    if (std::abs(dc) + std::abs(dr) != 1)
        return false;
    // Each item moves toward the other's cell. For a at (2,3) and b at (2,4), dr is 1, so the
    // first item moves 'D' and the second 'U'; rows grow downward.
    const char toward = dc == 1 ? 'R' : dc == -1 ? 'L' : dr == 1 ? 'D' : 'U';
    const char back = dc == 1 ? 'L' : dc == -1 ? 'R' : dr == 1 ? 'U' : 'D';
    ClearSelection();
    // The grid is exchanged at once, before the animation, so it already holds the new layout
    // while the items travel. swapMovesPending then counts the two arrivals that OnItemMoved
    // reports.
    std::swap(items(a.column, a.row), items(b.column, b.row));
    first->MoveStep(toward, kFallOffset);
    second->MoveStep(back, kFallOffset);
    swapFirst = a;
    swapSecond = b;
    swapMovesPending = 2;
    return true;
}

// ---- items ----

bool CReplaceField::IsSwapCell(int c, int r) const
{
    // True for either cell of the swap in progress.
    return (Valid(swapFirst) && swapFirst == SBoardPos{c, r}) || (Valid(swapSecond) && swapSecond == SBoardPos{c, r});
}

void CReplaceField::OnItemMoved(int c, int r)
{
    // Only arrivals on the two swap cells count, and only while a swap is pending. Once both have
    // arrived the count is 0, which lets JudgeSwap act.
    if (!IsSwapCell(c, r) || swapMovesPending <= 0)
        return;
    --swapMovesPending;
    if (swapMovesPending == 1) {
        // Both halves of a swap land in the same frame, so it is judged once.
        for (SBoardPos p : {swapFirst, swapSecond})
            if (CItemEntity* item = GetItem(p.column, p.row))
                item->FinishNearlyDone();
    }
}

void CReplaceField::OnItemRemoved(int c, int r)
{
    // The base removal runs first. The crab check below runs only when the removed cell has a path
    // letter for some crab.
    CMatch3Field::OnItemRemoved(c, r);
    bool onPath = false;
    for (int crab = 0; crab < kCrabs; ++crab)
        onPath = onPath || PathLetter(c, r, crab) != 0;
    if (!onPath)
        return;
    // Scans in row-major order for crab items. The first crab whose next path cell exists, is
    // empty and has no stone gets its route reserved, and the scan stops there. So at most one
    // route is reserved per removal.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* crab = dynamic_cast<CCrabItem*>(GetItem(column, row));
            if (!crab)
                continue;
            // The PathLetter of the crab's own cell gives the direction to its next cell.
            const SBoardPos next = CMatch3Rules::Neighbour(column, row, PathLetter(column, row, crab->crabIndex));
            if (HasCell(next.column, next.row) && !HasItem(next.column, next.row) && !HasStone(next.column, next.row)) {
                ReserveRoute(crab->crabIndex, next.column, next.row);
                return;
            }
        }
    }
}

// ---- crabs ----

CCrabItem* CReplaceField::FindCrab(int crab, bool steadyOnly) const
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* found = dynamic_cast<CCrabItem*>(GetItem(c, r));
            // Searches in row-major order. With steadyOnly a walking crab is skipped, which makes
            // CrabStep wait until the current step has finished.
            if (found && found->crabIndex == crab && !(steadyOnly && found->IsMoving()))
                return found;
        }
    }
    return nullptr;
}

void CReplaceField::ReserveRoute(int crab, int c, int r)
{
    // Every cell on the route RouteFrom gives from (c, r) is marked with the crab's index as its
    // owner.
    for (const SBoardPos& p : CMatch3Rules::RouteFrom(*this, crab, c, r))
        if (CCellEntity* cell = GetCell(p.column, p.row))
            cell->routeOwner = crab;
}

void CReplaceField::CrabStep(int crab)
{
    CCrabItem* item = FindCrab(crab, true);
    if (!item)
        return;
    const int x = item->column, y = item->row;
    const SCrabStep step = CMatch3Rules::CrabStep(*this, crab, x, y);
    // A walk first reserves the route ahead from the next cell, then moves the crab there, then
    // frees the cell it left. A goal step hands over to ReachGoal. Any other action leaves the
    // crab where it is this frame.
    if (step.action == SCrabStep::kWalk) {
        ReserveRoute(crab, step.next.column, step.next.row);
        MoveItem(x, y, step.direction, 0.0f);
        if (CCellEntity* cell = GetCell(x, y))
            cell->routeOwner = kNoOwner;
    } else if (step.action == SCrabStep::kReachGoal) {
        ReachGoal(crab, step.next.column, step.next.row);
    }
}

void CReplaceField::ReachGoal(int crab, int c, int r)
{
    auto* aim = dynamic_cast<CAimItem*>(GetItem(c, r));
    if (!aim)
        return;
    // The content is analysed only while it is non-zero and is zeroed afterwards, so it is handed
    // out once.
    const size_t k = static_cast<size_t>(crab);
    if (goalContents[k] != 0)
        AnalysisContent(*aim, goalContents[k], crab);
    aim->Open();
    // Every stone on the board shakes. Through Flash with lifetime 0, each stone also flashes
    // after kGoalFlashDelay and then every 5 seconds until it goes.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (CStoneEntity* stone = GetStone(column, row)) {
                stone->Shake();
                stone->Flash(kGoalFlashDelay, 0.0f);
            }
        }
    }
    // goalReached stops Update from stepping this crab again.
    goalReached[k] = true;
    goalContents[k] = 0;
}

// ---- frame ----

void CReplaceField::Update(float dt)
{
    if (running) {
        // A crab that ended its step last frame takes the next one now.
        SettleItems();
        // Crabs are stepped before the base update. Only crabs 0 to goalCount-1 walk, and none
        // steps once every one of those goals is reached.
        bool allReached = true;
        for (int goal = 0; goal < goalCount; ++goal)
            allReached = allReached && goalReached[static_cast<size_t>(goal)];
        for (int crab = 0; crab < goalCount && !allReached; ++crab)
            if (!goalReached[static_cast<size_t>(crab)])
                CrabStep(crab);
    }
    CMatch3Field::Update(dt);
    if (!running)
        return;
    // The order matters here. CheckLines clears the swap bookkeeping of any swap that made a line,
    // so the JudgeSwap after it only puts back swaps that made none.
    CarryOutSkip();
    CheckLines();
    JudgeSwap();
    WatchMoves(dt);
    RunHintTimer(dt);
    RunTimers(dt);
    RunTutorial();
}

void CReplaceField::CarryOutSkip()
{
    // The request is consumed on the first frame it is seen.
    CGameManager& manager = GetGameManager();
    if (!manager.skipRequest)
        return;
    manager.skipRequest = false;
    skipped = true;
    // Every stone is broken and every aim is opened as in ReachGoal, but without the stone shake
    // and flash.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            BreakStone(c, r);
            if (auto* aim = dynamic_cast<CAimItem*>(GetItem(c, r))) {
                const size_t k = static_cast<size_t>(aim->goalIndex);
                if (goalContents[k] != 0)
                    AnalysisContent(*aim, goalContents[k], aim->goalIndex);
                aim->Open();
                goalReached[k] = true;
                goalContents[k] = 0;
            }
        }
    }
    // Obstacle names are gathered first, so RemoveObstacle is never called while obstacles is
    // being iterated. Each obstacle's tool is consumed before the obstacle goes.
    std::vector<std::string> names;
    for (const auto& obstacle : obstacles)
        if (obstacle)
            names.push_back(obstacle->name);
    for (const std::string& obstacleName : names) {
        if (toolsPanel)
            toolsPanel->ConsumeByTarget(obstacleName);
        RemoveObstacle(obstacleName);
    }
}

void CReplaceField::CheckLines()
{
    const SLineScan scan = CMatch3Rules::FindLines(*this);
    int destroyed = 0;
    float sumX = 0, sumY = 0;
    // Each marked item is destroyed. Its cell position is summed so the announcement can appear at
    // the centre of the removed items.
    for (const SBoardPos& p : scan.marked) {
        CItemEntity* item = GetItem(p.column, p.row);
        if (!item)
            continue;
        item->marked = true;
        item->Destroy();
        sumX += p.column * BoardArt::kCellSize;
        sumY += p.row * BoardArt::kCellSize;
        ++destroyed;
        // A destroyed item cannot stay selected. A destroyed swap cell means the swap made a line,
        // so its bookkeeping is dropped and JudgeSwap will not put it back.
        if (selected == p)
            ClearSelection();
        if (IsSwapCell(p.column, p.row)) {
            swapFirst = swapSecond = {};
            swapMovesPending = 0;
        }
    }
    const int points = CMatch3Rules::Points(destroyed);
    // When nothing is destroyed, or the count is worth no points, the method ends with no
    // resources, score or announcement.
    if (destroyed == 0 || points <= 0)
        return;
    CGameManager& manager = GetGameManager();
    // Only coins, corals and jewels are paid; the manager would log the other kinds as errors.
    for (const auto& [kind, count] : scan.counts)
        if (kind >= RES_COIN && kind <= RES_JEWEL)
            manager.IncResource(static_cast<RES_TYPE>(kind), count - CMatch3Rules::kItemsPerBatchBase);
    // The announcement sits at the average position. Three items at columns 2, 3 and 4 in row 5
    // give x = 3 cells and y = 5 cells plus 10.
    ShowAnnouncement(points, CMatch3Rules::SwapWord(points), sumX / destroyed, sumY / destroyed + 10.0f);
    manager.AddScore(points);
    UnhighlightAll(true);
}

void CReplaceField::JudgeSwap()
{
    // Waits until both items have arrived. A swap still set at this point made no line, because
    // CheckLines runs first and clears the ones that did.
    if (!Valid(swapFirst) || swapMovesPending != 0)
        return;
    // The fields are cleared before TrySwap, which sets them again for the return move.
    const SBoardPos first = swapFirst, second = swapSecond;
    swapFirst = swapSecond = {};
    // Put back: the same exchange again, then forgotten so it is not judged twice.
    if (TrySwap(first, second)) {
        swapFirst = swapSecond = {};
        swapMovesPending = 0;
    }
    // The mismatch sound plays even when the put-back exchange is refused.
    PlayHelpers::PlaySound("ItemMism");
}

bool CReplaceField::BoardIdle() const
{
    // The board is idle only when no item is moving, busy or marked for removal.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CItemEntity* item = GetItem(c, r);
            if (item && (item->IsMoving() || item->IsBusy() || item->marked))
                return false;
        }
    }
    return true;
}

void CReplaceField::HighlightStuck()
{
    // Lights every item that is not on a stone and is not a crab or a goal. This is the same set
    // that Reshuffle replaces.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CItemEntity* item = GetItem(c, r);
            if (item && !GetStone(c, r) && item->kind != kCrabKind && item->kind != kGoalKind)
                item->Highlight(true);
        }
    }
}

void CReplaceField::WatchMoves(float dt)
{
    // noMoves turns on once, on the first idle frame without a possible swap. Any movement drops
    // the highlights. A possible swap resets the wait and clears the stuck highlights.
    const bool idle = BoardIdle();
    const bool moveExists = !CMatch3Rules::PossibleSwaps(*this).empty();
    if (idle && !moveExists && !noMoves) {
        HighlightStuck();
        noMoves = true;
    }
    if (!idle)
        UnhighlightAll(true);
    if (moveExists) {
        noMovesTime = 0;
        if (noMoves)
            UnhighlightAll(false);
        return;
    }
    // The wait runs while no swap exists, whether or not the board is idle, and fires every
    // kNoMovesWait seconds, keeping the remainder. A reshuffle happens only if noMoves is set by
    // then; for example, 1.6 s of waiting reshuffles and leaves 0.1 s.
    noMovesTime += dt;
    if (noMovesTime >= kNoMovesWait) {
        noMovesTime -= kNoMovesWait;
        if (noMoves)
            Reshuffle();
    }
}

void CReplaceField::Reshuffle()
{
    // Items on stones, crabs and goals stay. Every other item is detached from its listener,
    // killed and cleared from the grid, so FillBoard treats its cell as empty.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CItemEntity* item = GetItem(c, r);
            if (!item || GetStone(c, r) || item->kind == kCrabKind || item->kind == kGoalKind)
                continue;
            if (CCellEntity* cell = GetCell(c, r); cell && cell->IsSelected())
                ClearSelection();
            item->listener = nullptr;
            item->Kill();
            items(c, r) = nullptr;
        }
    }
    FillBoard();
    // New items fade in after 0.015 × c × r seconds, so (4, 5) waits 0.3 s while row or column 0
    // appears at once. Items kept from before are already visible and are skipped.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CItemEntity* item = GetItem(c, r);
            if (item && !item->IsBusy() && !item->IsMoving() && item->kind != kCrabKind && item->kind != kGoalKind &&
                !item->visible)
                item->Appear(0.015f * static_cast<float>(c * r));
        }
    }
    noMoves = false;
    trailTime = 0;
}

void CReplaceField::RunHintTimer(float dt)
{
    // A fixed cycle: player actions do not restart it.
    hintTime += dt;
    // A random possible swap is lit at kHintShow seconds. At kHintClear all highlights go and the
    // cycle starts over, so the hint shows from second 5 to second 7 of each 7-second cycle.
    if (!hintShown && hintTime >= kHintShow) {
        hintShown = true;
        const auto swaps = CMatch3Rules::PossibleSwaps(*this);
        if (!swaps.empty()) {
            const SSwapPair& pair = swaps[static_cast<size_t>(std::rand()) % swaps.size()];
            for (SBoardPos p : {pair.first, pair.second})
                if (CItemEntity* item = GetItem(p.column, p.row))
                    item->Highlight(true);
        }
    }
    if (hintTime >= kHintClear) {
        hintTime -= kHintClear;
        hintShown = false;
        UnhighlightAll(true);
    }
}

void CReplaceField::RunTimers(float dt)
{
    trailTime += dt;
    // Fires only on the frame the timer crosses the event time. For example, 4.99 plus a 0.02 step
    // gives 5.01, and 4.99 was below 5 before the step, so one trail starts.
    if (trailTime - dt < kTrailEvent && trailTime >= kTrailEvent)
        StartTrail();
    if (trailTime >= kTrailCycle)
        trailTime -= kTrailCycle;
    shineTime += dt;
    // Casual items of ClassId 1 shine in a diagonal wave, delayed by 0.2 × (c + r) seconds; the
    // item at (3, 4) starts after 1.4 s.
    if (shineTime - dt < kShineEvent && shineTime >= kShineEvent) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (auto* item = dynamic_cast<CCasualItem*>(GetItem(c, r)); item && item->ClassId() == 1)
                    item->Shine(0.2f * static_cast<float>(c + r));
    }
    if (shineTime >= kShineCycle)
        shineTime -= kShineCycle;
}

void CReplaceField::StartTrail()
{
    // One trail per event, placed at the first crab item in row-major order whatever its
    // crabIndex.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (dynamic_cast<CCrabItem*>(GetItem(c, r))) {
                if (auto* trail = PlayHelpers::Adopt(new CPathTrail(*this, c, r)))
                    trail->SetParent(this);
                return;
            }
        }
    }
}

// ---- tutorial ----

bool CReplaceField::BoardQuiet() const
{
    // The board is not quiet while a magic panel exists and has not slid in; otherwise
    // ItemsSettled decides.
    if (magicPanel && !magicPanel->IsSlidIn())
        return false;
    return ItemsSettled();
}


void CReplaceField::FlashStones(float delay, float lifetime)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CStoneEntity* stone = GetStone(c, r))
                stone->Flash(delay, lifetime);
}

void CReplaceField::RunTutorial()
{
    // Skipped while a hint screen is up. quietForTutorial is set just before Run, so every
    // whenQuiet row judges the current frame.
    if (!running || !tutorial.Asked() || HintOnScreen())
        return;
    quietForTutorial = BoardQuiet();
    tutorial.Run();
}

CStoneEntity* CReplaceField::FirstStone() const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CStoneEntity* stone = GetStone(c, r))
                return stone;
    return nullptr;
}

// The rows wait for a quiet board, except the stone message after a key, which is about the board moving.
void CReplaceField::SetTutorialRows()
{
    using Answer = CTutorial::Answer;
    using Arrows = CTutorial::SArrows;
    // atOne sets only the first arrow point, at the entity's absolute position shifted by dx.
    // atTwo adds the second point, at another entity.
    auto atOne = [](Arrows& arrows, const Brannok::CEntity& e, float dx = 0) {
        arrows.x1 = e.GetAbsX() + dx;
        arrows.y1 = e.GetAbsY();
    };
    auto atTwo = [atOne](Arrows& arrows, const Brannok::CEntity& a, const Brannok::CEntity& b) {
        atOne(arrows, a);
        arrows.x2 = b.GetAbsX();
        arrows.y2 = b.GetAbsY();
    };
    // atPlace points at a fixed screen spot and always answers Show.
    auto atPlace = [](Arrows& arrows, float x, float y) {
        arrows.x1 = x;
        arrows.y1 = y;
        return Answer::Show;
    };
    // True only when a current player exists and is not untimed, so the time and lives rows wait
    // for a timed player.
    auto timedPlayer = [] {
        auto player = GetGameManager().GetCurrentPlayer();
        return player && !player->untimed;
    };
    // A message whose target is missing is dropped: an arrow to nothing would only confuse.
    auto stone = [this, atOne](Arrows& arrows) {
        CStoneEntity* first = FirstStone();
        if (!first)
            return Answer::Drop;
        FlashStones(0.3f, 1.0f);
        atOne(arrows, *first);
        return Answer::Show;
    };
    // whenQuiet wraps a row so that it answers Wait unless the board was quiet at the last
    // RunTutorial.
    auto whenQuiet = [this](std::function<Answer(Arrows&)> target) {
        return [this, target = std::move(target)](Arrows& arrows) {
            return quietForTutorial ? target(arrows) : Answer::Wait;
        };
    };
    tutorial.SetRows({
        {0, "start_replace", "HELP_CRAB_MOTION", whenQuiet([this, atTwo](Arrows& arrows) {
             // The arrow runs from crab 0 to goal slot 0, whether or not the crab is moving.
             CCrabItem* crab = FindCrab(0, false);
             CItemEntity* goal = GetItem(goalColumns[0], goalRows[0]);
             if (!crab || !goal)
                 return Answer::Drop;
             atTwo(arrows, *crab, *goal);
             return Answer::Show;
         })},
        {1, "stone_destroy", "HELP_STONE_DESTROY", whenQuiet(stone)},
        // The swap message waits for a board that has a swap, and nothing else shows meanwhile.
        {2, "exchange_object", "HELP_TILES_SWAP", whenQuiet([this, atTwo](Arrows& arrows) {
             const auto swaps = CMatch3Rules::PossibleSwaps(*this);
             if (swaps.empty())
                 return Answer::Hold;
             const SSwapPair& pair = swaps[static_cast<size_t>(std::rand()) % swaps.size()];
             CItemEntity* a = GetItem(pair.first.column, pair.first.row);
             CItemEntity* b = GetItem(pair.second.column, pair.second.row);
             if (!a || !b)
                 return Answer::Drop;
             atTwo(arrows, *a, *b);
             return Answer::Show;
         })},
        {6, "yellow_crab", "HELP_YELLOW_CRAB", whenQuiet([this, atOne](Arrows& arrows) {
             // Waits for a level with at least two goals, then points just left of crab 1.
             if (goalCount < 2)
                 return Answer::Wait;
             CCrabItem* crab = FindCrab(1, false);
             if (!crab)
                 return Answer::Drop;
             atOne(arrows, *crab, -10);
             return Answer::Show;
         })},
        {8, "chain", "HELP_CHAIN", whenQuiet([this, atOne](Arrows& arrows) {
             // Points at the first item of the chain class, or drops the row when there is none.
             for (int r = 0; r < rows; ++r)
                 for (int c = 0; c < columns; ++c)
                     if (CItemEntity* item = GetItem(c, r); item && item->ClassId() == kLockOneChainClass) {
                         atOne(arrows, *item);
                         return Answer::Show;
                     }
             return Answer::Drop;
         })},
        {3, "time_replace", "HELP_TIME", whenQuiet([timedPlayer, atPlace](Arrows& arrows) {
             return timedPlayer() ? atPlace(arrows, 110, 30) : Answer::Wait;
         })},
        {5, "lifes", "HELP_LIFES", whenQuiet([timedPlayer, atPlace](Arrows& arrows) {
             return timedPlayer() ? atPlace(arrows, 730, 520) : Answer::Wait;
         })},
        // The magic panel explains itself, step by step.
        {7, "magic", nullptr, whenQuiet([this](Arrows&) {
             // Resets the magic panel's help to its first step; the row itself shows nothing.
             magicHelpStep = 0;
             return Answer::Drop;
         })},
        {4, "stone_after_key", "HELP_STONE_DESTROY", [this, stone](Arrows& arrows) {
             // Waits while every goal is reached or no stone remains, then answers like the stone
             // row.
             bool allReached = true;
             for (int goal = 0; goal < goalCount; ++goal)
                 allReached = allReached && goalReached[static_cast<size_t>(goal)];
             if (allReached || StoneCount() == 0)
                 return Answer::Wait;
             return stone(arrows);
         }},
        {10, "tool_obstacle", "HELP_TOOL_OBSTACLE", whenQuiet([this](Arrows& arrows) {
             hgeVector obstacle, tool;
             if (!ToolHelpPoints(obstacle, tool))
                 return Answer::Wait;
             // The arrow runs from the obstacle to a point 30 left of and 10 below the tool.
             arrows = {obstacle.x, obstacle.y, tool.x - 30, tool.y + 10};
             return Answer::Show;
         })},
        {11, "panels", "HELP_PANELS", whenQuiet([this](Arrows& arrows) {
             hgeVector tools, magic;
             if (!PanelHelpPoints(tools, magic))
                 return Answer::Drop;
             arrows = {tools.x, tools.y, magic.x, magic.y};
             return Answer::Show;
         })},
    });
}

// ---- registration ----

void RegisterMatch3Fields()
{
    // Registers the record type, hooks PutBackBeforePress into presses, and installs the factory
    // that picks a board for each level.
    SMatch3Record::Register();
    CMatch3Screen::SetPressHook(CMatch3Field::PutBackBeforePress);
    CMatch3Screen::SetFieldFactory([](CMatch3Screen& screen, const SMatch3Level& level) -> CFieldScreen* {
        // Levels without the swap variant get the click board.
        if (!level.swapVariant)
            return MakeClickField(screen, level);
        // The screen is this field's listener. Adopt can return null, and then no field is made.
        auto* field = PlayHelpers::Adopt(new CReplaceField(CMatch3Screen::kSwapFieldName, &screen));
        if (!field)
            return nullptr;
        field->SetParent(&screen);
        field->SetDepth(CMatch3Screen::kFieldDepth);
        // A restored level arrives empty and is filled from its record.
        if (level.columns > 0 && level.rows > 0)
            field->Build(level);
        return field;
    });
}

}  // namespace TarnFramework
