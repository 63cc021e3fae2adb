/** @file CMatch3Rules.cpp Falling, refill, lines, groups, fill rejection, swap search and crab routes. */
#include "match3/CMatch3Rules.h"

#include <algorithm>
#include <deque>
#include <set>

namespace TarnFramework {

namespace {

// Kinds that can form a line or a group: tokens, never crabs or goals.
bool Matchable(int kind) { return kind > 0; }

// Steady means an item is present, IsMoving with false reports it still, and it is not busy; items
// that fail this are left out of lines, groups and falls.
bool Steady(CBoardView& board, int column, int row)
{
    return board.HasItem(column, row) && !board.IsMoving(column, row, false) && !board.IsBusy(column, row);
}

bool SameSteady(CBoardView& board, int column, int row, int kind)
{
    return Steady(board, column, row) && board.Kind(column, row) == kind;
}

}  // namespace

// Empty is not enough: a cell claimed by any crab's route (RouteOwner other than kNoOwner) counts
// as taken, so nothing falls or slides into it.
bool CMatch3Rules::IsFree(const CBoardView& board, int column, int row)
{
    return board.HasCell(column, row) && board.IsOpen(column, row) &&
           board.RouteOwner(column, row) == CBoardView::kNoOwner && !board.HasItem(column, row);
}

// Positions off the board count as blocked, so board edges act like walls for RefillAllowed; an
// empty cell, or an item that can still fall, is not blocked.
bool CMatch3Rules::IsBlocked(const CBoardView& board, int column, int row)
{
    if (!board.HasCell(column, row))
        return true;
    return board.HasItem(column, row) && !board.CanFall(column, row);
}

// Unlike Matchable, this rejects only the crab and goal kinds, and only among steady items.
bool CMatch3Rules::IsRegular(CBoardView& board, int column, int row)
{
    if (!Steady(board, column, row))
        return false;
    const int kind = board.Kind(column, row);
    return kind != CBoardView::kCrabKind && kind != CBoardView::kGoalKind;
}

// A cell with no board cell anywhere above it in its column is always refilled. Otherwise it is
// refilled only when all three positions on the row above are blocked. For example, (3,4) needs
// (2,3), (3,3) and (4,3) blocked.
bool CMatch3Rules::RefillAllowed(const CBoardView& board, int column, int row)
{
    bool cellAbove = false;
    // Stops at the first cell found above; its distance does not matter.
    for (int above = row - 1; above >= 0 && !cellAbove; --above)
        cellAbove = board.HasCell(column, above);
    if (!cellAbove)
        return true;
    return IsBlocked(board, column - 1, row - 1) && IsBlocked(board, column, row - 1) &&
           IsBlocked(board, column + 1, row - 1);
}

// Walks up from the row above. A gap or closed cell ends the column, so a slide is allowed. The
// first item allows it only if that item cannot fall, since a falling item would arrive there
// itself.
bool CMatch3Rules::SlideAllowed(const CBoardView& board, int column, int row)
{
    for (int above = row - 1; above >= 0; --above) {
        if (!board.HasCell(column, above) || !board.IsOpen(column, above))
            return true;
        if (board.HasItem(column, above))
            return !board.CanFall(column, above);
    }
    // Only empty open cells up to the top: that column is refilled from above.
    return false;
}

// Order sets priority: straight down first, then down-right, then down-left, so right wins when
// both diagonals are free.
char CMatch3Rules::FallDirection(CBoardView& board, int column, int row)
{
    if (!board.HasItem(column, row) || !board.CanFall(column, row) || board.IsBusy(column, row) ||
        board.IsMoving(column, row, false))
        return 0;
    if (IsFree(board, column, row + 1))
        return 'D';
    if (IsFree(board, column + 1, row + 1) && SlideAllowed(board, column + 1, row + 1))
        return '>';
    if (IsFree(board, column - 1, row + 1) && SlideAllowed(board, column - 1, row + 1))
        return '<';
    return 0;
}

// Scans bottom row to top, left to right, and checks only upward and rightward from each item.
// Every cell with two more above or to its right starts a walk, so a run of 4 adds 4 + 3 to counts
// and a run of 5 adds 5 + 4 + 3. The set keeps each position once.
SLineScan CMatch3Rules::FindLines(CBoardView& board)
{
    SLineScan scan;
    std::set<std::pair<int, int>> marked;  // (row, column): the order items are destroyed in
    for (int r = board.Rows() - 1; r >= 0; --r) {
        for (int c = 0; c < board.Columns(); ++c) {
            if (!Steady(board, c, r))
                continue;
            const int kind = board.Kind(c, r);
            if (!Matchable(kind))
                continue;
            if (SameSteady(board, c, r - 1, kind) && SameSteady(board, c, r - 2, kind)) {
                int walked = 0;
                // The upward walk tests IsMoving with true and does not go through Steady, and it
                // runs on past the first three items to the end of the run.
                for (int y = r; board.HasItem(c, y) && !board.IsMoving(c, y, true) && !board.IsBusy(c, y) &&
                                board.Kind(c, y) == kind;
                     --y, ++walked)
                    marked.insert({y, c});
                scan.counts[kind] += walked;
            }
            if (SameSteady(board, c + 1, r, kind) && SameSteady(board, c + 2, r, kind)) {
                int walked = 0;
                for (int x = c; SameSteady(board, x, r, kind); ++x, ++walked)
                    marked.insert({r, x});
                scan.counts[kind] += walked;
            }
        }
    }
    // Set order is (row, column), so positions come out top row first and left to right within a
    // row: (row 2, column 5) precedes (row 3, column 0).
    for (const auto& [row, column] : marked)
        scan.marked.push_back({column, row});
    return scan;
}

// Flood fill over up, down, right and left neighbours of the same kind, starting from a steady
// matchable item. Neighbours are tested with IsMoving(…, true) and IsBusy rather than Steady.
std::vector<SBoardPos> CMatch3Rules::FindGroup(CBoardView& board, int column, int row)
{
    std::vector<SBoardPos> group;
    if (!Steady(board, column, row) || !Matchable(board.Kind(column, row)))
        return group;
    const int kind = board.Kind(column, row);
    group.push_back({column, row});
    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};  // up, down, right, left
    // group doubles as the queue: next reads positions while new ones are appended behind it, and
    // the linear find keeps each position once.
    for (size_t next = 0; next < group.size(); ++next) {
        for (const auto& step : kSteps) {
            const SBoardPos pos{group[next].column + step[0], group[next].row + step[1]};
            if (std::find(group.begin(), group.end(), pos) != group.end())
                continue;
            if (board.HasItem(pos.column, pos.row) && !board.IsMoving(pos.column, pos.row, true) &&
                !board.IsBusy(pos.column, pos.row) && board.Kind(pos.column, pos.row) == kind)
                group.push_back(pos);
        }
    }
    // For example, two touching tokens of a kind give an empty result, while an L of three gives
    // three positions with the start first.
    if (group.size() < 3)
        group.clear();
    return group;
}

// Thresholds are checked from highest down, so the first one met wins: 30 gives EXCELLENT and 14
// gives the empty word.
std::string CMatch3Rules::SwapWord(int points)
{
    if (points >= 35)
        return "INCREDIBLE";
    if (points >= 25)
        return "EXCELLENT";
    if (points >= 15)
        return "GREAT";
    return {};
}

// Same scheme with higher thresholds: 45 gives EXCELLENT and 24 gives empty.
std::string CMatch3Rules::ClickWord(int points)
{
    if (points >= 60)
        return "INCREDIBLE";
    if (points >= 40)
        return "EXCELLENT";
    if (points >= 25)
        return "GREAT";
    return {};
}

// Tests the six ways the position can end or sit inside a vertical or horizontal run of three. It
// never reads kindAt at the position itself, so the cell may still be unfilled. For example, kind
// 2 with kindAt(c-1,r) and kindAt(c+1,r) both 2 is true.
bool CMatch3Rules::WouldLine(const std::function<int(int, int)>& kindAt, int column, int row, int kind)
{
    auto is = [&](int dc, int dr) { return kindAt(column + dc, row + dr) == kind; };
    return (is(0, 1) && is(0, 2)) || (is(0, -1) && is(0, -2)) || (is(0, -1) && is(0, 1)) ||
           (is(1, 0) && is(2, 0)) || (is(-1, 0) && is(-2, 0)) || (is(-1, 0) && is(1, 0));
}

std::vector<SSwapPair> CMatch3Rules::PossibleSwaps(const CBoardView& board)
{
    const int columns = board.Columns();
    const int rows = board.Rows();
    // Kinds that can line up, 0 elsewhere; a copy so that trial exchanges leave the board alone.
    std::vector<int> kinds(static_cast<size_t>(columns) * rows, 0);
    std::vector<char> movable(kinds.size(), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!board.HasItem(c, r) || board.IsMarked(c, r))
                continue;
            const size_t i = static_cast<size_t>(r) * columns + c;
            kinds[i] = Matchable(board.Kind(c, r)) ? board.Kind(c, r) : 0;
            // Only unmarked items get a movable flag; every other cell keeps 0 and can never be
            // exchanged.
            movable[i] = board.CanBeChosen(c, r);
        }
    }
    // Outside the board this reads 0, so the run counts in lineThrough stop at the edges.
    auto kindAt = [&](int c, int r) {
        return c < 0 || r < 0 || c >= columns || r >= rows ? 0 : kinds[static_cast<size_t>(r) * columns + c];
    };
    auto lineThrough = [&](int c, int r) {
        const int kind = kindAt(c, r);
        if (kind == 0)
            return false;
        // Both counts include the item itself, so two equal neighbours on one side, as in 2,2,[2],
        // reach 3.
        int across = 1, down = 1;
        for (int x = c - 1; kindAt(x, r) == kind; --x)
            ++across;
        for (int x = c + 1; kindAt(x, r) == kind; ++x)
            ++across;
        for (int y = r - 1; kindAt(c, y) == kind; --y)
            ++down;
        for (int y = r + 1; kindAt(c, y) == kind; ++y)
            ++down;
        return across >= 3 || down >= 3;
    };
    std::vector<SSwapPair> pairs;
    auto tryPair = [&](int c1, int r1, int c2, int r2) {
        // (c1,r1) is always on the board, so only the far end can overflow past the right or
        // bottom edge.
        if (c2 >= columns || r2 >= rows)
            return;
        const size_t a = static_cast<size_t>(r1) * columns + c1;
        const size_t b = static_cast<size_t>(r2) * columns + c2;
        // Exchanging equal kinds changes nothing, so such pairs are skipped; this also skips two
        // empty cells.
        if (!movable[a] || !movable[b] || kinds[a] == kinds[b])
            return;
        std::swap(kinds[a], kinds[b]);
        if (lineThrough(c1, r1) || lineThrough(c2, r2))
            pairs.push_back({{c1, r1}, {c2, r2}});
        // Swapping back restores the copy, so each trial starts from the unchanged board.
        std::swap(kinds[a], kinds[b]);
    };
    // Goes column by column, top to bottom, trying the lower neighbour before the right one at
    // each cell; this is the search order the result keeps.
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            tryPair(x, y, x, y + 1);
            tryPair(x, y, x + 1, y);
        }
    }
    return pairs;
}

SBoardPos CMatch3Rules::Neighbour(int column, int row, char direction)
{
    switch (direction) {
    case 'L': return {column - 1, row};
    case 'R': return {column + 1, row};
    case 'U': return {column, row - 1};
    case 'D': return {column, row + 1};
    // Any other letter, including 0, yields {-1, -1}.
    default: return {-1, -1};
    }
}

// Collects empty, open, stone-free cells along the crab's letters. It stops at a cell reserved by
// another crab, at a revisited cell, or after adding a cell whose letter is not L, R, U or D. For
// example, letters R, R, then none from (1,1) give (1,1), (2,1), (3,1).
std::vector<SBoardPos> CMatch3Rules::RouteFrom(const CBoardView& board, int crab, int column, int row)
{
    std::vector<SBoardPos> route;
    SBoardPos at{column, row};
    while (board.HasCell(at.column, at.row) && board.IsOpen(at.column, at.row) && !board.HasItem(at.column, at.row) &&
           !board.HasStone(at.column, at.row)) {
        const int owner = board.RouteOwner(at.column, at.row);
        if (owner != CBoardView::kNoOwner && owner != crab)
            break;
        // The revisit check caps the walk at one pass over the board's cells, even when the
        // letters form a loop.
        if (std::find(route.begin(), route.end(), at) != route.end())
            break;
        route.push_back(at);
        const char letter = board.PathLetter(at.column, at.row, crab);
        if (letter != 'L' && letter != 'R' && letter != 'U' && letter != 'D')
            break;
        at = Neighbour(at.column, at.row, letter);
    }
    return route;
}

// Defaults to kWait with direction 0 when the cell has no direction letter. When the next cell is
// neither walkable nor a goal, the result still waits but keeps direction and next. Walking here
// ignores RouteOwner, unlike IsFree.
SCrabStep CMatch3Rules::CrabStep(const CBoardView& board, int crab, int column, int row)
{
    SCrabStep step;
    const char letter = board.PathLetter(column, row, crab);
    if (letter != 'L' && letter != 'R' && letter != 'U' && letter != 'D')
        return step;
    step.direction = letter;
    step.next = Neighbour(column, row, letter);
    const int nx = step.next.column, ny = step.next.row;
    if (board.HasCell(nx, ny) && board.IsOpen(nx, ny) && !board.HasItem(nx, ny) && !board.HasStone(nx, ny))
        step.action = SCrabStep::kWalk;
    else if (board.HasItem(nx, ny) && board.Kind(nx, ny) == CBoardView::kGoalKind)
        step.action = SCrabStep::kReachGoal;
    return step;
}

// Finds which neighbours point into this cell, then picks a code from the row for the cell's own
// letter. If the next cell is the goal, the first matching entry side wins in the order below,
// above, left, right. Otherwise the start cell gets startCode, and any other cell gets the first
// matching side in the order above, below, left, right, or the last entry. For example, 'R'
// entered only from the left gives 3.
int CMatch3Rules::PathPicture(const CBoardView& board, int crab, int column, int row, SBoardPos goal, SBoardPos start)
{
    const char own = board.PathLetter(column, row, crab);
    const bool fromAbove = board.PathLetter(column, row - 1, crab) == 'D';
    const bool fromBelow = board.PathLetter(column, row + 1, crab) == 'U';
    const bool fromLeft = board.PathLetter(column - 1, row, crab) == 'R';
    const bool fromRight = board.PathLetter(column + 1, row, crab) == 'L';
    // Codes per entry side: below, above, left, right for the goal; above, below, left, right, none otherwise.
    struct Row {
        char letter;
        int goal[4];
        int startCode;
        int other[5];
    };
    // A 0 entry always sits at the side the cell itself leaves by, so an entry from that side is
    // skipped.
    static constexpr Row kTable[] = {
        {'L', {23, 22, 0, 21}, 10, {1, 2, 0, 3, 3}},
        {'R', {23, 22, 20, 0}, 11, {4, 5, 3, 0, 3}},
        {'U', {23, 0, 20, 21}, 12, {0, 6, 1, 4, 6}},
        {'D', {0, 22, 20, 21}, 13, {6, 0, 2, 5, 6}},
    };
    for (const Row& entry : kTable) {
        if (entry.letter != own)
            continue;
        if (Neighbour(column, row, own) == goal) {
            const bool goalSides[4] = {fromBelow, fromAbove, fromLeft, fromRight};
            for (int i = 0; i < 4; ++i) {
                if (entry.goal[i] && goalSides[i])
                    return entry.goal[i];
            }
        }
        if (SBoardPos{column, row} == start)
            return entry.startCode;
        const bool sides[4] = {fromAbove, fromBelow, fromLeft, fromRight};
        for (int i = 0; i < 4; ++i) {
            if (entry.other[i] && sides[i])
                return entry.other[i];
        }
        return entry.other[4];
    }
    // A cell whose own letter is not L, R, U or D has no picture.
    return 0;
}

}  // namespace TarnFramework
