/** @file CSwapBot.cpp Scoring each possible swap on a copy of the board's kinds. */
#include "CSwapBot.h"

#include "match3/CBoardView.h"
#include "match3/CItemEntity.h"
#include "match3/CReplaceField.h"

#include <algorithm>
#include <cstdlib>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

using Position = std::pair<int, int>;

// Kinds that can line up; crabs, goals and empty positions never do.
int LineKind(const CBoardView& board, int column, int row)
{
    // 0 means the cell lines up with nothing; AddRuns stops at it, so empty cells, crabs and goals
    // break runs.
    if (!board.HasItem(column, row))
        return 0;
    const int kind = board.Kind(column, row);
    return kind == CBoardView::kCrabKind || kind == CBoardView::kGoalKind ? 0 : kind;
}

void AddRuns(const std::vector<std::vector<int>>& kinds, int column, int row, std::set<Position>& out)
{
    const int columns = static_cast<int>(kinds.size());
    const int rows = columns ? static_cast<int>(kinds[0].size()) : 0;
    // The given cell must be on the board; only its neighbours are bounds-checked.
    const int kind = kinds[static_cast<size_t>(column)][static_cast<size_t>(row)];
    if (kind == 0)
        return;
    // Off-board positions read as 0 and so end a run just like an empty cell.
    auto at = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < columns && r < rows ? kinds[static_cast<size_t>(c)][static_cast<size_t>(r)] : 0;
    };
    // Only runs through this cell are measured, one along its row and one along its column; a T or
    // L shape through the cell adds both.
    int left = column, right = column, top = row, bottom = row;
    while (at(left - 1, row) == kind)
        --left;
    while (at(right + 1, row) == kind)
        ++right;
    while (at(column, top - 1) == kind)
        --top;
    while (at(column, bottom + 1) == kind)
        ++bottom;
    // A run counts from three upward: kinds 2 2 2 2 in columns 1 to 4 give left 1 and right 4, so
    // four positions; two alike give none. The set keeps a crossing cell once.
    if (right - left + 1 >= 3)
        for (int c = left; c <= right; ++c)
            out.insert({c, row});
    if (bottom - top + 1 >= 3)
        for (int r = top; r <= bottom; ++r)
            out.insert({column, r});
}

}  // namespace

std::set<Position> CSwapBot::Removed(const CReplaceField& board, const SSwapPair& swap)
{
    // The copy is indexed [column][row] like the board; crabs, goals and empty cells hold 0.
    std::vector<std::vector<int>> kinds(static_cast<size_t>(board.Columns()),
                                        std::vector<int>(static_cast<size_t>(board.Rows()), 0));
    for (int c = 0; c < board.Columns(); ++c)
        for (int r = 0; r < board.Rows(); ++r)
            kinds[static_cast<size_t>(c)][static_cast<size_t>(r)] = LineKind(board, c, r);
    // The swap is made on the copy only, so the board stays untouched; no falling or cascade is
    // simulated.
    std::swap(kinds[static_cast<size_t>(swap.first.column)][static_cast<size_t>(swap.first.row)],
              kinds[static_cast<size_t>(swap.second.column)][static_cast<size_t>(swap.second.row)]);
    std::set<Position> removed;
    // Both cells are checked, since a swap can make a line at either end or at both.
    AddRuns(kinds, swap.first.column, swap.first.row, removed);
    AddRuns(kinds, swap.second.column, swap.second.row, removed);
    return removed;
}

std::vector<std::vector<Position>> CSwapBot::CrabRoutes(CReplaceField& board)
{
    std::vector<std::vector<Position>> routes;
    // Crabs are found row by row, left to right, so routes come in that order.
    for (int r = 0; r < board.Rows(); ++r) {
        for (int c = 0; c < board.Columns(); ++c) {
            if (!board.HasItem(c, r) || board.Kind(c, r) != CBoardView::kCrabKind)
                continue;
            const int crab = board.GetItem(c, r)->Index();
            // A crab whose index lies outside the goal range, or whose goal is already reached,
            // gets no route.
            if (crab < 0 || crab >= CMatch3Field::kGoals || board.IsGoalReached(crab))
                continue;
            std::vector<Position> route;
            std::set<Position> seen = {{c, r}};
            SBoardPos at{c, r};
            // The walk follows the crab's path letters one cell at a time. It stops on a letter
            // that is not a direction, on a cell outside the board, on a cell already visited (a
            // looping path) or on the goal, which is not added.
            for (;;) {
                const char letter = board.PathLetter(at.column, at.row, crab);
                if (letter != 'L' && letter != 'R' && letter != 'U' && letter != 'D')
                    break;
                at = CMatch3Rules::Neighbour(at.column, at.row, letter);
                if (!board.HasCell(at.column, at.row) || !seen.insert({at.column, at.row}).second)
                    break;
                if (board.HasItem(at.column, at.row) && board.Kind(at.column, at.row) == CBoardView::kGoalKind)
                    break;
                route.push_back({at.column, at.row});
            }
            // A crab with no way left still adds an empty route.
            routes.push_back(std::move(route));
        }
    }
    return routes;
}

std::vector<Position> CSwapBot::Targets(CReplaceField& board, const std::vector<std::vector<Position>>& routes)
{
    std::vector<Position> targets;
    for (int r = 0; r < board.Rows(); ++r) {
        for (int c = 0; c < board.Columns(); ++c) {
            // A lock is an item that cannot be chosen and is neither a crab nor a goal.
            const bool lock = board.HasItem(c, r) && !board.CanBeChosen(c, r) &&
                              board.Kind(c, r) != CBoardView::kCrabKind && board.Kind(c, r) != CBoardView::kGoalKind;
            if (board.HasStone(c, r) || lock)
                targets.push_back({c, r});
        }
    }
    // Only the first cell of each route is a target: the item straight in front of the crab.
    for (const auto& route : routes) {
        if (!route.empty())
            targets.push_back(route.front());
    }
    return targets;
}

// Takes the smallest Manhattan distance between any removed position and any target: removed (2,
// 3) and target (5, 1) give 3 + 2 = 5, a penalty of 1.5 in Value. With no removed positions or no
// targets it stays 0, so there is no penalty.
double CSwapBot::Distance(const std::set<Position>& removed, const std::vector<Position>& targets)
{
    int best = 0;
    bool any = false;
    for (const Position& p : removed) {
        for (const Position& t : targets) {
            const int d = std::abs(p.first - t.first) + std::abs(p.second - t.second);
            if (!any || d < best)
                best = d;
            any = true;
        }
    }
    return best;
}

double CSwapBot::Value(CReplaceField& board, const SSwapPair& swap, const std::vector<std::vector<Position>>& routes,
                       const std::vector<Position>& targets)
{
    const std::set<Position> removed = Removed(board, swap);
    // For example, a line of three with one item on a stone and one at index 2 of a route scores 3
    // + 4 + 3 = 10 before the distance and row terms.
    double value = 0;
    int lowest = 0;
    for (const Position& p : removed) {
        value += kPerItem;
        // Each removed position adds 1, plus 4 for a stone under it and 3 for an item that cannot
        // be chosen.
        if (board.HasStone(p.first, p.second))
            value += kPerStone;
        if (!board.CanBeChosen(p.first, p.second))
            value += kPerLockChain;
        // lowest is the largest row index among the removed positions; it is weighted by 0.01,
        // small beside the other terms.
        lowest = std::max(lowest, p.second);
    }
    for (const auto& route : routes) {
        for (size_t i = 0; i < route.size(); ++i) {
            // The item in front of a crab adds 20; one further along adds 6 divided by its index,
            // so 6 at index 1 and 3 at index 2.
            if (removed.count(route[i]))
                value += i == 0 ? kCrabAhead : kCrabRoute / static_cast<double>(i);
        }
    }
    // Lines that reach nothing yet are best made near what is left to do: the items there move
    // and may line up next. Between equals, low lines make more fall and so more cascades.
    return value - kPerStep * Distance(removed, targets) + 0.01 * lowest;
}

std::optional<SSwapPair> CSwapBot::Choose(CReplaceField& board)
{
    // When no swap makes a line there is no move, and the caller steps frames instead.
    const std::vector<SSwapPair> swaps = CMatch3Rules::PossibleSwaps(board);
    if (swaps.empty())
        return std::nullopt;
    const auto routes = CrabRoutes(board);
    const auto targets = Targets(board, routes);
    const SSwapPair* best = nullptr;
    // The strict comparison keeps the first of equal-valued swaps, in the order PossibleSwaps
    // returns them.
    double bestValue = -1;
    for (const SSwapPair& swap : swaps) {
        const double value = Value(board, swap, routes, targets);
        if (value > bestValue) {
            bestValue = value;
            best = &swap;
        }
    }
    return *best;
}

}  // namespace LevelCheck
