/** @file SScoreInfo.h One row of the high-score table. */
#pragma once

#include <string>

namespace TarnFramework {

struct SScoreInfo {
    std::string name;
    int score = 0;
};

}  // namespace TarnFramework
