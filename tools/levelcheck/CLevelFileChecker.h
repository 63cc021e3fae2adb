/** @file CLevelFileChecker.h Reads one level file through the game's level reader and mode readers and checks what they built. */
#pragma once

#include "CHeadlessGame.h"
#include "CProblemList.h"
#include "CRawLevelScan.h"

#include "bricks/SBricksLevel.h"
#include "data/CLevelParser.h"
#include "hidden/SHiddenLevel.h"
#include "lines/SLinesLevel.h"
#include "match3/level/SMatch3Level.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace LevelCheck {

class CLevelFileChecker {
public:
    // While it lives, the level reader's "match3", "hidden", "bricks" and "lines" modes keep what they
    // read instead of building screens; "minigame" builds its game off screen.
    CLevelFileChecker(CHeadlessGame& game, CProblemList& problems);
    ~CLevelFileChecker();
    CLevelFileChecker(const CLevelFileChecker&) = delete;
    CLevelFileChecker& operator=(const CLevelFileChecker&) = delete;

    // Reads and checks one file named as the data names it; the result is the mode
    // element read ("match3", "hidden", ...) or empty when none could be read. A file
    // checked before is not read again.
    std::string Check(const std::string& dataPath);

    // The swap level of the last file read, when it was one that could be read.
    const std::optional<TarnFramework::SMatch3Level>& LastMatch3() const { return match3; }

private:
    std::string Read(const std::string& dataPath, const std::string& shown);
    // A hidden scene's zone names a minigame file: it is read, and its game set up, as the zone would.
    void CheckMinigame(const std::string& dataPath);

    CHeadlessGame& game;
    CProblemList& problems;
    std::optional<TarnFramework::SMatch3Level> match3;
    std::optional<TarnFramework::SHiddenLevel> hidden;
    std::optional<TarnFramework::SBricksLevel> bricks;
    std::optional<TarnFramework::SLinesLevel> lines;
    std::map<std::string, std::string> checked;
    std::set<std::string> checkedMinigames;
    std::map<std::string, std::optional<TarnFramework::SMatch3Level>> checkedMatch3;
    TarnFramework::CLevelParser::ModeReaderFactory previousMatch3;
    TarnFramework::CLevelParser::ModeReaderFactory previousHidden;
    TarnFramework::CLevelParser::ModeReaderFactory previousBricks;
    TarnFramework::CLevelParser::ModeReaderFactory previousLines;
    TarnFramework::CLevelParser::ModeReaderFactory previousMinigame;
};

}  // namespace LevelCheck
