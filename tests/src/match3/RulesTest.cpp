/** @file RulesTest.cpp Lines, groups, falling, refill, fill without lines, the swap search and crab routes on plain boards. */
#include "BoardModel.h"

#include "match3/CMatch3Rules.h"
#include "match3/d2dArray.h"

#include <gtest/gtest.h>

#include <random>

using namespace TarnFramework;
using TarnTest::BoardModel;

namespace {

// The grid is 4 columns by 3 rows, so valid indices are columns 0 to 3 and rows 0 to 2. Each probe
// in the loop lies exactly one step past an edge or a corner, and each must throw Out_of_range
// whose what() gives the container's name.
TEST(D2dArrayTest, EveryAccessOutsideTheGridThrowsWithItsName)
{
    // A new pointer grid starts with every cell null, which the first check reads at the last
    // cell.
    d2dArray<int*> grid(4, 3);
    EXPECT_EQ(grid(3, 2), nullptr);
    grid(3, 2) = reinterpret_cast<int*>(8);
    // The last cell lies at index 3 + 2 × 4 = 11, so writing through operator() and reading
    // through at() must reach the same slot.
    EXPECT_EQ(grid.at(3, 2), reinterpret_cast<int*>(8)) << "index = column + row x width";
    for (auto [c, r] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {4, 3}}) {
        try {
            grid(c, r);
            ADD_FAILURE() << c << "," << r << " did not throw";
        } catch (const Tarn_Exception::Out_of_range& error) {
            EXPECT_STREQ(error.what(), "d2dArray");
        }
    }
    // A negative width must leave a 0 × 0 grid rather than allocate, so afterwards even (0,0) is
    // out of range.
    grid.Resize(-5, 1000000);  // a damaged size must not allocate
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.Height(), 0);
    EXPECT_THROW(grid(0, 0), Tarn_Exception::Out_of_range);
}

// In board strings digits are token kinds, C a crab, G a goal and L a chained lock. removed counts
// distinct marked cells; counts maps a kind to the summed lengths of its lines.
struct LineCase {
    const char* what;
    std::vector<std::string> board;
    size_t removed;
    std::map<int, int> counts;
    int points;
    std::string word;
};

TEST(Match3RulesTest, LinesAreFoundAndCountedAsThePayTableWants)
{
    // Lines of 4 and 5 also count their shorter sub-lines (4 + 3, 5 + 4 + 3). Crossing lines mark
    // a shared cell once: the L marks 5 cells but counts 3 + 3 = 6. Every expected score here fits
    // 5 × marked − 10, for example 0 cells gives −10 and 6 cells gives 20.
    const LineCase cases[] = {
        {"row of 3", {"2111", "3232"}, 3, {{1, 3}}, 5, ""},
        {"column of 3", {"12", "13", "12"}, 3, {{1, 3}}, 5, ""},
        {"row of 4 counts 4 + 3", {"11112"}, 4, {{1, 7}}, 10, ""},
        {"row of 5 counts 5 + 4 + 3", {"22222"}, 5, {{2, 12}}, 15, "GREAT"},
        {"column of 5", {"3", "3", "3", "3", "3"}, 5, {{3, 12}}, 15, "GREAT"},
        {"L sharing its corner", {"123", "132", "111"}, 5, {{1, 6}}, 15, "GREAT"},
        {"T through the middle", {"3432", "4442", "3413"}, 5, {{4, 6}}, 15, "GREAT"},
        {"two kinds at once", {"111", "222"}, 6, {{1, 3}, {2, 3}}, 20, "GREAT"},
        {"crabs never line up", {"CCC"}, 0, {}, -10, ""},
        {"goals never line up", {"G", "G", "G"}, 0, {}, -10, ""},
        {"a chained lock lines up with its kind", {"1L1"}, 3, {{1, 3}}, 5, ""},
        {"no line", {"1212", "2121"}, 0, {}, -10, ""},
    };
    for (const LineCase& test : cases) {
        BoardModel board(test.board);
        const SLineScan scan = CMatch3Rules::FindLines(board);
        EXPECT_EQ(scan.marked.size(), test.removed) << test.what;
        EXPECT_EQ(scan.counts, test.counts) << test.what;
        // Points is given the number of marked cells, not the summed counts; the L case scores 15
        // for 5 cells, not for its count of 6.
        const int points = CMatch3Rules::Points(static_cast<int>(scan.marked.size()));
        EXPECT_EQ(points, test.points) << test.what;
        EXPECT_EQ(CMatch3Rules::SwapWord(points), test.word) << test.what;
    }
}

TEST(Match3RulesTest, AnItemInMotionBreaksTheLine)
{
    BoardModel board({"1111"});
    // Only the moving item at column 3 drops out, and columns 0 to 2 still form a line of 3.
    board.Cell(3, 0).item.moving = true;
    EXPECT_EQ(CMatch3Rules::FindLines(board).marked.size(), 3u);
    // A busy item at column 1 leaves runs of one cell on each side of it, so no line is left.
    board.Cell(1, 0).item.busy = true;
    EXPECT_TRUE(CMatch3Rules::FindLines(board).marked.empty());
}

TEST(Match3RulesTest, AnnouncementWordsFollowEachVariantsThresholds)
{
    const struct {
        int points;
        const char* swap;
        const char* click;
    } cases[] = {{14, "", ""},          {15, "GREAT", ""},           {24, "GREAT", ""},
                 {25, "EXCELLENT", "GREAT"}, {35, "INCREDIBLE", "GREAT"}, {39, "INCREDIBLE", "GREAT"},
                 {40, "INCREDIBLE", "EXCELLENT"}, {59, "INCREDIBLE", "EXCELLENT"}, {60, "INCREDIBLE", "INCREDIBLE"}};
    for (const auto& test : cases) {
        EXPECT_EQ(CMatch3Rules::SwapWord(test.points), test.swap) << test.points;
        EXPECT_EQ(CMatch3Rules::ClickWord(test.points), test.click) << test.points;
    }
}

TEST(Match3RulesTest, ClickGroupsFloodOverTheirKindAndNeedThree)
{
    BoardModel board({"1122", "2L13", "3331"});
    // From (0,0) the flood takes (1,0), then the lock at (1,1), then (2,1). The 2 at (0,1) stops
    // it, so 4 cells are found.
    const auto group = CMatch3Rules::FindGroup(board, 0, 0);
    ASSERT_EQ(group.size(), 4u) << "the lock joins the group of its token kind";
    // Neighbours are tried up, down, right, left, so the first cell added after the start is its
    // right neighbour (1,0); the one below holds a 2.
    EXPECT_EQ(group[1], (SBoardPos{1, 0})) << "up, down, right, left from each item in turn";
    EXPECT_TRUE(CMatch3Rules::FindGroup(board, 2, 0).empty()) << "a pair is no group";
    EXPECT_EQ(CMatch3Rules::FindGroup(board, 0, 2).size(), 3u);
    // 7 cells score 25, which is the first click score with a word; 6 cells score 20 and get none.
    EXPECT_EQ(CMatch3Rules::ClickWord(CMatch3Rules::Points(7)), "GREAT");
    EXPECT_EQ(CMatch3Rules::ClickWord(CMatch3Rules::Points(6)), "");
}

TEST(Match3RulesTest, ItemsFallStraightThenSlideOnlyBesideABlocker)
{
    // A refill source of 9 shows up in any picture that wrongly draws from it.
    auto none = [] { return 9; };
    {
        BoardModel board({"1.2", "...", "..."});
        // GravityPass reports whether anything moved, so the loop runs until the board is at rest.
        // Column 1 is refilled entirely with 5s, and the 1 and the 2 land on the bottom row.
        while (board.GravityPass([] { return 5; })) {}
        // Everything falls to the bottom and the top refills behind it.
        EXPECT_EQ(board.Picture(), (std::vector<std::string>{"555", "555", "152"}));
    }
    {
        // A closed cell is no hole: the item above it stays.
        BoardModel board({"-1-", "-#-"});
        // Nothing moves, so the pass returns false and the refill is never called.
        EXPECT_FALSE(board.GravityPass(none));
        EXPECT_EQ(board.Picture()[0], "-1-");
    }
    {
        // The cell under the lock gets its item from the side, never from a refill.
        BoardModel board({"2L3", "2.3", "222"});
        // Clearing the bottom middle leaves two holes in column 1 under the lock, at (1,1) and
        // (1,2).
        board.Cell(1, 2).hasItem = false;
        EXPECT_FALSE(CMatch3Rules::RefillAllowed(board, 1, 1)) << "its upper-left neighbour can fall";
        EXPECT_TRUE(CMatch3Rules::SlideAllowed(board, 1, 1)) << "the lock blocks from above";
        // The tile at (0,0) cannot drop into (0,1), which is full, so it slides diagonally right
        // into the hole at (1,1). The '>' and '<' are the sideways fall directions; 0 means it
        // stays.
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 0, 0), '>');
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 0, 1), '>') << "down first would be blocked";
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 2, 1), '<') << "right is off the board";
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 1, 0), 0) << "the lock itself stays";
    }
    {
        // An empty open column above is refilled from the top, so nothing slides into it.
        BoardModel board({"1..", "1..", "12."});
        // The open column 2 above (2,2) will be refilled from the top, so no diagonal slide may
        // take it.
        EXPECT_FALSE(CMatch3Rules::SlideAllowed(board, 2, 2));
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 1, 2), 0);
        EXPECT_EQ(CMatch3Rules::FallDirection(board, 0, 1), 0);
    }
    {
        // Refill under a row of blockers; a closed empty cell above is no blocker.
        BoardModel board({"CGC", "...", "-#-", "-.-"});
        EXPECT_TRUE(CMatch3Rules::RefillAllowed(board, 1, 1));
        // (1,3) lies under the closed cell at (1,2), so it gets no refill, while row 1 refills
        // even beneath the crabs and the goal.
        EXPECT_FALSE(CMatch3Rules::RefillAllowed(board, 1, 3));
    }
}

TEST(Match3RulesTest, RefillSkipsACellReservedForACrab)
{
    BoardModel board({"...", "..."});
    // Both cells of column 1 are reserved for crab 0, so refill and falling must leave them empty.
    board.Cell(1, 0).owner = 0;
    board.Cell(1, 1).owner = 0;
    while (board.GravityPass([] { return 4; })) {}
    EXPECT_EQ(board.Picture(), (std::vector<std::string>{"4.4", "4.4"}));
}

TEST(Match3RulesTest, FilledBoardsHaveNoLinesAndCascadesEnd)
{
    // Forty seeds give forty different 8 × 9 boards over kinds 1 to 5.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> token(1, 5);
        BoardModel board(std::vector<std::string>(9, std::string(8, '.')));
        // The swap fill: bottom row first, right to left, redrawing any kind that would make a line.
        for (int r = board.Rows() - 1; r >= 0; --r) {
            for (int c = board.Columns() - 1; c >= 0; --c) {
                auto kindAt = [&](int x, int y) { return board.Kind(x, y); };
                int kind = token(random);
                int draws = 1;
                // Cells fill from the bottom right, so only cells to the right and below are
                // already placed when WouldLine checks the new kind. A kind that would finish a
                // line is drawn again, and the draw cap stops a loop that never ends.
                while (CMatch3Rules::WouldLine(kindAt, c, r, kind)) {
                    kind = token(random);
                    ASSERT_LT(++draws, 1000);
                }
                board.Put(c, r, kind);
            }
        }
        ASSERT_TRUE(CMatch3Rules::FindLines(board).marked.empty()) << "seed " << seed;

        // Knock out a block and let it cascade with fresh random tokens: it must come to rest.
        for (int r = 2; r < 6; ++r)
            for (int c = 2; c < 6; ++c)
                board.Clear(c, r);
        // Three 3s placed along the bottom left make a line, so the cascade removes at least 3
        // cells even when the refill makes no line of its own.
        board.Put(0, 8, 3);
        board.Put(1, 8, 3);
        board.Put(2, 8, 3);
        int removed = 0;
        // The cascade gets a budget of 500, and its result must not be negative; each cell must be
        // filled again afterwards.
        EXPECT_GE(board.Cascade([&] { return token(random); }, 500, &removed), 0) << "seed " << seed;
        EXPECT_GE(removed, 3);
        for (const std::string& row : board.Picture())
            EXPECT_EQ(row.find('.'), std::string::npos) << "seed " << seed << ": every cell filled again";
    }
}

TEST(Match3RulesTest, TheSwapSearchFindsOnlyExchangesThatMakeALine)
{
    BoardModel stuck({"1212", "3434", "1212"});
    EXPECT_TRUE(CMatch3Rules::PossibleSwaps(stuck).empty());

    // Only exchanging (2,0) and (3,0) turns the top row into 1 1 1 2. The pair is reported with
    // its left cell first.
    BoardModel one({"1121", "3434", "5252"});
    const auto pairs = CMatch3Rules::PossibleSwaps(one);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, (SBoardPos{2, 0}));
    EXPECT_EQ(pairs[0].second, (SBoardPos{3, 0}));

    // The last row and column are searched without reading past the board.
    BoardModel edge({"121", "212", "121"});
    // Exchanging (1,0) and (1,1) gives a top row of 1 1 1, which the search can only find if it
    // handles the last row and column.
    EXPECT_FALSE(CMatch3Rules::PossibleSwaps(edge).empty());
    // A chained lock is not choosable, so it cannot be exchanged.
    BoardModel locked({"221L", "3434"});
    // With kind 2 under the lock, exchanging (2,0) and (3,0) would make 2 2 2, so an empty result
    // shows that the lock is excluded.
    locked.Cell(3, 0).item.kind = 2;
    EXPECT_TRUE(CMatch3Rules::PossibleSwaps(locked).empty());
}

// A crab on row 0 going right, then down to a chest.
BoardModel CrabBoard()
{
    // Crab 0's letters go right along row 0 from (0,0), then down column 2 to the goal at (2,2). A
    // '-' in the letter table leaves that cell without a letter.
    BoardModel board({"C..", "11.", "11G"});
    const char* letters[3] = {"RRD", "--D", "---"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            board.Cell(c, r).letters[0] = letters[r][c] == '-' ? 0 : letters[r][c];
    return board;
}

TEST(Match3RulesTest, ACrabWalksOnlyIntoEmptyCellsOfItsPathAndReachesItsGoal)
{
    BoardModel board = CrabBoard();
    // The item placed at (2,1) blocks the path until the else branch clears it.
    board.Put(2, 1, 3);  // in the way
    SBoardPos crab{0, 0};
    int walked = 0;
    bool reached = false;
    for (int frame = 0; frame < 10 && !reached; ++frame) {
        // CrabStep only decides the step; the test moves the crab itself with Swap and keeps track
        // of its position.
        const SCrabStep step = CMatch3Rules::CrabStep(board, 0, crab.column, crab.row);
        if (step.action == SCrabStep::kWalk) {
            EXPECT_FALSE(board.HasItem(step.next.column, step.next.row));
            board.Swap(crab.column, crab.row, step.next.column, step.next.row);
            crab = step.next;
            ++walked;
        } else if (step.action == SCrabStep::kReachGoal) {
            reached = true;
        } else {
            EXPECT_EQ(crab, (SBoardPos{2, 0})) << "waits in front of the item";
            board.Clear(2, 1);
        }
    }
    EXPECT_TRUE(reached);
    // The walk is (1,0), (2,0), a wait at (2,0) while the item blocks the way, then (2,1), and
    // finally reaching the goal below it.
    EXPECT_EQ(walked, 3);
    EXPECT_EQ(crab, (SBoardPos{2, 1}));
}

TEST(Match3RulesTest, ARouteStopsAtItemsAndStonesAndNeverGoesRound)
{
    BoardModel board = CrabBoard();
    // The arguments are the board, crab 0 and the start cell (1,0). The route holds the start and
    // stops before the goal, so it is (1,0), (2,0), (2,1).
    auto route = CMatch3Rules::RouteFrom(board, 0, 1, 0);
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route.back(), (SBoardPos{2, 1}));
    // A stone at (2,1) cuts the route to 2 cells, and a cell owned by crab 1 at (2,0) cuts it to
    // the start alone.
    board.Cell(2, 1).stone = true;
    EXPECT_EQ(CMatch3Rules::RouteFrom(board, 0, 1, 0).size(), 2u);
    board.Cell(2, 0).owner = 1;
    EXPECT_EQ(CMatch3Rules::RouteFrom(board, 0, 1, 0).size(), 1u) << "another crab's cell";

    BoardModel loop({"..", ".."});
    const char* letters[2] = {"RD", "UL"};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            loop.Cell(c, r).letters[1] = letters[r][c];
    // The letters in slot 1 form a ring: right, down, left, up. The route holds all 4 cells and
    // stops before it comes back to (0,0).
    EXPECT_EQ(CMatch3Rules::RouteFrom(loop, 1, 0, 0).size(), 4u);
}

TEST(Match3RulesTest, PathPicturesShowStartTurnsStraightsAndTheArrowIntoTheGoal)
{
    // Crab at (0,0) going right twice, down twice, into a goal at (2,3) entered from above.
    BoardModel board({"...", "...", "...", "..."});
    const char* letters[4] = {"RRD", "--D", "--D", "---"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            board.Cell(c, r).letters[0] = letters[r][c] == '-' ? 0 : letters[r][c];
    const SBoardPos goal{2, 3}, start{0, 0};
    // Each expected code is the picture id for its case as named in the message; the last cell
    // before the goal takes the arrow, not a straight piece.
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 0, 0, goal, start), 11) << "start, leaving right";
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 1, 0, goal, start), 3) << "straight across";
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 2, 0, goal, start), 2) << "entered from the left, going down";
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 2, 1, goal, start), 6) << "straight down";
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 2, 2, goal, start), 22) << "arrow into the goal from the top";
    // (0,1) has no letter, so it gets picture 0.
    EXPECT_EQ(CMatch3Rules::PathPicture(board, 0, 0, 1, goal, start), 0) << "no letter";
}

}  // namespace
