/** @file CSolverRun.h Plays the campaign's match-3 levels over several seeds, reports the levels the bot cannot win, and writes the figures. */
#pragma once

#include "CCampaignChecker.h"
#include "CHeadlessGame.h"
#include "CProblemList.h"

#include <climits>
#include <string>
#include <vector>

namespace LevelCheck {

struct SSolverOptions {
    int seeds = 3;
    std::string reportFile;  // empty: the figures go to the standard output only
    int firstLevel = 1;
    int lastLevel = INT_MAX;
    // Levels dealt round-robin, so that the hard late levels spread over all parts.
    int part = 1;
    int parts = 1;
    int locationSize = 44;
    // Large enough to be quick, small enough that every animation still takes several frames.
    float frameStep = 0.05f;
};

class CSolverRun {
public:
    CSolverRun(CHeadlessGame& game, CProblemList& problems, SSolverOptions options)
        : game(game), problems(problems), options(std::move(options))
    {
    }

    void Play(const std::vector<SSwapLevelEntry>& levels);

private:
    CHeadlessGame& game;
    CProblemList& problems;
    SSolverOptions options;
};

}  // namespace LevelCheck
