/** @file Economy.h What a typical player earns per level, and building prices that pace the purchases. */
#pragma once

#include "LevelDesign.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace LevelGen {

using Resources = std::array<double, 3>;  // coins, corals, jewels

struct BuildingPrize {
    int powerup = 0;
    int resType = 0;
    std::string backprize;
    std::string bonusScene;
};

class Economy {
public:
    static constexpr int kBuildings = 20;
    static constexpr int kPerMap = 4;
    // The level after which each building is meant to be bought: a purchase every three or four visits,
    // the last one just before the repeat loop.
    static constexpr std::array<int, kBuildings> kTargetLevel = {6,   15,  27,  39,  51,  60,  72,  84,  93,  105,
                                                                 117, 126, 138, 150, 159, 171, 183, 192, 204, 213};

    // levels[n - 1] is level n; none for a hidden-object level.
    explicit Economy(std::vector<std::optional<LevelDesign>> levels, std::vector<std::string> bonusScenes);

    // Treasure and match earnings of one level at the given token levels (0, 1, 2 per resource).
    Resources Earnings(int number, const std::array<int, 3>& tokens) const;
    const std::vector<BuildingPrize>& Prizes() const { return prizes; }
    const std::vector<std::array<int, 3>>& Prices() const { return prices; }
    // The level after which a player earning `share` of the typical figures buys each building.
    std::vector<int> Simulate(double share) const;
    std::string Report() const;
    // Rewrites only the price and prize elements of each building, in file order.
    static bool ApplyToLocalMaps(const std::string& path, const std::vector<std::array<int, 3>>& prices,
                                 const std::vector<BuildingPrize>& prizes, std::string& error);

private:
    void PlanPrizes(const std::vector<std::string>& bonusScenes);
    void PlanPrices();
    std::array<int, 3> TokensBefore(int level) const;

    std::vector<std::optional<LevelDesign>> levels;
    std::vector<BuildingPrize> prizes;
    std::vector<std::array<int, 3>> prices;
};

}  // namespace LevelGen
