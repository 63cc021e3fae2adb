/** @file SToolInfo.h One tool of tools.xml. */
#pragma once

#include <string>
#include <vector>

namespace TarnFramework {

struct SToolInfo {
    int id = 0;  // 0-based position in tools.xml
    std::string name;
    std::string visibleName;
    std::vector<std::string> spriteNames;
    std::string outlineSpriteName;
    std::string fullSpriteName;
    std::string targetName;
};

}  // namespace TarnFramework
