/** @file CBricksLevelCheck.h The faults of a tile-pair level that its reader lets through: odd pictures, blocked starts, no way to clear. */
#pragma once

#include "CProblemList.h"

#include "bricks/SBricksLevel.h"

#include <string>

namespace LevelCheck {

class CBricksLevelCheck {
public:
    // Where a tile's middle may lie on the 800 x 600 screen and still be seen whole.
    static constexpr float kLeft = 25, kRight = 775, kTop = 32, kBottom = 568;

    CBricksLevelCheck(CProblemList& problems, const std::string& file) : problems(problems), file(file) {}

    void Check(const TarnFramework::SBricksLevel& level);

private:
    void Report(const std::string& reason) { problems.Add(file, reason); }

    CProblemList& problems;
    std::string file;
};

}  // namespace LevelCheck
