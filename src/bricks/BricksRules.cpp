/** @file BricksRules.cpp Cover, moves and a budgeted search for a clearing order. */
#include "bricks/BricksRules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace TarnFramework::BricksRules {

bool Overlaps(const SBrickRecord& a, const SBrickRecord& b)
{
    // Comparing doubled centre distances with doubled sizes means the centres are closer than one
    // full tile, strictly. For example, x 0 and 50 gives 100 > 100, false, so tiles sharing an
    // edge do not overlap; x 0 and 49.9 do.
    return kWidth + kWidth > std::fabs(2.0f * (a.x - b.x)) && kHeight + kHeight > std::fabs(2.0f * (a.y - b.y));
}

bool IsFree(const std::vector<SBrickRecord>& bricks, size_t index)
{
    // Only a strictly higher depth covers. Two tiles at the same depth never block each other,
    // however much they overlap.
    for (size_t other = 0; other < bricks.size(); ++other)
        if (other != index && bricks[other].depth > bricks[index].depth && Overlaps(bricks[index], bricks[other]))
            return false;
    return true;
}

namespace {

// Applies the same cover rule as IsFree, but skips tiles marked gone, so the search can test any
// state without copying the tile list.
std::vector<std::vector<size_t>> MovesAmong(const std::vector<SBrickRecord>& bricks, const std::vector<bool>& gone)
{
    std::vector<size_t> free;
    for (size_t i = 0; i < bricks.size(); ++i) {
        if (gone[i])
            continue;
        bool covered = false;
        for (size_t j = 0; j < bricks.size() && !covered; ++j)
            covered = j != i && !gone[j] && bricks[j].depth > bricks[i].depth && Overlaps(bricks[i], bricks[j]);
        if (!covered)
            free.push_back(i);
    }
    std::vector<std::vector<size_t>> moves;
    for (size_t a = 0; a < free.size(); ++a) {
        const SBrickRecord& first = bricks[free[a]];
        // A content tile is a move by itself and needs no partner.
        if (first.content != 0) {
            moves.push_back({free[a]});
            continue;
        }
        // The partner index starts past the first one, so each pair is listed once, in index
        // order.
        for (size_t b = a + 1; b < free.size(); ++b)
            if (bricks[free[b]].content == 0 && bricks[free[b]].picture == first.picture)
                moves.push_back({free[a], free[b]});
    }
    return moves;
}

// How many tiles a move uncovers counts first, then how high its tiles lie: clearing the piles keeps choices open.
float Worth(const std::vector<SBrickRecord>& bricks, const std::vector<bool>& gone, const std::vector<size_t>& move)
{
    float worth = 0;
    for (size_t i : move) {
        // For example, a tile at depth 3 lying over two lower tiles scores 0.3 + 2 = 2.3.
        worth += bricks[i].depth * 0.1f;
        for (size_t j = 0; j < bricks.size(); ++j)
            if (!gone[j] && bricks[j].depth < bricks[i].depth && Overlaps(bricks[i], bricks[j]))
                worth += 1.0f;
    }
    // A single-tile move gets 100 more, which sorts content tiles ahead of pairs unless a pair
    // lies over very many tiles.
    return worth + (move.size() == 1 ? 100.0f : 0.0f);
}

// The bricks reference must outlive the search. gone marks removed tiles, seen holds every state
// already entered, and path holds the moves of the current branch.
struct Search {
    const std::vector<SBrickRecord>& bricks;
    std::vector<bool> gone;
    std::set<std::string> seen;
    std::vector<std::vector<size_t>> path;
    size_t budget;

    bool Run(size_t left)
    {
        // left counts the tiles still present; reaching zero means every tile is cleared.
        if (left == 0)
            return true;
        // The budget counts states entered over the whole search, not per branch. Once it is
        // spent, every remaining branch fails and Solve reports unsolved.
        if (budget == 0)
            return false;
        --budget;
        // The key has one char per tile. A state reached again by another order has already
        // failed, since success returns at once, so it is pruned.
        std::string key(gone.begin(), gone.end());
        if (!seen.insert(key).second)
            return false;
        auto moves = MovesAmong(bricks, gone);
        // The stable sort keeps MovesAmong's index order among moves of equal worth, so the same
        // tiles always give the same search.
        std::stable_sort(moves.begin(), moves.end(), [this](const auto& a, const auto& b) {
            return Worth(bricks, gone, a) > Worth(bricks, gone, b);
        });
        for (const auto& move : moves) {
            for (size_t i : move)
                gone[i] = true;
            path.push_back(move);
            if (Run(left - move.size()))
                return true;
            path.pop_back();
            // Undoing the move restores gone and path exactly, so the next sibling move starts
            // from the same state.
            for (size_t i : move)
                gone[i] = false;
        }
        return false;
    }
};

}  // namespace

std::vector<std::vector<size_t>> Moves(const std::vector<SBrickRecord>& bricks)
{
    return MovesAmong(bricks, std::vector<bool>(bricks.size(), false));
}

std::vector<std::vector<size_t>> Solve(const std::vector<SBrickRecord>& bricks, bool& solved, size_t budget)
{
    Search search{bricks, std::vector<bool>(bricks.size(), false), {}, {}, budget};
    // An empty list gives Run(0), which is true: solved with an empty path.
    solved = search.Run(bricks.size());
    return solved ? search.path : std::vector<std::vector<size_t>>{};
}

}  // namespace TarnFramework::BricksRules
