/** @file CToolSupply.h The tools a player can have assembled level by level, and the obstacles that wait for them. */
#pragma once

#include "match3/level/SMatch3Level.h"

#include <string>
#include <vector>

namespace LevelCheck {

// Follows the tool counts of the game manager's temp data through the levels, in campaign order:
// parts found in stones and goals fill the tools, each blocking obstacle uses one complete tool up.
class CToolSupply {
public:
    // Every tool not owned, as for a new game.
    CToolSupply();

    // The final levels start with no tool at all.
    void Reset();
    // The level is played: its tools are offered, its parts collected and its obstacles cleared as far
    // as the tools allow, the blocking ones first. An obstacle blocks when it stands on a stone or, on a
    // swap board, on a crab's path. Returns one reason per blocking obstacle that no tool can clear.
    std::vector<std::string> Play(const TarnFramework::SMatch3Level& level);

    // The counts a player has when a level starts (-1 = not owned, else parts found).
    const std::vector<int>& Counts() const { return counts; }

private:
    int FindTool(const std::string& name) const;
    // Owned from now on, with the parts it had.
    void Offer(const std::string& toolName);
    void AddPart(const std::string& toolName);
    // A complete tool whose target is this obstacle is used up; false when there is none.
    bool Use(const std::string& obstacleName);
    std::string Shortage(const std::string& obstacleName) const;

    std::vector<int> counts;
};

}  // namespace LevelCheck
