/** @file LinesFieldTest.cpp Lines levels played headless: picking and walking, groups, previews, the crab's goal, the end and the record. */
#include "play/PlayTestSupport.h"

#include "CLinesBot.h"
#include "data/CLevelParser.h"
#include "data/TestSupport.h"
#include "dialogs/CDialogScreen.h"
#include "dialogs/CHintScreen.h"
#include "fields/CArtefactEntity.h"
#include "lines/CLinesField.h"
#include "lines/CLinesMark.h"
#include "lines/CLinesScreen.h"
#include "manager/CGameManager.h"
#include "match3/CAimItem.h"
#include "match3/CCellEntity.h"
#include "match3/CItemEntity.h"
#include "match3/CStoneEntity.h"
#include "match3/SMatch3Record.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include <filesystem>
#include <fstream>

using namespace TarnFramework;
using LinesRules::SCell;

namespace PlayTest {

namespace {

// A level of the given rows (each a row of the active grid), its stone grid and what else it says.
std::string Level(const std::vector<std::string>& active, const std::string& extra = "<time>120</time>",
                  const std::vector<std::string>& stones = {})
{
    // Joins the rows into one string. c is the length of the first row and r the number of rows,
    // so every row must be as long as the first.
    std::string grid, stoneGrid;
    for (const std::string& row : active)
        grid += row;
    for (const std::string& row : stones)
        stoneGrid += row;
    // One stone type, char a, holding jewel_02; the field stands at (250, 200).
    std::string xml = "<level><lines><stone><char>a</char><texture>Stone01</texture><content>jewel_02</content></stone>"
                      "<field x=\"250\" y=\"200\" c=\"" +
                      std::to_string(active.front().size()) + "\" r=\"" + std::to_string(active.size()) +
                      "\"><active>" + grid + "</active>";
    // The stone grid is written only when stones were given.
    if (!stoneGrid.empty())
        xml += "<stone>" + stoneGrid + "</stone>";
    return xml + "</field>" + extra + "</lines></level>";
}

// Runs with the lines mode registered and drives the board with mouse events aimed at each cell's
// absolute position.
class LinesTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        RegisterLinesMode();
    }
    void TearDown() override
    {
        // Clears the lines parser, the record kind and the restore factory before the base fixture
        // tears the engine down.
        CLevelParser::RegisterMode("lines", nullptr);
        SFieldRecord::RegisterKind(CLinesField::kKind, nullptr);
        CPlayScreen::SetRestoreFactory(CLinesField::kKind, nullptr);
        PlayFixture::TearDown();
    }

    // Makes a player named Lin, writes and starts the level, and waits two seconds for the board
    // to grow in before returning the field.
    CLinesField* Start(const std::string& xml, bool timed = false)
    {
        NewPlayer("Lin", timed, 1);
        const std::string file = folder + "lines_level.xml";
        std::ofstream(file) << xml;
        StartPlay(file);
        PlayIntro();
        Run(2.0f);  // cells, then items and stones have grown in
        return Lines();
    }
    CLinesField* Lines() const
    {
        // dynamic_cast gives null when the level screen holds another kind of field.
        return play && play->GetLevelScreen() ? dynamic_cast<CLinesField*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }
    void Hover(int c, int r)
    {
        const CCellEntity* cell = Lines()->GetCell(c, r);
        ASSERT_NE(cell, nullptr);
        Mouse(INPUT_MOUSEMOVE, cell->GetAbsX(), cell->GetAbsY());
    }
    void Click(int c, int r)
    {
        // Hovers first, so the field sees the cursor on the cell before the press and release.
        Hover(c, r);
        const CCellEntity* cell = Lines()->GetCell(c, r);
        Mouse(INPUT_MBUTTONDOWN, cell->GetAbsX(), cell->GetAbsY());
        Mouse(INPUT_MBUTTONUP, cell->GetAbsX(), cell->GetAbsY());
    }
    // Picks the item and sends it to the cell, then lets the walk, the groups and the spawn play out.
    void Move(SCell from, SCell to, float settle = 3.0f)
    {
        Click(from.col, from.row);
        Click(to.col, to.row);
        Run(settle);
    }
    int KindAt(int c, int r) const
    {
        // 0 stands for a cell that has no item.
        const CItemEntity* item = Lines()->GetItem(c, r);
        return item ? item->kind : 0;
    }
    // The board as one text, row by row: '.' an empty cell, '-' no cell, 's' the crab, 'g' the goal,
    // '#' a stone, otherwise the token kind.
    std::string Board() const
    {
        // The checks run in order: no cell, then a stone, then empty. A stone therefore shows as
        // '#' even when an item lies on it.
        std::string text;
        const CLinesField* field = Lines();
        for (int r = 0; r < field->Rows(); ++r) {
            for (int c = 0; c < field->Columns(); ++c) {
                const CItemEntity* item = field->GetItem(c, r);
                if (!field->GetCell(c, r))
                    text += '-';
                else if (field->GetStone(c, r))
                    text += '#';
                else if (!item)
                    text += '.';
                else if (item->kind == CItemEntity::kCrabKind)
                    text += 's';
                else if (item->kind == CItemEntity::kGoalKind)
                    text += 'g';
                else
                    text += static_cast<char>('0' + item->kind);
            }
            // Each row ends with a slash.
            text += '/';
        }
        return text;
    }
};

TEST_F(LinesTest, AnItemWalksTheShownPathAndAGroupPaysAndBreaksItsStone)
{
    // Row 1 holds 1s at columns 0, 1, 3 and 5, with a stone under column 1. Moving (5,1) to (2,1)
    // lines up four 1s in columns 0 to 3.
    CLinesField* field = Start(Level({"s0000c", "110101", "022000"}, "<time>120</time>", {"------", "-a----", "------"}));
    ASSERT_NE(field, nullptr);
    // The error count is taken now, so only errors logged during this play are counted.
    const int errors = Brannok::GetLog().GetErrorCount();
    EXPECT_EQ(field->GetKind(), 5);
    EXPECT_EQ(field->name, "LinesField");
    ASSERT_TRUE(field->IsRunning());
    // The token kinds are the kinds on the board: 1 and 2.
    EXPECT_EQ(field->GetTokenKinds(), (std::set<int>{1, 2}));
    CGameManager& manager = GetGameManager();
    const int score = manager.GetTempData().score, coins = manager.GetTempData().coins;

    // Three previews on free cells, faint, small and under the items.
    ASSERT_EQ(field->GetPreviews().size(), 3u);
    for (const auto& preview : field->GetPreviews()) {
        EXPECT_TRUE(field->IsFree(preview.cell.col, preview.cell.row));
        EXPECT_TRUE(field->GetTokenKinds().count(preview.token));
        ASSERT_NE(preview.mark, nullptr);
        EXPECT_FLOAT_EQ(preview.mark->scale, 0.5f);
        EXPECT_FLOAT_EQ(preview.mark->alpha, 0.7f);
        EXPECT_FLOAT_EQ(preview.mark->depth, 6.0f);
    }

    // The goal, the item on the stone and an empty cell cannot be picked.
    Click(5, 0);
    Click(1, 1);
    Click(2, 0);
    // A column of -1 means nothing is picked.
    EXPECT_EQ(field->GetSelected().col, -1);
    Click(5, 1);
    EXPECT_EQ(field->GetSelected(), (SCell{5, 1}));
    EXPECT_TRUE(field->GetCell(5, 1)->IsSelected());
    // Pointing at a cell shows the shortest way there, traced back left, right, up, down first.
    Hover(2, 1);
    // (4,1) is free and (3,1) holds a 1, so the way climbs into row 0, runs left and drops into
    // (2,1); the starting cell is not in the path.
    const std::vector<SCell> expected{{4, 1}, {4, 0}, {3, 0}, {2, 0}, {2, 1}};
    EXPECT_EQ(field->GetPath(), expected);
    for (const SCell& at : expected)
        EXPECT_TRUE(field->GetCell(at.col, at.row)->marked) << at.col << "," << at.row;
    Click(2, 1);
    EXPECT_FALSE(field->GetCell(5, 1)->IsSelected());
    EXPECT_FALSE(field->GetCell(2, 0)->marked) << "the marks go when the walk starts";
    EXPECT_EQ(field->GetPhase(), CLinesField::kMoving);
    Click(3, 1);  // nothing is picked while an item walks
    EXPECT_EQ(field->GetSelected().col, -1);
    // Four seconds covers the walk, the group and the broken stone.
    Run(4.0f);

    // Four 1s in row 1, one of them on the stone: all go, the stone breaks and its jewel flies.
    EXPECT_EQ(Board(), "s....g/....../.22.../");
    EXPECT_EQ(field->GetStone(1, 1), nullptr);
    // The group of four pays 10 points, announced as "+10".
    EXPECT_EQ(manager.GetTempData().score, score + 10);
    EXPECT_EQ(field->LastAnnouncement(), "+10");
    EXPECT_GT(manager.GetTempData().coins, coins) << "four coins pay two";
    EXPECT_EQ(field->GetPhase(), CLinesField::kIdle);
    EXPECT_EQ(field->GetPreviews().size(), 3u) << "a move that removed something brings no items";
    // Nothing during the move logged an error.
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors) << TarnTest::RecentLogRows();
}

TEST_F(LinesTest, TheCrabBesideTheGoalWinsEvenWhenTheMoveAlsoMakesAGroup)
{
    // The crab at (0,0) walks along row 0 to (4,0), beside the goal at (5,0); aimcont gives the
    // goal a jewel_02 to hold.
    CLinesField* field = Start(Level({"s0000c", "333000"}, "<time>120</time><aimcont>jewel_02</aimcont>"));
    ASSERT_NE(field, nullptr);
    const int errors = Brannok::GetLog().GetErrorCount();
    EXPECT_NE(field->GetGoalContent(), 0);
    Click(0, 0);
    EXPECT_EQ(field->GetSelected(), (SCell{0, 0})) << "the crab is picked like any item";
    Click(4, 0);
    Run(3.0f);
    EXPECT_TRUE(field->IsLevelComplete());
    EXPECT_EQ(field->GetGoalContent(), 0) << "the goal gave what it held";
    EXPECT_EQ(field->LastAnnouncement(), "+5") << "the three 3s went with the same move";
    Run(4.0f);  // the goal's jewel lands first
    EXPECT_FALSE(field->IsRunning());
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors) << TarnTest::RecentLogRows();
}

TEST_F(LinesTest, AFullBoardLosesRightAfterTheSpawnThatFillsIt)
{
    // One free cell: the one preview, then the last free cell after the move; no group can reach three.
    CLinesField* field = Start(Level({"s102", "---c"}));
    ASSERT_NE(field, nullptr);
    // The only free cell, (2,0), takes the only preview.
    ASSERT_EQ(field->GetPreviews().size(), 1u);
    EXPECT_EQ(field->GetPreviews().front().cell, (SCell{2, 0}));
    // With no settling time, the loop below sees the level stop in the very frame after the spawn.
    Move({1, 0}, {2, 0}, 0.0f);
    for (int frame = 0; frame < 300 && field->IsRunning(); ++frame)
        Step();
    EXPECT_FALSE(field->IsRunning());
    EXPECT_EQ(field->GetPhase(), CLinesField::kLost);
    EXPECT_NE(KindAt(1, 0), 0) << "the short set was drawn again and filled the cell the move left";
    EXPECT_TRUE(field->GetPreviews().empty());
}

TEST_F(LinesTest, TheClockCountsInTimedPlayAndItsEndCostsALife)
{
    // A timed player with a four-second limit.
    CLinesField* field = Start(Level({"s0100c", "120210"}, "<time>4</time>"), true);
    ASSERT_NE(field, nullptr);
    GetGameManager().GetTempData().lives = 3;
    const float used = field->GetTimeUsed();
    Run(1.0f);
    EXPECT_GT(field->GetTimeUsed(), used);
    for (int frame = 0; frame < 500 && field->IsRunning(); ++frame)
        Step();
    EXPECT_FALSE(field->IsRunning());
    EXPECT_FLOAT_EQ(field->GetTimeUsed(), field->GetTimeLimit());
    // Ending on the clock costs one of the three lives.
    EXPECT_EQ(GetGameManager().GetTempData().lives, 2);
    Click(2, 0);
    EXPECT_EQ(field->GetSelected().col, -1) << "nothing is picked after the time-out";
}

TEST_F(LinesTest, TheRightButtonAndASecondClickDropThePickAndAWalledCellIsRefused)
{
    // Column 2 has no cells in any row, which splits the board in two.
    CLinesField* field = Start(Level({"s1-00c", "22-111", "00-000"}));
    ASSERT_NE(field, nullptr);
    Click(1, 0);
    // Clicking the picked item a second time drops the pick.
    Click(1, 0);
    EXPECT_EQ(field->GetSelected().col, -1) << "clicked again, the pick is dropped";
    Click(0, 1);
    Click(3, 2);  // across the missing column: no way there
    EXPECT_EQ(field->GetSelected(), (SCell{0, 1}));
    EXPECT_EQ(field->GetPhase(), CLinesField::kIdle);
    Click(1, 1);
    EXPECT_EQ(field->GetSelected(), (SCell{1, 1})) << "another pick replaces the first";
    EXPECT_FALSE(field->GetCell(0, 1)->IsSelected());
    Hover(0, 2);
    // From (1,1), the way to (0,2) goes down to (1,2) and then left.
    EXPECT_EQ(field->GetPath(), (std::vector<SCell>{{1, 2}, {0, 2}}));
    // A right-button press injected straight into the input queue, with no mouse move first.
    hgeInputEvent press;
    press.type = INPUT_MBUTTONDOWN;
    press.key = HGEK_RBUTTON;
    engine->hge->Input_InjectEvent(press);
    Step();
    EXPECT_EQ(field->GetSelected().col, -1);
    EXPECT_TRUE(field->GetPath().empty());
    EXPECT_FALSE(field->GetCell(0, 2)->marked);
}

TEST_F(LinesTest, SkipBreaksTheStonesAndOpensTheGoal)
{
    // Stones lie under the 1s at (1,1) and (3,1).
    CLinesField* field = Start(Level({"s1100c", "100220"}, "<time>60</time>", {"------", "-a-a--"}));
    ASSERT_NE(field, nullptr);
    // The skip request must be consumed within half a second, breaking both stones and completing
    // the level.
    GetGameManager().skipRequest = true;
    Run(0.5f);
    EXPECT_FALSE(GetGameManager().skipRequest);
    EXPECT_EQ(field->GetStone(1, 1), nullptr);
    EXPECT_EQ(field->GetStone(3, 1), nullptr);
    EXPECT_TRUE(field->IsLevelComplete());
    EXPECT_FALSE(field->IsRunning());
}

TEST_F(LinesTest, ALevelLeftAndContinuedIsTheSameBoard)
{
    CGameManager& manager = GetGameManager();
    // The goal sits at column 6 of row 0 and holds a jewel; one stone lies under (3,1).
    CLinesField* field = Start(Level({"s01020c", "1002010", "0300302"}, "<time>120</time><aimcont>jewel_02</aimcont>",
                                     {"-------", "---a---", "-------"}));
    ASSERT_NE(field, nullptr);
    // One move, so the saved board differs from the one the level starts with.
    Move({0, 1}, {1, 0});
    ASSERT_TRUE(field->IsRunning());
    const std::string board = Board();
    const int score = manager.GetTempData().score, content = field->GetGoalContent();

    // Leaving through the menu's EXIT stores the board with the player under field kind 5.
    play->OnMenuRequested();
    play->OnReport("EXIT", {});
    ASSERT_EQ(manager.GetCurrentPlayer()->fieldKind, 5);
    Run(1.0f);
    ASSERT_TRUE(manager.SaveAllPlayers());
    const std::string path = folder + "Lin.dat";
    // A copy of the file is kept before DeletePlayer and renamed back under the same name before
    // loading.
    std::filesystem::copy_file(path, folder + "kept.dat");
    manager.DeletePlayer("Lin");
    // The score is reset to 0, so a matching score afterwards must come from the loaded player.
    manager.GetTempData().score = 0;
    std::filesystem::rename(folder + "kept.dat", path);
    ASSERT_TRUE(manager.LoadPlayer(path));
    ASSERT_EQ(manager.GetCurrentPlayer()->fieldKind, 5);

    StartPlay();
    PlayIntro();
    Run(1.2f);
    CLinesField* restored = Lines();
    ASSERT_NE(restored, nullptr);
    // The restored board must match the text taken before leaving.
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(manager.GetTempData().score, score);
    EXPECT_NE(content, 0);
    EXPECT_EQ(restored->GetGoalContent(), content) << "the goal still holds its jewel";
    EXPECT_EQ(restored->GetGoalCell(), (SCell{6, 0}));
    EXPECT_TRUE(restored->IsRunning());
    EXPECT_EQ(restored->GetPreviews().size(), 3u) << "new previews once the cells are back";
}

TEST_F(LinesTest, HelpsOpenOneAtATimeAndPointOnlyAtWhatTheyName)
{
    CLinesField* field =
        Start(Level({"s0100c", "120210"}, "<time>60</time><help><a>lines_move</a><b>lines_bricks</b><c>lines_crab</c></help>"));
    ASSERT_NE(field, nullptr);
    // Returns the first open hint window that is neither dead nor closing, or null.
    auto hint = [this]() -> CHintScreen* {
        for (Brannok::CEntity* screen : engine->entities->GetScreens())
            if (auto* open = dynamic_cast<CHintScreen*>(screen); open && !open->dead && !open->closing)
                return open;
        return nullptr;
    };
    Run(0.2f);
    CHintScreen* crab = hint();
    ASSERT_NE(crab, nullptr);
    ASSERT_EQ(crab->textKeys, std::vector<std::string>{"HELP_LINES_CRAB"});
    // The crab help points from the crab's cell to the goal's.
    EXPECT_FLOAT_EQ(crab->first.x, field->GetCell(0, 0)->GetAbsX());
    EXPECT_FLOAT_EQ(crab->second.x, field->GetCell(5, 0)->GetAbsX());
    crab->OnPress("HINT_OK");
    Run(0.5f);
    // No stone on this board: the bricks help has nothing to show; the move help points at a real item,
    // not at (7, 0) which does not exist here.
    CHintScreen* move = hint();
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->textKeys, std::vector<std::string>{"HELP_LINES_MOVE"});
    const CItemEntity* item = nullptr;
    // Finds the cell at the help's first point and takes the item on it.
    for (int r = 0; r < 2 && !item; ++r)
        for (int c = 0; c < 6 && !item; ++c)
            if (field->GetCell(c, r) && field->GetCell(c, r)->GetAbsX() == move->first.x &&
                field->GetCell(c, r)->GetAbsY() == move->first.y)
                item = field->GetItem(c, r);
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->kind, 0);
    Run(0.5f);  // the window takes its OK once it has faded in
    move->OnPress("HINT_OK");
    Run(0.5f);
    EXPECT_EQ(hint(), nullptr) << "the bricks help found no stone here and is not shown";
}

TEST_F(LinesTest, TheBotWalksTheCrabToItsChestOnTheFirstLevelFile)
{
    const std::string file = (std::filesystem::path(MARELUNE_SOURCE_DIR) / "data/Level/lines_01.xml").string();
    // Each seed is a separate play of the real first level, with its own new player.
    for (int seed : {1, 2, 3}) {
        engine->hge->Random_Seed(seed);
        NewPlayer("Lin" + std::to_string(seed), false, 1);
        StartPlay(file);
        PlayIntro();
        Run(1.5f);
        CLinesField* field = Lines();
        ASSERT_NE(field, nullptr);
        int moves = 0;
        // 20000 frames of 0.02 seconds give 400 seconds of play; any open dialog on top is closed
        // so the board receives the clicks.
        for (int frame = 0; frame < 20000 && field->IsRunning(); ++frame) {
            if (auto* window = dynamic_cast<CDialogScreen*>(engine->entities->GetTopScreen()); window && !window->closing)
                window->CloseDialog();
            // The bot picks a move from the field's state; an invalid move means there is nothing
            // to click in this frame.
            if (const auto move = LevelCheck::CLinesBot::Choose(*field); move.IsValid()) {
                Click(move.from.col, move.from.row);
                Click(move.to.col, move.to.row);
                ++moves;
            }
            Step(0.02f);
        }
        EXPECT_TRUE(field->IsLevelComplete()) << "seed " << seed << " after " << moves << " moves: " << Board();
        Run(3.0f);
        play->Kill();
        // play is cleared, so the next pass starts a fresh play screen.
        play = nullptr;
        Run(0.1f);
    }
}

TEST_F(LinesTest, TheTokensOfANewItemAreTheKindsTheBoardUses)
{
    CLinesField* field = Start(Level({"s0000c", "250520", "000000"}));
    ASSERT_NE(field, nullptr);
    std::set<int> drawn;
    // 200 draws from a board of 2s and 5s must yield both kinds and no other.
    for (int i = 0; i < 200; ++i)
        drawn.insert(field->RandomToken());
    EXPECT_EQ(drawn, (std::set<int>{2, 5}));
}

}  // namespace

}  // namespace PlayTest
