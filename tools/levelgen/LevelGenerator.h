/** @file LevelGenerator.h Levels past the first location, drawn from a difficulty curve with a fixed seed per level. */
#pragma once

#include "LevelDesign.h"
#include "Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LevelGen {

class LevelGenerator {
public:
    static constexpr int kFirstGenerated = 45;
    static constexpr int kLastLevel = 224;
    static constexpr int kLocationLength = 45;

    // The same number always gives the same level.
    static LevelDesign Generate(int number);
    // 0 (gentle) to 1 (the final levels): a rising line with a saw tooth per location.
    static double Difficulty(int number);
    static int Location(int number);
    // The first draw of a level's seed; a few levels use a later draw (see the table in the source).
    static uint64_t FirstDraw(int number);
    // What the finished level must satisfy; empty when it does.
    static std::string Problems(const LevelDesign& level);
    // Whether an obstacle of the level closes the cell.
    static bool Covers(const LevelDesign& level, int column, int row);

private:
    struct Plan;
    static bool TryGenerate(int number, Random& random, LevelDesign& level);
    // Stones, locks and treasure on a board whose groups are clicked away: no crabs, no obstacles.
    static bool TryGenerateClick(int number, Random& random, LevelDesign& level);
    static bool PlacePath(LevelDesign& level, int crab, int minLength, std::vector<char>& used, Random& random);
    static void PlaceObstacles(LevelDesign& level, int pairs, std::vector<char>& used, Random& random);
    static void PlaceStones(LevelDesign& level, const Plan& plan, std::vector<char>& used, Random& random);
    static int TimeLimit(const LevelDesign& level, double difficulty);
};

}  // namespace LevelGen
