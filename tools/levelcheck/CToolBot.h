/** @file CToolBot.h Picks a complete tool and the obstacle it clears, those in the level's way first. */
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
    // None while the panel slides in or no complete tool clears an obstacle of the board; an obstacle on a
    // stone or on a crab's way is served before the others.
    static std::optional<SToolUse> Choose(TarnFramework::CMatch3Field& board);
    // Picks the chosen tool up and presses its obstacle with the given click (screen pixels); anything
    // still carried afterwards goes back. True when an obstacle was cleared.
    static bool Use(TarnFramework::CMatch3Field& board, const std::function<void(float x, float y)>& click);
};

}  // namespace LevelCheck
