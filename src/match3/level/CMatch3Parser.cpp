/** @file CMatch3Parser.cpp The variant, the nested readers, the level's texts and the checks before the board is built. */
#include "match3/level/CMatch3Parser.h"

#include "data/CHelpParser.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "match3/level/CFieldParser.h"
#include "match3/level/CStoneParser.h"

#include "Engine/CLog.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace TarnFramework {

namespace {

bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Goal letters may stand on a missing cell in a path grid, and CheckPath lets them through.
bool IsGoalLetter(char c) { return c == 'c' || c == 'b' || c == 'e'; }

}  // namespace

void CMatch3Parser::StartElement(const char* name, const char** attributes)
{
    // Depth 1 is the match3 element itself; attributes[1] is the value of its first attribute.
    if (Depth() == 1) {
        // Only the value counts, whatever the attribute is called.
        level.swapVariant = HasAttributes(attributes) && std::strcmp(attributes[1], "replace") == 0;
        return;
    }
    if (Depth() != 2)
        return;
    // Marking the field here lets Finish refuse a level without one; the nested parser reads the
    // element's children.
    if (Is(name, "field")) {
        sawField = true;
        BeginNested(std::make_unique<CFieldParser>(level), name, attributes);
    } else if (Is(name, "stone")) {
        BeginNested(std::make_unique<CStoneParser>(level), name, attributes);
    } else if (Is(name, "help")) {
        BeginNested(std::make_unique<CHelpParser>(level.help), name, attributes);
    }
}

void CMatch3Parser::EndElement(const char* name)
{
    // The end of match3 triggers Finish exactly once; other depth-2 elements end up in ReadText.
    if (Depth() == 1)
        Finish();
    else if (Depth() == 2)
        ReadText(name);
}

void CMatch3Parser::ReadText(const char* name)
{
    const std::string text = Text();
    if (Is(name, "time")) {
        // A negative time is clamped to 0.
        level.timeLimit = std::max(0.0f, ToFloat(text));
    } else if (Is(name, "aimcont") || Is(name, "aimcont1")) {
        level.aims[0] = {text, LookupContent(text)};
    } else if (Is(name, "aimcont2")) {
        level.aims[1] = {text, LookupContent(text)};
    } else if (Is(name, "aimcont3")) {
        level.aims[2] = {text, LookupContent(text)};
    } else if (Is(name, "powerup")) {
        // Five powerup slots: a larger number would reach past them.
        level.powerup = std::clamp(ToInt(text), 0, SMatch3Level::kMaxPowerup);
    } else if (Is(name, "tools_outline")) {
        // drawn by the tools panel from its own data
    } else if (!text.empty()) {
        // Any other non-empty element text is taken as a tool name, kept in file order.
        level.tools.push_back(text);
    }
}

// For a 3 x 2 board the grid needs 6 characters: "ab" is padded to six with kNoCell, and a longer
// text is cut to six.
void CMatch3Parser::FitGrid(std::string& grid, const char* what)
{
    const size_t wanted = static_cast<size_t>(level.columns) * static_cast<size_t>(level.rows);
    if (grid.size() < wanted) {
        Brannok::GetLog().Warning(std::string("Match-3 grid \"") + what + "\" has " + std::to_string(grid.size()) +
                                  " of " + std::to_string(wanted) + " characters; the rest count as '-'");
        grid.resize(wanted, SMatch3Level::kNoCell);
    } else if (grid.size() > wanted) {
        Brannok::GetLog().Warning(std::string("Match-3 grid \"") + what + "\" is longer than its board; the rest is ignored");
        grid.resize(wanted);
    }
}

void CMatch3Parser::CheckPath(int crab)
{
    // CheckPath runs only after FitGrid has sized the path to columns x rows, so every Index lies
    // inside the string.
    const std::string& path = level.paths[static_cast<size_t>(crab)];
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            char c = path[static_cast<size_t>(level.Index(column, row))];
            // A goal on a missing cell is simply not placed; a path letter would have nowhere to live.
            if (c == SMatch3Level::kNoCell || IsGoalLetter(c) || level.HasCell(column, row))
                continue;
            throw std::invalid_argument("path " + std::to_string(crab + 1) + " has '" + std::string(1, c) +
                                        "' at column " + std::to_string(column) + ", row " + std::to_string(row) +
                                        ", where there is no cell");
        }
    }
}

void CMatch3Parser::CheckObstacles()
{
    const CGameManager& manager = GetGameManager();
    std::vector<SMatch3Obstacle> kept;
    // Obstacles are taken by value, so the id is set on the copy that is kept; the manager's list
    // is searched linearly, and the first name that matches gives the id.
    for (SMatch3Obstacle obstacle : level.obstacles) {
        int found = -1;
        for (int id = 0; id < manager.GetObstacleCount() && found < 0; ++id) {
            auto info = manager.GetObstacle(id);
            if (info && info->name == obstacle.name)
                found = id;
        }
        if (found < 0) {
            ReportError("Unknown obstacle in a match-3 level", "name", obstacle.name);
            continue;
        }
        // A column or row still at -1 means no obstacle element ever gave a position.
        if (obstacle.column < 0 || obstacle.row < 0) {
            ReportError("Obstacle without a position in a match-3 level", "name", obstacle.name);
            continue;
        }
        if (!level.HasCell(obstacle.column, obstacle.row))
            continue;  // not a cell: not created
        obstacle.id = found;
        kept.push_back(obstacle);
    }
    // Unknown, unplaced and off-cell obstacles are all left out of the level's list.
    level.obstacles = std::move(kept);
}

void CMatch3Parser::Finish()
{
    // The order is fixed: the active grid is fitted first, then each present path is fitted and
    // checked, then obstacles are filtered, and only then is the level built.
    if (!sawField)
        throw std::invalid_argument("match3 level without a field");
    FitGrid(level.active, "active");
    for (int crab = 0; crab < SMatch3Level::kCrabs; ++crab) {
        std::string& path = level.paths[static_cast<size_t>(crab)];
        // An empty path means the crab is absent; it is neither padded nor checked.
        if (path.empty())
            continue;
        FitGrid(path, crab == 0 ? "path" : crab == 1 ? "path2" : "path3");
        CheckPath(crab);
    }
    CheckObstacles();
    // If any check before this throws, build is never called.
    if (build)
        build(level);
}

}  // namespace TarnFramework
