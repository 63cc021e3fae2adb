/** @file CLevelFileChecker.cpp Capturing the mode readers' results and their log rows for one level file. */
#include "CLevelFileChecker.h"

#include "CBricksLevelCheck.h"
#include "CHiddenLevelCheck.h"
#include "CLogCapture.h"
#include "CMatch3LevelCheck.h"

#include "bricks/CBricksParser.h"
#include "hidden/CHiddenParser.h"
#include "match3/level/CMatch3Parser.h"

using namespace TarnFramework;

namespace LevelCheck {

CLevelFileChecker::CLevelFileChecker(CHeadlessGame& game, CProblemList& problems) : game(game), problems(problems)
{
    previousMatch3 = CLevelParser::RegisterMode("match3", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CMatch3Parser>([this](SMatch3Level& level) { match3 = level; });
    });
    previousHidden = CLevelParser::RegisterMode("hidden", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CHiddenParser>([this](SHiddenLevel& level) { hidden = level; });
    });
    previousBricks = CLevelParser::RegisterMode("bricks", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CBricksParser>([this](SBricksLevel& level) { bricks = level; });
    });
}

CLevelFileChecker::~CLevelFileChecker()
{
    CLevelParser::RegisterMode("match3", std::move(previousMatch3));
    CLevelParser::RegisterMode("hidden", std::move(previousHidden));
    CLevelParser::RegisterMode("bricks", std::move(previousBricks));
}

std::string CLevelFileChecker::Check(const std::string& dataPath)
{
    const std::string shown = game.Shown(dataPath);
    auto known = checked.find(shown);
    if (known != checked.end()) {
        match3 = checkedMatch3[shown];
        return known->second;
    }
    std::string mode = Read(dataPath, shown);
    checked[shown] = mode;
    checkedMatch3[shown] = match3;
    return mode;
}

std::string CLevelFileChecker::Read(const std::string& dataPath, const std::string& shown)
{
    match3.reset();
    hidden.reset();
    bricks.reset();
    if (dataPath.empty()) {
        problems.Add(shown.empty() ? "(no file name)" : shown, "no file name given");
        return {};
    }
    if (!game.FileExists(dataPath)) {
        problems.Add(shown, "missing file");
        return {};
    }

    CLevelParser parser(nullptr);
    bool read = false;
    std::vector<std::string> messages;
    {
        CLogCapture capture;
        try {
            read = parser.Parse(dataPath);
        } catch (const std::exception& error) {
            messages.push_back(std::string("unreadable: ") + error.what());
        }
        for (const std::string& message : capture.Messages(dataPath))
            messages.push_back(message);
    }
    for (const std::string& message : messages)
        problems.Add(shown, message);
    if (!read && messages.empty())
        problems.Add(shown, "unreadable");
    if (!read)
        return {};

    const std::string mode = parser.GetMode();
    if (mode.empty()) {
        problems.Add(shown, "no level element (match3, hidden, bricks, lines or minigame)");
        return {};
    }

    CRawLevelScan raw;
    raw.Parse(dataPath);
    if (mode == "match3" && match3)
        CMatch3LevelCheck(game, problems, shown).Check(*match3, raw.Elements());
    else if (mode == "hidden" && hidden)
        CHiddenLevelCheck(game, problems, shown).Check(*hidden);
    else if (mode == "bricks" && bricks)
        CBricksLevelCheck(problems, shown).Check(*bricks);
    else if (mode != "match3" && mode != "hidden" && mode != "bricks")
        problems.Add(shown, "\"" + mode + "\" levels cannot be played yet: this game has no reader for them");
    else
        problems.Add(shown, "the " + mode + " element was not read to its end");
    return mode;
}

}  // namespace LevelCheck
