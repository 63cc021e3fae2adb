/** @file Match3LevelFuzz.cpp The match-3 level reader under the fuzzer: any read level must be a consistent board. */
#include "GameFuzzTargets.h"

#include "match3/level/CMatch3Parser.h"

#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

// What the board builder relies on: grids exactly as long as the board, goals and path letters on
// cells only where allowed, obstacles on cells, at most five powerups.
void CheckLevel(const TarnFramework::SMatch3Level& level)
{
    using TarnFramework::SMatch3Level;
    Require(level.columns >= 1 && level.rows >= 1 && level.columns * level.rows <= SMatch3Level::kMaxPositions);
    const size_t positions = static_cast<size_t>(level.columns * level.rows);
    Require(level.active.size() == positions);
    for (const std::string& path : level.paths) {
        Require(path.empty() || path.size() == positions);
        for (size_t i = 0; i < path.size(); ++i) {
            const char c = path[i];
            const bool goal = c == 'c' || c == 'b' || c == 'e';
            Require(c == SMatch3Level::kNoCell || goal || level.active[i] != SMatch3Level::kNoCell);
        }
    }
    for (const auto& obstacle : level.obstacles)
        Require(level.HasCell(obstacle.column, obstacle.row));
    for (const auto& stone : level.stones) {
        Require(stone && stone->texture.size() < 128 && stone->content.size() < 32);
        Require(stone->key >= 0 && stone->key <= 5);
    }
    Require(level.powerup >= -1 && level.powerup <= SMatch3Level::kMaxPowerup);
    Require(level.timeLimit >= 0);
}

}  // namespace

int FuzzMatch3Level(const uint8_t* data, size_t size)
{
    TarnFramework::CMatch3Parser parser([](TarnFramework::SMatch3Level& level) { CheckLevel(level); });
    parser.ParseMemory(reinterpret_cast<const char*>(data), size, "fuzz_match3.xml");
    return 0;
}
