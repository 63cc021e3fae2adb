/** @file LinesRules.cpp Breadth-first walks, flood-filled groups and the score of a move. */
#include "lines/LinesRules.h"

#include <algorithm>

namespace TarnFramework::LinesRules {

namespace {

struct SStep {
    int dc, dr;
};

// The search spreads up, down, left, right; the way back is read left, right, up, down.
constexpr SStep kSearchOrder[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr SStep kTraceOrder[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool Inside(int cols, int rows, int col, int row) { return col >= 0 && row >= 0 && col < cols && row < rows; }

}  // namespace

std::vector<SCell> FindPath(int cols, int rows, const Passable& passable, SCell from, SCell to)
{
    // The start is never tested with passable, since it holds the item being moved; the target
    // must be free, and a walk to the start itself is empty.
    if (cols <= 0 || rows <= 0 || !Inside(cols, rows, from.col, from.row) || !Inside(cols, rows, to.col, to.row) ||
        from == to || !passable(to.col, to.row))
        return {};
    // Steps from the start per cell, row-major; -1 marks a cell not yet reached.
    std::vector<int> distance(static_cast<size_t>(cols) * static_cast<size_t>(rows), -1);
    auto at = [cols, &distance](int col, int row) -> int& {
        return distance[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)];
    };
    std::vector<SCell> frontier{from};
    at(from.col, from.row) = 0;
    bool reached = false;
    // The frontier vector is the queue, read by index, and the search stops as soon as the target
    // is labelled.
    for (size_t next = 0; next < frontier.size() && !reached; ++next) {
        const SCell cell = frontier[next];
        for (const SStep& step : kSearchOrder) {
            const int col = cell.col + step.dc, row = cell.row + step.dr;
            if (!Inside(cols, rows, col, row) || at(col, row) != -1 || !passable(col, row))
                continue;
            at(col, row) = at(cell.col, cell.row) + 1;
            frontier.push_back({col, row});
            if (col == to.col && row == to.row) {
                reached = true;
                break;
            }
        }
    }
    // Distances are shortest step counts, so a walk longer than kMaxPath is dropped whole rather
    // than cut.
    if (!reached || at(to.col, to.row) > kMaxPath)
        return {};
    std::vector<SCell> path{to};
    SCell cell = to;
    // Each pass moves to a neighbour one step nearer the start and stops at distance 1, leaving
    // the start out; from (0,0) to (2,0) on an open row this collects (2,0) then (1,0), reversed
    // to (1,0), (2,0).
    while (at(cell.col, cell.row) > 1) {
        const int wanted = at(cell.col, cell.row) - 1;
        for (const SStep& step : kTraceOrder) {
            const int col = cell.col + step.dc, row = cell.row + step.dr;
            if (Inside(cols, rows, col, row) && at(col, row) == wanted) {
                cell = {col, row};
                break;
            }
        }
        path.push_back(cell);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

char Direction(SCell from, SCell to)
{
    const int dc = to.col - from.col, dr = to.row - from.row;
    if (dr == 0 && dc == -1)
        return 'L';
    if (dr == 0 && dc == 1)
        return 'R';
    if (dc == 0 && dr == -1)
        return 'U';
    if (dc == 0 && dr == 1)
        return 'D';
    return 0;
}

SGroups FindGroups(int cols, int rows, const std::function<int(int col, int row)>& kindAt)
{
    SGroups groups;
    if (cols <= 0 || rows <= 0)
        return groups;
    std::vector<char> seen(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    auto index = [cols](int col, int row) { return static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col); };
    static constexpr SStep kFill[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int kind = kindAt(col, row);
            // Kind 0 never groups, and a marked cell belongs to a group found earlier in the scan.
            if (kind == 0 || seen[index(col, row)])
                continue;
            std::vector<SCell> group{{col, row}};
            seen[index(col, row)] = 1;
            // The group vector is the flood's queue: each member's four neighbours of the same
            // kind are marked and appended.
            for (size_t next = 0; next < group.size(); ++next) {
                for (const SStep& step : kFill) {
                    const int c = group[next].col + step.dc, r = group[next].row + step.dr;
                    if (Inside(cols, rows, c, r) && !seen[index(c, r)] && kindAt(c, r) == kind) {
                        seen[index(c, r)] = 1;
                        group.push_back({c, r});
                    }
                }
            }
            // Smaller groups are skipped but their cells stay marked, so they are never flooded
            // again from another cell.
            if (static_cast<int>(group.size()) < kGroupSize)
                continue;
            // Adds rather than sets, so two groups of one kind, say 3 and 4, count 7.
            groups.perKind[kind] += static_cast<int>(group.size());
            groups.cells.insert(groups.cells.end(), group.begin(), group.end());
        }
    }
    return groups;
}

// Three items give 5, four give 10, five give 15.
int Points(int removed) { return 5 * removed - 10; }

const char* Word(int points)
{
    // With 5 n - 10 points, five items (15) earn GREAT, seven (25) EXCELLENT and nine (35)
    // INCREDIBLE.
    if (points < 15)
        return nullptr;
    if (points < 25)
        return "GREAT";
    if (points < 35)
        return "EXCELLENT";
    return "INCREDIBLE";
}

}  // namespace TarnFramework::LinesRules
