/** @file ResType.h The resource and collectable kinds; the numbers are fixed by the data files and the saves. */
#pragma once

#include <cstdint>

namespace TarnFramework {

enum RES_TYPE : int32_t {
    RES_COIN = 1,
    RES_CORAL = 2,
    RES_JEWEL = 3,
    RES_POWERUP = 4,
    RES_LIFE = 5,
    RES_TOOL = 6,
};

inline constexpr int kFirstResType = RES_COIN;
inline constexpr int kLastResType = RES_TOOL;

}  // namespace TarnFramework
