/** @file CHiddenLevelCheck.h The faults of a hidden-object level that its reader lets through: names, sprites, units, ranges. */
#pragma once

#include "CHeadlessGame.h"
#include "CProblemList.h"

#include "hidden/SHiddenLevel.h"

#include <string>

namespace LevelCheck {

class CHiddenLevelCheck {
public:
    static constexpr int kMaxPowerup = 5;

    CHiddenLevelCheck(CHeadlessGame& game, CProblemList& problems, const std::string& file)
        : game(game), problems(problems), file(file)
    {
    }

    void Check(const TarnFramework::SHiddenLevel& level);

private:
    void Report(const std::string& reason) { problems.Add(file, reason); }

    CHeadlessGame& game;
    CProblemList& problems;
    std::string file;
};

}  // namespace LevelCheck
