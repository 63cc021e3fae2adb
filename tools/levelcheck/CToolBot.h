/** @file CToolBot.h Picks a complete tool and the obstacle it clears, when that obstacle stands in the level's way. */
#pragma once

#include <functional>
#include <optional>

namespace TarnFramework {
class CMatch3Field;
}

namespace LevelCheck {

// Where to press: the tool in the panel (screen pixels), then the obstacle's top-left cell.
struct SToolUse {
    float toolX = 0, toolY = 0;
    int column = 0, row = 0;
};

class CToolBot {
public:
    // None while the panel slides in, no tool is complete, or no obstacle its tool clears stands on a
    // stone or on a crab's way; a tool is kept for an obstacle that matters.
    static std::optional<SToolUse> Choose(TarnFramework::CMatch3Field& board);
    // Picks the chosen tool up and presses its obstacle with the given click (screen pixels); anything
    // still carried afterwards goes back. True when an obstacle was cleared.
    static bool Use(TarnFramework::CMatch3Field& board, const std::function<void(float x, float y)>& click);
};

}  // namespace LevelCheck
