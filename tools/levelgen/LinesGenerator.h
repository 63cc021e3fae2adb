/** @file LinesGenerator.h Lines levels past their first ones: a crab, its goal, items to group and stones under some. */
#pragma once

#include "LevelDesign.h"
#include "Random.h"

#include <string>

namespace LevelGen {

class LinesGenerator {
public:
    static constexpr char kCrab = 's';

    // The same number always gives the same level.
    static LevelDesign Generate(int number);
    // What the finished level must satisfy; empty when it does.
    static std::string Problems(const LevelDesign& level);

private:
    static bool TryGenerate(int number, Random& random, LevelDesign& level);
};

}  // namespace LevelGen
