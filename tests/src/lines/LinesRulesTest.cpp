/** @file LinesRulesTest.cpp The walking path and the groups of lines levels on small drawn grids. */
#include "lines/LinesRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TarnFramework::LinesRules;

namespace {

// Rows of a drawn grid: '.' free, '#' blocked (an item, a stone or no cell), digits items of that kind.
struct Grid {
    std::vector<std::string> rows;
    int Cols() const { return static_cast<int>(rows[0].size()); }
    int Rows() const { return static_cast<int>(rows.size()); }
    bool Free(int col, int row) const { return rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '.'; }
    int Kind(int col, int row) const
    {
        const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return c >= '1' && c <= '9' ? c - '0' : 0;
    }
};

std::string Walk(const Grid& grid, SCell from, SCell to)
{
    const auto path = FindPath(grid.Cols(), grid.Rows(), [&](int c, int r) { return grid.Free(c, r); }, from, to);
    std::string steps;
    SCell at = from;
    for (const SCell& cell : path) {
        steps += Direction(at, cell);
        at = cell;
    }
    return steps;
}

TEST(LinesRulesTest, TheWalkIsShortestAndTakesItsTurnsInTheFixedOrder)
{
    struct Case {
        Grid grid;
        SCell from, to;
        const char* steps;  // empty: no way
    } cases[] = {
        // Straight along a row.
        {{{"#...."}}, {0, 0}, {4, 0}, "RRRR"},
        // Open ground: traced back left first, so the walk goes down before it goes right.
        {{{"#..", "...", "..."}}, {0, 0}, {2, 2}, "DDRR"},
        // Round a wall.
        {{{"#.#.", "..#.", "...."}}, {0, 0}, {3, 0}, "DDRRRUU"},
        // Walled in: no way.
        {{{"#.#.", "..#.", "..#."}}, {0, 0}, {3, 0}, ""},
        // The target holds an item.
        {{{"#.1"}}, {0, 0}, {2, 0}, ""},
        // Onto itself.
        {{{"#.."}}, {0, 0}, {0, 0}, ""},
        // Off the board.
        {{{"#.."}}, {0, 0}, {5, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.grid, c.from, c.to), c.steps) << c.grid.rows[0] << " to " << c.to.col << "," << c.to.row;
}

TEST(LinesRulesTest, GroupsOfThreeOrMoreAreFoundAndTwoGroupsOfOneKindAddUp)
{
    const Grid grid{{"11.2.", "1..2.", "333.2", "....4", "1.144"}};
    const SGroups groups = FindGroups(grid.Cols(), grid.Rows(), [&](int c, int r) { return grid.Kind(c, r); });
    EXPECT_EQ(groups.perKind.at(1), 3) << "the pair and the lone 1 at the bottom stay";
    EXPECT_EQ(groups.perKind.at(3), 3);
    EXPECT_EQ(groups.perKind.at(4), 3) << "an L of three counts";
    EXPECT_EQ(groups.perKind.count(2), 0u) << "a pair of 2 and a lone one";
    EXPECT_EQ(groups.cells.size(), 9u);
    EXPECT_EQ(groups.cells.front(), (SCell{0, 0})) << "scanned rows first, from the top left";

    const Grid twice{{"111.111"}};
    const SGroups both = FindGroups(twice.Cols(), twice.Rows(), [&](int c, int r) { return twice.Kind(c, r); });
    EXPECT_EQ(both.perKind.at(1), 6);
}

TEST(LinesRulesTest, PointsAndWordsFollowTheItemsRemoved)
{
    struct Case {
        int removed;
        int points;
        const char* word;
    } cases[] = {{3, 5, nullptr}, {4, 10, nullptr}, {5, 15, "GREAT"}, {6, 20, "GREAT"},
                 {7, 25, "EXCELLENT"}, {9, 35, "INCREDIBLE"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Points(c.removed), c.points);
        const char* word = Word(Points(c.removed));
        EXPECT_EQ(word ? std::string(word) : std::string(), c.word ? std::string(c.word) : std::string()) << c.removed;
    }
}

}  // namespace
