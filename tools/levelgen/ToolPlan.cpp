/** @file ToolPlan.cpp Obstacles in campaign order, a tool of their name for each, its parts spread over the boards before. */
#include "ToolPlan.h"

#include "Campaign.h"
#include "LevelGenerator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace LevelGen {

namespace {

// The stone characters of tool parts: one per part a level carries.
constexpr char kPartStones[] = {'t', 'u', 'v'};

bool IsPartStone(char ch) { return std::find(std::begin(kPartStones), std::end(kPartStones), ch) != std::end(kPartStones); }

bool IsPlainStone(const LevelDesign& level, char ch)
{
    const StoneDef* stone = level.Stone(ch);
    return stone && stone->key == 0 && (stone->content.empty() || IsPartStone(ch));
}

// A swap board's first goal, when what it holds may give way to a part: the aquarium's fish stay.
bool HasFreeGoal(const LevelDesign& level)
{
    return !level.click && !level.paths[0].empty() && level.aims[0].rfind("fish_", 0) != 0;
}

// Cells of plain stones a part can hide under, in board order; none under an obstacle.
std::vector<size_t> PlainStones(const LevelDesign& level)
{
    std::vector<size_t> cells;
    for (size_t i = 0; i < level.active.size(); ++i) {
        const int c = static_cast<int>(i % static_cast<size_t>(level.columns)), r = static_cast<int>(i / static_cast<size_t>(level.columns));
        if (level.active[i] != '0' && level.active[i] != '-' && IsPlainStone(level, level.active[i]) &&
            !LevelGenerator::Covers(level, c, r))
            cells.push_back(i);
    }
    return cells;
}

}  // namespace

std::vector<ToolInfo> ToolPlan::ReadTools(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<ToolInfo> tools;
    static const std::regex kTool("<tool>([\\s\\S]*?)</tool>");
    static const std::regex kName("<name>([^<]*)</name>"), kTarget("<target_name>([^<]*)</target_name>"),
        kPart("<sprite_name>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTool); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::smatch name, target;
        if (!std::regex_search(body, name, kName) || !std::regex_search(body, target, kTarget))
            continue;
        const auto parts = std::distance(std::sregex_iterator(body.begin(), body.end(), kPart), std::sregex_iterator());
        tools.push_back({name[1], target[1], std::max(1, static_cast<int>(parts))});
    }
    return tools;
}

ToolPlan::ToolPlan(const std::vector<ToolInfo>& tools, const std::vector<std::optional<LevelDesign>>& levels,
                   const std::vector<char>& mayChange)
{
    // Each obstacle kind takes its tools in turn, so every tool of the list is met in the campaign.
    std::map<std::string, std::vector<size_t>> byTarget;
    for (size_t id = 0; id < tools.size(); ++id)
        byTarget[tools[id].target].push_back(id);
    std::map<std::string, size_t> turn;
    const size_t count = levels.size();
    std::vector<int> stonesUsed(count + 1, 0);
    std::vector<char> goalUsed(count + 1, 0);
    // A tool's parts are laid after the level that last used it up: before, they would be lost with it.
    std::map<size_t, int> lastUse;
    // Whole tools from parts laid by hand, waiting in the panel; the final levels begin with none.
    std::map<size_t, int> ready, found, firstFound;
    // How many tools the panel holds in each level: from the first part of one to the obstacle it clears.
    std::vector<int> shown(count + 1, 0);
    auto show = [&](int from, int to) {
        for (int n = std::max(1, from); n <= to; ++n)
            ++shown[static_cast<size_t>(n)];
    };
    auto fits = [&](int from, int to) {
        for (int n = std::max(1, from); n <= to; ++n)
            if (shown[static_cast<size_t>(n)] >= kPanelSlots)
                return false;
        return true;
    };

    auto room = [&](int n) {
        if (n < kFirstDonor || n > static_cast<int>(count) || !mayChange[static_cast<size_t>(n - 1)])
            return 0;
        const auto& level = levels[static_cast<size_t>(n - 1)];
        // Click boards hide none: with pieces in their stones the solver lost boards it had won without.
        if (!level || level->mode != LevelDesign::Mode::Match3 || level->click)
            return 0;
        const int stones = std::min(static_cast<int>(std::size(kPartStones)), static_cast<int>(PlainStones(*level).size()));
        const int goal = HasFreeGoal(*level) && !goalUsed[static_cast<size_t>(n)] ? 1 : 0;
        const int taken = stonesUsed[static_cast<size_t>(n)] + goalUsed[static_cast<size_t>(n)];
        return std::max(0, std::min(kPartsPerLevel - taken, stones - stonesUsed[static_cast<size_t>(n)] + goal));
    };
    auto take = [&](int n, const std::string& tool) {
        const LevelDesign& host = *levels[static_cast<size_t>(n - 1)];
        const int stones = std::min(static_cast<int>(std::size(kPartStones)), static_cast<int>(PlainStones(host).size()));
        // Every other level hides a part in its goal: a crab then brings it, else a stone does.
        const bool goal = HasFreeGoal(host) && !goalUsed[static_cast<size_t>(n)] &&
                          (n % 2 == 0 || stonesUsed[static_cast<size_t>(n)] >= stones);
        if (goal)
            goalUsed[static_cast<size_t>(n)] = 1;
        else
            ++stonesUsed[static_cast<size_t>(n)];
        parts.push_back({n, tool, goal});
    };

    auto collect = [&](const LevelDesign& level, int n) {
        std::vector<std::string> names;
        for (const StoneDef& stone : level.stones)
            for (char ch : level.active)
                if (ch == stone.ch)
                    names.push_back(stone.content);
        for (size_t i = 0; i < level.aims.size(); ++i)
            if (!level.paths[i].empty())
                names.push_back(level.aims[i]);
        for (const std::string& name : names)
            for (size_t id = 0; id < tools.size(); ++id)
                if (tools[id].name == name) {
                    ++handParts;
                    if (found[id]++ % tools[id].parts == 0)
                        firstFound[id] = n;
                    if (found[id] % tools[id].parts == 0)
                        ++ready[id];
                }
    };

    for (int n = 1; n <= static_cast<int>(count); ++n) {
        if (n == Campaign::kLevels - 4)
            ready.clear(), found.clear();
        const auto& level = levels[static_cast<size_t>(n - 1)];
        if (!level)
            continue;
        if (!mayChange[static_cast<size_t>(n - 1)])
            collect(*level, n);
        for (size_t index = 0; index < level->obstacles.size(); ++index) {
            const std::string& target = level->obstacles[index].name;
            ++obstacles;
            auto whole = std::find_if(ready.begin(), ready.end(), [&](const auto& r) { return r.second > 0 && tools[r.first].target == target; });
            if (whole != ready.end()) {
                --whole->second;
                lastUse[whole->first] = n;
                show(firstFound[whole->first], n);
                offers.push_back({n, tools[whole->first].name, index});
                continue;
            }
            auto kind = byTarget.find(target);
            bool served = false;
            const int floor = n >= Campaign::kLevels - 4 ? Campaign::kLevels - 4 : std::max(kFirstDonor, n - kWindow);
            for (size_t k = 0; kind != byTarget.end() && k < kind->second.size() && !served; ++k) {
                const size_t id = kind->second[(turn[target] + k) % kind->second.size()];
                const ToolInfo& tool = tools[id];
                const int after = lastUse.count(id) ? std::max(floor, lastUse[id] + 1) : floor;
                // The nearest levels first, the obstacle's own among them: a tool waits in the panel for a
                // few levels only, and the panel shows no more than a handful.
                std::vector<int> chosen;
                for (int d = n; d >= after && static_cast<int>(chosen.size()) < tool.parts; --d)
                    if (room(d) > 0)
                        chosen.push_back(d);
                if (static_cast<int>(chosen.size()) < tool.parts || !fits(chosen.back(), n))
                    continue;
                show(chosen.back(), n);
                for (int d : chosen)
                    take(d, tool.name);
                turn[target] += k + 1;
                lastUse[id] = n;
                offers.push_back({n, tool.name, index});
                served = true;
            }
            if (served)
                continue;
            if (mayChange[static_cast<size_t>(n - 1)])
                dropped.push_back({n, "", index});
            else
                ++unserved;
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const ToolPart& a, const ToolPart& b) { return a.level < b.level; });
}

void ToolPlan::Apply(LevelDesign& level) const
{
    auto offer = [&](const std::string& tool) {
        if (std::find(level.tools.begin(), level.tools.end(), tool) == level.tools.end())
            level.tools.push_back(tool);
    };
    for (const ToolOffer& wanted : offers)
        if (wanted.level == level.number)
            offer(wanted.tool);
    // Last first, so the places of the others hold.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        if (it->level == level.number && it->obstacle < level.obstacles.size())
            level.obstacles.erase(level.obstacles.begin() + static_cast<std::ptrdiff_t>(it->obstacle));
    size_t stone = 0;
    const std::vector<size_t> plain = PlainStones(level);
    for (const ToolPart& part : parts) {
        if (part.level != level.number)
            continue;
        offer(part.tool);
        if (part.inGoal) {
            level.aims[0] = part.tool;
            continue;
        }
        if (stone >= std::size(kPartStones) || stone >= plain.size())
            continue;
        const char ch = kPartStones[stone];
        // The part lies under the stone nearest the board's middle: reached by most lines.
        size_t best = plain[0];
        double bestDistance = 1e9;
        for (size_t cell : plain) {
            if (IsPartStone(level.active[cell]))
                continue;
            const double dc = static_cast<double>(cell % static_cast<size_t>(level.columns)) - (level.columns - 1) / 2.0;
            const double dr = static_cast<double>(cell / static_cast<size_t>(level.columns)) - (level.rows - 1) / 2.0;
            if (dc * dc + dr * dr < bestDistance) {
                bestDistance = dc * dc + dr * dr;
                best = cell;
            }
        }
        level.active[best] = ch;
        level.stones.erase(std::remove_if(level.stones.begin(), level.stones.end(), [&](const StoneDef& s) { return s.ch == ch; }),
                           level.stones.end());
        level.stones.push_back({ch, "Stone03", 0, false, part.tool});
        ++stone;
    }
}

std::string ToolPlan::Report() const
{
    std::ostringstream out;
    std::map<std::string, int> perTool;
    for (const ToolPart& part : parts)
        ++perTool[part.tool];
    out << "levelgen: " << handParts << " tool part(s) placed by hand, " << parts.size() << " hidden for " << obstacles << " obstacle(s), " << perTool.size()
        << " different tools; " << dropped.size() << " obstacle(s) left out for want of a tool in time, " << unserved
        << " in levels drawn by hand\n";
    return out.str();
}

}  // namespace LevelGen
