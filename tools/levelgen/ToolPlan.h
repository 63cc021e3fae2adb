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

// A tool the obstacle's level offers, so the panel shows it there; or, with no tool, an obstacle to leave out.
struct ToolOffer {
    int level = 0;
    std::string tool;
    size_t obstacle = 0;  // its place in the level's obstacle list
};

class ToolPlan {
public:
    // From where the first obstacle lies: the levels before it may carry parts for it.
    static constexpr int kFirstDonor = 15;
    // Parts for an obstacle are hidden in the levels shortly before it and in its own.
    static constexpr int kWindow = 14;
    static constexpr int kPartsPerLevel = 3;
    // The tools the panel has slots for; a plan needing more at once leaves the obstacle out.
    static constexpr int kPanelSlots = 4;

    // The tools of tools.xml in their order; empty when the file cannot be read.
    static std::vector<ToolInfo> ReadTools(const std::string& path);

    // levels[n - 1] is level n (none for a level that is not a board). Swap boards carry parts in their
    // plain stones and goals; `mayChange` says which the plan may write into.
    // An obstacle of a level it may change that no tool can reach in time is left out of that level.
    ToolPlan(const std::vector<ToolInfo>& tools, const std::vector<std::optional<LevelDesign>>& levels,
             const std::vector<char>& mayChange);

    const std::vector<ToolPart>& Parts() const { return parts; }
    const std::vector<ToolOffer>& Offers() const { return offers; }
    // Obstacles for which no tool could be made whole in time, in levels drawn by hand (they stay).
    int Unserved() const { return unserved; }
    // Writes the plan into the level's design: a stone or the goal per part, the offers, and the
    // obstacles left out.
    void Apply(LevelDesign& level) const;
    std::string Report() const;

private:
    std::vector<ToolPart> parts;
    std::vector<ToolOffer> offers;
    std::vector<ToolOffer> dropped;
    int unserved = 0;
    int obstacles = 0;
    int handParts = 0;
};

}  // namespace LevelGen
