/** @file CLevelFileChecker.cpp Capturing the mode readers' results and their log rows for one level file. */
#include "CLevelFileChecker.h"

#include "CBricksLevelCheck.h"
#include "CHiddenLevelCheck.h"
#include "CLinesLevelCheck.h"
#include "CLogCapture.h"
#include "CMatch3LevelCheck.h"

#include "bricks/CBricksParser.h"
#include "hidden/CHiddenParser.h"
#include "lines/CLinesParser.h"
#include "match3/level/CMatch3Parser.h"
#include "minigames/CMinigameParser.h"
#include "minigames/CMinigameScreen.h"

#include "Engine/EntityManager.h"

#include <vector>

using namespace TarnFramework;

namespace LevelCheck {

CLevelFileChecker::CLevelFileChecker(CHeadlessGame& game, CProblemList& problems) : game(game), problems(problems)
{
    // RegisterMode hands back the factory it replaces, kept so the destructor can put it back.
    // Each reader's callback copies the built level into the matching member; the lambdas capture
    // this, so no parse may run through them after the checker is gone.
    previousMatch3 = CLevelParser::RegisterMode("match3", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CMatch3Parser>([this](SMatch3Level& level) { match3 = level; });
    });
    previousHidden = CLevelParser::RegisterMode("hidden", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CHiddenParser>([this](SHiddenLevel& level) { hidden = level; });
    });
    previousBricks = CLevelParser::RegisterMode("bricks", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CBricksParser>([this](SBricksLevel& level) { bricks = level; });
    });
    previousLines = CLevelParser::RegisterMode("lines", [this](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CLinesParser>([this](SLinesLevel& level) { lines = level; });
    });
    previousMinigame = CLevelParser::RegisterMode("minigame", [](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        // The minigame reader gets no callback, so a minigame level leaves no member set.
        return std::make_unique<CMinigameParser>(nullptr);
    });
}

CLevelFileChecker::~CLevelFileChecker()
{
    // The saved factories are moved back under the same mode names.
    CLevelParser::RegisterMode("match3", std::move(previousMatch3));
    CLevelParser::RegisterMode("hidden", std::move(previousHidden));
    CLevelParser::RegisterMode("bricks", std::move(previousBricks));
    CLevelParser::RegisterMode("lines", std::move(previousLines));
    CLevelParser::RegisterMode("minigame", std::move(previousMinigame));
}

std::string CLevelFileChecker::Check(const std::string& dataPath)
{
    // The cache is keyed by the shown path, so two spellings of one file are read once; a repeat
    // adds no problems again.
    const std::string shown = game.Shown(dataPath);
    auto known = checked.find(shown);
    if (known != checked.end()) {
        // The cached swap level is put back so LastMatch3 describes this file even when it is not
        // read again.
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
    // Cleared first, so a mode whose reader never calls back leaves its member empty rather than
    // holding the previous file's level.
    match3.reset();
    hidden.reset();
    bricks.reset();
    lines.reset();
    if (dataPath.empty()) {
        // An empty data path usually shows as empty too, so a placeholder name keeps the row
        // readable.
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
        // The capture ends with this block, before any problem is added; only the log rows that
        // name this file are kept, and a thrown exception becomes one more message.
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
    // A failed read that logged nothing still yields exactly one problem.
    if (!read && messages.empty())
        problems.Add(shown, "unreadable");
    if (!read)
        return {};

    const std::string mode = parser.GetMode();
    if (mode.empty()) {
        problems.Add(shown, "no level element (match3, hidden, bricks, lines or minigame)");
        return {};
    }

    // The raw element scan is only used by the swap-level check.
    CRawLevelScan raw;
    raw.Parse(dataPath);
    // A known mode whose member stayed empty falls through to the last branch; the list of names
    // in the next-to-last test keeps it from being called unknown.
    if (mode == "match3" && match3) {
        CMatch3LevelCheck(game, problems, shown).Check(*match3, raw.Elements());
    } else if (mode == "hidden" && hidden) {
        CHiddenLevelCheck(game, problems, shown).Check(*hidden);
        // A missing minigame file is already reported by the hidden check, so only an existing one
        // is read here.
        if (!hidden->minigame.empty() && game.FileExists(hidden->minigame))
            CheckMinigame(hidden->minigame);
    } else if (mode == "minigame") {
        CheckMinigame(dataPath);
    } else if (mode == "bricks" && bricks) {
        CBricksLevelCheck(problems, shown).Check(*bricks);
    } else if (mode == "lines" && lines) {
        CLinesLevelCheck(problems, shown).Check(*lines);
    } else if (mode != "match3" && mode != "hidden" && mode != "bricks" && mode != "lines" && mode != "minigame") {
        problems.Add(shown, "\"" + mode + "\" levels cannot be played yet: this game has no reader for them");
    } else {
        problems.Add(shown, "the " + mode + " element was not read to its end");
    }
    return mode;
}

void CLevelFileChecker::CheckMinigame(const std::string& dataPath)
{
    const std::string shown = game.Shown(dataPath);
    // Each minigame file is read once per checker, by shown path.
    if (!checkedMinigames.insert(shown).second)
        return;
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
    // A file that reads but holds another mode is still a fault for a zone.
    if (read && parser.GetMode() != "minigame")
        messages.push_back("a zone's file must hold a minigame element");
    if (!read && messages.empty())
        messages.push_back("unreadable");
    for (const std::string& message : messages)
        problems.Add(shown, "minigame: " + message);
    // The games were built only to be looked at.
    if (Brannok::EntityManager* entities = game.Engine().entities) {
        for (Brannok::CEntity* entity : std::vector(entities->GetEntities()))
            if (entity->name == CMinigameScreen::kScreenName && !entity->parent)
                entity->Kill();
    }
}

}  // namespace LevelCheck
