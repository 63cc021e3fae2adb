/** @file STokenInfo.h One collectable token kind of tokens.xml, with its chain of upgrades. */
#pragma once

#include <memory>
#include <string>

namespace TarnFramework {

struct STokenInfo {
    int resType = 0;
    std::string anim;
    int score = 5;
    int res = 0;
    std::shared_ptr<STokenInfo> next;
};

}  // namespace TarnFramework
