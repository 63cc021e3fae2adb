/** @file SHiddenLevel.h A hidden-object level as read from its file, before the scene is built. */
#pragma once

#include "hidden/HiddenInfo.h"

#include <vector>

namespace TarnFramework {

struct SHiddenLevel {
    std::vector<SHObjectInfo> units;
    std::vector<SHObjectRecord> objects;
    std::string minigame;
    float zoneX = 0, zoneY = 0;
    bool help = false;
    int targetCount = 0;
    float timeLimit = 0;
    // -1 = the level loads no group of its own.
    int resourceGroup = -1;
    int powerup = -1;
    // The scene's own backdrop sprite, drawn over the play background; empty for none.
    std::string background;
    // Scenery drawn over the objects, so some lie half behind a frond or a rock; empty for none.
    std::string foreground;
};

}  // namespace TarnFramework
