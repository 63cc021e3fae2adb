/** @file BricksGenerator.cpp Piles in layers, pictures dealt in the order of a clearing play so a way through always exists. */
#include "BricksGenerator.h"

#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace LevelGen {

namespace {

// Picture kinds run from 1 to this count; Problems tallies each one and flags any number outside
// the range.
constexpr int kPictures = 5;
// The play area the tiles must keep to, relative to the field's origin at (400, 320).
constexpr int kHalfWidth = 350, kAbove = 270, kBelow = 230;

// Returns, in ascending index order, every tile that is not yet gone and has no remaining tile
// over it. It compares each pair of tiles, so the cost grows with the square of the tile count.
std::vector<size_t> FreeTiles(const std::vector<BrickTile>& tiles, const std::vector<char>& gone)
{
    std::vector<size_t> free;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (gone[i])
            continue;
        bool covered = false;
        for (size_t j = 0; j < tiles.size() && !covered; ++j)
            covered = j != i && !gone[j] && BricksGenerator::Covers(tiles[j], tiles[i]);
        if (!covered)
            free.push_back(i);
    }
    return free;
}

}  // namespace

// Doubling both sides compares centre distances against one full tile size. A tile one layer up
// sits half a step off, at (27, 34), which is under (50, 64), so it covers the tile below. A
// same-layer neighbour 54 apart does not.
bool BricksGenerator::Covers(const BrickTile& a, const BrickTile& b)
{
    return a.z > b.z && 2 * kWidth > std::abs(2 * (a.x - b.x)) && 2 * kHeight > std::abs(2 * (a.y - b.y));
}

LevelDesign BricksGenerator::Generate(int number)
{
    LevelDesign level;
    // The seed comes only from the number and the attempt, so retries stay reproducible. The loop
    // has no bound and ends only when an attempt passes TryGenerate and Problems.
    for (uint64_t attempt = 0;; ++attempt) {
        Random random(static_cast<uint64_t>(number) * 104729 + attempt);
        if (TryGenerate(number, random, level) && Problems(level).empty())
            return level;
    }
}

bool BricksGenerator::TryGenerate(int number, Random& random, LevelDesign& level)
{
    const double d = LevelGenerator::Difficulty(number);
    const int location = LevelGenerator::Location(number);
    level = LevelDesign();
    level.number = number;
    level.mode = LevelDesign::Mode::Bricks;
    level.x = 400;
    level.y = 320;

    // The base layer grows with the difficulty; its corners are cut on some piles, the same on both sides.
    const int cols = std::clamp(5 + static_cast<int>(std::lround(3 * d)) - random.Below(2), 5, 8);
    const int rows = std::clamp(3 + static_cast<int>(std::lround(2 * d)) - random.Below(2), 3, 5);
    const int layers = std::clamp(2 + static_cast<int>(std::lround(1.5 * d)) - random.Below(2), 2, 3);
    std::vector<std::vector<char>> present(static_cast<size_t>(layers));
    auto at = [&](int layer, int c, int r) -> char& {
        return present[static_cast<size_t>(layer)][static_cast<size_t>(r * cols + c)];
    };
    for (auto& grid : present)
        grid.assign(static_cast<size_t>(cols * rows), 0);
    const bool cutCorners = random.Chance(0.5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            at(0, c, r) = !(cutCorners && (r == 0 || r == rows - 1) && (c == 0 || c == cols - 1));
    // An upper tile rests on the four below it; each layer is a little smaller and mirrored.
    for (int layer = 1; layer < layers; ++layer) {
        // With d = 0, layer 1 keeps a resting spot with chance 0.7 and layer 2 with chance 0.55.
        const double keep = 0.85 - 0.15 * layer + 0.1 * d;
        // Each layer is one row and one column smaller, since a tile at (c, r) needs the four
        // below it at c..c+1 and r..r+1.
        for (int r = 0; r + layer < rows; ++r) {
            for (int c = 0; c + layer < cols; ++c) {
                // Mirrors c across a layer of cols - layer columns. Only the left half and the
                // centre are visited, and a spot is kept only when both it and its mirror rest,
                // which keeps each layer symmetric.
                const int mirror = cols - layer - 1 - c;
                if (mirror < c)
                    continue;
                const bool rests = at(layer - 1, c, r) && at(layer - 1, c + 1, r) && at(layer - 1, c, r + 1) &&
                                   at(layer - 1, c + 1, r + 1) && at(layer - 1, mirror, r) &&
                                   at(layer - 1, mirror + 1, r) && at(layer - 1, mirror, r + 1) &&
                                   at(layer - 1, mirror + 1, r + 1);
                const bool kept = rests && random.Chance(keep);
                at(layer, c, r) = kept;
                at(layer, mirror, r) = kept;
            }
        }
    }
    for (int layer = 0; layer < layers; ++layer) {
        for (int r = 0; r + layer < rows; ++r) {
            for (int c = 0; c + layer < cols; ++c) {
                if (!at(layer, c, r))
                    continue;
                BrickTile tile;
                // Centres the grid on the origin and moves each layer half a step right and down.
                // For example, 6 columns at c = 0 on layer 0 gives x = -2.5 * 54 = -135.
                tile.x = static_cast<int>(std::lround((c - (cols - 1) / 2.0) * kStepX + layer * kStepX / 2.0));
                tile.y = static_cast<int>(std::lround((r - (rows - 1) / 2.0) * kStepY + layer * kStepY / 2.0));
                // The base layer is z = 1, and Covers relies on a larger z meaning higher.
                tile.z = layer + 1;
                level.tiles.push_back(tile);
            }
        }
    }

    // Treasure tiles pay on their own; one more when the tiles are odd in number.
    int treasures = 1 + (location >= 3 ? 1 : 0) + random.Below(2);
    // Leaves an even number for pairs. For example, 23 tiles with 2 treasures leaves 21, so a
    // third treasure is added and 10 pairs remain.
    if ((static_cast<int>(level.tiles.size()) - treasures) % 2 != 0)
        ++treasures;
    const int pictures = std::clamp(3 + static_cast<int>(std::lround(2 * d)), 3, kPictures);

    // Deal in the order of a play: take two free tiles (or a free treasure) away at a time and give
    // them one picture. That order clears the pile, so the level always has a way through.
    std::vector<char> gone(level.tiles.size(), 0);
    int pairsLeft = (static_cast<int>(level.tiles.size()) - treasures) / 2;
    int nextPicture = random.Below(pictures);
    // Removes tiles as a player would, so every pair dealt here was free at the moment it was
    // taken.
    while (pairsLeft + treasures > 0) {
        std::vector<size_t> free = FreeTiles(level.tiles, gone);
        // A pile that cannot be cleared to the end fails this attempt, and Generate then draws
        // again.
        if (free.empty())
            return false;
        // A treasure is forced when no pairs remain or fewer than two tiles are free. Otherwise
        // one is taken with chance treasures / (pairs + treasures).
        const bool treasure = treasures > 0 && (pairsLeft == 0 || free.size() < 2 ||
                                                random.Below(pairsLeft + treasures) < treasures);
        if (treasure) {
            const size_t pick = free[static_cast<size_t>(random.Below(static_cast<int>(free.size())))];
            const int roll = random.Below(20);
            // The 20 rolls split 9, 7 and 4 among the three resources.
            const int resource = roll < 9 ? 0 : roll < 16 ? 1 : 2;  // coins, corals, jewels
            const int value = std::clamp(location - random.Below(2), 1, 5);
            char name[16];
            // The index runs from 1 to 15. For example, corals (1) with value 3 gives "jewel_08".
            std::snprintf(name, sizeof name, "jewel_%02d", resource * 5 + value);
            level.tiles[pick].content = name;
            gone[pick] = 1;
            --treasures;
            continue;
        }
        if (free.size() < 2)
            return false;
        const size_t a = static_cast<size_t>(random.Below(static_cast<int>(free.size())));
        // Draws b from one fewer choice and then skips over a, so the two picks always differ.
        size_t b = static_cast<size_t>(random.Below(static_cast<int>(free.size()) - 1));
        b += b >= a ? 1 : 0;
        // Pictures in turn, with a random skip now and then, so each is dealt about as often.
        nextPicture = (nextPicture + 1 + (random.Chance(0.3) ? 1 : 0)) % pictures;
        for (size_t pick : {free[a], free[b]}) {
            level.tiles[pick].picture = nextPicture + 1;
            gone[pick] = 1;
        }
        --pairsLeft;
    }

    const int tiles = static_cast<int>(level.tiles.size());
    // For example, 30 tiles at d = 0.5 gives 135 * 1.3 = 175.5. That is rounded up to the next
    // ten, so the limit is 180.
    level.timeLimit = static_cast<int>(std::ceil((60 + 2.5 * tiles) * (1.5 - 0.4 * d) / 10.0)) * 10;
    static const char* const kFeel[] = {"a low pile", "a pile of two layers", "a tall pile", "a wide tall pile"};
    // The min keeps d * 4 from indexing past the four entries.
    level.note = std::string("tile pairs, ") + kFeel[std::min(3, static_cast<int>(d * 4))] + " of " +
                 std::to_string(tiles) + " tiles (generated; tune by hand at will)";
    return true;
}

std::string BricksGenerator::Problems(const LevelDesign& level)
{
    std::string problems;
    auto add = [&](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    int counts[kPictures + 1] = {};
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const BrickTile& tile = level.tiles[i];
        // Uses the tile's edges, half a tile from its centre, against the play area around the
        // field's origin.
        if (tile.x - kWidth / 2 < -kHalfWidth || tile.x + kWidth / 2 > kHalfWidth || tile.y - kHeight / 2 < -kAbove ||
            tile.y + kHeight / 2 > kBelow)
            add("tile " + std::to_string(i + 1) + " outside the play area");
        // Treasure tiles carry content, so they are left out of the picture tally.
        if (tile.content.empty()) {
            if (tile.picture < 1 || tile.picture > kPictures)
                add("tile " + std::to_string(i + 1) + " of an unknown picture");
            else
                ++counts[tile.picture];
        }
        // Compares each earlier tile at the same z with the same overlap test Covers uses.
        for (size_t j = 0; j < i; ++j)
            if (level.tiles[j].z == tile.z && 2 * kWidth > std::abs(2 * (tile.x - level.tiles[j].x)) &&
                2 * kHeight > std::abs(2 * (tile.y - level.tiles[j].y)))
                add("tiles " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " overlap at one depth");
    }
    // A picture on an odd number of tiles would leave one tile without a partner.
    for (int picture = 1; picture <= kPictures; ++picture)
        if (counts[picture] % 2 != 0)
            add("picture " + std::to_string(picture) + " on an odd number of tiles");
    if (level.tiles.size() < 4)
        add("fewer than four tiles");
    if (level.timeLimit <= 0)
        add("no time limit");
    return problems;
}

}  // namespace LevelGen
