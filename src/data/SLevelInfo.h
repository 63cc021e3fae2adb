/** @file SLevelInfo.h One entry of levels.xml. */
#pragma once

#include <string>

namespace TarnFramework {

struct SLevelInfo {
    std::string name;
    std::string file;
    int number = 0;  // 1-based position in levels.xml
};

}  // namespace TarnFramework
