/** @file CLinesLevelCheck.h The faults of a lines level that its reader lets through: too few kinds, a goal out of reach, a board off screen. */
#pragma once

#include "CProblemList.h"

#include "lines/SLinesLevel.h"

#include <string>

namespace LevelCheck {

class CLinesLevelCheck {
public:
    // Where a cell's middle may lie on the 800 x 600 screen and still be seen whole.
    static constexpr float kLeft = 25, kRight = 775, kTop = 25, kBottom = 575;
    // New items are drawn among the board's own kinds: fewer than three would group almost every time.
    static constexpr int kMinKinds = 3;

    CLinesLevelCheck(CProblemList& problems, const std::string& file) : problems(problems), file(file) {}

    void Check(const TarnFramework::SLinesLevel& level);

private:
    void Report(const std::string& reason) { problems.Add(file, reason); }

    CProblemList& problems;
    std::string file;
};

}  // namespace LevelCheck
