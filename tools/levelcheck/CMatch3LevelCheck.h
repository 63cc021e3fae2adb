/** @file CMatch3LevelCheck.h The faults of a match-3 level that its reader lets through: stones, crab paths, goals, tools, ranges. */
#pragma once

#include "CHeadlessGame.h"
#include "CProblemList.h"
#include "CRawLevelScan.h"

#include "match3/level/SMatch3Level.h"

#include <string>
#include <vector>

namespace LevelCheck {

class CMatch3LevelCheck {
public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kCell = 50;
    static constexpr int kMaxPowerup = 5;

    CMatch3LevelCheck(CHeadlessGame& game, CProblemList& problems, const std::string& file)
        : game(game), problems(problems), file(file)
    {
    }

    void Check(const TarnFramework::SMatch3Level& level, const std::vector<SRawElement>& raw);

    static std::string At(int column, int row);

private:
    void CheckBoard(const TarnFramework::SMatch3Level& level);
    void CheckStones(const TarnFramework::SMatch3Level& level);
    void CheckPaths(const TarnFramework::SMatch3Level& level);
    void CheckWalk(const TarnFramework::SMatch3Level& level, int crab, int column, int row, int goalColumn,
                   int goalRow);
    void CheckContents(const TarnFramework::SMatch3Level& level);
    void CheckRaw(const TarnFramework::SMatch3Level& level, const std::vector<SRawElement>& raw);
    void Report(const std::string& reason) { problems.Add(file, reason); }

    CHeadlessGame& game;
    CProblemList& problems;
    std::string file;
    // Cells that hold an item once the file is read: locks, then crabs and goals.
    std::vector<std::string> occupant;
};

}  // namespace LevelCheck
