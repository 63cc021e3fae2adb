/** @file Economy.cpp Earnings from treasure and matches, prices from the purchase plan, and a check by simulation. */
#include "Economy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace LevelGen {

namespace {

constexpr int kRegularLevels = 219;
constexpr int kRepeatFrom = 215;
// Res value of the three tokens of each resource.
constexpr double kTokenValue[3] = {1, 2, 5};
// Items a typical player clears per unit of work on the board, and the share of them paid per kind:
// one kind in five, a line of three pays one unit, longer lines and crosses a little more.
constexpr double kClearedPerTask = 2.5;
constexpr double kClearedBase = 20;
constexpr double kUnitsPerCleared = 0.07;
// A click board pays its tiles as the swap board does, but deals four kinds instead of five, and every
// click clears a whole group: measured with the solver, it pays this much per task against a swap board.
constexpr double kClickPayShare = 1.35;
// A tile pair pays its picture's resource times the chain: a player keeps a chain of two going on average.
constexpr double kBricksChain = 2.0;
// Groups a lines player makes: a few to start, one per step or two of the crab's walk, one per stone.
constexpr double kLinesGroupsBase = 4, kLinesGroupsPerStep = 0.6, kLinesUnitsPerGroup = 1.3;
// What is left over when a purchase is made, as a share of that building's window of earnings.
constexpr double kMargin = 0.1;
// The first building teaches buying: a player who wins the first six levels in few moves must be
// able to afford it on the second visit, so it costs half of what the plan would ask.
constexpr double kFirstBuildingShare = 0.5;

const char* const kResourceNames[3] = {"coins", "corals", "jewels"};

// "jewel_01".."jewel_15": 100 to 300 coins, corals or jewels.
void AddContent(const std::string& content, Resources& out)
{
    if (content.rfind("jewel_", 0) != 0 || content.size() != 8)
        return;
    const int value = std::atoi(content.c_str() + 6);
    if (value < 1 || value > 15)
        return;
    out[static_cast<size_t>((value - 1) / 5)] += 100 + 50 * ((value - 1) % 5);
}

std::string PrizeText(const BuildingPrize& prize)
{
    if (prize.powerup)
        return "power-up " + std::to_string(prize.powerup) + " upgrade";
    if (prize.resType)
        return std::string("better ") + (prize.resType == 1 ? "coin" : prize.resType == 2 ? "coral" : "jewel") + " tiles";
    return "bonus level " + prize.bonusScene.substr(prize.bonusScene.find_last_of('\\') + 1);
}

}  // namespace

Economy::Economy(std::vector<std::optional<LevelDesign>> levels, std::vector<std::string> bonusScenes)
    : levels(std::move(levels))
{
    PlanPrizes(bonusScenes);
    PlanPrices();
}

void Economy::PlanPrizes(const std::vector<std::string>& bonusScenes)
{
    // Per map: a better tile or a power-up first, the bonus scene third; each resource's tiles get
    // better twice (three tokens each) and no power-up chain is upgraded more than twice.
    static const int kPlan[kBuildings][2] = {
        {0, 1}, {1, 0}, {0, 0}, {0, 2},  // map 1: coins, power-up 1, bonus, corals
        {2, 0}, {0, 3}, {0, 0}, {3, 0},  // map 2
        {0, 1}, {4, 0}, {0, 0}, {5, 0},  // map 3
        {0, 2}, {1, 0}, {0, 0}, {2, 0},  // map 4
        {0, 3}, {3, 0}, {0, 0}, {4, 0},  // map 5
    };
    prizes.clear();
    for (int i = 0; i < kBuildings; ++i) {
        BuildingPrize prize{kPlan[i][0], kPlan[i][1], "", ""};
        if (!prize.powerup && !prize.resType && !bonusScenes.empty())
            prize.bonusScene = bonusScenes[static_cast<size_t>(i / kPerMap) % bonusScenes.size()];
        prizes.push_back(prize);
    }
}

std::array<int, 3> Economy::TokensBefore(int level) const
{
    std::array<int, 3> tokens{0, 0, 0};
    for (int i = 0; i < kBuildings; ++i)
        if (kTargetLevel[static_cast<size_t>(i)] < level && prizes[static_cast<size_t>(i)].resType)
            tokens[static_cast<size_t>(prizes[static_cast<size_t>(i)].resType - 1)] =
                std::min(2, tokens[static_cast<size_t>(prizes[static_cast<size_t>(i)].resType - 1)] + 1);
    return tokens;
}

Resources Economy::Earnings(int number, const std::array<int, 3>& tokens) const
{
    Resources out{0, 0, 0};
    if (number < 1 || number > static_cast<int>(levels.size()) || !levels[static_cast<size_t>(number - 1)])
        return out;
    const LevelDesign& level = *levels[static_cast<size_t>(number - 1)];
    if (level.mode == LevelDesign::Mode::Bricks) {
        // Each pair of a coin, coral or jewel picture pays its resource times the chain it made.
        for (const BrickTile& tile : level.tiles) {
            AddContent(tile.content, out);
            if (tile.content.empty() && tile.picture >= 1 && tile.picture <= 3)
                out[static_cast<size_t>(tile.picture - 1)] +=
                    kBricksChain / 2 * kTokenValue[tokens[static_cast<size_t>(tile.picture - 1)]];
        }
        return out;
    }
    if (level.mode == LevelDesign::Mode::Lines) {
        // Groups are made to clear the crab's way and to free stones; each pays one unit or so to its kind.
        int stones = 0, kinds = 0, crab = -1, goal = -1;
        std::array<bool, 10> seen{};
        for (size_t i = 0; i < level.active.size(); ++i) {
            const char ch = level.active[i];
            if (ch >= '1' && ch <= '9' && !seen[static_cast<size_t>(ch - '0')])
                seen[static_cast<size_t>(ch - '0')] = true, ++kinds;
            crab = ch == 's' ? static_cast<int>(i) : crab;
            goal = ch == 'c' || ch == 'b' || ch == 'e' ? static_cast<int>(i) : goal;
            if (i < level.stoneGrid.size() && level.stoneGrid[i] != '-' && level.stoneGrid[i] != '0') {
                ++stones;
                if (const StoneDef* stone = level.Stone(level.stoneGrid[i]))
                    AddContent(stone->content, out);
            }
        }
        AddContent(level.aims[0], out);
        const int walk = crab < 0 || goal < 0 ? 0
                                              : std::abs(crab % level.columns - goal % level.columns) +
                                                    std::abs(crab / level.columns - goal / level.columns);
        const double groups = kLinesGroupsBase + kLinesGroupsPerStep * walk + stones;
        for (size_t k = 0; k < 3; ++k)
            out[k] += groups * kLinesUnitsPerGroup / std::max(3, kinds) * kTokenValue[tokens[k]];
        return out;
    }
    int tasks = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const size_t at = static_cast<size_t>(level.Index(c, r));
            if (at >= level.active.size())
                continue;
            if (const StoneDef* stone = level.Stone(level.active[at])) {
                tasks += 1 + (stone->key ? (stone->chained ? 4 : 2) : 0);
                AddContent(stone->content, out);
            }
            for (const std::string& path : level.paths)
                tasks += (!path.empty() && at < path.size() && path[at] != '-') ? 1 : 0;
        }
    }
    for (int crab = 0; crab < LevelDesign::kCrabs; ++crab)
        if (!level.paths[static_cast<size_t>(crab)].empty())
            AddContent(level.aims[static_cast<size_t>(crab)], out);
    const double units =
        (kClearedPerTask * tasks + kClearedBase) * kUnitsPerCleared * (level.click ? kClickPayShare : 1.0);
    for (size_t k = 0; k < 3; ++k)
        out[k] += units * kTokenValue[tokens[k]];
    return out;
}

void Economy::PlanPrices()
{
    // Cumulative typical earnings up to each level.
    std::vector<Resources> total(kRegularLevels + 1, Resources{0, 0, 0});
    for (int n = 1; n <= kRegularLevels; ++n) {
        const Resources e = Earnings(n, TokensBefore(n));
        for (size_t k = 0; k < 3; ++k)
            total[static_cast<size_t>(n)][k] = total[static_cast<size_t>(n - 1)][k] + e[k];
    }
    prices.clear();
    std::array<double, 3> spent{0, 0, 0};
    int previous = 0;
    for (int i = 0; i < kBuildings; ++i) {
        const int at = kTargetLevel[static_cast<size_t>(i)];
        std::array<int, 3> price{};
        for (size_t k = 0; k < 3; ++k) {
            const double window = total[static_cast<size_t>(at)][k] - total[static_cast<size_t>(previous)][k];
            const double wanted = total[static_cast<size_t>(at)][k] - spent[k] - kMargin * window;
            price[k] = std::max(0, static_cast<int>(std::floor(wanted / 10.0)) * 10);
            spent[k] += price[k];
        }
        prices.push_back(price);
        previous = at;
    }
    for (int& amount : prices.front())
        amount = static_cast<int>(std::floor(amount * kFirstBuildingShare / 10.0)) * 10;
    // Within a map the cheapest building comes first, so the order the player sees is the order planned.
    auto weight = [](const std::array<int, 3>& p) { return p[0] + 1.5 * p[1] + 2.0 * p[2]; };
    for (size_t map = 0; map < prices.size(); map += kPerMap)
        std::sort(prices.begin() + static_cast<long>(map), prices.begin() + static_cast<long>(map + kPerMap),
                  [&](const auto& a, const auto& b) { return weight(a) < weight(b); });
}

std::vector<int> Economy::Simulate(double share) const
{
    std::vector<int> bought;
    std::array<double, 3> wallet{0, 0, 0};
    std::array<int, 3> tokens{0, 0, 0};
    int level = 1;
    for (int played = 0; bought.size() < static_cast<size_t>(kBuildings) && played < 600; ++played) {
        const Resources e = Earnings(level, tokens);
        for (size_t k = 0; k < 3; ++k)
            wallet[k] += share * e[k];
        if (level % 3 == 0) {
            const size_t next = bought.size();
            const auto& price = prices[next];
            if (wallet[0] >= price[0] && wallet[1] >= price[1] && wallet[2] >= price[2]) {
                for (size_t k = 0; k < 3; ++k)
                    wallet[k] -= price[k];
                if (const int type = prizes[next].resType)
                    tokens[static_cast<size_t>(type - 1)] = std::min(2, tokens[static_cast<size_t>(type - 1)] + 1);
                // Past the repeat loop level names come again: count the levels played instead.
                bought.push_back(played + 1);
            }
        }
        level = level == kRegularLevels ? kRepeatFrom : level + 1;
    }
    return bought;
}

std::string Economy::Report() const
{
    std::ostringstream out;
    char line[256];
    out << "Earnings of a typical player per level (treasure + matches), by location:\n";
    out << "location  levels    swap   click  hidden  bricks   lines   coins  corals  jewels  (average per played level)\n";
    static const int kBounds[6] = {1, 45, 90, 135, 180, 220};
    for (int loc = 0; loc < 5; ++loc) {
        int boards = 0, clicks = 0, hidden = 0, bricks = 0, lines = 0;
        Resources sum{0, 0, 0};
        for (int n = kBounds[loc]; n < kBounds[loc + 1]; ++n) {
            const auto& level = levels[static_cast<size_t>(n - 1)];
            if (!level) {
                ++hidden;
                continue;
            }
            ++boards;
            clicks += level->mode == LevelDesign::Mode::Match3 && level->click ? 1 : 0;
            bricks += level->mode == LevelDesign::Mode::Bricks ? 1 : 0;
            lines += level->mode == LevelDesign::Mode::Lines ? 1 : 0;
            const Resources e = Earnings(n, TokensBefore(n));
            for (size_t k = 0; k < 3; ++k)
                sum[k] += e[k];
        }
        std::snprintf(line, sizeof line, "%8d  %3d-%3d  %6d  %6d  %6d  %6d  %6d  %6.0f  %6.0f  %6.0f\n", loc + 1,
                      kBounds[loc], kBounds[loc + 1] - 1, boards - clicks - bricks - lines, clicks, hidden, bricks, lines,
                      sum[0] / std::max(1, boards),
                      sum[1] / std::max(1, boards), sum[2] / std::max(1, boards));
        out << line;
    }
    const std::vector<int> typical = Simulate(1.0), slow = Simulate(0.8), quick = Simulate(1.2);
    out << "\nBuildings: price, prize, and the level after which they are bought\n";
    out << "map bld   coins corals jewels  prize                         planned  typical  80% player  120% player\n";
    for (int i = 0; i < kBuildings; ++i) {
        auto at = [](const std::vector<int>& v, int i) { return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : -1; };
        std::snprintf(line, sizeof line, "%3d %3d  %6d %6d %6d  %-28s  %7d  %7d  %10d  %11d\n", i / kPerMap + 1, i % kPerMap + 1,
                      prices[static_cast<size_t>(i)][0], prices[static_cast<size_t>(i)][1], prices[static_cast<size_t>(i)][2],
                      PrizeText(prizes[static_cast<size_t>(i)]).c_str(), kTargetLevel[static_cast<size_t>(i)],
                      at(typical, i), at(slow, i), at(quick, i));
        out << line;
    }
    (void)kResourceNames;
    return out.str();
}

bool Economy::ApplyToLocalMaps(const std::string& path, const std::vector<std::array<int, 3>>& prices,
                               const std::vector<BuildingPrize>& prizes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    in.close();

    size_t at = 0;
    for (size_t i = 0; i < prices.size(); ++i) {
        const size_t start = text.find("<building", at);
        const size_t end = start == std::string::npos ? std::string::npos : text.find("</building>", start);
        if (end == std::string::npos) {
            error = "local maps file has fewer than " + std::to_string(prices.size()) + " buildings";
            return false;
        }
        std::string body = text.substr(start, end - start);
        auto set = [&](const std::string& tag, const std::string& value) {
            const std::string open = "<" + tag + ">", close = "</" + tag + ">";
            const size_t a = body.find(open);
            const size_t b = a == std::string::npos ? a : body.find(close, a);
            if (b != std::string::npos)
                body.replace(a + open.size(), b - a - open.size(), value);
            else
                body += "\t" + open + value + close + "\n\t\t";
        };
        set("coin", std::to_string(prices[i][0]));
        set("coral", std::to_string(prices[i][1]));
        set("jewel", std::to_string(prices[i][2]));
        set("powerup", std::to_string(prizes[i].powerup));
        set("res_type", std::to_string(prizes[i].resType));
        set("backprize", prizes[i].backprize);
        set("ho_file_name", prizes[i].bonusScene);
        text.replace(start, end - start, body);
        at = start + body.size() + 1;
    }
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    outFile << text;
    if (!outFile) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace LevelGen
