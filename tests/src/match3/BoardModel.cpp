/** @file BoardModel.cpp The rule tests' plain board and its instant gravity and cascades. */
#include "BoardModel.h"

using TarnFramework::CMatch3Rules;

namespace TarnTest {

// The width is taken from the first row, so every row must be at least that long; an empty list
// gives a board of 0 by 0.
BoardModel::BoardModel(const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    grid.Resize(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const char ch = rows[r][c];
            ModelCell& cell = grid(c, r);
            // Every letter except '-' makes a cell, so '.', '#' and 's' are cells with no item.
            cell.exists = ch != '-';
            if (ch == '#')
                cell.open = false;
            if (ch == 's')
                cell.stone = true;
            // Digits become kinds 1 to 5 through the character offset; for example, '3' - '0'
            // gives 3.
            if (ch >= '1' && ch <= '5')
                Put(c, r, ch - '0');
            if (ch == 'L') {
                // A lock is a kind-1 item that can neither fall nor be chosen; Picture tells it
                // apart from a token only by canFall.
                Put(c, r, 1);
                cell.item.canFall = cell.item.chosen = false;
            }
            if (ch == 'C' || ch == 'G') {
                Put(c, r, ch == 'C' ? kCrabKind : kGoalKind);
                cell.item.canFall = cell.item.chosen = false;
            }
        }
    }
}

void BoardModel::Put(int c, int r, int kind)
{
    ModelCell& cell = grid(c, r);
    cell.hasItem = true;
    // Resetting the whole item drops any flags left by the previous occupant, so an item that is
    // put down can always fall and be chosen.
    cell.item = ModelItem{};
    cell.item.kind = kind;
}

void BoardModel::Swap(int c1, int r1, int c2, int r2)
{
    // Only the presence flag and the item move; each cell's stone, openness and route data stay
    // where they are.
    std::swap(grid(c1, r1).hasItem, grid(c2, r2).hasItem);
    std::swap(grid(c1, r1).item, grid(c2, r2).item);
}

std::vector<std::string> BoardModel::Picture() const
{
    std::vector<std::string> rows;
    for (int r = 0; r < Rows(); ++r) {
        std::string line;
        for (int c = 0; c < Columns(); ++c) {
            const ModelCell& cell = grid(c, r);
            // A missing cell shows as '-' whatever else is true, and an item replaces the cell's
            // mark; stones are never drawn, so an 's' cell comes back as '.'.
            char ch = !cell.exists ? '-' : !cell.open ? '#' : '.';
            if (cell.hasItem) {
                const int kind = cell.item.kind;
                // Any fixed item of a plain kind shows as 'L', whatever its kind.
                ch = kind == kCrabKind ? 'C' : kind == kGoalKind ? 'G' : !cell.item.canFall ? 'L' : char('0' + kind);
            }
            line += ch;
        }
        rows.push_back(line);
    }
    return rows;
}

bool BoardModel::GravityPass(const std::function<int()>& draw)
{
    bool changed = false;
    // The field moves an item in its grid at once, so a later position of the same pass sees it.
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Columns(); ++c) {
            // Refilling comes before the fall check in the same position, so an item drawn here
            // may fall in the same pass.
            if (CMatch3Rules::IsFree(*this, c, r) && CMatch3Rules::RefillAllowed(*this, c, r)) {
                Put(c, r, draw());
                changed = true;
            }
            if (!HasItem(c, r))
                continue;
            const char direction = CMatch3Rules::FallDirection(*this, c, r);
            if (!direction)
                continue;
            // Any other non-zero direction means straight down into the cell below.
            const int nc = c + (direction == '>' ? 1 : direction == '<' ? -1 : 0);
            Swap(c, r, nc, r + 1);
            // An item moved this pass is still travelling: it takes its next step in the next pass.
            grid(nc, r + 1).item.moving = true;
            changed = true;
        }
    }
    // All moving flags are cleared so that the next pass may move every item again.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            grid(c, r).item.moving = false;
    return changed;
}

int BoardModel::Cascade(const std::function<int()>& draw, int limit, int* removed)
{
    int batches = 0;
    for (int round = 0; round < limit; ++round) {
        // Gravity runs until a pass changes nothing, so the lines are searched only on a settled
        // board.
        while (GravityPass(draw)) {}
        const auto scan = CMatch3Rules::FindLines(*this);
        if (scan.marked.empty())
            return batches;
        ++batches;
        for (const auto& pos : scan.marked) {
            ModelCell& cell = grid(pos.column, pos.row);
            // Only a fixed item with a positive kind loses its chain; the cell keeps its item and
            // stone.
            if (!cell.item.canFall && cell.item.kind > 0) {
                // A chained lock loses its chain and stays.
                cell.item.canFall = cell.item.chosen = true;
                continue;
            }
            cell.hasItem = false;
            cell.stone = false;
            // The removed count covers only items taken away, not locks that lost their chain, and
            // it is added to rather than reset.
            if (removed)
                ++*removed;
        }
    }
    // The round that finds no lines is the one that returns, so one batch of removals needs a
    // limit of 2; a limit of 0 returns -1 at once.
    return -1;
}

}  // namespace TarnTest
