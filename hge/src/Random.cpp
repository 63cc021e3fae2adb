/** @file Random.cpp The layer's own random generator, with its fixed formulas. */
#include "HGE_Impl.h"

#include <cstdint>

namespace {
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;
}

void HGE_Impl::Random_Seed(int value)
{
    seed = value ? static_cast<uint32_t>(value) : clock->Milliseconds();
}

int HGE_Impl::Random_Int(int min, int max)
{
    seed = seed * kMultiplier + kIncrement;
    // An empty or inverted range would divide by zero or wrap; it yields its minimum.
    if (max <= min)
        return min;
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    uint32_t drawn = seed ^ (seed >> 15);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(drawn % range));
}

float HGE_Impl::Random_Float(float min, float max)
{
    seed = seed * kMultiplier + kIncrement;
    float drawn = static_cast<float>(seed >> 16);
    return min + ((max - min) * drawn) / 65535.0f;
}
