/** @file BricksRules.h The cover and move rules of tile-pair levels over plain tile records, for the field's tools and checks. */
#pragma once

#include "bricks/SBricksLevel.h"

#include <cstddef>
#include <vector>

namespace TarnFramework::BricksRules {

inline constexpr float kWidth = 50.0f, kHeight = 64.0f;

// Positive area on both axes: touching edges do not count.
bool Overlaps(const SBrickRecord& a, const SBrickRecord& b);
// No other tile both overlaps it and lies strictly higher.
bool IsFree(const std::vector<SBrickRecord>& bricks, size_t index);
// One content tile alone, or two free plain tiles of one picture.
std::vector<std::vector<size_t>> Moves(const std::vector<SBrickRecord>& bricks);
// A way to clear every tile, as the moves in order (indices into the given list), searched
// depth first with a budget of visited states; empty when none was found (or none is needed).
// Sets solved to whether the search ended with every tile gone.
std::vector<std::vector<size_t>> Solve(const std::vector<SBrickRecord>& bricks, bool& solved, size_t budget = 200000);

}  // namespace TarnFramework::BricksRules
