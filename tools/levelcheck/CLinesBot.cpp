/** @file CLinesBot.cpp Greedy choice of walks: groups first, the crab's corridor kept clear, the crab sent on when it is open. */
#include "CLinesBot.h"

#include "lines/CLinesField.h"
#include "match3/CItemEntity.h"

#include <cstdlib>
#include <deque>
#include <limits>
#include <vector>

using namespace TarnFramework;
using LinesRules::SCell;

namespace LevelCheck {

namespace {

// The four orthogonal neighbours, shared by every search below.
constexpr SCell kSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// A quarter of the int range, so adding step costs to it can never overflow.
constexpr int kFar = std::numeric_limits<int>::max() / 4;
// What a move is worth: a group beats anything, clearing the crab's way beats building up.
constexpr int kGroupWorth = 100;
constexpr int kCorridorWorth = 40;
constexpr int kNeighbourWorth = 6;

class CBoard {
public:
    explicit CBoard(const CLinesField& field) : field(field), columns(field.Columns()), rows(field.Rows()) {}

    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns && r < rows; }
    // Row-major: cell (2, 1) on a 7-column board is index 9.
    size_t Index(int c, int r) const { return static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c); }
    int Kind(int c, int r) const
    {
        const CItemEntity* item = field.GetItem(c, r);
        // Dying items count as empty, kind 0.
        return item && !item->dying ? item->kind : 0;
    }

    // Steps to each cell, counting every item on the way as one step more: the fewest items in the crab's way.
    std::vector<int> Corridor(SCell crab) const
    {
        // A 0-1 breadth-first search: free steps go to the front of the deque, item steps to the
        // back, so cells leave it in cost order. Holes, stones and the goal cell itself are never
        // entered.
        std::vector<int> cost(static_cast<size_t>(columns * rows), kFar);
        std::deque<SCell> queue{crab};
        cost[Index(crab.col, crab.row)] = 0;
        const SCell goal = field.GetGoalCell();
        while (!queue.empty()) {
            const SCell at = queue.front();
            queue.pop_front();
            for (const SCell& side : kSides) {
                const int c = at.col + side.col, r = at.row + side.row;
                if (!Inside(c, r) || !field.GetCell(c, r) || field.GetStone(c, r) || (c == goal.col && r == goal.row))
                    continue;
                const int step = field.GetItem(c, r) ? 1 : 0;
                const int next = cost[Index(at.col, at.row)] + step;
                if (next < cost[Index(c, r)]) {
                    cost[Index(c, r)] = next;
                    if (step == 0)
                        queue.push_front({c, r});
                    else
                        queue.push_back({c, r});
                }
            }
        }
        return cost;
    }

    // The cells of the cheapest way from the crab to a side of the goal, traced back over the costs.
    std::vector<char> CorridorCells(SCell crab) const
    {
        // The goal side with the lowest finite cost is kept; ties go to the first in kSides order.
        // When no side is reachable, nothing is marked.
        std::vector<char> on(static_cast<size_t>(columns * rows), 0);
        const std::vector<int> cost = Corridor(crab);
        const SCell goal = field.GetGoalCell();
        SCell best{-1, -1};
        for (const SCell& side : kSides) {
            const int c = goal.col + side.col, r = goal.row + side.row;
            if (Inside(c, r) && cost[Index(c, r)] < kFar && (best.col < 0 || cost[Index(c, r)] < cost[Index(best.col, best.row)]))
                best = {c, r};
        }
        for (SCell at = best; at.col >= 0 && !(at == crab);) {
            on[Index(at.col, at.row)] = 1;
            // A cell's predecessor has this cell's cost minus its own item step: a cell of cost 2
            // that holds an item comes from a neighbour of cost 1. The walk stops at the crab,
            // which is left unmarked, or when no such neighbour is found.
            const int here = cost[Index(at.col, at.row)] - (field.GetItem(at.col, at.row) ? 1 : 0);
            SCell back{-1, -1};
            for (const SCell& side : kSides) {
                const int c = at.col + side.col, r = at.row + side.row;
                if (Inside(c, r) && cost[Index(c, r)] == here && !on[Index(c, r)]) {
                    back = {c, r};
                    break;
                }
            }
            at = back;
        }
        return on;
    }

    // The free cells the item at the start can walk to.
    std::vector<SCell> Reach(SCell from) const
    {
        // The start cell is seen but never added to the result, so an item boxed in gives an empty
        // list.
        std::vector<char> seen(static_cast<size_t>(columns * rows), 0);
        std::vector<SCell> found, queue{from};
        seen[Index(from.col, from.row)] = 1;
        for (size_t next = 0; next < queue.size(); ++next) {
            for (const SCell& side : kSides) {
                const int c = queue[next].col + side.col, r = queue[next].row + side.row;
                if (!Inside(c, r) || seen[Index(c, r)] || !field.IsFree(c, r))
                    continue;
                seen[Index(c, r)] = 1;
                queue.push_back({c, r});
                found.push_back({c, r});
            }
        }
        return found;
    }

    // The group an item of the kind would join at the cell, its own old cell left empty.
    int GroupAt(SCell to, SCell from, int kind) const
    {
        // The count includes the target cell: an empty cell with two same-kind neighbours gives 3.
        // The old cell is skipped because the item leaves it.
        std::vector<char> seen(static_cast<size_t>(columns * rows), 0);
        std::vector<SCell> queue{to};
        seen[Index(to.col, to.row)] = 1;
        for (size_t next = 0; next < queue.size(); ++next) {
            for (const SCell& side : kSides) {
                const int c = queue[next].col + side.col, r = queue[next].row + side.row;
                if (!Inside(c, r) || seen[Index(c, r)] || (c == from.col && r == from.row) || Kind(c, r) != kind)
                    continue;
                seen[Index(c, r)] = 1;
                queue.push_back({c, r});
            }
        }
        return static_cast<int>(queue.size());
    }

    const CLinesField& field;
    int columns, rows;
};

}  // namespace

CLinesBot::SMove CLinesBot::Choose(const CLinesField& field)
{
    // Only an idle, running field with nothing moving gets a move; otherwise a default-built SMove
    // comes back.
    if (!field.IsRunning() || field.GetPhase() != CLinesField::kIdle || !field.NothingMoves())
        return {};
    const CBoard board(field);
    SCell crab{-1, -1};
    // The first crab in row-major order is used.
    for (int r = 0; r < board.rows && crab.col < 0; ++r)
        for (int c = 0; c < board.columns && crab.col < 0; ++c)
            if (board.Kind(c, r) == CItemEntity::kCrabKind)
                crab = {c, r};
    const SCell goal = field.GetGoalCell();
    // A crab that can already reach a free side of the goal is sent there before any other move is
    // weighed.
    if (crab.col >= 0 && field.IsSelectable(crab.col, crab.row)) {
        for (const SCell& side : kSides) {
            const SCell next{goal.col + side.col, goal.row + side.row};
            if (field.IsFree(next.col, next.row) && !field.FindPath(crab, next).empty())
                return {crab, next};
        }
    }
    // With no crab the corridor is empty and every cell counts as outside it.
    const std::vector<char> corridor = crab.col >= 0 ? board.CorridorCells(crab) : std::vector<char>();
    auto inCorridor = [&](SCell at) { return !corridor.empty() && corridor[board.Index(at.col, at.row)]; };

    SMove best;
    int bestWorth = std::numeric_limits<int>::min();
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            const int kind = board.Kind(c, r);
            if (kind <= 0 || !field.IsSelectable(c, r))
                continue;
            for (const SCell& to : board.Reach({c, r})) {
                const int group = board.GroupAt(to, {c, r}, kind);
                // Below the group size, a move to a cell joining two like items is worth 6 * 2 =
                // 12. Taking an item out of the corridor adds 40, and leaving one in it without
                // forming a group takes 40 off. A group gains 10 for each side cell that lies in
                // the corridor.
                int worth = group >= LinesRules::kGroupSize ? kGroupWorth * group : kNeighbourWorth * (group - 1);
                if (inCorridor({c, r}))
                    worth += kCorridorWorth;
                if (inCorridor(to) && group < LinesRules::kGroupSize)
                    worth -= kCorridorWorth;
                // Near the crab's way a group also clears it.
                if (group >= LinesRules::kGroupSize)
                    for (const SCell& side : kSides)
                        if (board.Inside(to.col + side.col, to.row + side.row) && inCorridor({to.col + side.col, to.row + side.row}))
                            worth += kCorridorWorth / 4;
                // Strictly greater, so among equal worths the first found, in row-major order and
                // then Reach order, wins.
                if (worth > bestWorth) {
                    bestWorth = worth;
                    best = {{c, r}, to};
                }
            }
        }
    }
    // With nothing better, the crab walks as far along its way as it can.
    if (crab.col >= 0 && field.IsSelectable(crab.col, crab.row) && bestWorth < kCorridorWorth) {
        SCell nearest{-1, -1};
        // Only a cell strictly nearer the goal by grid distance than the crab's own cell is taken.
        int nearestDistance = std::abs(crab.col - goal.col) + std::abs(crab.row - goal.row);
        for (const SCell& to : board.Reach(crab)) {
            const int distance = std::abs(to.col - goal.col) + std::abs(to.row - goal.row);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = to;
            }
        }
        // The crab only walks when no move scored above zero, including when there was no move at
        // all and the worth is still the int minimum.
        if (nearest.col >= 0 && bestWorth <= 0)
            return {crab, nearest};
    }
    return best;
}

}  // namespace LevelCheck
