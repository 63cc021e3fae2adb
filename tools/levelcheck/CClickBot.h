/** @file CClickBot.h Picks the next click on a click board: the group that breaks most stones and chains, else the largest near a stone. */
#pragma once

#include "match3/CBoardView.h"

#include <optional>

namespace TarnFramework {
class CClickField;
}

namespace LevelCheck {

class CClickBot {
public:
    // Weights of what a click achieves.
    static constexpr double kPerItem = 1.0;
    static constexpr double kPerStone = 8.0;
    static constexpr double kPerLockChain = 5.0;
    // A tile beside a stone that goes is replaced: the stone's tile may then find its group.
    static constexpr double kPerStoneNeighbour = 2.0;
    // Taken off per cell between a group and the nearest stone left.
    static constexpr double kPerStep = 0.3;

    // None when the board has no group of three.
    static std::optional<TarnFramework::SBoardPos> Choose(TarnFramework::CClickField& board);
};

}  // namespace LevelCheck
