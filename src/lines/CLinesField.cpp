/** @file CLinesField.cpp Building the lines board, the pointer, the walk, groups, previews and spawning, and the end. */
#include "lines/CLinesField.h"

#include "dialogs/CHintScreen.h"
#include "fields/CArtefactEntity.h"
#include "entities/CTextEntityEx.h"
#include "fields/FloatingScore.h"
#include "lines/CLinesMark.h"
#include "lines/CLinesParser.h"
#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/CAimItem.h"
#include "match3/CCasualItem.h"
#include "match3/CCellEntity.h"
#include "match3/CCrabItem.h"
#include "match3/CLockItem.h"
#include "match3/CStoneEntity.h"
#include "match3/SMatch3Record.h"
#include "play/CFieldListener.h"
#include "play/PlayHelpers.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace TarnFramework {

using LinesRules::SCell;
using BoardArt::kCellSize;

namespace {

// Per-item delay steps: for the pieces' first appearing, for spawned pieces, and for clearing the
// board at the close.
constexpr float kItemAppearStep = 0.015f;
constexpr float kSpawnStep = 0.01f;
constexpr float kCloseStep = 0.02f;
constexpr float kTextDrop = 10.0f;
constexpr float kTextLayer = 13.0f;
// Class ids that GetRecord writes through ClassId() and RestoreRecord reads back; id 1 is a plain
// token.
constexpr int kCrabClass = 2;
constexpr int kGoalClass = 3;
constexpr int kLockClass = 4;
constexpr int kDoubleLockClass = 5;
// The tutorial's own board puts a stone and a walk here; elsewhere the help finds its own.
constexpr SCell kBricksHelpCell{5, 4};
constexpr SCell kMoveHelpItem{7, 0};
constexpr SCell kMoveHelpTarget{1, 3};
// RandomToken draws from these when the level placed no tokens.
constexpr int kTokenKinds[] = {1, 2, 3};

// 'c' gives a chest, 'b' a bubble, and any other goal character a whirl.
int GoalTypeOf(char c) { return c == 'c' ? CAimItem::kChest : c == 'b' ? CAimItem::kBubble : CAimItem::kWhirl; }

// A negative column or row stands for no cell, as in an empty selection.
bool Valid(SCell cell) { return cell.col >= 0 && cell.row >= 0; }

}  // namespace

CLinesField::CLinesField(const std::string& entityName, CFieldListener* fieldListener)
    : CFieldScreen(entityName, fieldListener)
{
    // The rows only describe the help; RunHelp hands them the pages and runs them once the board
    // has settled.
    SetTutorialRows();
}

// ---- the board ----

template <class T, class... A>
T* CLinesField::PutItem(float itemDepth, int c, int r, A&&... args)
{
    // Returns null where there is no cell or an item already sits, so a lock placed first on a
    // cell keeps a token off it.
    if (!GetCell(c, r) || GetItem(c, r))
        return nullptr;
    return MakeItem<T>(*this, itemDepth, c, r, this, std::forward<A>(args)...);
}

// Called once the board is filled, from Build and RestoreRecord alike, so the path-mark grid
// matches the board size before any mark is stored.
void CLinesField::StartCells()
{
    pathMarks.Resize(columns, rows);
    ComputeBorders();
    AppearCells();
}

void CLinesField::NoteToken(int kind)
{
    // Only positive kinds are kept, so RandomToken draws among kinds the board actually holds.
    if (kind > 0)
        tokenKinds.insert(kind);
}

void CLinesField::Build(const SLinesLevel& level)
{
    const SMatch3Level& board = level.board;
    SetPosition(board.x, board.y);
    SetBoardSize(board.columns, board.rows);
    stoneDefinitions = board.stones;
    helpPages.insert(helpPages.end(), board.help.begin(), board.help.end());
    SetTimeLimit(board.timeLimit);
    goalContent = level.goalContent;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t index = static_cast<size_t>(board.Index(c, r));
            const char ch = board.active[index];
            // A cell that could not be made gets no stone and no item either.
            if (ch == SMatch3Level::kNoCell || !MakeCell(this, this, kKind, c, r))
                continue;
            // A stone map shorter than the board counts as no stone; '-' and '0' both mean none.
            const char stoneChar = index < level.stones.size() ? level.stones[index] : '-';
            if (stoneChar != '-' && stoneChar != '0') {
                const SStoneInfo* definition = board.StoneFor(stoneChar);
                // A stone whose definition has a key also gets a lock item, with a second chain
                // when dkey is set. The lock then fills the cell's item slot.
                if (definition && MakeStone(this, c, r, *definition) && definition->key != 0) {
                    CLockItem* lock = PutItem<CLockItem>(kItemDepth, c, r, definition->key);
                    if (lock && definition->dkey)
                        lock->AddSecondChain();
                }
            }
            if (ch == SMatch3Level::kPlainCell)
                continue;
            if (ch == SLinesLevel::kCrab) {
                PutItem<CCrabItem>(kCrabDepth, c, r, 0);
            } else if (CLinesParser::IsGoal(ch)) {
                // With several goal characters, the last one read becomes the goal.
                goalType = GoalTypeOf(ch);
                goalCell = {c, r};
                PutItem<CAimItem>(kGoalDepth, c, r, 0, goalType);
            } else if (CLinesParser::IsToken(ch)) {
                // Token characters are digits, and the kind is the digit's value: '2' gives 2.
                NoteToken(ch - '0');
                PutItem<CCasualItem>(kItemDepth, c, r, ch - '0');
            }
        }
    }
    StartCells();
}

void CLinesField::StartLevel()
{
    cellsAppearing = -1;
    // Pieces appear, play opens and the first previews are drawn, all before the listener hears of
    // the start.
    AppearPieces(kItemAppearStep);
    running = true;
    MakePreviews();
    if (listener)
        listener->OnFieldStarted();
}

int CLinesField::RandomToken() const
{
    if (tokenKinds.empty())
        return kTokenKinds[BoardArt::RandomInt(0, static_cast<int>(std::size(kTokenKinds)) - 1)];
    // A random position in the ordered set of kinds: with kinds {1, 3}, index 1 gives 3.
    auto pick = tokenKinds.begin();
    std::advance(pick, BoardArt::RandomInt(0, static_cast<int>(tokenKinds.size()) - 1));
    return *pick;
}

// ---- what may be picked and walked ----

bool CLinesField::IsSelectable(int c, int r) const
{
    const CItemEntity* item = GetItem(c, r);
    // Goals, pieces on stoned cells and pieces that are dying, doomed, busy or moving cannot be
    // picked.
    return item && item->kind != CItemEntity::kGoalKind && !GetStone(c, r) && !item->dying && !item->doomed &&
           !item->IsBusy() && !item->IsMoving();
}

// A walk passes only through cells that exist and hold neither item nor stone.
bool CLinesField::IsFree(int c, int r) const { return GetCell(c, r) && !GetItem(c, r) && !GetStone(c, r); }

std::vector<SCell> CLinesField::FindPath(SCell from, SCell to) const
{
    // An empty result means there is no way. StepMove takes each entry as the next step from the
    // mover's cell, so the way starts at a neighbour of from.
    return LinesRules::FindPath(columns, rows, [this](int c, int r) { return IsFree(c, r); }, from, to);
}

bool CLinesField::NothingMoves() const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const CItemEntity* item = GetItem(c, r); item && (item->IsMoving() || item->IsAppearing()))
                return false;
    return true;
}

// Null whenever goalCell holds no goal item, for instance after restoring a record without a goal.
CAimItem* CLinesField::Goal() const { return dynamic_cast<CAimItem*>(GetItem(goalCell.col, goalCell.row)); }

bool CLinesField::IsLevelComplete()
{
    const CAimItem* goal = Goal();
    return goal && goal->IsReached();
}

// ---- the pointer ----

void CLinesField::HighlightAt(int c, int r, bool on)
{
    CItemEntity* item = GetItem(c, r);
    // Highlight is called only when the state actually changes.
    if (item && item->highlighted != on)
        item->Highlight(on);
}

void CLinesField::Select(int c, int r)
{
    if (CCellEntity* cell = GetCell(c, r))
        cell->Select(true);
    selected = {c, r};
    HighlightAt(c, r, true);
}

void CLinesField::Deselect()
{
    // The path is cleared even when nothing was selected, so stale marks never stay.
    ClearPath();
    if (!Valid(selected))
        return;
    if (CCellEntity* cell = GetCell(selected.col, selected.row))
        cell->Select(false);
    HighlightAt(selected.col, selected.row, false);
    selected = {};
}

void CLinesField::ShowPath(const std::vector<SCell>& cellsOnWay)
{
    ClearPath();
    path = cellsOnWay;
    for (size_t i = 0; i < cellsOnWay.size(); ++i) {
        const SCell at = cellsOnWay[i];
        CCellEntity* cell = GetCell(at.col, at.row);
        if (!cell)
            continue;
        cell->marked = true;
        Brannok::EntityManager* manager = GetManager();
        if (!manager)
            continue;
        // The last cell gets the target mark and the others a step mark; each is kept in pathMarks
        // so ClearPath can kill it.
        auto& mark = manager->Create<CLinesMark>(i + 1 == cellsOnWay.size() ? "LinesTarget" : "LinesStep",
                                                 std::string(), 1.0f, 1.0f);
        mark.SetParent(cell);
        mark.SetDepth(kPathDepth);
        pathMarks(at.col, at.row) = &mark;
    }
}

void CLinesField::ClearPath()
{
    // The walk under way keeps its cells; only the marks go.
    if (phase == kIdle)
        path.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (CCellEntity* cell = GetCell(c, r))
                cell->marked = false;
            // A reference into the grid, so setting it to null clears the stored handle itself.
            if (Brannok::Handle<CLinesMark>& mark = pathMarks(c, r)) {
                mark->Kill();
                mark = nullptr;
            }
        }
    }
}

void CLinesField::OnCellPressed(int c, int r)
{
    if (!running || phase != kIdle)
        return;
    // With a pick held, a free cell is a walk target; a pressed item falls through to picking
    // instead.
    if (Valid(selected) && IsFree(c, r)) {
        std::vector<SCell> way = FindPath(selected, {c, r});
        // An empty cell out of reach takes nothing; the pick stays.
        if (way.empty())
            return;
        const SCell from = selected;
        // Deselect runs ClearPath, which empties path while the phase is still idle. The way is
        // therefore moved into path only after it, and the phase is set last.
        Deselect();
        path = std::move(way);
        pathStep = 0;
        moverCell = from;
        phase = kMoving;
        return;
    }
    if (!IsSelectable(c, r))
        return;
    // Pressing the picked item again only drops the pick; the sound plays either way.
    const bool same = selected == SCell{c, r};
    Deselect();
    if (!same)
        Select(c, r);
    PlayHelpers::PlaySound("ItemSlct");
}

void CLinesField::OnCellEntered(int c, int r)
{
    if (!running || phase != kIdle)
        return;
    // While a pick is held, the way to the cell under the pointer is shown. An unreachable cell
    // gives an empty way, which only clears the old marks.
    if (Valid(selected))
        ShowPath(FindPath(selected, {c, r}));
    else if (IsSelectable(c, r))
        HighlightAt(c, r, true);
}

void CLinesField::OnCellLeft(int c, int r)
{
    // Leaving a cell while a pick is held clears the shown way but keeps the pick and its
    // highlight.
    if (Valid(selected)) {
        ClearPath();
        return;
    }
    HighlightAt(c, r, false);
}

void CLinesField::OnCellAppeared(int, int) { CountCellAppeared(); }
void CLinesField::OnCellVanished(int c, int r) { CountCellVanished(c, r); }

void CLinesField::OnItemRemoved(int c, int r)
{
    // Coordinates outside the item grid are ignored.
    if (!items.Contains(c, r))
        return;
    items(c, r) = nullptr;
    // A removed item breaks the stone under it, if there is one.
    BreakStone(c, r);
}

void CLinesField::BreakStone(int c, int r) { BreakStoneOf(*this, c, r); }

// ---- the frame ----

void CLinesField::Update(float dt)
{
    CFieldScreen::Update(dt);
    // Until BeginFrame allows play, nothing else runs this frame; StartLevel is handed to it as
    // the start callback.
    if (!BeginFrame(*this, [this] { StartLevel(); }))
        return;
    // Time counts before the skip, phase, help and end checks of the same frame.
    AddTimeUsed(dt);
    if (GetGameManager().skipRequest)
        Skip();
    HGE* system = PlayHelpers::System();
    // The right button drops the pick only between walks.
    if (phase == kIdle && system && system->Input_KeyDown(HGEK_RBUTTON))
        Deselect();
    StepPhase();
    RunHelp();
    // No win or time-out is judged while artefacts are still in flight or once the level is lost.
    if (!CArtefactEntity::InFlight().empty() || phase == kLost)
        return;
    if (IsLevelComplete()) {
        Deselect();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                HighlightAt(c, r, false);
                if (CCellEntity* cell = GetCell(c, r))
                    cell->marked = cell->hot = false;
            }
        }
        running = false;
        if (listener)
            listener->OnLevelComplete();
    } else if (timeLimit > 0 && IsTimeOut()) {
        running = false;
        timeUsed = timeLimit;
        Lose("TIME_OUT");
    }
}

// The turn runs in order: walk, wait for the board to settle, then remove groups. A removal after
// a move returns to idle without spawning; otherwise the previews spawn and the board is checked
// again.
void CLinesField::StepPhase()
{
    switch (phase) {
    case kMoving: StepMove(); break;
    case kMoveDone:
        if (!NothingMoves())
            break;
        CheckGoal();
        // CheckGoal runs first, so a crab walked next to the goal opens it in the same step.
        phase = RemoveGroups() ? kIdle : kSpawning;
        break;
    case kSpawning: Spawn(); break;
    case kSpawnDone:
        if (!NothingMoves())
            break;
        // A short spawn makes no new previews, so only a removal keeps the level going; a full
        // spawn continues with the new set.
        if (RemoveGroups() || !previews.empty())
            phase = kIdle;
        else
            Lose("NO_COMBINATION");
        break;
    default: break;
    }
}

// Called each frame while walking; a new step starts only once the previous step has ended.
void CLinesField::StepMove()
{
    CItemEntity* item = GetItem(moverCell.col, moverCell.row);
    if (item && item->IsMoving())
        return;
    // The walk ends when the piece is gone, the way is used up, or the next cell is no neighbour
    // or no longer free. kMoveDone then settles the board.
    if (!item || pathStep >= path.size()) {
        path.clear();
        phase = kMoveDone;
        return;
    }
    const SCell next = path[pathStep++];
    const char direction = LinesRules::Direction(moverCell, next);
    if (!direction || !IsFree(next.col, next.row)) {
        path.clear();
        phase = kMoveDone;
        return;
    }
    // The handle moves with the piece: no lookup of the entity's id.
    items(next.col, next.row) = items(moverCell.col, moverCell.row);
    items(moverCell.col, moverCell.row) = nullptr;
    // The grid already holds the piece at its new cell while the step animates, so IsFree and
    // GetItem see it there.
    item->MoveStep(direction, kStepOffset);
    moverCell = next;
}

// Only the first crab in row-major order is examined, and it opens the goal only as a direct
// neighbour at Manhattan distance 1. With the goal at (3, 5), a crab at (3, 4) gives 0 + 1 and
// opens it; a crab at (4, 4) gives 2 and does not.
void CLinesField::CheckGoal()
{
    CAimItem* goal = Goal();
    if (!goal || goal->IsReached())
        return;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CItemEntity* item = GetItem(c, r);
            if (!item || item->kind != CItemEntity::kCrabKind)
                continue;
            if (std::abs(c - goalCell.col) + std::abs(r - goalCell.row) == 1)
                OpenGoal();
            return;
        }
    }
}

void CLinesField::OpenGoal()
{
    CAimItem* goal = Goal();
    if (!goal || goal->IsReached())
        return;
    // The content is paid once and then zeroed, so a later call and the stored record see nothing
    // left.
    if (goalContent != 0)
        AnalysisContent(*goal, goalContent, -1);
    goalContent = 0;
    goal->Open();
}

bool CLinesField::RemoveGroups()
{
    const LinesRules::SGroups groups = LinesRules::FindGroups(columns, rows, [this](int c, int r) {
        const CItemEntity* item = GetItem(c, r);
        // The crab and the goal never group; an item already going is paid.
        return item && item->kind > 0 && !item->dying && !item->doomed ? item->kind : 0;
    });
    // The count covers every grouped cell together; with none, nothing is removed and the turn
    // goes on to spawning.
    const int removed = static_cast<int>(groups.cells.size());
    if (removed == 0)
        return false;
    // The label sits at the average of the removed cells: columns 2, 3 and 4 of row 1 give x = 3 *
    // kCellSize and y = kCellSize + 10.
    float sumX = 0, sumY = 0;
    for (const SCell& at : groups.cells) {
        if (CItemEntity* item = GetItem(at.col, at.row))
            item->Destroy();
        sumX += static_cast<float>(at.col) * kCellSize;
        sumY += static_cast<float>(at.row) * kCellSize;
    }
    PlayHelpers::PlaySound("ItemDes");
    // The score depends on how many cells went in all; a removal that scores zero still counts as
    // a removal.
    const int points = LinesRules::Points(removed);
    if (points > 0) {
        CGameManager& manager = GetGameManager();
        for (const auto& [kind, count] : groups.perKind) {
            // Only coins, corals and jewels have counters; the manager would log the others as errors.
            if (kind >= RES_COIN && kind <= RES_JEWEL && count >= LinesRules::kGroupSize)
                manager.IncResource(static_cast<RES_TYPE>(kind), count - 2);
        }
        manager.AddScore(points);
        announcement = FloatingScore::Text(LinesRules::Word(points), points);
        if (CTextEntityEx* label = FloatingScore::Show(*this, announcement, sumX / static_cast<float>(removed),
                                                       sumY / static_cast<float>(removed) + kTextDrop))
            label->SetLayer(kTextLayer);
    }
    return true;
}

void CLinesField::MakePreviews()
{
    std::vector<SCell> open;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (IsFree(c, r))
                open.push_back({c, r});
    // Drawn evenly among the free cells not yet announced, as a redrawn random cell would be, but in bounded time.
    const size_t wanted = std::min<size_t>(LinesRules::kPreviews, open.size());
    // Each pick is taken out of open, so no cell is announced twice; at most kPreviews are drawn,
    // fewer on a crowded board.
    while (previews.size() < wanted && !open.empty()) {
        const size_t pick = static_cast<size_t>(BoardArt::RandomInt(0, static_cast<int>(open.size()) - 1));
        const SCell at = open[std::min(pick, open.size() - 1)];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(std::min(pick, open.size() - 1)));
        SPreview preview{at, RandomToken(), nullptr};
        // Without a manager the preview still counts, only without a mark.
        if (Brannok::EntityManager* manager = GetManager()) {
            auto& mark = manager->Create<CLinesMark>("LinesPreview", CCasualItem::TokenAnimation(preview.token),
                                                     kPreviewScale, kPreviewAlpha);
            mark.SetParent(GetCell(at.col, at.row));
            mark.SetDepth(kPreviewDepth);
            preview.mark = &mark;
        }
        previews.push_back(preview);
    }
}

void CLinesField::ClearPreviews()
{
    for (SPreview& preview : previews)
        if (preview.mark)
            preview.mark->Kill();
    previews.clear();
}

void CLinesField::Spawn()
{
    // A short set's cells may have been taken meanwhile: the set is drawn again from what is free now.
    if (previews.size() < static_cast<size_t>(LinesRules::kPreviews)) {
        ClearPreviews();
        MakePreviews();
    }
    // The count covers previews, not pieces placed: a preview whose cell was taken is skipped but
    // still counted.
    const size_t made = previews.size();
    for (const SPreview& preview : previews) {
        const int c = preview.cell.col, r = preview.cell.row;
        if (!IsFree(c, r))
            continue;
        if (CItemEntity* item = PutItem<CCasualItem>(kItemDepth, c, r, preview.token))
            item->Appear(kSpawnStep * static_cast<float>(c * r));
    }
    ClearPreviews();
    // Only a full set draws the next previews. A short set leaves none, and an empty set means
    // there was no free cell, so the level is lost.
    if (made == static_cast<size_t>(LinesRules::kPreviews)) {
        MakePreviews();
        phase = kSpawnDone;
    } else if (made > 0) {
        phase = kSpawnDone;
    } else {
        Lose("NO_COMBINATION");
    }
}

void CLinesField::Lose(const std::string& reason)
{
    running = false;
    // Once lost, the clock shows the whole limit as used.
    timeUsed = timeLimit;
    phase = kLost;
    Deselect();
    if (!listener)
        return;
    // A life is lost while lives remain; with none left, the game is over.
    if (GetGameManager().GetTempData().lives != 0)
        listener->OnLifeLost(reason);
    else
        listener->OnGameOver();
}

void CLinesField::Skip()
{
    // The request is cleared first so the next frame does not skip again; every stone breaks and
    // the goal opens, paying its content.
    GetGameManager().skipRequest = false;
    skipped = true;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            BreakStone(c, r);
    }
    OpenGoal();
}

// ---- help ----

void CLinesField::RunHelp()
{
    // The help pages are handed over once, the first time the board is settled. After that the
    // tutorial runs only while no hint screen is open.
    if (!helpParsed) {
        if (!NothingMoves())
            return;
        helpParsed = true;
        tutorial.Ask(helpPages);
    }
    if (!CHintScreen::IsOpen(GetManager()))
        tutorial.Run();
}

SCell CLinesField::FirstStone(SCell preferred) const
{
    // The preferred cell wins when it holds a stone, then the first stone in row-major order.
    // Otherwise SCell{} is returned, which stoneAt passes to Valid to decide whether to drop the
    // row.
    if (GetStone(preferred.col, preferred.row))
        return preferred;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (GetStone(c, r))
                return SCell{c, r};
    return SCell{};
}

// Each row due holds back the rows after it; a row whose target is gone is dropped.
void CLinesField::SetTutorialRows()
{
    using Answer = CTutorial::Answer;
    using Arrows = CTutorial::SArrows;
    // A cell's screen place is the board's absolute position plus column and row times kCellSize,
    // so column 2 gives GetAbsX() + 2 * kCellSize. Without a cell, both values are 0.
    auto centre = [this](SCell at, float& x, float& y) {
        const CCellEntity* cell = GetCell(at.col, at.row);
        x = cell ? GetAbsX() + static_cast<float>(at.col) * kCellSize : 0;
        y = cell ? GetAbsY() + static_cast<float>(at.row) * kCellSize : 0;
    };
    // Makes a row check aimed at the first stone, preferring the given cell; a board without
    // stones drops the row.
    auto stoneAt = [this, centre](SCell preferred) {
        return [this, centre, preferred](Arrows& arrows) {
            const SCell stone = FirstStone(preferred);
            if (!Valid(stone))
                return Answer::Drop;
            centre(stone, arrows.x1, arrows.y1);
            return Answer::Show;
        };
    };
    tutorial.SetRows({
        {kHelpCrab, "lines_crab", "HELP_LINES_CRAB", [this, centre](Arrows& arrows) {
             // Finds the first crab in row-major order. With no crab or no goal the row is
             // dropped; otherwise the arrows go from the crab to the goal.
             SCell crab;
             for (int r = 0; r < rows && !Valid(crab); ++r)
                 for (int c = 0; c < columns && !Valid(crab); ++c)
                     if (const CItemEntity* item = GetItem(c, r); item && item->kind == CItemEntity::kCrabKind)
                         crab = {c, r};
             if (!Valid(crab) || !Goal())
                 return Answer::Drop;
             centre(crab, arrows.x1, arrows.y1);
             centre(goalCell, arrows.x2, arrows.y2);
             return Answer::Show;
         }},
        {kHelpStones, "lines_stones", "HELP_LINES_TILES", [](Arrows&) { return Answer::Show; }},
        {kHelpBox, "lines_box", "HELP_BOX_DESTROY", stoneAt(SCell{})},
        {kHelpBricks, "lines_bricks", "HELP_LINES_BRICKS", stoneAt(kBricksHelpCell)},
        {kHelpMove, "lines_move", "HELP_LINES_MOVE", [this, centre](Arrows& arrows) {
             // Only while nothing walks: the arrows would point at a board about to change.
             if (phase != kIdle || !NothingMoves())
                 return Answer::Hold;
             // A plain piece is a pickable token, not a crab or a goal.
             auto plain = [this](SCell at) {
                 const CItemEntity* item = GetItem(at.col, at.row);
                 return IsSelectable(at.col, at.row) && item && item->kind > 0;
             };
             SCell from, to;
             // The tutorial board's own pair is used while that piece can still reach its target.
             if (plain(kMoveHelpItem) && !FindPath(kMoveHelpItem, kMoveHelpTarget).empty()) {
                 from = kMoveHelpItem;
                 to = kMoveHelpTarget;
             }
             // Otherwise the first plain piece in row-major order that reaches any cell is chosen,
             // with its target searched backwards from the bottom-right corner.
             for (int r = 0; r < rows && !Valid(from); ++r) {
                 for (int c = 0; c < columns && !Valid(from); ++c) {
                     if (!plain({c, r}))
                         continue;
                     for (int tr = rows - 1; tr >= 0 && !Valid(to); --tr)
                         for (int tc = columns - 1; tc >= 0 && !Valid(to); --tc)
                             if (!FindPath({c, r}, {tc, tr}).empty())
                                 to = {tc, tr};
                     if (Valid(to))
                         from = {c, r};
                 }
             }
             // If no piece has a way, the row is dropped.
             if (!Valid(from))
                 return Answer::Drop;
             centre(from, arrows.x1, arrows.y1);
             centre(to, arrows.x2, arrows.y2);
             return Answer::Show;
         }},
    });
}

// ---- closing and the record ----

void CLinesField::Finish()
{
    // The close runs only once, however often Finish is called.
    if (closing)
        return;
    closing = true;
    running = false;
    cellsAppearing = -1;
    ClearPreviews();
    Deselect();
    ClearBoard(kCloseStep);
    CArtefactEntity::DeliverAll();
    // The listener hears of the close at once only when no cells are vanishing; cellsVanishing is
    // then set to -1.
    if (cellsVanishing <= 0 && listener) {
        cellsVanishing = -1;
        listener->OnFieldClosed();
    }
}

std::shared_ptr<SFieldRecord> CLinesField::GetRecord()
{
    // Stores one goal, with its remaining content and its type.
    auto record = std::make_shared<SMatch3Record>();
    record->columns = columns;
    record->rows = rows;
    record->goalCount = 1;
    record->goalContents[0] = goalContent;
    record->goalKinds[0] = goalType;
    // Stone definitions are copied, so the record shares none with the field.
    for (const auto& stone : stoneDefinitions)
        if (stone)
            record->stones.push_back(std::make_shared<SStoneInfo>(*stone));
    // Every position starts as a default record; positions without a cell keep it.
    record->positions.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), SPositionRecord{});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SPositionRecord& position = record->At(c, r);
            if (!GetCell(c, r))
                continue;
            position.hasCell = 1;
            if (CItemEntity* item = GetItem(c, r)) {
                if (!item->dying && !item->doomed) {
                    position.hasItem = 1;
                    position.item = {item->ClassId(), item->kind, item->Index()};
                    if (item->kind == CItemEntity::kCrabKind) {
                        record->crabPositions[0] = c;
                        record->crabPositions[1] = r;
                    }
                } else {
                    // Paid already; its stone would break when the removal ends, so it breaks now and pays.
                    BreakStone(c, r);
                }
            }
            if (CStoneEntity* stone = GetStone(c, r)) {
                position.hasStone = 1;
                position.stone.ch = stone->ch;
            }
        }
    }
    FillRecord(*record);
    return record;
}

void CLinesField::RestoreRecord(const std::shared_ptr<SFieldRecord>& stored)
{
    // Any other record kind logs an error and leaves the board untouched.
    auto record = std::dynamic_pointer_cast<SMatch3Record>(stored);
    if (!record) {
        Brannok::GetLog().Error("A stored lines level has the wrong kind of record");
        return;
    }
    RestoreBase(*record);
    SetBoardSize(record->columns, record->rows);
    goalContent = record->goalContents[0];
    goalType = record->goalKinds[0];
    stoneDefinitions.clear();
    for (const auto& stone : record->stones)
        if (stone)
            stoneDefinitions.push_back(std::make_shared<SStoneInfo>(*stone));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SPositionRecord& position = record->At(c, r);
            if (!position.hasCell || !MakeCell(this, this, kKind, c, r))
                continue;
            if (position.hasStone)
                if (const SStoneInfo* definition = record->FindStone(position.stone.ch))
                    MakeStone(this, c, r, *definition);
            if (!position.hasItem)
                continue;
            const SItemRecord& item = position.item;
            // Unknown class ids leave the cell without an item.
            switch (item.classId) {
            case 1:
                // Plain tokens are noted, so spawning keeps drawing the stored kinds.
                NoteToken(item.kind);
                PutItem<CCasualItem>(kItemDepth, c, r, item.kind);
                break;
            case kCrabClass: PutItem<CCrabItem>(kGoalDepth, c, r, 0); break;
            case kGoalClass:
                goalCell = {c, r};
                PutItem<CAimItem>(kGoalDepth, c, r, 0, goalType);
                break;
            case kLockClass:
            case kDoubleLockClass: {
                // The stored kind serves as the lock's key; class 5 adds the second chain.
                CLockItem* lock = PutItem<CLockItem>(kItemDepth, c, r, item.kind);
                if (lock && item.classId == kDoubleLockClass)
                    lock->AddSecondChain();
                break;
            }
            default: break;
            }
        }
    }
    // A missing goal is logged, but the board is still built.
    if (!Goal())
        Brannok::GetLog().Error("A stored lines level has no goal; it cannot be won");
    StartCells();
    // Calling CheckGoal after StartCells lets a crab stored beside the goal open it right away.
    CheckGoal();
    // A level stored after a skip raises the request again, so the next Update skips it anew.
    if (skipped)
        GetGameManager().skipRequest = true;
}

}  // namespace TarnFramework
