/** @file CClickBot.cpp Scoring each group of the click board once, from its first position. */
#include "CClickBot.h"

#include "match3/CClickField.h"
#include "match3/CItemEntity.h"
#include "match3/CLockItem.h"
#include "match3/CMatch3Rules.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// Chains a lock still wears: its class id is 4 with one, 5 with two.
int Chains(CItemEntity* item)
{
    if (!dynamic_cast<CLockItem*>(item))
        return 0;
    const int classId = item->ClassId();
    return classId == 5 ? 2 : classId == 4 ? 1 : 0;
}

}  // namespace

std::optional<SBoardPos> CClickBot::Choose(CClickField& board)
{
    std::vector<SBoardPos> stones;
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            if (board.GetStone(c, r))
                stones.push_back({c, r});
    std::set<std::pair<int, int>> seen;
    std::optional<SBoardPos> best;
    double bestValue = 0;
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            // A tile under an obstacle is in its group but cannot be clicked: the obstacle takes the press.
            if (seen.count({c, r}) || !board.GetItem(c, r) || !board.IsOpen(c, r))
                continue;
            const std::vector<SBoardPos> group = CMatch3Rules::FindGroup(board, c, r);
            double value = 0;
            int nearest = board.columns + board.rows;
            for (const SBoardPos& p : group) {
                seen.insert({p.column, p.row});
                CItemEntity* item = board.GetItem(p.column, p.row);
                const int chains = Chains(item);
                value += kPerItem + kPerLockChain * chains;
                // A chained lock only loses a chain; its stone breaks with the last one.
                if (board.GetStone(p.column, p.row) && chains == 0)
                    value += kPerStone;
                for (const SBoardPos& s : stones) {
                    const int distance = std::abs(s.column - p.column) + std::abs(s.row - p.row);
                    nearest = std::min(nearest, distance);
                    if (distance == 1)
                        value += kPerStoneNeighbour;
                }
            }
            if (group.empty())
                continue;
            if (!stones.empty())
                value -= kPerStep * nearest;
            if (!best || value > bestValue) {
                best = SBoardPos{c, r};
                bestValue = value;
            }
        }
    }
    return best;
}

}  // namespace LevelCheck
