/** @file SFishDepthInfo.h The band of the screen in which one fish kind swims. */
#pragma once

namespace TarnFramework {

struct SFishDepthInfo {
    int kind = 0;
    // Fractions of the screen height; the fish stays between them.
    float lowerLimit = 0;
    float upperLimit = 0;
};

}  // namespace TarnFramework
