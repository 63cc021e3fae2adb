/** @file CMatch3Field.cpp Building the board, the frame step both variants share, and the board's record. */
#include "match3/CMatch3Field.h"

#include "entities/CTextEntityEx.h"
#include "fields/CArtefactEntity.h"
#include "fields/FloatingScore.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/CAimItem.h"
#include "match3/CCasualItem.h"
#include "match3/CCellEntity.h"
#include "match3/CCrabItem.h"
#include "match3/CGUIEntityEx.h"
#include "match3/CLockItem.h"
#include "match3/CObstacleEntity.h"
#include "data/SObstacleInfo.h"
#include "manager/ErrorReport.h"
#include "match3/CMatch3Rules.h"
#include "match3/CStoneEntity.h"
#include "match3/SMatch3Record.h"
#include "match3/level/SMatch3Level.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/CToolsPanel.h"
#include "dialogs/CHintScreen.h"
#include "play/CFieldListener.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cctype>

namespace TarnFramework {

namespace {
// Upper bound on the delay passed to an obstacle's Appear in StartLevel.
constexpr float kObstacleAppearLimit = 1.0f;
}  // namespace

using BoardArt::kCellSize;

namespace {

// Depth of the floating score label made by ShowAnnouncement.
constexpr float kAnnounceDepth = 13.0f;
// Step passed to AppearPieces when the level starts.
constexpr float kItemAppearStep = 0.015f;
// Step passed to ClearBoard when the field is finished.
constexpr float kCloseStep = 0.02f;

// A lower-case path letter marks a crab's start cell. Build stores it upper-cased as an ordinary
// step and places the crab there.
bool IsCrabLetter(char c) { return c == 'l' || c == 'r' || c == 'u' || c == 'd'; }
// Maps a goal letter to goal kind 1, 2 or 3. A result of 0 means the letter is no goal, which is
// how Build tests for one.
int GoalKindOf(char c) { return c == 'c' ? 1 : c == 'b' ? 2 : c == 'e' ? 3 : 0; }

}  // namespace

CMatch3Field::CMatch3Field(const std::string& entityName, CFieldListener* fieldListener)
    : CFieldScreen(entityName, fieldListener)
{
}

// Killed with the field, the board's entities are never updated again, so none calls back.
CMatch3Field::~CMatch3Field() = default;

// The cell gets this field as both parent and listener, and the variant's kind.
CCellEntity* CMatch3Field::CreateCell(int c, int r) { return MakeCell(this, this, GetKind(), c, r); }

CItemEntity* CMatch3Field::CreateCasual(int c, int r, int kind)
{
    return MakeItem<CCasualItem>(*this, kItemDepth, c, r, this, kind);
}

CStoneEntity* CMatch3Field::CreateStone(int c, int r, const SStoneInfo& definition)
{
    return MakeStone(this, c, r, definition);
}

// Nothing is placed on a missing or occupied cell. The crab index is clamped into 0..kCrabs-1, so
// 7 gives crab 2 and -1 gives crab 0.
void CMatch3Field::PlaceCrab(int crab, int c, int r, float itemDepth)
{
    if (!GetCell(c, r) || GetItem(c, r))
        return;
    MakeItem<CCrabItem>(*this, itemDepth, c, r, this, std::clamp(crab, 0, kCrabs - 1));
}

// Refuses missing or occupied cells and clamps the goal index like a crab's. Only a created goal
// writes its cell and kind into the goal arrays, so a failed placement leaves any earlier entry
// for that goal in place.
CAimItem* CMatch3Field::PlaceGoal(int goal, int goalKind, int c, int r, float itemDepth)
{
    if (!GetCell(c, r) || GetItem(c, r))
        return nullptr;
    goal = std::clamp(goal, 0, kGoals - 1);
    CAimItem* aim = MakeItem<CAimItem>(*this, itemDepth, c, r, this, goal, goalKind);
    if (!aim)
        return nullptr;
    goalColumns[static_cast<size_t>(goal)] = c;
    goalRows[static_cast<size_t>(goal)] = r;
    goalKinds[static_cast<size_t>(goal)] = goalKind;
    return aim;
}

// Works in three passes: cells with their stones and locks, then each crab path, then goal
// contents and obstacles. Borders and the cell appearance come last, once every cell and obstacle
// exists.
void CMatch3Field::Build(const SMatch3Level& level)
{
    SetPosition(level.x, level.y);
    SetBoardSize(level.columns, level.rows);
    stoneDefinitions = level.stones;
    toolNames = level.tools;
    helpNames = level.help;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!level.HasCell(c, r))
                continue;
            CreateCell(c, r);
            // The cell's active entry picks its stone definition. A cell without a definition gets
            // no lock, nor does one whose stone fails to be made or whose definition has key 0.
            const SStoneInfo* definition = level.StoneFor(level.active[static_cast<size_t>(level.Index(c, r))]);
            if (!definition || !CreateStone(c, r, *definition) || definition->key == 0)
                continue;
            // The stone's key becomes the lock's item kind, and a set dkey gives the lock its
            // second chain.
            CLockItem* lock = MakeItem<CLockItem>(*this, kStoneLockDepth, c, r, this, definition->key);
            if (lock && definition->dkey)
                lock->AddSecondChain();
        }
    }
    for (int crab = 0; crab < kCrabs; ++crab) {
        const std::string& path = level.paths[static_cast<size_t>(crab)];
        // A path shorter than the board is ignored as a whole, so every index read below is in
        // range.
        if (path.size() < static_cast<size_t>(columns * rows))
            continue;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const char letter = path[static_cast<size_t>(level.Index(c, r))];
                CCellEntity* cell = GetCell(c, r);
                if (!cell)
                    continue;
                // Upper-case letters are plain route steps, stored as they stand.
                if (letter == 'L' || letter == 'R' || letter == 'U' || letter == 'D') {
                    cell->pathLetters[static_cast<size_t>(crab)] = letter;
                } else if (IsCrabLetter(letter)) {
                    // The start letter is stored as the matching upper-case step. Only a free cell
                    // gets the crab and its recorded position.
                    cell->pathLetters[static_cast<size_t>(crab)] = static_cast<char>(std::toupper(letter));
                    if (!GetItem(c, r)) {
                        PlaceCrab(crab, c, r, kCrabDepth);
                        crabColumns[static_cast<size_t>(crab)] = c;
                        crabRows[static_cast<size_t>(crab)] = r;
                    }
                } else if (GoalKindOf(letter) != 0) {
                    // One goal per path: a second goal letter would raise the count past the three goals.
                    const bool fresh = goalColumns[static_cast<size_t>(crab)] < 0;
                    if (PlaceGoal(crab, GoalKindOf(letter), c, r, kGoalDepth) && fresh)
                        goalCount = std::min(goalCount + 1, kGoals);
                }
            }
        }
    }
    // All three slots take their contents and names from the level's aims, whether or not a goal
    // was placed for them.
    for (int goal = 0; goal < kGoals; ++goal) {
        goalContents[static_cast<size_t>(goal)] = level.aims[static_cast<size_t>(goal)].type;
        goalNames[static_cast<size_t>(goal)] = level.aims[static_cast<size_t>(goal)].name;
    }
    for (const SMatch3Obstacle& obstacle : level.obstacles)
        PlaceObstacle(obstacle.id, obstacle.column, obstacle.row);
    ComputeBorders();
    AppearCells();
}

// The footprint is sizeX by sizeY cells from (c, r). Cells under it are closed, which keeps
// GravityAndRefill from refilling them, and footprint cells off the board are skipped. Each new
// obstacle sits one depth unit above the previous one; the third placed gets kItemDepth + 2.
CObstacleEntity* CMatch3Field::PlaceObstacle(int id, int c, int r)
{
    auto info = GetGameManager().GetObstacle(id);
    // An unknown id or a missing anchor cell places nothing.
    if (!info || !GetCell(c, r))
        return nullptr;
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return nullptr;
    auto& obstacle = manager->Create<CObstacleEntity>(this, info, c, r);
    obstacle.SetParent(this);
    obstacle.SetDepth(kItemDepth + static_cast<float>(obstacles.size()));
    obstacles.emplace_back(&obstacle);
    for (int dr = 0; dr < info->sizeY; ++dr)
        for (int dc = 0; dc < info->sizeX; ++dc)
            if (CCellEntity* cell = GetCell(c + dc, r + dr))
                cell->open = false;
    return &obstacle;
}

// First looks for the pressed obstacle itself, provided it bears the name, then falls back to the
// first obstacle of that name. When several obstacles share a name, the one pressed is the one
// removed. An unmatched name is reported and returns false.
bool CMatch3Field::RemoveObstacle(const std::string& obstacleName, const CObstacleEntity* which)
{
    auto found = std::find_if(obstacles.begin(), obstacles.end(),
                              [&](const auto& o) { return o == which && o && o->name == obstacleName; });
    if (found == obstacles.end())
        found = std::find_if(obstacles.begin(), obstacles.end(),
                             [&](const auto& o) { return o && o->name == obstacleName; });
    if (found == obstacles.end()) {
        ReportError("Try remove non-existent obstacle", "name", obstacleName);
        return false;
    }
    CObstacleEntity* obstacle = found->Get();
    // Reopening the footprint lets refill put tokens into those cells again.
    for (int dr = 0; dr < obstacle->info->sizeY; ++dr)
        for (int dc = 0; dc < obstacle->info->sizeX; ++dc)
            if (CCellEntity* cell = GetCell(obstacle->column + dc, obstacle->row + dr))
                cell->open = true;
    // The entity is cleared while its handle is still in the list, then the handle is erased.
    obstacle->Clear();
    obstacles.erase(found);
    GetGameManager().AddScore(500);
    PlayHelpers::PlaySound("MagicUse");
    return true;
}

// A token kind between 1 and the variant's highest random kind.
int CMatch3Field::RandomToken() { return BoardArt::RandomInt(1, HighestRandomKind()); }

// Run through BeginFrame from Update. It fills the board, makes the panels, lets pieces and
// obstacles appear, marks the field running, reads the help names and tells the listener.
void CMatch3Field::StartLevel()
{
    FillBoard();
    MakePanels();
    AppearPieces(kItemAppearStep);
    for (const auto& obstacle : obstacles)
        // x times y in pixels grows past 15 s on a large board; an obstacle must not hide that long over closed cells.
        if (obstacle)
            obstacle->Appear(std::min(kObstacleAppearLimit, 0.00015f * obstacle->x * obstacle->y));
    // Sets cellsAppearing to -1, the value Finish also uses to keep the board from starting.
    cellsAppearing = -1;
    running = true;
    ReadHelpNames();
    if (listener)
        listener->OnFieldStarted();
}

// Runs the base update first. BeginFrame then decides whether the board plays this frame, and it
// may run StartLevel. When the board plays, the trident aim, the clock, gravity with refill and
// the end test follow in that order, so the end test sees this frame's refills and falls.
void CMatch3Field::Update(float dt)
{
    CFieldScreen::Update(dt);
    if (!BeginFrame(*this, [this] { StartLevel(); }))
        return;
    AimMagic();
    AddTimeUsed(dt);
    GravityAndRefill();
    CheckEnd();
}

// Makes one pass from the top row down. An empty, open cell that no crab route owns and that the
// rules allow gets a new random token, appearing with the small negative refill delay. Then any
// item in the cell may take one fall step.
void CMatch3Field::GravityAndRefill()
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CCellEntity* cell = GetCell(c, r);
            if (cell && cell->open && !GetItem(c, r) && cell->routeOwner == kNoOwner &&
                CMatch3Rules::RefillAllowed(*this, c, r)) {
                if (CItemEntity* item = CreateCasual(c, r, RandomToken()))
                    item->Appear(kRefillDelay);
            }
            if (GetItem(c, r)) {
                // FallDirection returns 0 when the item stays where it is.
                if (const char direction = CMatch3Rules::FallDirection(*this, c, r))
                    MoveItem(c, r, direction, kFallOffset);
            }
        }
    }
}

// Moves the grid handle first and then starts the item's step. A missing item or a target outside
// the grid does nothing. A selected source cell clears the selection, since its piece leaves it.
void CMatch3Field::MoveItem(int c, int r, char direction, float verticalOffset)
{
    CItemEntity* item = GetItem(c, r);
    SBoardPos to = CMatch3Rules::Neighbour(c, r, direction);
    // The path letters know no diagonals; a slide goes one row down and one column aside.
    if (direction == '<' || direction == '>')
        to = {c + (direction == '>' ? 1 : -1), r + 1};
    if (!item || !items.Contains(to.column, to.row))
        return;
    if (CCellEntity* cell = GetCell(c, r); cell && cell->IsSelected())
        ClearSelection();
    // The handle moves with the piece: no lookup of the entity's id.
    items(to.column, to.row) = items(c, r);
    items(c, r) = nullptr;
    item->MoveStep(direction, verticalOffset);
}

// Tests the shared in-flight list, so an artefact from any board counts.
bool CMatch3Field::NoCollectableFlying() const { return CArtefactEntity::InFlight().empty(); }

// With keepHot set, items over hot cells (the trident's reach) stay highlighted.
void CMatch3Field::UnhighlightAll(bool keepHot)
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CItemEntity* item = GetItem(c, r);
            CCellEntity* cell = GetCell(c, r);
            if (item && item->highlighted && !(keepHot && cell && cell->hot))
                item->Highlight(false);
        }
    }
}

// Waits until no artefact is flying, so pieces still in the air count before the end is judged.
// When the level is complete and the time is out together, completion wins.
void CMatch3Field::CheckEnd()
{
    if (!NoCollectableFlying())
        return;
    const bool complete = IsLevelComplete();
    if (!complete && IsTimeOut()) {
        // A tool or magic still carried would be committed spent.
        PutBackToolAndMagic(true);
        running = false;
        // The clock shows the whole limit as spent.
        timeUsed = timeLimit;
        if (!listener)
            return;
        // With lives left the listener hears of a life lost to time; with none the game is over.
        if (GetGameManager().GetTempData().lives != 0)
            listener->OnLifeLost("TIME_OUT");
        else
            listener->OnGameOver();
    } else if (complete) {
        PutBackToolAndMagic(true);
        UnhighlightAll(false);
        ClearSelection();
        // Every cell is closed, unmarked, cold and deselected, so refill and choice stop on the
        // won board.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (CCellEntity* cell = GetCell(c, r)) {
                    cell->marked = cell->hot = cell->open = false;
                    cell->Select(false);
                }
            }
        }
        running = false;
        if (listener)
            listener->OnLevelComplete();
    }
}

// Puts back whatever is carried, stops the board and starts clearing it, with the obstacles
// vanishing too.
void CMatch3Field::Finish()
{
    PutBackToolAndMagic(true);
    running = false;
    // Left while the cells still fly in: the board must not start behind the player's back and,
    // with its stones gone, count as won.
    cellsAppearing = -1;
    ClearBoard(kCloseStep);
    for (const auto& obstacle : obstacles)
        if (obstacle)
            obstacle->Vanish();
    // When no cell is left to vanish, the close is reported at once, and -1 marks it as reported.
    if (cellsVanishing <= 0 && listener) {
        cellsVanishing = -1;
        listener->OnFieldClosed();
    }
}

void CMatch3Field::OnCellAppeared(int, int) { CountCellAppeared(); }
void CMatch3Field::OnCellVanished(int c, int r) { CountCellVanished(c, r); }

// Each of the four orthogonal neighbours finishes a motion that is nearly done.
void CMatch3Field::WakeNeighbours(int c, int r)
{
    for (const SBoardPos& n : {SBoardPos{c - 1, r}, SBoardPos{c + 1, r}, SBoardPos{c, r - 1}, SBoardPos{c, r + 1}}) {
        if (CItemEntity* item = GetItem(n.column, n.row))
            item->FinishNearlyDone();
    }
}

void CMatch3Field::OnItemAppeared(int c, int r) { WakeNeighbours(c, r); }
void CMatch3Field::OnItemMoved(int c, int r) { WakeNeighbours(c, r); }

// Drops the grid handle, refreshes the top panels for a resource token that is worth something,
// wakes the neighbours and breaks the stone under the cell. A cell outside the grid still wakes
// its neighbours and breaks its stone.
void CMatch3Field::OnItemRemoved(int c, int r)
{
    if (items.Contains(c, r)) {
        // The match paid its coins, corals or jewels already; the counter shows them as the tile goes.
        const CItemEntity* gone = items(c, r).Get();
        if (gone && gone->kind >= RES_COIN && gone->kind <= RES_JEWEL) {
            auto token = GetGameManager().GetCurrToken(static_cast<RES_TYPE>(gone->kind));
            if (token && token->res != 0)
                CTopPanel::RefreshAll();
        }
        items(c, r) = nullptr;
    }
    WakeNeighbours(c, r);
    BreakStone(c, r);
}

void CMatch3Field::BreakStone(int c, int r) { BreakStoneOf(*this, c, r); }

void CMatch3Field::OnArtefactArrived(const std::string&) {}

// Counts the cells that still hold a stone.
int CMatch3Field::StoneCount() const
{
    int count = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            count += GetStone(c, r) ? 1 : 0;
    return count;
}

// Without a word the label reads "+50". With one it reads the translated word, "!", a line break
// and "+50".
void CMatch3Field::ShowAnnouncement(int points, const std::string& word, float px, float py)
{
    const std::string text =
        word.empty() ? "+" + std::to_string(points) : PlayHelpers::Text(word) + "!\n+" + std::to_string(points);
    if (CTextEntityEx* label = FloatingScore::Show(*this, text, px, py))
        label->SetDepth(kAnnounceDepth);
}

// ---- board view ----

bool CMatch3Field::HasCell(int c, int r) const { return GetCell(c, r) != nullptr; }
// A missing cell counts as closed.
bool CMatch3Field::IsOpen(int c, int r) const { return GetCell(c, r) && GetCell(c, r)->open; }
// A missing cell reports kNoOwner.
int CMatch3Field::RouteOwner(int c, int r) const { return GetCell(c, r) ? GetCell(c, r)->routeOwner : kNoOwner; }

// Returns 0 for a missing cell or a crab index outside 0..kCrabs-1.
char CMatch3Field::PathLetter(int c, int r, int crab) const
{
    const CCellEntity* cell = GetCell(c, r);
    return cell && crab >= 0 && crab < kCrabs ? cell->pathLetters[static_cast<size_t>(crab)] : 0;
}

// An empty cell reports kind 0.
int CMatch3Field::Kind(int c, int r) const { return GetItem(c, r) ? GetItem(c, r)->kind : 0; }
bool CMatch3Field::CanFall(int c, int r) const { return GetItem(c, r) && GetItem(c, r)->CanFall(); }
bool CMatch3Field::CanBeChosen(int c, int r) const { return GetItem(c, r) && GetItem(c, r)->CanBeChosen(); }
// An item a magic has already paid for counts as busy, so that no flame or second magic pays for it again.
bool CMatch3Field::IsBusy(int c, int r) const
{
    const CItemEntity* item = GetItem(c, r);
    return item && (item->IsBusy() || item->doomed);
}
bool CMatch3Field::IsMarked(int c, int r) const { return GetItem(c, r) && GetItem(c, r)->marked; }

// Can nudge the item to finish a nearly done move before asking, which is why this view method is
// not const.
bool CMatch3Field::IsMoving(int c, int r, bool finishNearlyDone)
{
    CItemEntity* item = GetItem(c, r);
    if (!item)
        return false;
    if (finishNearlyDone)
        item->FinishMoveIfNearlyDone();
    return item->IsMoving();
}

// ---- record ----

std::shared_ptr<SFieldRecord> CMatch3Field::GetRecord()
{
    // Copies board size, goals, crab positions, stone definitions (as new copies) and obstacles.
    // It then fills one position per cell in the order At gives them.
    auto record = std::make_shared<SMatch3Record>();
    record->columns = columns;
    record->rows = rows;
    record->goalCount = goalCount;
    record->goalContents = goalContents;
    record->goalKinds = goalKinds;
    record->goalNames = goalNames;
    for (int k = 0; k < kCrabs; ++k) {
        record->crabPositions[static_cast<size_t>(2 * k)] = crabColumns[static_cast<size_t>(k)];
        record->crabPositions[static_cast<size_t>(2 * k + 1)] = crabRows[static_cast<size_t>(k)];
    }
    for (const auto& stone : stoneDefinitions)
        record->stones.push_back(std::make_shared<SStoneInfo>(*stone));
    for (const auto& obstacle : obstacles)
        if (obstacle)
            record->obstacles.push_back({obstacle->info->id, obstacle->column, obstacle->row});
    // Every position starts empty, and only the cells, items and stones present set their flags.
    record->positions.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), SPositionRecord{});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SPositionRecord& position = record->At(c, r);
            if (CCellEntity* cell = GetCell(c, r)) {
                position.hasCell = 1;
                std::copy(cell->pathLetters.begin(), cell->pathLetters.end(), position.cell.pathLetters.begin());
                position.cell.open = cell->open ? 1 : 0;
            }
            if (CItemEntity* item = GetItem(c, r)) {
                // Dying or doomed items are left out of the record.
                if (!item->dying && !item->doomed) {
                    position.hasItem = 1;
                    position.item = {item->ClassId(), item->kind, item->Index()};
                } else {
                    // Its stone would break when the removal ends: pay it now so nothing is lost, and only
                    // now: the item, still flying on this board, must not pay again when it lands.
                    if (item->extraOnRemoval && item->kind == 4)
                        OnMagicArrived(0);
                    else if (item->extraOnRemoval && item->kind == 5)
                        OnSecondMagicArrived();
                    item->extraOnRemoval = false;
                    BreakStone(c, r);
                }
            }
            if (CStoneEntity* stone = GetStone(c, r)) {
                position.hasStone = 1;
                position.stone.ch = stone->ch;
            }
        }
    }
    // The carried tool and magic go back before the base record is filled, so they are saved as
    // not spent.
    PutBackToolAndMagic(true);
    FillRecord(*record);
    LogTools("record->TempData.Tools: ");
    return record;
}

// Rebuilds the board from an SMatch3Record; any other record type is ignored. The order follows
// Build: base data, position and size, goals and crabs, stone definitions, then each cell with its
// stone and item, then obstacles.
void CMatch3Field::RestoreRecord(const std::shared_ptr<SFieldRecord>& stored)
{
    auto record = std::dynamic_pointer_cast<SMatch3Record>(stored);
    if (!record)
        return;
    LogTools("Before restore: ");
    RestoreBase(*record);
    LogTools("After restore: ");
    SetPosition(record->fieldX, record->fieldY);
    SetBoardSize(record->columns, record->rows);
    // A goal count outside 0..kGoals is clamped, so 7 becomes 3.
    goalCount = std::clamp<int>(record->goalCount, 0, kGoals);
    goalContents = record->goalContents;
    goalKinds = record->goalKinds;
    goalNames = record->goalNames;
    for (int k = 0; k < kCrabs; ++k) {
        crabColumns[static_cast<size_t>(k)] = record->crabPositions[static_cast<size_t>(2 * k)];
        crabRows[static_cast<size_t>(k)] = record->crabPositions[static_cast<size_t>(2 * k + 1)];
    }
    stoneDefinitions.clear();
    for (const auto& stone : record->stones)
        stoneDefinitions.push_back(std::make_shared<SStoneInfo>(*stone));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SPositionRecord& position = record->At(c, r);
            if (!position.hasCell)
                continue;
            CCellEntity* cell = CreateCell(c, r);
            if (!cell)
                continue;
            std::copy(position.cell.pathLetters.begin(), position.cell.pathLetters.end(), cell->pathLetters.begin());
            cell->open = position.cell.open != 0;
            if (position.hasStone) {
                // A stone whose character has no definition in the record is not made.
                if (const SStoneInfo* definition = record->FindStone(position.stone.ch))
                    CreateStone(c, r, *definition);
            }
            if (!position.hasItem)
                continue;
            const SItemRecord& item = position.item;
            // Id 1 is a casual item. Id 2 is a crab by its index, id 3 a goal by its index, and
            // ids 4 and 5 are locks.
            switch (item.classId) {
            case 1: MakeItem<CCasualItem>(*this, kItemDepth, c, r, this, item.kind); break;
            // Restored crabs and goals use kRestoredCrabDepth, not the depths Build uses.
            case 2: PlaceCrab(item.index, c, r, kRestoredCrabDepth); break;
            case 3: {
                const int goal = std::clamp<int>(item.index, 0, kGoals - 1);
                PlaceGoal(goal, goalKinds[static_cast<size_t>(goal)], c, r, kRestoredCrabDepth);
                break;
            }
            // These are the ids CLockItem::ClassId reports for one and two chains. A lock with no
            // chain left reports 1 and comes back as a casual item.
            case 4:
            case 5: {
                CLockItem* lock = MakeItem<CLockItem>(*this, kItemDepth, c, r, this, item.kind);
                if (lock && item.classId == 5)
                    lock->AddSecondChain();
                break;
            }
            // An unknown id restores no item.
            default: break;
            }
        }
    }
    for (const SObstacleRecord& obstacle : record->obstacles)
        PlaceObstacle(obstacle.id, obstacle.column, obstacle.row);
    // The level file is not read again, so the start it would give is given here: without it
    // the cells never finish appearing and the level never starts.
    ComputeBorders();
    AppearCells();
    // A skipped field sets the game manager's skip request again.
    if (skipped)
        GetGameManager().skipRequest = true;
}

bool CMatch3Field::ItemsSettled() const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const CItemEntity* item = GetItem(c, r); item && (item->IsAppearing() || item->IsRemoving()))
                return false;
    return true;
}

bool CMatch3Field::HintOnScreen() const { return CHintScreen::IsOpen(GetManager()); }

}  // namespace TarnFramework
