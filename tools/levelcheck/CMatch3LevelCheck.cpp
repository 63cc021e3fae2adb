/** @file CMatch3LevelCheck.cpp Walking a read match-3 level: its grid, stones, crab paths, contents and raw elements. */
#include "CMatch3LevelCheck.h"

#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "manager/ResType.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// The tile kinds a click board deals.
constexpr int kClickKinds = 4;

// The help names each board understands.
const std::set<std::string> kClickHelpNames = {"stone_destroy", "time_click", "click_object"};
// The names a swap board accepts; Check picks this set or the click set by level.swapVariant.
const std::set<std::string> kSwapHelpNames = {"start_replace", "stone_destroy", "exchange_object", "time_replace",
                                          "stone_after_key", "lifes", "yellow_crab", "magic", "chain",
                                          "tool_obstacle", "panels"};

// Crab indexes 0, 1 and 2 give the names of the path elements used in reports.
const char* PathName(int crab)
{
    static const char* const kNames[] = {"path", "path2", "path3"};
    return kNames[crab];
}

bool IsGoal(char c) { return c == 'c' || c == 'b' || c == 'e'; }
// Lowercase direction letters mark a crab's start cell; CheckWalk uppercases one to get the crab's
// first step.
bool IsCrab(char c) { return c == 'l' || c == 'r' || c == 'u' || c == 'd'; }
bool IsStep(char c) { return c == 'L' || c == 'R' || c == 'U' || c == 'D'; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Char(char c)
{
    // Characters that do not print are given by number, so the report stays readable.
    if (std::isprint(static_cast<unsigned char>(c)))
        return std::string("'") + c + "'";
    return "character " + std::to_string(static_cast<unsigned char>(c));
}

// A linear scan of the manager's tools with an exact name match; empty entries are skipped.
bool ToolKnown(const std::string& name)
{
    const CGameManager& manager = GetGameManager();
    for (int id = 0; id < manager.GetToolCount(); ++id) {
        auto tool = manager.GetTool(id);
        if (tool && tool->name == name)
            return true;
    }
    return false;
}

bool ObstacleKnown(const std::string& name)
{
    const CGameManager& manager = GetGameManager();
    for (int id = 0; id < manager.GetObstacleCount(); ++id) {
        auto obstacle = manager.GetObstacle(id);
        if (obstacle && obstacle->name == name)
            return true;
    }
    return false;
}

bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x", "" and " 3" fail, and so does a value that overflows
    // int.
    return result.ec == std::errc() && result.ptr == end;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string CMatch3LevelCheck::At(int column, int row)
{
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

void CMatch3LevelCheck::Check(const SMatch3Level& level, const std::vector<SRawElement>& raw)
{
    // CheckPaths fills occupant before its own CheckWalk calls read it; the other checks only
    // report.
    CheckBoard(level);
    CheckStones(level);
    CheckPaths(level);
    CheckContents(level);
    CheckRaw(level, raw);
}

void CMatch3LevelCheck::CheckBoard(const SMatch3Level& level)
{
    int cells = 0;
    // The bounding box starts inverted (left = columns, right = -1) and shrinks onto the cells
    // that exist.
    int left = level.columns, right = -1, top = level.rows, bottom = -1;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!level.HasCell(c, r))
                continue;
            ++cells;
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    }
    // With no cells the box is still inverted, so the screen test below would mean nothing.
    if (cells == 0) {
        Report("the board has no cells");
        return;
    }
    // Cell middles lie kCell apart from the origin: with x = 10 and left = 0, the edge at 10 - 25
    // = -15 is off screen.
    const float half = kCell / 2.0f;
    if (level.x + static_cast<float>(left * kCell) - half < 0 ||
        level.x + static_cast<float>(right * kCell) + half > kScreenWidth ||
        level.y + static_cast<float>(top * kCell) - half < 0 ||
        level.y + static_cast<float>(bottom * kCell) + half > kScreenHeight)
        Report("the board reaches outside the 800 x 600 screen");
    if (level.timeLimit <= 0)
        Report("no time given: a player in timed mode loses the level at once");
    // The swap board is won when every goal is reached and no stone is left, the click board when no stone is left.
    bool somethingToDo = false;
    // The scan stops at the first cell with a stone or, on a swap board, a goal letter in any
    // path.
    for (int r = 0; r < level.rows && !somethingToDo; ++r) {
        for (int c = 0; c < level.columns && !somethingToDo; ++c) {
            somethingToDo = level.HasCell(c, r) && level.StoneFor(level.active[static_cast<size_t>(level.Index(c, r))]);
            for (const std::string& path : level.paths)
                somethingToDo = somethingToDo || (level.swapVariant && !path.empty() &&
                                                  IsGoal(path[static_cast<size_t>(level.Index(c, r))]));
        }
    }
    if (!somethingToDo)
        Report("nothing to win: no stone and no goal, so the level ends as soon as it starts");
    const std::set<std::string>& helpNames = level.swapVariant ? kSwapHelpNames : kClickHelpNames;
    for (const std::string& help : level.help) {
        if (!helpNames.count(help))
            Report("unknown help name " + Quoted(help) + (level.swapVariant ? "" : " for a click level"));
    }
    if (!level.swapVariant) {
        // Crabs walk only on the swap board: on a click board they would stand in the way for ever.
        for (int crab = 0; crab < SMatch3Level::kCrabs; ++crab)
            if (!level.paths[static_cast<size_t>(crab)].empty())
                Report(std::string(PathName(crab)) + " on a click level: its crab never walks and its goal is never reached");
        for (int goal = 0; goal < SMatch3Level::kGoals; ++goal)
            if (!level.aims[static_cast<size_t>(goal)].name.empty())
                Report("a goal content on a click level, which has no goals to hold it");
        // Only a key above kClickKinds is reported; a key of 0 is a stone without a lock, as
        // CheckPaths treats only nonzero keys as locks.
        for (const auto& stone : level.stones)
            if (stone->key > kClickKinds)
                Report("stone " + Char(stone->ch) + ": a lock of item kind " + std::to_string(stone->key) +
                       " never matches on a click board, whose tiles are of kinds 1 to " + std::to_string(kClickKinds));
    }
}

void CMatch3LevelCheck::CheckStones(const SMatch3Level& level)
{
    const CGameManager& manager = GetGameManager();
    for (size_t i = 0; i < level.stones.size(); ++i) {
        const SStoneInfo& stone = *level.stones[i];
        const std::string which = "stone " + Char(stone.ch);
        // A stone without a char skips all its other checks.
        if (stone.ch == 0) {
            Report("a stone without a char");
            continue;
        }
        if (stone.ch == SMatch3Level::kNoCell || stone.ch == SMatch3Level::kPlainCell)
            Report(which + " can never be placed: that character means no cell or a plain cell");
        // Only earlier stones are compared, so each later copy of a char is reported once and the
        // first copy never is.
        for (size_t j = 0; j < i; ++j) {
            if (level.stones[j]->ch == stone.ch) {
                Report(which + " is defined twice; only the first definition counts");
                break;
            }
        }
        if (stone.texture.empty())
            Report(which + " has no texture");
        else if (!game.HasSprite(stone.texture))
            Report(which + ": unknown sprite " + Quoted(stone.texture));
        // Only keys inside the RES_COIN to RES_LIFE range are checked against the token list.
        if (stone.key >= RES_COIN && stone.key <= RES_LIFE && manager.GetTokens(stone.key).empty())
            Report(which + ": its lock is of item kind " + std::to_string(stone.key) +
                   ", which has no token in tokens.xml");
        if (!stone.content.empty() && stone.contentId == CONTENT_NONE)
            Report(which + ": unknown content " + Quoted(stone.content));
    }
    // Holds every char already reported, so each undefined stone char is named once, at its first
    // cell in row-major order.
    std::set<char> missing;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const char ch = level.active[static_cast<size_t>(level.Index(c, r))];
            if (ch == SMatch3Level::kNoCell || ch == SMatch3Level::kPlainCell || level.StoneFor(ch) ||
                missing.count(ch))
                continue;
            missing.insert(ch);
            Report("stone character " + Char(ch) + " (first at " + At(c, r) + ") has no stone definition");
        }
    }
}

void CMatch3LevelCheck::CheckPaths(const SMatch3Level& level)
{
    // Rebuilt on every call with one entry per grid cell; locks come first, so a crab or goal on a
    // lock cell is reported as not placed.
    occupant.assign(static_cast<size_t>(level.columns * level.rows), std::string());
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const SStoneInfo* stone = level.HasCell(c, r) ? level.StoneFor(level.active[static_cast<size_t>(level.Index(c, r))]) : nullptr;
            if (stone && stone->key != 0)
                occupant[static_cast<size_t>(level.Index(c, r))] = "a lock";
        }
    }
    bool used[SMatch3Level::kCrabs] = {};
    struct SPlaced {
        int column, row;
    };
    // Every crab and goal letter is recorded, placed or not, so the counts below see all of them.
    std::vector<SPlaced> crabs[SMatch3Level::kCrabs], goals[SMatch3Level::kCrabs];
    for (int crab = 0; crab < SMatch3Level::kCrabs; ++crab) {
        const std::string& path = level.paths[static_cast<size_t>(crab)];
        if (path.empty())
            continue;
        const std::string name = PathName(crab);
        std::set<char> unknown;
        for (int r = 0; r < level.rows; ++r) {
            for (int c = 0; c < level.columns; ++c) {
                const char ch = path[static_cast<size_t>(level.Index(c, r))];
                std::string& here = occupant[static_cast<size_t>(level.Index(c, r))];
                if (ch == SMatch3Level::kNoCell || IsStep(ch))
                    continue;
                if (IsGoal(ch) || IsCrab(ch)) {
                    const std::string what = std::string(IsGoal(ch) ? "the goal" : "the crab") + " of " + name;
                    (IsGoal(ch) ? goals : crabs)[crab].push_back({c, r});
                    // The first claim on a cell wins, in path order and then row-major order: a
                    // crab of path2 on the goal of path is reported as not placed.
                    if (!level.HasCell(c, r))
                        Report(what + " at " + At(c, r) + " is on a missing cell and is not placed");
                    else if (!here.empty())
                        Report(what + " at " + At(c, r) + " is not placed: the cell already holds " + here);
                    else
                        here = what;
                } else if (!unknown.count(ch)) {
                    unknown.insert(ch);
                    Report(name + ": unknown path letter " + Char(ch) + " at " + At(c, r));
                }
            }
        }
        const size_t crabCount = crabs[crab].size(), goalCount = goals[crab].size();
        // A path counts as used when it has any crab or goal letter, placed or not.
        used[crab] = crabCount + goalCount > 0;
        if (crabCount > 1)
            Report(name + " has " + std::to_string(crabCount) + " crabs; a path carries one");
        if (goalCount > 1)
            Report(name + " has " + std::to_string(goalCount) + " goals; a path leads to one");
        if (crabCount == 0 && goalCount > 0)
            Report(name + " has a goal but no crab: the level can never be won");
        if (crabCount > 0 && goalCount == 0)
            Report(name + " has a crab but no goal");
        if (!used[crab])
            Report(name + " has neither a crab nor a goal");
    }
    for (int crab = 1; crab < SMatch3Level::kCrabs; ++crab) {
        // Each used path after an unused one is reported, for example path3 while path2 is empty.
        if (used[crab] && !used[crab - 1])
            Report(std::string(PathName(crab)) + " is used while " + PathName(crab - 1) +
                   " is not: crabs walk only on the first paths, one per goal, so this crab never moves");
    }
    for (int crab = 0; crab < SMatch3Level::kCrabs; ++crab) {
        // A walk is traced only when a path has exactly one crab and one goal.
        if (crabs[crab].size() == 1 && goals[crab].size() == 1)
            CheckWalk(level, crab, crabs[crab][0].column, crabs[crab][0].row, goals[crab][0].column,
                      goals[crab][0].row);
    }
}

// Follows the step letters from the crab's cell until it reaches the goal or hits a gap, a dead
// end, an occupied cell or a loop, and reports the first of these.
void CMatch3LevelCheck::CheckWalk(const SMatch3Level& level, int crab, int column, int row, int goalColumn,
                                  int goalRow)
{
    const std::string& path = level.paths[static_cast<size_t>(crab)];
    const std::string name = PathName(crab);
    // The crab's own cell starts as visited, so a path that leads back to it is reported as a
    // loop.
    std::set<int> visited = {level.Index(column, row)};
    // The crab letter gives the first step once uppercased: 'r' becomes 'R' and moves one column
    // right.
    char letter = static_cast<char>(std::toupper(path[static_cast<size_t>(level.Index(column, row))]));
    for (;;) {
        if (!IsStep(letter)) {
            Report(name + ": the path stops at " + At(column, row) + " before reaching its goal");
            return;
        }
        const int nextColumn = column + (letter == 'L' ? -1 : letter == 'R' ? 1 : 0);
        const int nextRow = row + (letter == 'U' ? -1 : letter == 'D' ? 1 : 0);
        // The goal test comes before the occupant test, so the goal's own entry in occupant never
        // blocks its crab.
        if (nextColumn == goalColumn && nextRow == goalRow)
            return;
        if (!level.HasCell(nextColumn, nextRow)) {
            Report(name + ": the path leads its crab from " + At(column, row) + " off the board's cells");
            return;
        }
        const int index = level.Index(nextColumn, nextRow);
        const std::string& there = occupant[static_cast<size_t>(index)];
        // A lock does not stop the walk; a crab or goal from any path does.
        if (!there.empty() && there != "a lock") {
            Report(name + ": the path runs into " + there + " at " + At(nextColumn, nextRow) +
                   ", where its crab waits for ever");
            return;
        }
        if (!visited.insert(index).second) {
            Report(name + ": the path goes round in a loop at " + At(nextColumn, nextRow) +
                   " and never reaches its goal");
            return;
        }
        column = nextColumn;
        row = nextRow;
        // Later letters are read as they stand, so a lowercase letter partway along fails IsStep
        // and reads as the path stopping.
        letter = path[static_cast<size_t>(index)];
    }
}

void CMatch3LevelCheck::CheckContents(const SMatch3Level& level)
{
    for (const std::string& tool : level.tools) {
        if (!ToolKnown(tool))
            Report("unknown tool " + Quoted(tool) + " (every element the level reader does not know names a tool)");
    }
    for (int goal = 0; goal < SMatch3Level::kGoals; ++goal) {
        const SAimContent& aim = level.aims[static_cast<size_t>(goal)];
        // Goal 0 reads from "aimcont" and later goals from "aimcont2" and "aimcont3".
        const std::string element = goal == 0 ? "aimcont" : "aimcont" + std::to_string(goal + 1);
        if (!aim.name.empty() && aim.type == CONTENT_NONE)
            Report(element + ": unknown goal content " + Quoted(aim.name));
        const std::string& path = level.paths[static_cast<size_t>(goal)];
        // Each goal content pairs with the path of the same index and needs a goal letter there.
        if (!aim.name.empty() && std::none_of(path.begin(), path.end(), IsGoal))
            Report(element + " names a content, but " + PathName(goal) + " has no goal to hold it");
    }
}

// Looks only at raw elements whose path contains "match3"; it checks the powerup value and the
// field's children.
void CMatch3LevelCheck::CheckRaw(const SMatch3Level& level, const std::vector<SRawElement>& raw)
{
    for (const SRawElement& element : raw) {
        if (element.path.find("match3") == std::string::npos)
            continue;
        int value = 0;
        // Only a powerup directly under match3 whose text is a whole integer is range-checked;
        // other text is not reported here.
        if (element.name == "powerup" && EndsWith(element.path, "match3/powerup") && ParseInt(element.text, value) &&
            (value < 0 || value > kMaxPowerup))
            Report("powerup " + element.text + " is outside 0 to " + std::to_string(kMaxPowerup));
        // Past this point only direct children of match3/field are considered.
        if (!EndsWith(element.path, "match3/field/" + element.name))
            continue;
        const std::string& name = element.name;
        if (name == "active" || name == "path" || name == "path1" || name == "path2" || name == "path3")
            continue;
        // Any other name starting with "path", such as "path4", is reported as unread.
        if (name.compare(0, 4, "path") == 0) {
            Report("at most three crab paths: " + Quoted(name) + " is not read");
        } else if (name == "obstacle") {
            int column = 0, row = 0;
            // An obstacle is reported only when both attributes parse, its name is a known
            // obstacle and the cell is missing.
            if (element.attributes.size() >= 2 && ParseInt(element.attributes[0], column) &&
                ParseInt(element.attributes[1], row) && ObstacleKnown(element.text) && !level.HasCell(column, row))
                Report("obstacle " + Quoted(element.text) + " at " + At(column, row) +
                       " stands on a missing cell and is not placed");
        } else {
            Report("element " + Quoted(name) + " inside field is not read");
        }
    }
}

}  // namespace LevelCheck
