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

namespace TarnFramework {

namespace {

constexpr float kGoalFlashDelay = 3.0f;
constexpr float kHintLayer = 50.0f;
constexpr float kTrailCycle = 20.0f, kTrailEvent = 5.0f;
constexpr float kShineCycle = 15.0f, kShineEvent = 3.0f;
constexpr int kLockOneChainClass = 4;

// The order in which the tutorial looks at its messages; the first one due is shown.
constexpr int kHelpOrder[] = {0, 1, 2, 6, 8, 3, 5, 7, 4, 10, 11};

const std::map<std::string, int>& HelpIds()
{
    static const std::map<std::string, int> ids = {
        {"start_replace", 0}, {"stone_destroy", 1}, {"exchange_object", 2}, {"time_replace", 3},
        {"stone_after_key", 4}, {"lifes", 5}, {"yellow_crab", 6}, {"magic", 7},
        {"chain", 8}, {"tool_obstacle", 10}, {"panels", 11},
    };
    return ids;
}

bool Valid(SBoardPos p) { return p.column >= 0 && p.row >= 0; }

}  // namespace

CReplaceField::CReplaceField(const std::string& entityName, CFieldListener* fieldListener)
    : CMatch3Field(entityName, fieldListener)
{
}

// ---- level start ----

void CReplaceField::FillBoard()
{
    if (HGE* system = PlayHelpers::System())
        system->Random_Seed(0);
    auto kindAt = [this](int c, int r) { return Kind(c, r); };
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
    ComputePathPictures();
}

void CReplaceField::ComputePathPictures()
{
    for (int crab = 0; crab < kCrabs; ++crab) {
        const SBoardPos goal{goalColumns[static_cast<size_t>(crab)], goalRows[static_cast<size_t>(crab)]};
        const SBoardPos start{crabColumns[static_cast<size_t>(crab)], crabRows[static_cast<size_t>(crab)]};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CCellEntity* cell = GetCell(c, r))
                    cell->pathPictures[static_cast<size_t>(crab)] = CMatch3Rules::PathPicture(*this, crab, c, r, goal, start);
    }
}

void CReplaceField::ReadHelpNames()
{
    helpState.clear();
    for (const std::string& name : helpNames) {
        auto found = HelpIds().find(name);
        if (found != HelpIds().end())
            helpState[found->second] = true;
    }
}

// ---- completion and content ----

bool CReplaceField::IsLevelComplete()
{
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
    if (!running || ToolSelected())
        return;
    dragging = true;
    if (GoMagic(c, r))
        return;
    CItemEntity* item = GetItem(c, r);
    if (!item || !item->CanBeChosen() || item->IsMoving() || item->IsBusy())
        return;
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
    if (dragging) {
        TrySwap({c, r}, selected);
        return;
    }
    if (CItemEntity* item = GetItem(c, r); item && !item->IsMoving()) {
        item->Highlight(true);
        MarkTridentReach(c, r);
    }
}

void CReplaceField::OnCellLeft(int c, int r)
{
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
    if (!first || !second || first == second || !first->CanBeChosen() || !second->CanBeChosen())
        return false;
    if (first->IsMoving() || first->IsBusy() || second->IsMoving() || second->IsBusy())
        return false;
    const int dc = b.column - a.column, dr = b.row - a.row;
    if (std::abs(dc) + std::abs(dr) != 1)
        return false;
    const char toward = dc == 1 ? 'R' : dc == -1 ? 'L' : dr == 1 ? 'D' : 'U';
    const char back = dc == 1 ? 'L' : dc == -1 ? 'R' : dr == 1 ? 'U' : 'D';
    ClearSelection();
    items(a.column, a.row) = second;
    items(b.column, b.row) = first;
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
    return (Valid(swapFirst) && swapFirst == SBoardPos{c, r}) || (Valid(swapSecond) && swapSecond == SBoardPos{c, r});
}

void CReplaceField::OnItemMoved(int c, int r)
{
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
    CMatch3Field::OnItemRemoved(c, r);
    bool onPath = false;
    for (int crab = 0; crab < kCrabs; ++crab)
        onPath = onPath || PathLetter(c, r, crab) != 0;
    if (!onPath)
        return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* crab = dynamic_cast<CCrabItem*>(GetItem(column, row));
            if (!crab)
                continue;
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
            if (found && found->crabIndex == crab && !(steadyOnly && found->IsMoving()))
                return found;
        }
    }
    return nullptr;
}

void CReplaceField::ReserveRoute(int crab, int c, int r)
{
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
    const size_t k = static_cast<size_t>(crab);
    if (goalContents[k] != 0)
        AnalysisContent(*aim, goalContents[k], crab);
    aim->Open();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (CStoneEntity* stone = GetStone(column, row)) {
                stone->Shake();
                stone->Flash(kGoalFlashDelay, 0.0f);
            }
        }
    }
    goalReached[k] = true;
    goalContents[k] = 0;
}

// ---- frame ----

void CReplaceField::Update(float dt)
{
    if (running) {
        // A crab that ended its step last frame takes the next one now.
        SettleItems();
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
    CGameManager& manager = GetGameManager();
    if (!manager.skipRequest)
        return;
    manager.skipRequest = false;
    skipped = true;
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
    std::vector<std::string> names;
    for (CObstacleEntity* obstacle : obstacles)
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
    for (const SBoardPos& p : scan.marked) {
        CItemEntity* item = GetItem(p.column, p.row);
        if (!item)
            continue;
        item->marked = true;
        item->Destroy();
        sumX += p.column * BoardArt::kCellSize;
        sumY += p.row * BoardArt::kCellSize;
        ++destroyed;
        if (selected == p)
            ClearSelection();
        if (IsSwapCell(p.column, p.row)) {
            swapFirst = swapSecond = {};
            swapMovesPending = 0;
        }
    }
    const int points = CMatch3Rules::Points(destroyed);
    if (destroyed == 0 || points <= 0)
        return;
    CGameManager& manager = GetGameManager();
    // Only coins, corals and jewels are paid; the manager would log the other kinds as errors.
    for (const auto& [kind, count] : scan.counts)
        if (kind >= RES_COIN && kind <= RES_JEWEL)
            manager.IncResource(static_cast<RES_TYPE>(kind), count - CMatch3Rules::kItemsPerBatchBase);
    ShowAnnouncement(points, CMatch3Rules::SwapWord(points), sumX / destroyed, sumY / destroyed + 10.0f);
    manager.AddScore(points);
    UnhighlightAll(true);
}

void CReplaceField::JudgeSwap()
{
    if (!Valid(swapFirst) || swapMovesPending != 0)
        return;
    const SBoardPos first = swapFirst, second = swapSecond;
    swapFirst = swapSecond = {};
    // Put back: the same exchange again, then forgotten so it is not judged twice.
    if (TrySwap(first, second)) {
        swapFirst = swapSecond = {};
        swapMovesPending = 0;
    }
    PlayHelpers::PlaySound("ItemMism");
}

bool CReplaceField::BoardIdle() const
{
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
    noMovesTime += dt;
    if (noMovesTime >= kNoMovesWait) {
        noMovesTime -= kNoMovesWait;
        if (noMoves)
            Reshuffle();
    }
}

void CReplaceField::Reshuffle()
{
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
    if (trailTime - dt < kTrailEvent && trailTime >= kTrailEvent)
        StartTrail();
    if (trailTime >= kTrailCycle)
        trailTime -= kTrailCycle;
    shineTime += dt;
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

void CReplaceField::OpenHint(int help, const std::string& key, float x1, float y1, float x2, float y2)
{
    helpState[help] = false;
    lastHelpShown = help;
    auto* hint = new CHintScreen(x1, y1, x2, y2, false, {key});
    // Under the level screen's parent, so it outlives neither the level nor its play screen.
    Brannok::CEntity* owner = parent ? parent->parent : nullptr;
    if (!PlayHelpers::Adopt(hint))
        return;
    if (owner)
        hint->SetParent(owner);
    hint->SetLayer(kHintLayer);
}

void CReplaceField::RunTutorial()
{
    if (!running || helpState.empty() || HintOnScreen())
        return;
    const bool quiet = BoardQuiet();
    for (int help : kHelpOrder) {
        auto state = helpState.find(help);
        if (state == helpState.end() || !state->second)
            continue;
        if (HandleHelp(help, quiet))
            return;
        // The swap help waits for a board that has a swap; nothing else is shown meanwhile.
        if (help == 2 && quiet)
            return;
    }
}

bool CReplaceField::HandleHelp(int help, bool quiet)
{
    if (help != 4 && !quiet)
        return false;
    // A message whose target is missing is dropped: an arrow to nothing would only confuse.
    auto none = [this, help] {
        helpState[help] = false;
        return true;
    };
    auto at = [](const Brannok::CEntity* e) { return std::pair{e->GetAbsX(), e->GetAbsY()}; };
    auto firstStone = [this]() -> CStoneEntity* {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CStoneEntity* stone = GetStone(c, r))
                    return stone;
        return nullptr;
    };
    auto timedPlayer = [] {
        auto player = GetGameManager().GetCurrentPlayer();
        return player && !player->untimed;
    };
    switch (help) {
    case 0: {
        CCrabItem* crab = FindCrab(0, false);
        CItemEntity* goal = GetItem(goalColumns[0], goalRows[0]);
        if (!crab || !goal)
            return none();
        const auto [cx, cy] = at(crab);
        const auto [gx, gy] = at(goal);
        OpenHint(help, "HELP_CRAB_MOTION", cx, cy, gx, gy);
        return true;
    }
    case 1:
    case 4: {
        if (help == 4) {
            bool allReached = true;
            for (int goal = 0; goal < goalCount; ++goal)
                allReached = allReached && goalReached[static_cast<size_t>(goal)];
            if (allReached || StoneCount() == 0)
                return false;
        }
        CStoneEntity* stone = firstStone();
        if (!stone)
            return none();
        FlashStones(0.3f, 1.0f);
        const auto [sx, sy] = at(stone);
        OpenHint(help, "HELP_STONE_DESTROY", sx, sy);
        return true;
    }
    case 2: {
        const auto swaps = CMatch3Rules::PossibleSwaps(*this);
        if (swaps.empty())
            return false;
        const SSwapPair& pair = swaps[static_cast<size_t>(std::rand()) % swaps.size()];
        CItemEntity* a = GetItem(pair.first.column, pair.first.row);
        CItemEntity* b = GetItem(pair.second.column, pair.second.row);
        if (!a || !b)
            return none();
        const auto [ax, ay] = at(a);
        const auto [bx, by] = at(b);
        OpenHint(help, "HELP_TILES_SWAP", ax, ay, bx, by);
        return true;
    }
    case 3:
        if (!timedPlayer())
            return false;
        OpenHint(help, "HELP_TIME", 110, 30);
        return true;
    case 5:
        if (!timedPlayer())
            return false;
        OpenHint(help, "HELP_LIFES", 730, 520);
        return true;
    case 6: {
        if (goalCount < 2)
            return false;
        CCrabItem* crab = FindCrab(1, false);
        if (!crab)
            return none();
        const auto [cx, cy] = at(crab);
        OpenHint(help, "HELP_YELLOW_CRAB", cx - 10, cy);
        return true;
    }
    case 7:
        magicHelpStep = 0;
        return none();
    case 8:
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (CItemEntity* item = GetItem(c, r); item && item->ClassId() == kLockOneChainClass) {
                    const auto [lx, ly] = at(item);
                    OpenHint(help, "HELP_CHAIN", lx, ly);
                    return true;
                }
            }
        }
        return none();
    case 10: {
        hgeVector obstacle, tool;
        if (!ToolHelpPoints(obstacle, tool))
            return false;
        OpenHint(help, "HELP_TOOL_OBSTACLE", obstacle.x, obstacle.y, tool.x - 30, tool.y + 10);
        return true;
    }
    case 11: {
        hgeVector tools, magic;
        if (!PanelHelpPoints(tools, magic))
            return none();
        OpenHint(help, "HELP_PANELS", tools.x, tools.y, magic.x, magic.y);
        return true;
    }
    default:
        return none();
    }
}

// ---- registration ----

void RegisterMatch3Fields()
{
    SMatch3Record::Register();
    CMatch3Screen::SetPressHook(CMatch3Field::PutBackBeforePress);
    CMatch3Screen::SetFieldFactory([](CMatch3Screen& screen, const SMatch3Level& level) -> CFieldScreen* {
        if (!level.swapVariant)
            return MakeClickField(screen, level);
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
