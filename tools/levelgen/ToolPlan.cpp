/** @file ToolPlan.cpp Obstacles in campaign order, a tool of their name for each, its parts spread over the boards before. */
#include "ToolPlan.h"

#include "Campaign.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace LevelGen {

namespace {

// The stone characters of tool parts: one per part a level carries.
constexpr char kPartStones[] = {'t', 'u', 'v'};

bool IsPlainStone(const LevelDesign& level, char ch)
{
    const StoneDef* stone = level.Stone(ch);
    if (!stone || stone->key != 0)
        return false;
    return stone->content.empty() || std::find(std::begin(kPartStones), std::end(kPartStones), ch) != std::end(kPartStones);
}

bool HasGoal(const LevelDesign& level)
{
    return !level.paths[0].empty();
}

// Cells of plain stones a part can hide under, in board order.
std::vector<size_t> PlainStones(const LevelDesign& level)
{
    std::vector<size_t> cells;
    for (size_t i = 0; i < level.active.size(); ++i)
        if (level.active[i] != '0' && level.active[i] != '-' && IsPlainStone(level, level.active[i]))
            cells.push_back(i);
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
    std::vector<int> used(levels.size() + 1, 0);
    // Whole tools waiting in the panel, per target; the final levels begin with none (the game clears them).
    std::map<std::string, int> ready;

    auto donor = [&](int n) {
        if (n < kFirstDonor || n > static_cast<int>(levels.size()) || !mayChange[static_cast<size_t>(n - 1)])
            return false;
        const auto& level = levels[static_cast<size_t>(n - 1)];
        return level && level->mode == LevelDesign::Mode::Match3 && !level->click && level->obstacles.empty() &&
               used[static_cast<size_t>(n)] < kPartsPerLevel &&
               (static_cast<int>(PlainStones(*level).size()) > used[static_cast<size_t>(n)] || HasGoal(*level));
    };

    // Parts already placed by hand in the levels the plan does not write.
    std::map<std::string, int> found;
    auto collect = [&](const LevelDesign& level) {
        std::vector<std::string> names;
        for (const StoneDef& stone : level.stones)
            names.push_back(stone.content);
        for (size_t i = 0; i < level.aims.size(); ++i)
            if (!level.paths[i].empty())
                names.push_back(level.aims[i]);
        for (const std::string& name : names) {
            for (const ToolInfo& tool : tools) {
                if (tool.name != name)
                    continue;
                ++handParts;
                if (++found[name] % tool.parts == 0)
                    ++ready[tool.target];
            }
        }
    };

    for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
        if (n == Campaign::kLevels - 4)
            ready.clear();
        const auto& level = levels[static_cast<size_t>(n - 1)];
        if (!level)
            continue;
        if (!mayChange[static_cast<size_t>(n - 1)])
            collect(*level);
        for (const ObstacleSpec& obstacle : level->obstacles) {
            ++obstacles;
            if (ready[obstacle.name] > 0) {
                --ready[obstacle.name];
                continue;
            }
            auto kind = byTarget.find(obstacle.name);
            if (kind == byTarget.end()) {
                ++unserved;
                continue;
            }
            const size_t id = kind->second[turn[obstacle.name]++ % kind->second.size()];
            const ToolInfo& tool = tools[id];
            // The levels just before, nearest last: a part found long ago is easily forgotten.
            const int floor = n >= Campaign::kLevels - 4 ? Campaign::kLevels - 4 : std::max(kFirstDonor, n - kWindow);
            std::vector<int> chosen;
            for (int d = floor; d < n && static_cast<int>(chosen.size()) < tool.parts; ++d)
                if (donor(d) && std::find(chosen.begin(), chosen.end(), d) == chosen.end())
                    chosen.push_back(d);
            if (static_cast<int>(chosen.size()) < tool.parts) {
                ++unserved;
                continue;
            }
            for (int d : chosen) {
                const LevelDesign& host = *levels[static_cast<size_t>(d - 1)];
                // A crab's goal holds the first part of a level that has one, a stone the rest.
                const bool goal = used[static_cast<size_t>(d)] == 0 && HasGoal(host) && (d % 2 == 0 || PlainStones(host).empty());
                parts.push_back({d, tool.name, goal});
                ++used[static_cast<size_t>(d)];
            }
        }
    }
    std::sort(parts.begin(), parts.end(), [](const ToolPart& a, const ToolPart& b) { return a.level < b.level; });
}

void ToolPlan::Apply(LevelDesign& level) const
{
    size_t stone = 0;
    const std::vector<size_t> plain = PlainStones(level);
    for (const ToolPart& part : parts) {
        if (part.level != level.number)
            continue;
        if (std::find(level.tools.begin(), level.tools.end(), part.tool) == level.tools.end())
            level.tools.push_back(part.tool);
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
            if (std::find(std::begin(kPartStones), std::end(kPartStones), level.active[cell]) != std::end(kPartStones))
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
        << " different tools; " << unserved << " obstacle(s) without a tool in time\n";
    return out.str();
}

}  // namespace LevelGen
