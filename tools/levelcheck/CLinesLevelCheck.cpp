/** @file CLinesLevelCheck.cpp Token kinds, placement, help names and whether the crab can ever reach its goal. */
#include "CLinesLevelCheck.h"

#include "lines/CLinesParser.h"
#include "lines/LinesRules.h"

#include <algorithm>
#include <iterator>
#include <set>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// The only help names a lines level may list; each entry of board.help is compared exactly, case
// included, and any other name is reported.
const char* const kHelpNames[] = {"lines_crab", "lines_stones", "lines_box", "lines_bricks", "lines_move"};

}  // namespace

// One row-major pass over the board gathers the token kinds, the crab and goal cells, the count of
// free plain cells and any cell off screen, and the reports follow from those totals.
void CLinesLevelCheck::Check(const SLinesLevel& level)
{
    const SMatch3Level& board = level.board;
    const int columns = board.columns, rows = board.rows;
    // A stone lies where it lies until the item on it goes; a bare stone is a wall for good.
    auto wall = [&](int c, int r) {
        const size_t i = static_cast<size_t>(board.Index(c, r));
        // A cell past the end of the stones text reads as '-', so a short stones row means no
        // stone on the cells after it.
        const char stone = i < level.stones.size() ? level.stones[i] : '-';
        return !board.HasCell(c, r) || (stone != '-' && stone != '0' && board.active[i] == SMatch3Level::kPlainCell);
    };
    std::set<int> kinds;
    LinesRules::SCell crab, goal;
    int open = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With several crabs or goals on the board, the last one in row-major order is the one
            // kept.
            const char ch = board.active[static_cast<size_t>(board.Index(c, r))];
            if (CLinesParser::IsToken(ch))
                kinds.insert(ch - '0');
            else if (ch == SLinesLevel::kCrab)
                crab = {c, r};
            else if (CLinesParser::IsGoal(ch))
                goal = {c, r};
            open += ch == SMatch3Level::kPlainCell && !wall(c, r);
            if (!board.HasCell(c, r))
                continue;
            // A cell's middle sits 50 pixels per step from the board origin: with board.x = 0,
            // column 0 lies at 0, left of kLeft (25), and is reported.
            const float sx = board.x + static_cast<float>(c) * 50.0f, sy = board.y + static_cast<float>(r) * 50.0f;
            if (sx < kLeft || sx > kRight || sy < kTop || sy > kBottom)
                Report("cell (" + std::to_string(c) + ", " + std::to_string(r) + ") lies outside the 800 x 600 screen");
        }
    }
    if (static_cast<int>(kinds.size()) < kMinKinds)
        Report("the board uses " + std::to_string(kinds.size()) + " token kinds; new items need at least " +
               std::to_string(kMinKinds));
    if (open < LinesRules::kPreviews)
        Report("fewer than three free cells at the start: the first move that removes nothing loses the level");
    // Every item may still move away or be grouped off, so only cells and bare stones bound the crab's walk.
    bool reachable = false;
    if (crab.col >= 0 && goal.col >= 0) {
        // The goal cell itself is not passable, so the search targets the cells beside it rather
        // than the goal.
        const auto passable = [&](int c, int r) { return !wall(c, r) && !(c == goal.col && r == goal.row); };
        for (const LinesRules::SCell& next : {LinesRules::SCell{goal.col - 1, goal.row}, LinesRules::SCell{goal.col + 1, goal.row},
                                              LinesRules::SCell{goal.col, goal.row - 1}, LinesRules::SCell{goal.col, goal.row + 1}}) {
            // A crab already standing beside its goal counts as reachable without a search.
            if (next == crab)
                reachable = true;
            else if (next.col >= 0 && next.row >= 0 && next.col < columns && next.row < rows && passable(next.col, next.row))
                reachable = reachable || !LinesRules::FindPath(columns, rows, passable, crab, next).empty();
        }
    }
    if (!reachable)
        Report("the crab can never reach a cell beside its goal");
    if (board.timeLimit <= 0)
        Report("no time given: a player in timed mode loses the level at once");
    for (const std::string& name : board.help)
        if (std::find(std::begin(kHelpNames), std::end(kHelpNames), name) == std::end(kHelpNames))
            Report("unknown help name \"" + name + "\"");
}

}  // namespace LevelCheck
