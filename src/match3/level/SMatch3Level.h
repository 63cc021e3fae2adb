/** @file SMatch3Level.h The board a match-3 level file describes, read whole before any of it is built. */
#pragma once

#include "match3/SStoneInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

struct SMatch3Obstacle {
    std::string name;
    int id = 0;  // position in obstacles.xml
    int column = -1, row = -1;
};

struct SAimContent {
    std::string name;
    int type = 0;  // TYPE_CONTENT
};

struct SMatch3Level {
    // An element's text holds at most 511 characters, so no larger grid can ever be filled.
    static constexpr int kMaxPositions = 511;
    static constexpr int kCrabs = 3;
    static constexpr int kGoals = 3;
    static constexpr int kMaxPowerup = 5;
    static constexpr char kNoCell = '-';
    static constexpr char kPlainCell = '0';

    bool swapVariant = false;
    float x = 0, y = 0;
    int columns = 0, rows = 0;
    std::vector<std::shared_ptr<SStoneInfo>> stones;
    // Row-major, columns x rows characters once the level is read.
    std::string active;
    // Crab i's grid, columns x rows characters; empty when the crab has no path.
    std::array<std::string, kCrabs> paths;
    // Only known obstacles that stand on a cell.
    std::vector<SMatch3Obstacle> obstacles;
    std::array<SAimContent, kGoals> aims;
    float timeLimit = 0;
    int powerup = -1;  // -1: the level names none
    std::vector<std::string> tools;
    std::vector<std::string> help;

    int Index(int column, int row) const { return row * columns + column; }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
    bool HasCell(int column, int row) const
    {
        return Contains(column, row) && active[static_cast<size_t>(Index(column, row))] != kNoCell;
    }
    // The first definition of the character, or none: the cell stays plain.
    const SStoneInfo* StoneFor(char c) const;
    // Cells appear one after another from the top-left corner.
    static float AppearDelay(int column, int row) { return 0.015f * static_cast<float>(column * row); }
};

}  // namespace TarnFramework
