/** @file CBricksLevelCheck.cpp Pairs, placement, contents, help names and a search for a clearing order. */
#include "CBricksLevelCheck.h"

#include "bricks/BricksRules.h"
#include "fields/TypeContent.h"

#include <algorithm>
#include <map>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// The only help names a tile-pair level may list; each name in the level is compared with these
// exactly, so letter case counts.
const char* const kHelpNames[] = {"destroy_object", "time_bricks", "bricks_help"};

// Report numbers count tiles from 1, so the record at index 0 is shown as "tile 1".
std::string Tile(size_t index) { return "tile " + std::to_string(index + 1); }

}  // namespace

void CBricksLevelCheck::Check(const SBricksLevel& level)
{
    const auto& bricks = level.bricks;
    // Counts each picture on the tiles with no content, the ones that are paired; a tile with
    // content stays out of the count, so it never makes a picture odd.
    std::map<int, int> pictures;
    for (size_t i = 0; i < bricks.size(); ++i) {
        const SBrickRecord& brick = bricks[i];
        if (brick.content == 0)
            ++pictures[brick.picture];
        else if (brick.content == CONTENT_ARTEFACT || brick.content == CONTENT_TOOL)
            Report(Tile(i) + " holds a content that a tile-pair level cannot release");
        const float sx = level.x + brick.x, sy = level.y + brick.y;
        if (sx < kLeft || sx > kRight || sy < kTop || sy > kBottom)
            Report(Tile(i) + " lies outside the 800 x 600 screen");
        // Compares each pair of tiles once, the earlier index first, so one overlap gives one
        // report.
        for (size_t j = 0; j < i; ++j)
            if (bricks[j].depth == brick.depth && BricksRules::Overlaps(bricks[j], brick))
                Report(Tile(j) + " and " + Tile(i) + " overlap at one depth: a click between them turns both");
    }
    for (const auto& [picture, count] : pictures)
        if (count % 2 != 0)
            Report("picture " + std::to_string(picture) + " is on " + std::to_string(count) +
                   " tiles: one of them can never be paired");
    // The search for a clearing order runs only when a first move exists, so a level lost at once
    // is not also reported as impossible to clear.
    if (BricksRules::Moves(bricks).empty())
        Report("no free pair and no treasure tile at the start: the level is lost at once");
    else {
        bool solved = false;
        BricksRules::Solve(bricks, solved);
        if (!solved)
            Report("no order of moves found that clears every tile");
    }
    if (level.timeLimit <= 0)
        Report("no time given: a player in timed mode loses the level at once");
    for (const std::string& name : level.help)
        if (std::find(std::begin(kHelpNames), std::end(kHelpNames), name) == std::end(kHelpNames))
            Report("unknown help name \"" + name + "\"");
}

}  // namespace LevelCheck
