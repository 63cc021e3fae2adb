/** @file BricksGenerator.h Tile-pair levels past the first location: layered piles whose every pair can be cleared. */
#pragma once

#include "LevelDesign.h"
#include "Random.h"

#include <string>

namespace LevelGen {

class BricksGenerator {
public:
    // Tile size of the free test and the grid step of a layer (a tile above lies half a step over four).
    static constexpr int kWidth = 50, kHeight = 64, kStepX = 54, kStepY = 68;

    // The same number always gives the same level.
    static LevelDesign Generate(int number);
    // What the finished level must satisfy; empty when it does.
    static std::string Problems(const LevelDesign& level);
    // Whether tile a lies over tile b: they overlap and a is higher.
    static bool Covers(const BrickTile& a, const BrickTile& b);

private:
    static bool TryGenerate(int number, Random& random, LevelDesign& level);
};

}  // namespace LevelGen
