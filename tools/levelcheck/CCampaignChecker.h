/** @file CCampaignChecker.h The six global files read by the game manager's loaders, the campaign's fixed numbers, and every level file. */
#pragma once

#include "CHeadlessGame.h"
#include "CLevelFileChecker.h"
#include "CProblemList.h"

#include <string>
#include <vector>

namespace LevelCheck {

struct SSwapLevelEntry {
    int number = 0;  // position in levels.xml
    std::string name;
    std::string file;  // as levels.xml writes it
    // The player's tool counts when the level starts, had every earlier level been won; empty: none owned.
    std::vector<int> tools;
    std::string kind = "swap";  // swap, click, bricks or lines
};

class CCampaignChecker {
public:
    // The game manager's restart point and number formatting are fixed to this list length.
    static constexpr int kLevels = 224;
    // The levels played after every tool is taken away (the game manager's final part).
    static constexpr int kFinalLevels = 5;
    static constexpr int kTools = 44;
    static constexpr int kFishKinds = 9;
    static constexpr int kBuildingsPerMap = 4;
    static constexpr int kPowerupTokens = 6;
    static constexpr int kMaxPowerup = 5;

    static constexpr const char* kLevelsFile = "data\\Location\\levels.xml";
    static constexpr const char* kLocalMapsFile = "data\\Location\\local_maps.xml";
    static constexpr const char* kTokensFile = "data\\Level\\tokens.xml";
    static constexpr const char* kToolsFile = "data\\Tools\\tools.xml";
    static constexpr const char* kObstaclesFile = "data\\Level\\obstacles.xml";
    static constexpr const char* kFishFile = "data\\Fish\\fish.xml";

    CCampaignChecker(CHeadlessGame& game, CProblemList& problems) : game(game), problems(problems) {}

    // The six files in the game's order; a file that fails is reported and the rest still read.
    void LoadGlobalFiles();
    void CheckGlobalData();
    // Every level of levels.xml and every building's hidden-object file; an obstacle that blocks a
    // level is reported unless its tool can be complete by then, from the parts of the levels before.
    void CheckLevelFiles(CLevelFileChecker& files);

    // The levels a bot can play (swap, click, tile pairs, lines) met by CheckLevelFiles, in campaign order.
    const std::vector<SSwapLevelEntry>& SwapLevels() const { return swapLevels; }

private:
    void CheckLevelList();
    void CheckTokens();
    void CheckTools();
    void CheckObstacles();
    void CheckFish();
    void CheckLocalMaps();
    void Report(const char* dataFile, const std::string& reason) { problems.Add(game.Shown(dataFile), reason); }

    CHeadlessGame& game;
    CProblemList& problems;
    std::vector<SSwapLevelEntry> swapLevels;
};

}  // namespace LevelCheck
