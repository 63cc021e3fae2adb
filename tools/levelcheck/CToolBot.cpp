/** @file CToolBot.cpp Matching the complete tools of the panel with the obstacles on the board, those that hold it up first. */
#include "CToolBot.h"

#include "data/SObstacleInfo.h"
#include "data/SToolInfo.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Field.h"
#include "match3/CObstacleEntity.h"
#include "match3/panels/CToolEntity.h"
#include "match3/panels/CToolsPanel.h"

#include <algorithm>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// A stone to break, a crab or its goal, or a cell of a crab's way.
bool Needed(const CMatch3Field& board, int c, int r)
{
    if (board.GetStone(c, r))
        return true;
    if (const CItemEntity* item = board.GetItem(c, r);
        item && (item->kind == CBoardView::kCrabKind || item->kind == CBoardView::kGoalKind))
        return true;
    for (int crab = 0; crab < CMatch3Field::kCrabs; ++crab)
        if (board.PathLetter(c, r, crab) != 0)
            return true;
    return false;
}

bool InTheWay(const CMatch3Field& board, const CObstacleEntity& obstacle)
{
    const int width = obstacle.info ? std::max(1, obstacle.info->sizeX) : 1;
    const int height = obstacle.info ? std::max(1, obstacle.info->sizeY) : 1;
    for (int r = obstacle.row; r < obstacle.row + height; ++r)
        for (int c = obstacle.column; c < obstacle.column + width; ++c)
            if (c >= 0 && r >= 0 && c < board.columns && r < board.rows && Needed(board, c, r))
                return true;
    return false;
}

}  // namespace

std::optional<SToolUse> CToolBot::Choose(CMatch3Field& board)
{
    CToolsPanel* panel = board.GetToolsPanel();
    if (!panel || !panel->IsSlidIn() || panel->SelectedTool())
        return std::nullopt;
    // An obstacle in the way first; any other one after it, as a player clears what a tool is at hand for.
    for (const bool inTheWay : {true, false}) {
        for (const auto& obstacle : board.obstacles) {
            if (!obstacle || InTheWay(board, *obstacle) != inTheWay)
                continue;
            for (const CToolEntity* tool : panel->Tools())
                if (tool->owned && tool->IsComplete() && tool->info && tool->info->targetName == obstacle->name)
                    return SToolUse{tool->GetAbsX(), tool->GetAbsY(), obstacle->column, obstacle->row};
        }
    }
    return std::nullopt;
}

bool CToolBot::Use(CMatch3Field& board, const std::function<void(float x, float y)>& click)
{
    const std::optional<SToolUse> use = Choose(board);
    if (!use)
        return false;
    const size_t before = board.obstacles.size();
    click(use->toolX, use->toolY);
    click(board.GetAbsX() + static_cast<float>(use->column) * 50.0f + 3.0f,
          board.GetAbsY() + static_cast<float>(use->row) * 50.0f + 3.0f);
    board.PutBackToolAndMagic(true);
    return board.obstacles.size() < before;
}

}  // namespace LevelCheck
