/** @file ToolPlan.h Which level hides which tool part, so a tool is whole before the boards whose obstacles it clears. */
#pragma once

#include "LevelDesign.h"

#include <optional>
#include <string>
#include <vector>

namespace LevelGen {

struct ToolInfo {
    std::string name;
    std::string target;  // the obstacle it clears
    int parts = 1;
};

struct ToolPart {
    int level = 0;
    std::string tool;
    bool inGoal = false;  // in the crab's goal, else in a stone
};

class ToolPlan {
public:
    // From where the first obstacle lies: the levels before it may carry parts for it.
    static constexpr int kFirstDonor = 15;
    // Parts for an obstacle are hidden in the levels shortly before it.
    static constexpr int kWindow = 14;
    static constexpr int kPartsPerLevel = 3;

    // The tools of tools.xml in their order; empty when the file cannot be read.
    static std::vector<ToolInfo> ReadTools(const std::string& path);

    // levels[n - 1] is level n (none for a level that is not a board). Only swap boards without obstacles
    // carry parts; `mayChange` says which of them the plan may write into.
    ToolPlan(const std::vector<ToolInfo>& tools, const std::vector<std::optional<LevelDesign>>& levels,
             const std::vector<char>& mayChange);

    const std::vector<ToolPart>& Parts() const { return parts; }
    // Obstacles for which no tool could be made whole in time (they are still played around).
    int Unserved() const { return unserved; }
    // Writes the parts planned for this level into its design: a stone or the goal per part, and the offer.
    void Apply(LevelDesign& level) const;
    std::string Report() const;

private:
    std::vector<ToolPart> parts;
    int unserved = 0;
    int obstacles = 0;
    int handParts = 0;
};

}  // namespace LevelGen
