/** @file CToolSupply.cpp Offering, filling and spending tools as a level is won, and what each obstacle stands on. */
#include "CToolSupply.h"

#include "CMatch3LevelCheck.h"

#include "data/SObstacleInfo.h"
#include "data/SToolInfo.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"

#include <algorithm>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// A path cell holding one of these three letters is counted as a goal cell by PartsOf.
bool IsGoal(char c) { return c == 'c' || c == 'b' || c == 'e'; }

// The cells an obstacle closes, on the board or not.
struct SCover {
    int left, top, right, bottom;  // right and bottom excluded
    // The range is half-open: a cover {2, 3, 4, 5} holds columns 2 and 3 of rows 3 and 4.
    bool Holds(int c, int r) const { return c >= left && c < right && r >= top && r < bottom; }
};

SCover CoverOf(const SMatch3Obstacle& obstacle)
{
    auto info = GetGameManager().GetObstacle(obstacle.id);
    // The size comes from the game manager's obstacle info and is at least 1 each way, so an
    // unknown id covers one cell; a 2 by 2 obstacle at (3, 1) gives {3, 1, 5, 3}.
    const int width = info ? std::max(1, info->sizeX) : 1, height = info ? std::max(1, info->sizeY) : 1;
    return {obstacle.column, obstacle.row, obstacle.column + width, obstacle.row + height};
}

// What must be cleared at (c, r) to win: a stone, or a cell a crab walks or stands on.
std::string NeededAt(const SMatch3Level& level, int c, int r)
{
    // Cells off the level or absent from it need nothing, so a cover reaching past the board's
    // edge blocks nothing there.
    if (!level.HasCell(c, r))
        return {};
    const size_t index = static_cast<size_t>(level.Index(c, r));
    // The stone is tested before the paths, so a cell that has both is reported as the stone.
    if (level.StoneFor(level.active[index]))
        return "the stone at " + CMatch3LevelCheck::At(c, r);
    // Crab paths are looked at only on swap boards.
    if (!level.swapVariant)
        return {};
    static const char* const kPathNames[] = {"path", "path2", "path3"};
    for (int crab = 0; crab < SMatch3Level::kCrabs; ++crab) {
        const std::string& path = level.paths[static_cast<size_t>(crab)];
        // A path string shorter than the board leaves the cells past its end off the path.
        if (index < path.size() && path[index] != SMatch3Level::kNoCell)
            return std::string(kPathNames[crab]) + " at " + CMatch3LevelCheck::At(c, r);
    }
    return {};
}

// The tool parts of the level by the cell they lie in: stones holding a tool, and goals whose content is one.
struct SPart {
    std::string tool;
    int column, row;
};

std::vector<SPart> PartsOf(const SMatch3Level& level)
{
    std::vector<SPart> parts;
    // The scan goes row by row, so parts come in reading order; one cell can give several parts, a
    // stone's and one per goal.
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!level.HasCell(c, r))
                continue;
            const size_t index = static_cast<size_t>(level.Index(c, r));
            if (const SStoneInfo* stone = level.StoneFor(level.active[index]); stone && stone->contentId == CONTENT_TOOL)
                parts.push_back({stone->content, c, r});
            for (int goal = 0; level.swapVariant && goal < SMatch3Level::kGoals; ++goal) {
                const std::string& path = level.paths[static_cast<size_t>(goal)];
                // Paths and aims share the goal index, so goal k's content is aims[k] and its
                // cells are found in paths[k].
                const SAimContent& aim = level.aims[static_cast<size_t>(goal)];
                if (aim.type == CONTENT_TOOL && index < path.size() && IsGoal(path[index]))
                    parts.push_back({aim.name, c, r});
            }
        }
    }
    return parts;
}

// The first thing under the obstacle that the level needs cleared; empty when it blocks nothing.
std::string Blocks(const SMatch3Level& level, const SCover& cover)
{
    std::string blocks;
    // Both loops stop at the first cell that needs clearing, so the report names the topmost, then
    // leftmost, such cell under the obstacle.
    for (int r = cover.top; r < cover.bottom && blocks.empty(); ++r)
        for (int c = cover.left; c < cover.right && blocks.empty(); ++c)
            blocks = NeededAt(level, c, r);
    return blocks;
}

}  // namespace

CToolSupply::CToolSupply() { Reset(); }

// There is one count per tool id, all -1 (not owned); a negative tool count from the manager
// leaves the list empty.
void CToolSupply::Reset() { counts.assign(static_cast<size_t>(std::max(0, GetGameManager().GetToolCount())), -1); }

int CToolSupply::FindTool(const std::string& name) const
{
    const CGameManager& manager = GetGameManager();
    // The first id whose tool has this name wins; -1 when no tool has it.
    for (int id = 0; id < static_cast<int>(counts.size()); ++id)
        if (auto tool = manager.GetTool(id); tool && tool->name == name)
            return id;
    return -1;
}

void CToolSupply::Offer(const std::string& toolName)
{
    // The max turns -1 into 0 (owned, no parts) and leaves a tool that already has parts as it is;
    // unknown names are ignored.
    if (const int id = FindTool(toolName); id >= 0)
        counts[static_cast<size_t>(id)] = std::max(counts[static_cast<size_t>(id)], 0);
}

void CToolSupply::AddPart(const std::string& toolName)
{
    const int id = FindTool(toolName);
    if (id < 0)
        return;
    const int needed = static_cast<int>(GetGameManager().GetTool(id)->spriteNames.size());
    int& count = counts[static_cast<size_t>(id)];
    // The number of sprite names is the number of parts that make the tool complete: with 3
    // sprites, a count of -1 becomes 1, and 3 stays 3. Even a tool not yet offered becomes owned
    // here.
    count = std::min(needed, std::max(count, 0) + 1);
}

bool CToolSupply::Use(const std::string& obstacleName)
{
    const CGameManager& manager = GetGameManager();
    for (int id = 0; id < static_cast<int>(counts.size()); ++id) {
        auto tool = manager.GetTool(id);
        int& count = counts[static_cast<size_t>(id)];
        // The lowest id among complete tools aimed at this obstacle is spent, and setting it back
        // to -1 makes it not owned, as a used tool is.
        if (tool && tool->targetName == obstacleName && count >= 0 &&
            count >= static_cast<int>(tool->spriteNames.size())) {
            count = -1;
            return true;
        }
    }
    return false;
}

std::string CToolSupply::Shortage(const std::string& obstacleName) const
{
    const CGameManager& manager = GetGameManager();
    std::string tools;
    for (int id = 0; id < static_cast<int>(counts.size()); ++id) {
        auto tool = manager.GetTool(id);
        if (!tool || tool->targetName != obstacleName)
            continue;
        const int count = std::max(0, counts[static_cast<size_t>(id)]);
        tools += (tools.empty() ? "" : ", ") + ("\"" + tool->name + "\" " + std::to_string(count) + " of " +
                                                std::to_string(tool->spriteNames.size()) + " parts");
        // Once the text passes 200 characters the list stops, so a long one is cut short.
        if (tools.size() > 200)
            break;
    }
    if (tools.empty())
        return "no tool of tools.xml removes it";
    return "no tool that removes it can be complete by then (" + tools + ")";
}

// The counts are not reset here: what one level leaves owned or spent carries into the next call.
std::vector<std::string> CToolSupply::Play(const SMatch3Level& level)
{
    const std::vector<SPart> parts = PartsOf(level);
    for (const std::string& name : level.tools)
        Offer(name);
    // Every tool with a part in the level is offered up front, so a part hidden under an obstacle
    // still makes its tool owned.
    for (const SPart& part : parts)
        Offer(part.tool);

    // Every obstacle stands until a tool clears it; a part under one is found only after that.
    std::vector<SCover> covers;
    std::vector<std::string> blocks;
    // covers and blocks line up with level.obstacles by index.
    for (const SMatch3Obstacle& obstacle : level.obstacles) {
        covers.push_back(CoverOf(obstacle));
        blocks.push_back(Blocks(level, covers.back()));
    }
    std::vector<bool> cleared(covers.size(), false), collected(parts.size(), false);
    auto covered = [&](int c, int r) {
        for (size_t i = 0; i < covers.size(); ++i)
            if (!cleared[i] && covers[i].Holds(c, r))
                return true;
        return false;
    };
    // Each pass collects the parts no standing obstacle covers and then clears what the complete
    // tools allow; clearing can uncover more parts, so passes repeat until one clears nothing.
    // This ends, because each obstacle is cleared at most once.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t p = 0; p < parts.size(); ++p) {
            if (!collected[p] && !covered(parts[p].column, parts[p].row)) {
                collected[p] = true;
                AddPart(parts[p].tool);
            }
        }
        // Those in the way first; the others take what is left, as the bots and a player do.
        for (const bool inTheWay : {true, false})
            for (size_t i = 0; i < covers.size(); ++i) {
                // With inTheWay true only obstacles that block something are served; the second
                // round gives the remaining tools to the others.
                if (!cleared[i] && blocks[i].empty() != inTheWay && Use(level.obstacles[i].name)) {
                    cleared[i] = true;
                    progress = true;
                }
            }
    }
    std::vector<std::string> reasons;
    for (size_t i = 0; i < covers.size(); ++i) {
        // Standing obstacles that block nothing are not reported.
        if (cleared[i] || blocks[i].empty())
            continue;
        const SMatch3Obstacle& obstacle = level.obstacles[i];
        reasons.push_back("obstacle \"" + obstacle.name + "\" at " + CMatch3LevelCheck::At(obstacle.column, obstacle.row) +
                          " stands on " + blocks[i] + ", and " + Shortage(obstacle.name));
    }
    return reasons;
}

}  // namespace LevelCheck
