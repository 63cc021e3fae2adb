/** @file SLinesLevel.h A lines level as read from its file: the board in the match-3 form, its stone grid and the goal's content. */
#pragma once

#include "match3/level/SMatch3Level.h"

#include <string>

namespace TarnFramework {

struct SLinesLevel {
    static constexpr char kCrab = 's';

    // Origin, size, the active grid, the stone definitions, the help names and the time.
    SMatch3Level board;
    // Row-major, columns x rows characters: '-' and '0' no stone, any other the stone of that character.
    std::string stones;
    // What the goal releases when it opens; 0 = nothing.
    int goalContent = 0;
    std::string goalContentName;
};

}  // namespace TarnFramework
