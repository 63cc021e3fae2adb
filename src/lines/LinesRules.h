/** @file LinesRules.h The move-and-group rules of lines levels over a plain grid: walking paths, groups, points and previews. */
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace TarnFramework::LinesRules {

struct SCell {
    int col = -1, row = -1;
    bool operator==(const SCell& other) const { return col == other.col && row == other.row; }
};

// A walk never takes more steps than this.
inline constexpr int kMaxPath = 1000;
inline constexpr int kGroupSize = 3;
inline constexpr int kPreviews = 3;

// Whether a cell can be walked through: it exists, holds no item and no stone.
using Passable = std::function<bool(int col, int row)>;

// The cells to walk from the start (not included) to the target (included), shortest first found:
// breadth first visiting up, down, left, right, traced back from the target taking left, right, up,
// down. Empty when the target cannot be reached, is the start, or the way is longer than kMaxPath.
std::vector<SCell> FindPath(int cols, int rows, const Passable& passable, SCell from, SCell to);

// 'L', 'R', 'U' or 'D' for one step between neighbours; 0 for anything else.
char Direction(SCell from, SCell to);

struct SGroups {
    // Every cell of a group of kGroupSize or more, rows top to bottom, columns left to right per group.
    std::vector<SCell> cells;
    // Items removed per kind, two groups of one kind added up.
    std::map<int, int> perKind;
};

// Orthogonally connected items of one kind; kindAt gives 0 for an empty cell or an item that never groups.
SGroups FindGroups(int cols, int rows, const std::function<int(int col, int row)>& kindAt);

// 5 n - 10 for n items removed by one move.
int Points(int removed);
// The praise word of a move's points, or null below 15.
const char* Word(int points);

}  // namespace TarnFramework::LinesRules
