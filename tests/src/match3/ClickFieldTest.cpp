/** @file ClickFieldTest.cpp A click level played through the level screen with injected clicks: groups, locks, stones, hints, the record. */
#include "match3/BoardFixture.h"

#include "data/STokenInfo.h"
#include "dialogs/CHintScreen.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "match3/CCellEntity.h"
#include "match3/CClickField.h"
#include "match3/CItemEntity.h"
#include "match3/CLockItem.h"
#include "match3/CMatch3Rules.h"
#include "match3/CReplaceField.h"
#include "match3/CStoneEntity.h"
#include "match3/SMatch3Record.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CGUIEntity.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// A plain stone at (1, 2) and a chained lock on a stone at (4, 2). The first attribute is named
// "replace" but only its value counts: this is a click level.
const char* const kClickLevel =
    "<?xml version=\"1.0\"?>\n<match3 replace=\"click\">\n"
    "<stone><char>a</char><texture>Stone01</texture></stone>\n"
    "<stone><char>k</char><texture>Stone01</texture><key>2</key></stone>\n"
    "<field x=\"150\" y=\"120\" c=\"6\" r=\"5\">"
    "<active>0000000000000a00k0000000000000</active></field>\n"
    "<time>900</time>\n</match3>\n";

// Neighbours always differ (by 1 across, by 2 down, modulo 4): a board without any group.
int NoGroupKind(int c, int r) { return (c + 2 * r) % 4 + 1; }

// Fixture for a CClickField board: BoardFixture is built from the click level text above, its file
// name, a player name and a number, and the helpers below read and write the board through
// Board().
class ClickFieldTest : public BoardFixture<CClickField> {
protected:
    ClickFieldTest() : BoardFixture(kClickLevel, "click_level.xml", "Nell", 515151) {}

    // Injects only a pointer move to the cell's screen point from CellX and CellY, so hover
    // lighting can be checked without pressing.
    void MoveTo(SBoardPos p) { Mouse(INPUT_MOUSEMOVE, CellX(p), CellY(p)); }

    // Every tile takes the kind the function gives; only the logic looks at kinds here.
    template <class F>
    void Paint(F kindAt)
    {
        // Only items with a kind above zero are repainted; empty positions and items of kind zero
        // or below keep what they had.
        CClickField* board = Board();
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0)
                    item->kind = kindAt(c, r);
    }

    // Precondition: every listed position must hold an item, since the result of GetItem is used
    // without a check.
    void SetKind(std::initializer_list<SBoardPos> positions, int kind)
    {
        for (SBoardPos p : positions)
            Board()->GetItem(p.column, p.row)->kind = kind;
    }

    // Counts the items whose dying flag is set, scanning the whole board; empty positions count as
    // nothing.
    int Dying() const
    {
        int dying = 0;
        for (int r = 0; r < Board()->rows; ++r)
            for (int c = 0; c < Board()->columns; ++c)
                dying += Board()->GetItem(c, r) && Board()->GetItem(c, r)->dying ? 1 : 0;
        return dying;
    }

    // Forwards to the fixture's Settled with false; the tests below call it before acting on a
    // board at rest.
    bool Settled() const { return BoardFixture::Settled(false); }
};

TEST_F(ClickFieldTest, AClickOnAGroupRemovesItScoresAndTheHolesRefill)
{
    CClickField* board = Board();
    // The level's first attribute holds "click", so a null board here means the level screen built
    // some other field.
    ASSERT_NE(board, nullptr) << "a first attribute whose value is not \"replace\" makes the click board";
    ASSERT_TRUE(board->IsRunning());
    // Click boards report kind 2, where the swap board in the panels tests reports 1.
    EXPECT_EQ(board->GetKind(), 2);
    EXPECT_EQ(board->name, "ClickField");
    // Repainting first leaves no group on the board, so the only group is the one SetKind makes
    // next.
    Paint(NoGroupKind);
    SetKind({{0, 0}, {1, 0}, {2, 0}}, 2);  // corals; none of their neighbours is one
    // FindGroup from the middle tile must return exactly the three, which shows the repaint put no
    // 2 beside them.
    ASSERT_EQ(CMatch3Rules::FindGroup(*board, 1, 0).size(), 3u);

    // The loop checks every column of row 0: columns 0 to 2 light up and 3 to 5 stay dark.
    MoveTo({1, 0});
    for (int c = 0; c < board->columns; ++c)
        EXPECT_EQ(board->GetItem(c, 0)->highlighted, c <= 2) << "the pointer lights its group only: " << c;

    // Corals pay one a unit here, as the first location's do. The manager is process-wide: the token
    // goes again at the end, so the boards of later tests refill as they expect.
    auto& corals = const_cast<std::vector<std::shared_ptr<STokenInfo>>&>(GetGameManager().GetTokens(RES_CORAL));
    // The list must be empty before the test adds its own token, so the coral count below is due
    // to that token alone.
    ASSERT_TRUE(corals.empty());
    auto coral = std::make_shared<STokenInfo>();
    coral->resType = RES_CORAL;
    coral->res = 1;
    coral->anim = "Coral1";
    corals.push_back(coral);
    // Its destructor empties the list when the test's scope ends, even when an ASSERT returns
    // early, so the token never outlives this test.
    struct TakeBack {
        std::vector<std::shared_ptr<STokenInfo>>& list;
        ~TakeBack() { list.clear(); }
    } takeBack{corals};
    // A copy taken before the click, while after below is a reference to the live data, so after
    // still reads the current values once Run has gone by.
    const STempData before = GetGameManager().GetTempData();
    // Keeps the clicked item so the test can check that this same object is marked dying, and not
    // merely some other item.
    CItemEntity* removed = board->GetItem(1, 0);
    Click({1, 0});
    // All three tiles of the group are dying straight after the click, before any animation has
    // run.
    EXPECT_EQ(Dying(), 3);
    EXPECT_TRUE(removed->dying);
    const STempData& after = GetGameManager().GetTempData();
    EXPECT_EQ(after.score - before.score, 5) << "a group of three scores 5 x 3 - 10";

    // One and a half seconds lets the removal finish and new items fall into the three holes.
    Run(1.5f);
    for (int c = 0; c <= 2; ++c) {
        ASSERT_NE(board->GetItem(c, 0), nullptr) << "refilled: " << c;
        EXPECT_FALSE(board->GetItem(c, 0)->dying);
    }
    // The group's corals are counted on the HUD as its tiles go, not only at the level's end.
    EXPECT_EQ(after.corals - before.corals, 1);
    ASSERT_NE(play->GetLevelScreen()->topPanel, nullptr);
    // Counter 1 of the top panel must show the live coral total as text.
    EXPECT_EQ(play->GetLevelScreen()->topPanel->GetCounterText(1), std::to_string(after.corals));
}

TEST_F(ClickFieldTest, ASingleTileALonelyLockAndAFallingTileIgnoreTheClick)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    // With no group anywhere, each of the cases below clicks a tile that has no partner of its
    // kind.
    Paint(NoGroupKind);
    const int score = GetGameManager().GetTempData().score;
    // The 'k' stone at (4, 2) carries the lock. ClassId is read again after the clicks, so an
    // ignored click is shown to have taken no chain.
    auto* lock = dynamic_cast<CLockItem*>(board->GetItem(4, 2));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->ClassId(), 4);
    struct Case {
        SBoardPos at;
        const char* what;
    } cases[] = {{{0, 0}, "a single tile"}, {{4, 2}, "a lock in no group"}, {{5, 4}, "a corner tile"}};
    for (const Case& tried : cases) {
        // The direct ClickAt call must return false, and the injected click through the level
        // screen must kill nothing either.
        EXPECT_FALSE(board->ClickAt(tried.at.column, tried.at.row)) << tried.what;
        Click(tried.at);
        EXPECT_EQ(Dying(), 0) << tried.what;
    }
    EXPECT_EQ(lock->ClassId(), 4);
    // No score change proves that none of the three clicks paid out.
    EXPECT_EQ(GetGameManager().GetTempData().score, score);

    // A tile still stepping into its place is not clicked, even in a group.
    SetKind({{0, 2}, {0, 3}, {0, 4}}, 3);
    ASSERT_GE(CMatch3Rules::FindGroup(*board, 0, 3).size(), 3u);
    // Starts a downward step on (0, 3), leaving the tile still moving while it is clicked.
    board->GetItem(0, 3)->MoveStep('D', 0);
    EXPECT_FALSE(board->ClickAt(0, 3));
    EXPECT_EQ(Dying(), 0);
}

TEST_F(ClickFieldTest, ALockCountsInItsGroupLosesAChainAndTheStoneUnderABrokenTileBreaks)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    Paint(NoGroupKind);
    // One stone is the plain 'a' at (1, 2) and the other is the 'k' under the lock at (4, 2), from
    // index 13 and index 16 of the 30-character active string.
    ASSERT_EQ(board->StoneCount(), 2);
    // The lock's column: no neighbour of (4, 1) .. (4, 3) is a 3.
    SetKind({{4, 1}, {4, 2}, {4, 3}}, 3);
    auto* lock = dynamic_cast<CLockItem*>(board->GetItem(4, 2));
    ASSERT_NE(lock, nullptr);
    // With the neighbours from NoGroupKind, exactly three tiles are found, the lock among them.
    ASSERT_EQ(CMatch3Rules::FindGroup(*board, 4, 1).size(), 3u) << "the lock joins its kind's group";
    Click({4, 1});
    EXPECT_FALSE(lock->dying) << "it only loses its chain";
    // Losing its chain changes the lock's ClassId from 4 to 1.
    EXPECT_EQ(lock->ClassId(), 1);
    // Only the two plain tiles of the group die; the lock stays.
    EXPECT_EQ(Dying(), 2);
    Run(1.5f);
    // The lock's tile was not broken, so the stone under it survives.
    EXPECT_EQ(board->StoneCount(), 2) << "the stone under the lock is still there";
    EXPECT_NE(board->GetStone(4, 2), nullptr);

    // The plain stone at (1, 2): its tile and the two above and below make a group of fours.
    for (int frame = 0; frame < 300 && !Settled(); ++frame)
        Step(0.02f);
    // Repainting after the board has settled also covers the tiles that refilled the earlier
    // holes.
    Paint(NoGroupKind);
    // None of the eight neighbours of this column has kind 4 under NoGroupKind (for example (0, 2)
    // = 1 and (2, 2) = 3), so the group is exactly these three tiles.
    SetKind({{1, 1}, {1, 2}, {1, 3}}, 4);
    ASSERT_EQ(CMatch3Rules::FindGroup(*board, 1, 2).size(), 3u);
    Click({1, 2});
    Run(1.0f);
    // Breaking the tile on (1, 2) breaks its stone, leaving one stone, the one under the lock.
    EXPECT_EQ(board->GetStone(1, 2), nullptr);
    EXPECT_EQ(board->StoneCount(), 1);
}

TEST_F(ClickFieldTest, ABotThatClicksTheGroupsOnStonesWinsWithinTheTime)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    int clicks = 0;
    // At most 60000 frames of 0.02 s, which is 1200 s of play time, more than the level's 900 s
    // limit. The loop stops as soon as the level ends.
    for (int frame = 0; frame < 60000 && board->IsRunning(); ++frame) {
        // The bot only chooses a group when the board is at rest, so a click never lands on
        // falling tiles.
        if (Settled()) {
            // Most stones under the group first, then the largest group.
            SBoardPos best;
            // -1 means that no non-empty group has been seen yet.
            int bestStones = -1;
            size_t bestSize = 0;
            for (int r = 0; r < board->rows; ++r) {
                for (int c = 0; c < board->columns; ++c) {
                    // Each cell is tried, so a group is found once for each of its tiles. The
                    // strict comparisons keep the first cell found on a tie.
                    const auto group = CMatch3Rules::FindGroup(*board, c, r);
                    int stones = 0;
                    for (SBoardPos p : group)
                        stones += board->GetStone(p.column, p.row) ? 1 : 0;
                    // For example, a group of three over one stone beats a group of six over none,
                    // and between equal stone counts the larger group wins.
                    if (!group.empty() && (stones > bestStones || (stones == bestStones && group.size() > bestSize))) {
                        best = {c, r};
                        bestStones = stones;
                        bestSize = group.size();
                    }
                }
            }
            // Nothing is clicked when every FindGroup came back empty. The frame still steps
            // below, so the clock keeps running.
            if (bestStones >= 0) {
                Click(best);
                ++clicks;
            }
        }
        Step(0.02f);
    }
    EXPECT_FALSE(board->IsRunning()) << "stones left: " << board->StoneCount();
    EXPECT_EQ(board->StoneCount(), 0);
    EXPECT_TRUE(board->IsLevelComplete());
    // The win must arrive before the 900-second limit runs out.
    EXPECT_LT(board->GetTimeUsed(), board->GetTimeLimit());
    EXPECT_GT(clicks, 0);
}

TEST_F(ClickFieldTest, TimeRunsOutWhileStonesAreLeft)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    // The limit and the time used are both set before running, so the level is sure to run past
    // the limit within the one second of Run.
    board->SetTimeLimit(0.5f);
    board->timeUsed = 0;
    Run(1.0f);
    EXPECT_FALSE(board->IsRunning());
    // The time used stops at the limit and does not go past it, even though a full second was run.
    EXPECT_FLOAT_EQ(board->GetTimeUsed(), 0.5f);
}

TEST_F(ClickFieldTest, AHoleUnderAChainedLockIsFilledByASlideFromBeside)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    CItemEntity* lock = board->GetItem(4, 2);
    // Opens a hole straight under the chained lock. Since the lock does not move, the new tile has
    // to reach (4, 3) some other way.
    board->GetItem(4, 3)->Destroy();
    Run(1.5f);
    ASSERT_NE(board->GetItem(4, 3), nullptr);
    EXPECT_FALSE(board->GetItem(4, 3)->dying);
    // The lock is still the same object in the same place after the refill.
    EXPECT_EQ(board->GetItem(4, 2), lock) << "the chained lock stays where it is";
}

TEST_F(ClickFieldTest, AStuckBoardIsLitAtOnceAndDealtAgainButTheTilesOnStonesStay)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    Paint(NoGroupKind);
    CItemEntity* plain = board->GetItem(2, 1);
    CItemEntity* onStone = board->GetItem(1, 2);
    CItemEntity* lock = board->GetItem(4, 2);
    // A single frame is enough for the board to see that no group is left.
    Step(0.02f);
    EXPECT_TRUE(board->HasNoMoves());
    EXPECT_TRUE(plain->highlighted);
    // Both the tile on the stone at (1, 2) and the lock on its stone at (4, 2) are left unlit.
    // Only the first is checked here.
    EXPECT_FALSE(onStone->highlighted) << "tiles on stones are not lit";
    // Runs 1.6 s in steps of 0.02 s, long enough for the board to be dealt again.
    Run(1.6f, 0.02f);
    // A different object at (2, 1) shows the plain tiles were replaced and not just recoloured.
    EXPECT_NE(board->GetItem(2, 1), plain) << "dealt again";
    EXPECT_EQ(board->GetItem(1, 2), onStone);
    EXPECT_EQ(board->GetItem(4, 2), lock);
}

TEST_F(ClickFieldTest, TheBoardStoredThroughTheProfileComesBackTileForTile)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    // Play a little first: one chain off the lock, one stone broken.
    Paint(NoGroupKind);
    // Two groups are set before either click: one through the lock's column and one over the plain
    // stone.
    SetKind({{4, 1}, {4, 2}, {4, 3}}, 3);
    SetKind({{1, 1}, {1, 2}, {1, 3}}, 4);
    Click({4, 1});
    Click({1, 2});
    for (int frame = 0; frame < 300 && !Settled(); ++frame)
        Step(0.02f);
    // A further half second after settling passes before the record is taken.
    Run(0.5f);
    ASSERT_TRUE(board->IsRunning());
    ASSERT_EQ(board->StoneCount(), 1);
    // A snapshot of the board before it leaves, compared cell by cell with the restored one below.
    auto stored = std::dynamic_pointer_cast<SMatch3Record>(board->GetRecord());
    ASSERT_TRUE(stored);

    play->OnMenuRequested();
    // Opening the menu and reporting EXIT leaves the level, and the player remembers that a click
    // board was stored.
    play->OnReport("EXIT", {});
    EXPECT_EQ(player->fieldKind, 2);
    Run(1.0f);
    CGameManager& manager = GetGameManager();
    ASSERT_TRUE(manager.SaveAllPlayers());
    const std::string path = folder + "Nell.dat";
    // The copy keeps the saved bytes through DeletePlayer. The load that follows then reads
    // exactly what SaveAllPlayers wrote, not a player still held in memory.
    std::filesystem::copy_file(path, folder + "kept.dat");
    manager.DeletePlayer("Nell");
    std::filesystem::rename(folder + "kept.dat", path);
    ASSERT_TRUE(manager.LoadPlayer(path));
    // The pointer is fetched again because the earlier player was deleted.
    player = manager.GetCurrentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->fieldKind, 2);

    // Starting play again for this player must rebuild the stored board.
    StartPlay();
    CClickField* restored = Board();
    ASSERT_NE(restored, nullptr) << "a stored click board comes back as a click board";
    auto again = std::dynamic_pointer_cast<SMatch3Record>(restored->GetRecord());
    ASSERT_TRUE(again);
    for (int r = 0; r < stored->rows; ++r) {
        for (int c = 0; c < stored->columns; ++c) {
            const SPositionRecord& was = stored->At(c, r);
            const SPositionRecord& now = again->At(c, r);
            EXPECT_EQ(was.hasItem, now.hasItem) << c << ", " << r;
            EXPECT_EQ(was.item.classId, now.item.classId) << c << ", " << r;
            EXPECT_EQ(was.item.kind, now.item.kind) << c << ", " << r;
            EXPECT_EQ(was.hasStone, now.hasStone) << c << ", " << r;
        }
    }
    // The intro and 2.5 s of play show that the restored board runs.
    PlayIntro();
    Run(2.5f);
    EXPECT_TRUE(restored->IsRunning()) << "a restored level starts";
    // One stone left means the level is still open and not counted as won.
    EXPECT_EQ(restored->StoneCount(), 1) << "and does not count as won";
}

// The three tutorial names of a first click level, and one the click board does not know.
class ClickTutorialTest : public ClickFieldTest {
protected:
    ClickTutorialTest()
    {
        // Inserts four help names before the time tag. Three of them are click names, and
        // exchange_object is the one the click board does not take.
        levelText.insert(levelText.find("<time>"), "<help><h>time_click</h><h>stone_destroy</h>"
                                                   "<h>click_object</h><h>exchange_object</h></help>\n");
    }
};

TEST_F(ClickTutorialTest, TilesThenStoneThenTimeEachPointingAtItsTarget)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->tutorial.AskedCount(), 3u) << "a swap help name is ignored";
    // OpenHint returns the hint window that is currently open, or null when there is none.
    CHintScreen* hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(board->tutorial.LastShown(), CClickField::kHelpTiles);
    EXPECT_EQ(hint->textKeys, std::vector<std::string>{"HELP_TILES_CLICK"});
    // Maps the hint's first point back to a board cell at 50 pixels a cell, measured from the
    // board's own position.
    const int c = static_cast<int>(std::lround((hint->first.x - board->GetAbsX()) / 50));
    const int r = static_cast<int>(std::lround((hint->first.y - board->GetAbsY()) / 50));
    // Only the sizes are compared, since any group of the largest size is an acceptable target.
    SBoardPos best;
    ASSERT_TRUE(board->BestGroup(best));
    EXPECT_EQ(CMatch3Rules::FindGroup(*board, c, r).size(), CMatch3Rules::FindGroup(*board, best.column, best.row).size())
        << "it points at a largest group";
    EXPECT_TRUE(board->GetItem(c, r)->highlighted);

    CloseHint();
    hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->textKeys, std::vector<std::string>{"HELP_STONE_DESTROY_CLICK"});
    // The stone hint points 17 pixels in from the corner of the stone at (1, 2).
    EXPECT_FLOAT_EQ(hint->first.x, board->GetStone(1, 2)->GetAbsX() + 17.0f) << "at the stone of (1, 2)";
    EXPECT_FLOAT_EQ(hint->first.y, board->GetStone(1, 2)->GetAbsY() + 17.0f);

    CloseHint();
    hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->textKeys, std::vector<std::string>{"HELP_TIME"});
    CloseHint();
    // After the three messages no hint is left, and two further seconds bring none back.
    EXPECT_EQ(OpenHint(), nullptr);
    Run(2.0f);
    EXPECT_EQ(OpenHint(), nullptr) << "each message once";
}

TEST_F(ClickTutorialTest, TheBoardTakesNoPointerWhileAMessageIsOpenOverIt)
{
    CClickField* board = Board();
    ASSERT_NE(board, nullptr);
    CHintScreen* hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    Run(0.6f);  // settled: the window would take its own keys now
    Paint(NoGroupKind);
    // A row of three corals clear of the OK button.
    SBoardPos start{-1, -1};
    // Looks for the first row with three side-by-side cells that lie clear of the window's
    // controls and whose first cell has no stone. Setting start stops both loops.
    for (int r = 0; r < board->rows && start.row < 0; ++r)
        for (int c = 0; c + 2 < board->columns && start.row < 0; ++c)
            if (!UnderWindowControl(hint, {c, r}) && !UnderWindowControl(hint, {c + 1, r}) &&
                !UnderWindowControl(hint, {c + 2, r}) && !board->GetStone(c, r))
                start = {c, r};
    // A negative row means no such row was found on this board.
    ASSERT_GE(start.row, 0);
    SetKind({start, {start.column + 1, start.row}, {start.column + 2, start.row}}, 2);
    ASSERT_GE(CMatch3Rules::FindGroup(*board, start.column, start.row).size(), 3u);

    MoveTo(start);
    // With a window open, hovering over the group lights nothing.
    EXPECT_FALSE(board->GetItem(start.column, start.row)->highlighted) << "no pointer group under a window";
    Click(start);
    Run(0.1f);
    // A tenth of a second after the click, no tile is dying.
    EXPECT_EQ(Dying(), 0) << "the click belongs to the window, not to the board behind it";
    EXPECT_EQ(OpenHint(), hint) << "and a click beside its button does not close it";

    // Closes every hint still queued, so the board alone receives the pointer.
    while (OpenHint())
        CloseHint();
    // The three corals are set again before the click that now has to reach the board.
    Paint(NoGroupKind);
    SetKind({start, {start.column + 1, start.row}, {start.column + 2, start.row}}, 2);
    Click(start);
    EXPECT_EQ(Dying(), 3) << "once the window is gone the board takes clicks again";
}

}  // namespace

}  // namespace PlayTest
