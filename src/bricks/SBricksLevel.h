/** @file SBricksLevel.h A tile-pair level as read from its file, before the tiles are laid. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TarnFramework {

// One tile as the level file and the stored record give it.
struct SBrickRecord {
    int32_t picture = 0;
    float x = 0, y = 0;
    float depth = 0;
    int32_t content = 0;
};

struct SBricksLevel {
    float x = 0, y = 0;
    std::vector<SBrickRecord> bricks;
    std::vector<std::string> help;
    float timeLimit = 0;
};

}  // namespace TarnFramework
