/** @file SObstacleInfo.h One match-3 obstacle kind of obstacles.xml. */
#pragma once

#include <string>

namespace TarnFramework {

struct SObstacleInfo {
    int id = 0;  // 0-based position in obstacles.xml
    std::string name;
    std::string visibleName;
    std::string spriteName;
    int sizeX = 0;
    int sizeY = 0;
};

}  // namespace TarnFramework
