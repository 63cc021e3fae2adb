/** @file CClickField.cpp Click input, group highlighting, idle hints, reshuffles and the tutorial of the click board. */
#include "match3/CClickField.h"

#include "dialogs/CHintScreen.h"
#include "manager/CGameManager.h"
#include "manager/ResType.h"
#include "match3/BoardArt.h"
#include "match3/CCasualItem.h"
#include "match3/CCellEntity.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Rules.h"
#include "match3/CStoneEntity.h"
#include "match3/level/CMatch3Screen.h"
#include "match3/level/SMatch3Level.h"
#include "play/PlayHelpers.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/EntityManager.h"
#include "hge.h"

#include <algorithm>
#include <cstdlib>

namespace TarnFramework {

namespace {

// Reshuffled tiles and the stone flash wait this step times column times row.
constexpr float kAppearStep = 0.015f;
constexpr float kShineStep = 0.2f;
constexpr float kStoneFlashDelay = 1.5f;
constexpr float kStoneFlashLife = 3.0f;
constexpr float kAnnounceDrop = 10.0f;
// The stone message points a little below and right of the stone's centre, at its face.
constexpr float kStoneHelpOffset = 17.0f;
constexpr float kTimeHelpX = 110.0f, kTimeHelpY = 30.0f;
constexpr int kStoneHelpColumn = 1, kStoneHelpRow = 2;
constexpr int kMaxHintTargets = 3;

// Crabs and goals are never reshuffled and are not lit when the board is stuck.
bool IsSpecial(const CItemEntity* item)
{
    return item->kind == CItemEntity::kCrabKind || item->kind == CItemEntity::kGoalKind;
}

}  // namespace

CClickField::CClickField(const std::string& entityName, CFieldListener* fieldListener)
    : CMatch3Field(entityName, fieldListener)
{
    // The tutorial rows are in place from construction on.
    SetTutorialRows();
}

// ---- level start ----

void CClickField::FillBoard()
{
    // Reseeding HGE's generator with a fixed value makes its draws repeat the same way on each
    // fill.
    if (HGE* system = PlayHelpers::System())
        system->Random_Seed(0);
    // Ready-made groups are welcome here: the first click should be easy to find.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (GetCell(c, r) && !GetItem(c, r))
                CreateCasual(c, r, RandomToken());
}

void CClickField::ReadHelpNames() { tutorial.Ask(helpNames); }

// The level is done when no collectable is still flying and no stones remain.
bool CClickField::IsLevelComplete() { return NoCollectableFlying() && StoneCount() == 0; }

bool CClickField::HintTargets(std::vector<SBoardPos>& targets)
{
    targets.clear();
    std::vector<SBoardPos> candidates;
    // Only items lying on a stone, neither busy nor moving, can be hint targets.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const CItemEntity* item = GetItem(c, r); item && GetStone(c, r) && !item->IsBusy() && !item->IsMoving())
                candidates.push_back({c, r});
    if (candidates.empty())
        return false;
    // Up to three distinct targets are drawn without replacement with std::rand: five candidates
    // yield three, two yield both.
    while (!candidates.empty() && static_cast<int>(targets.size()) < kMaxHintTargets) {
        const size_t pick = static_cast<size_t>(std::rand()) % candidates.size();
        targets.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

// ---- pointer ----

void CClickField::OnCellPressed(int column, int row)
{
    // A carried tool goes to obstacles only; a held magic takes the press before the tiles do.
    if (!running || ToolSelected() || GoMagic(column, row))
        return;
    // A click that finds no group still ends here, and ClickAt plays the mismatch sound.
    ClickAt(column, row);
}

bool CClickField::ClickAt(int column, int row)
{
    CItemEntity* pressed = GetItem(column, row);
    std::vector<SBoardPos> group;
    // A missing, moving or busy item leaves the group empty, and the click only plays the mismatch
    // sound.
    if (pressed && !pressed->IsMoving() && !pressed->IsBusy())
        group = CMatch3Rules::FindGroup(*this, column, row);
    if (group.empty()) {
        PlayHelpers::PlaySound("ItemMism");
        return false;
    }
    // A group is found only when the pressed item exists, so it is not null here.
    const int kind = pressed->kind;
    const int count = static_cast<int>(group.size());
    // The announcement sits at the group's mean cell position: three tiles in columns 2, 3 and 4
    // centre it at column 3 times the cell size, dropped by kAnnounceDrop.
    float sumX = 0, sumY = 0;
    for (const SBoardPos& p : group) {
        if (CItemEntity* item = GetItem(p.column, p.row))
            item->Destroy();
        sumX += static_cast<float>(p.column) * BoardArt::kCellSize;
        sumY += static_cast<float>(p.row) * BoardArt::kCellSize;
    }
    // The score depends only on the group's size. Paid kinds also gain the count less
    // kItemsPerBatchBase.
    const int points = CMatch3Rules::Points(count);
    CGameManager& manager = GetGameManager();
    manager.AddScore(points);
    // Only coins, corals and jewels are paid; the manager would log the other kinds as errors.
    if (kind >= RES_COIN && kind <= RES_JEWEL)
        manager.IncResource(static_cast<RES_TYPE>(kind), count - CMatch3Rules::kItemsPerBatchBase);
    ShowAnnouncement(points, CMatch3Rules::ClickWord(points), sumX / static_cast<float>(count),
                     sumY / static_cast<float>(count) + kAnnounceDrop);
    RestartHint();
    return true;
}

void CClickField::OnCellEntered(int column, int row)
{
    if (!running)
        return;
    MarkTridentReach(column, row);
    // Entering a cell restarts the hint timer only when a group there was highlighted.
    if (HighlightGroup(column, row, false))
        RestartHint();
}

void CClickField::OnCellLeft(int column, int row)
{
    if (!running)
        return;
    // Leaving a highlighted item also restarts the hint timer.
    if (CItemEntity* item = GetItem(column, row); item && item->highlighted)
        RestartHint();
    // A hint that is shown stays lit when the pointer leaves.
    if (!hintShown)
        ClearHighlights();
    // Every cell loses its hot flag, not only the one that was left.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CCellEntity* cell = GetCell(c, r))
                cell->hot = false;
}

bool CClickField::HighlightGroup(int column, int row, bool hover)
{
    if (!GetItem(column, row))
        return false;
    const std::vector<SBoardPos> group = CMatch3Rules::FindGroup(*this, column, row);
    if (group.empty())
        return false;
    // A group lit by the pointer replaces any shown hint.
    hintShown = false;
    auto inGroup = [&group](int c, int r) { return std::find(group.begin(), group.end(), SBoardPos{c, r}) != group.end(); };
    if (hover) {
        // Only changes: a highlight set again would restart the item's wobble every frame.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                CItemEntity* item = GetItem(c, r);
                // Closed cells are left as they are, whatever their group.
                if (!item || !IsOpen(c, r))
                    continue;
                if (inGroup(c, r) != item->highlighted)
                    item->Highlight(!item->highlighted);
            }
        }
    } else {
        ClearHighlights();
        for (const SBoardPos& p : group)
            if (CItemEntity* item = GetItem(p.column, p.row))
                item->Highlight(true);
    }
    return true;
}

void CClickField::ClearHighlights()
{
    // A stuck board stays lit until it is dealt again.
    if (!noMoves)
        UnhighlightAll(true);
}

CCellEntity* CClickField::FirstHotCell() const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CCellEntity* cell = GetCell(c, r); cell && cell->hot)
                return cell;
    return nullptr;
}

// The comparison is strict, so among equal sizes the first group in row-major order wins.
bool CClickField::BestGroup(SBoardPos& best)
{
    size_t largest = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!GetItem(c, r))
                continue;
            const size_t size = CMatch3Rules::FindGroup(*this, c, r).size();
            if (size > largest) {
                largest = size;
                best = {c, r};
            }
        }
    }
    return largest > 0;
}

// Items that are busy or moving count as a possible group, so the stuck state never begins while
// the board settles.
bool CClickField::AnyGroup()
{
    // While anything still moves the board may yet offer a group.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const CItemEntity* item = GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                return true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (GetItem(c, r) && !CMatch3Rules::FindGroup(*this, c, r).empty())
                return true;
    return false;
}

// ---- frame ----

void CClickField::Update(float dt)
{
    CMatch3Field::Update(dt);
    if (!running)
        return;
    CarryOutSkip();
    // The stones flash once for each field, on its first running frame.
    if (!stonesFlashed) {
        stonesFlashed = true;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CStoneEntity* stone = GetStone(c, r))
                    stone->Flash(kStoneFlashDelay + kAppearStep * static_cast<float>(c * r), kStoneFlashLife);
    }
    FollowPointer();
    WatchMoves(dt);
    RunTimers(dt);
    RunTutorial();
    // Completion is judged by the shared frame step next frame, which also tidies the board.
}

void CClickField::CarryOutSkip()
{
    CGameManager& manager = GetGameManager();
    if (!manager.skipRequest)
        return;
    // The request is consumed here, so one request breaks the stones only once.
    manager.skipRequest = false;
    skipped = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            BreakStone(c, r);
}

void CClickField::FollowPointer()
{
    // While the board is stuck its tiles stay lit and the pointer does not change them.
    if (noMoves)
        return;
    const CCellEntity* hot = FirstHotCell();
    if (!hot || !GetItem(hot->column, hot->row))
        return;
    // Over a cell with a group that group is lit by changes only; otherwise the lights clear
    // unless a hint is showing.
    if (!CMatch3Rules::FindGroup(*this, hot->column, hot->row).empty())
        HighlightGroup(hot->column, hot->row, true);
    else if (!hintShown)
        ClearHighlights();
}

void CClickField::WatchMoves(float dt)
{
    if (AnyGroup()) {
        noMovesTime = 0;
        // When a group turns up again the stuck state ends and its lights go out.
        if (noMoves) {
            noMoves = false;
            ClearHighlights();
        }
        return;
    }
    if (!noMoves) {
        noMoves = true;
        // Entering the stuck state lights every free tile, skipping those on stones and crabs or
        // goals.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CItemEntity* item = GetItem(c, r); item && !GetStone(c, r) && !IsSpecial(item))
                    item->Highlight(true);
    }
    noMovesTime += dt;
    // The board is dealt again only after kNoMovesWait of stuck time in a row; any group resets
    // the wait.
    if (noMovesTime >= kNoMovesWait) {
        noMovesTime = 0;
        Reshuffle();
    }
}

void CClickField::Reshuffle()
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CItemEntity* item = GetItem(c, r);
            // Items on stones are the level's puzzle; crabs and goals are not tiles to deal.
            if (!item || GetStone(c, r) || IsSpecial(item))
                continue;
            // The old item is detached from the listener first, so it has none to report to as it
            // dies.
            item->listener = nullptr;
            item->Kill();
            items(c, r) = nullptr;
            if (CItemEntity* fresh = CreateCasual(c, r, RandomToken()))
                fresh->Appear(kAppearStep * static_cast<float>(c * r));
        }
    }
    // The flag is cleared directly, so ClearHighlights in the next step is not blocked.
    noMoves = false;
    RestartHint();
}

void CClickField::RunTimers(float dt)
{
    const float hintBefore = hintTime;
    hintTime += dt;
    // The hint fires on the frame when the timer crosses kHintShow; the wrap below subtracts the
    // cycle and keeps any overshoot, so the timing does not drift.
    if (hintBefore < kHintShow && hintTime >= kHintShow)
        HintEvent();
    if (hintTime >= kHintCycle) {
        hintTime -= kHintCycle;
        ClearHintEvent();
    }
    const float shineBefore = shineTime;
    shineTime += dt;
    // Each shine waits by the sum of column and row, which sweeps the board diagonally: square
    // (2,3) waits 1.0 s. Only casual tokens whose ClassId is 1 shine.
    if (shineBefore < kShineEvent && shineTime >= kShineEvent) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (auto* item = dynamic_cast<CCasualItem*>(GetItem(c, r)); item && item->ClassId() == 1)
                    item->Shine(kShineStep * static_cast<float>(c + r));
    }
    if (shineTime >= kShineCycle)
        shineTime -= kShineCycle;
}

void CClickField::HintEvent()
{
    // The player is already looking at a group (or at the board's gaps): no hint over it.
    bool silent = false;
    // If the pointer rests on an empty square or a groupable item, the hint is skipped; if the
    // tiles tutorial is due, its message still shows, but without lighting a group.
    if (const CCellEntity* hot = FirstHotCell()) {
        if (!GetItem(hot->column, hot->row) || !CMatch3Rules::FindGroup(*this, hot->column, hot->row).empty()) {
            if (!tutorial.IsDue(kHelpTiles))
                return;
            silent = true;
        }
    }
    SBoardPos best;
    if (!BestGroup(best))
        return;
    if (!silent) {
        HighlightGroup(best.column, best.row, false);
        hintShown = true;
    }
    if (tutorial.IsDue(kHelpTiles)) {
        const CItemEntity* item = GetItem(best.column, best.row);
        // BestGroup returns only squares that hold an item, so the item is not null here.
        tutorial.Show(kHelpTiles, {item->GetAbsX(), item->GetAbsY()});
    }
}

void CClickField::ClearHintEvent()
{
    if (!hintShown)
        return;
    ClearHighlights();
    hintShown = false;
    // When a shown hint goes out, every stone shakes.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CStoneEntity* stone = GetStone(c, r))
                stone->Shake();
}

// ---- tutorial ----

void CClickField::RunTutorial()
{
    // The tutorial advances only after its names were asked, with no hint screen up and every item
    // settled.
    if (!tutorial.Asked() || HintOnScreen() || !ItemsSettled())
        return;
    tutorial.Run();
}

// Each row due holds back the rows after it.
void CClickField::SetTutorialRows()
{
    using Answer = CTutorial::Answer;
    using Arrows = CTutorial::SArrows;
    tutorial.SetRows({
        // The hint of the best group opens the message when it finds one.
        {kHelpTiles, "click_object", "HELP_TILES_CLICK", [this](Arrows&) {
             // Hold keeps this row waiting: HintEvent shows the message itself once it finds a
             // best group.
             HintEvent();
             return Answer::Hold;
         }},
        {kHelpStone, "stone_destroy", "HELP_STONE_DESTROY_CLICK", [this](Arrows& arrows) {
             // The stone at the preferred square is used first, then the first stone found row by
             // row; with no stones the row is dropped.
             CStoneEntity* stone = GetStone(kStoneHelpColumn, kStoneHelpRow);
             for (int r = 0; r < rows && !stone; ++r)
                 for (int c = 0; c < columns && !stone; ++c)
                     stone = GetStone(c, r);
             if (!stone)
                 return Answer::Drop;
             arrows = {stone->GetAbsX() + kStoneHelpOffset, stone->GetAbsY() + kStoneHelpOffset};
             return Answer::Show;
         }},
        // A player without the clock has no time to watch: the message would only mislead.
        {kHelpTime, "time_click", "HELP_TIME", [](Arrows& arrows) {
             auto player = GetGameManager().GetCurrentPlayer();
             // No current player also drops the row.
             if (!player || player->untimed)
                 return Answer::Drop;
             arrows = {kTimeHelpX, kTimeHelpY};
             return Answer::Show;
         }},
    });
}

// ---- making ----

CFieldScreen* MakeClickField(CMatch3Screen& screen, const SMatch3Level& level)
{
    // If Adopt returns null, nothing more is done and null is passed back.
    auto* field = PlayHelpers::Adopt(new CClickField(CMatch3Screen::kClickFieldName, &screen));
    if (!field)
        return nullptr;
    field->SetParent(&screen);
    field->SetDepth(CMatch3Screen::kFieldDepth);
    // A restored level arrives empty and is filled from its record.
    if (level.columns > 0 && level.rows > 0)
        field->Build(level);
    return field;
}

}  // namespace TarnFramework
