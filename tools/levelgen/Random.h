/** @file Random.h A small generator of our own: the same numbers on every compiler and library. */
#pragma once

#include <cstdint>

namespace LevelGen {

class Random {
public:
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint32_t Next()
    {
        // splitmix64: std's distributions differ between libraries, so they cannot keep output stable.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // 0 .. count - 1
    int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(count)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(double p) { return (Next() & 0xFFFFFF) < static_cast<uint32_t>(p * 0x1000000); }

private:
    uint64_t state;
};

}  // namespace LevelGen
