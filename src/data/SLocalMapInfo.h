/** @file SLocalMapInfo.h A local map of local_maps.xml and the buildings bought on it. */
#pragma once

#include "hgeVector.h"

#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

struct SBuildingInfo {
    std::string name;
    std::string description;
    int number = 0;  // 1-based inside its map
    int priceCoin = 0;
    int priceCoral = 0;
    int priceJewel = 0;
    float posX = 0, posY = 0, posZ = 0;
    float targetX = 0, targetY = 0;
    bool built = false;
    int powerup = 0;
    int resType = 0;
    std::string backprize;
    std::string hoFileName;
    std::string buttonSpriteName;
    std::string builtSpriteName;
    std::string maskSpriteName;
};

struct SLocalMapInfo {
    std::string name;
    int number = 0;  // 1-based position in local_maps.xml
    std::string background;
    std::vector<std::shared_ptr<SBuildingInfo>> buildings;
    std::vector<hgeVector> bubblePoints;
};

}  // namespace TarnFramework
