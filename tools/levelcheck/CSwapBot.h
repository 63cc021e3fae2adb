/** @file CSwapBot.h Picks the next swap on a swap board: the one that opens crabs' ways, breaks stones and locks, and removes most. */
#pragma once

#include "match3/CMatch3Rules.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace TarnFramework {
class CReplaceField;
}

namespace LevelCheck {

class CSwapBot {
public:
    // Weights of what a swap achieves; the item in front of a crab matters most.
    static constexpr double kPerItem = 1.0;
    static constexpr double kPerStone = 4.0;
    static constexpr double kPerLockChain = 3.0;
    static constexpr double kCrabAhead = 20.0;
    static constexpr double kCrabRoute = 6.0;
    // Taken off per cell between a swap's lines and the nearest thing left to do.
    static constexpr double kPerStep = 0.3;

    // None when the board offers no swap that makes a line.
    static std::optional<TarnFramework::SSwapPair> Choose(TarnFramework::CReplaceField& board);

    // The positions a swap removes by the lines through its two cells, on the kinds as they stand.
    static std::set<std::pair<int, int>> Removed(const TarnFramework::CReplaceField& board,
                                                 const TarnFramework::SSwapPair& swap);
    // The cells each crab still has to cross, nearest first (goal excluded).
    static std::vector<std::vector<std::pair<int, int>>> CrabRoutes(TarnFramework::CReplaceField& board);

private:
    // Stones, chained locks and the cells in front of the crabs.
    static std::vector<std::pair<int, int>> Targets(TarnFramework::CReplaceField& board,
                                                    const std::vector<std::vector<std::pair<int, int>>>& routes);
    static double Distance(const std::set<std::pair<int, int>>& removed, const std::vector<std::pair<int, int>>& targets);
    static double Value(TarnFramework::CReplaceField& board, const TarnFramework::SSwapPair& swap,
                        const std::vector<std::vector<std::pair<int, int>>>& routes,
                        const std::vector<std::pair<int, int>>& targets);
};

}  // namespace LevelCheck
