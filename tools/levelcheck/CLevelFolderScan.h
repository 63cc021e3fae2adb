/** @file CLevelFolderScan.h The level files lying in the data's Level folder that the campaign does not place yet. */
#pragma once

#include "CHeadlessGame.h"
#include "CProblemList.h"

#include <string>

namespace LevelCheck {

class CLevelFolderScan {
public:
    // The global files that share the folder with the levels.
    static constexpr const char* kGlobalFiles[] = {"tokens.xml", "obstacles.xml"};

    CLevelFolderScan(CHeadlessGame& game, CProblemList& problems) : game(game), problems(problems) {}

    // Every unplaced file must read; the kinds made ahead of their place in the campaign are checked
    // in full, the others (a scene kept back for a minigame still to come) only for reading.
    // Run it with no other level file checker alive: it registers the mode readers itself.
    void CheckUnplaced();

private:
    CHeadlessGame& game;
    CProblemList& problems;
};

}  // namespace LevelCheck
