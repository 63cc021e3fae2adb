/** @file BoardShape.h Pleasant, mirror-symmetric board outlines: rounded, diamond, cross, ring, islands... */
#pragma once

#include "Random.h"

#include <string>

namespace LevelGen {

class BoardShape {
public:
    enum Family { kRectangle, kRounded, kOctagon, kCross, kRing, kIslands, kHourglass, kHeart, kPyramid, kTwinHoles, kArch, kFamilies };

    // '0' for a cell, '-' for none, row-major; a shape that fails the checks is drawn again.
    static std::string Make(Family family, int columns, int rows, Random& random);
    static const char* Name(Family family);
    // Every cell can be part of a line of three and every island is big enough to play on.
    static bool Playable(const std::string& mask, int columns, int rows);

private:
    static std::string Draw(Family family, int columns, int rows, Random& random);
};

}  // namespace LevelGen
