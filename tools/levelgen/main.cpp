/** @file main.cpp levelgen: writes the generated levels and the level list, checks every level, prices the buildings. */
#include "Campaign.h"
#include "Economy.h"
#include "LevelGenerator.h"
#include "LevelReader.h"
#include "Retimer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace LevelGen;

namespace {

constexpr int kSceneCount = 6;

std::string LevelFile(const fs::path& data, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.xml", number);
    return (data / "Level" / name).string();
}

// The board level's file in the data folder, whether generated or a hand-made click board.
std::string BoardPath(const fs::path& data, int number)
{
    const std::string file = Campaign::BoardFile(number);
    return (data / "Level" / file.substr(file.find_last_of('\\') + 1)).string();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The scenes that can be played to the end: present, and any minigame they open is present too.
std::vector<std::string> PlayableScenes(const fs::path& data)
{
    std::vector<std::string> scenes;
    for (int i = 1; i <= kSceneCount; ++i) {
        const std::string name = "hidden_0" + std::to_string(i) + ".xml";
        const fs::path file = data / "Level" / name;
        if (!fs::exists(file))
            continue;
        const std::string text = ReadAll(file);
        const size_t tag = text.find("<minigame");
        if (tag != std::string::npos) {
            const size_t a = text.find('>', tag), b = text.find("</minigame>", tag);
            std::string game = a < b && b != std::string::npos ? text.substr(a + 1, b - a - 1) : "";
            for (char& c : game)
                c = c == '\\' ? '/' : c;
            if (game.empty() || !fs::exists(data.parent_path() / game)) {
                std::cerr << "levelgen: scene " << name << " opens a minigame that does not exist (" << game
                          << "); left out of the campaign\n";
                continue;
            }
        }
        scenes.push_back("data\\Level\\" + name);
    }
    return scenes;
}

std::vector<std::optional<LevelDesign>> ReadCampaign(const fs::path& data)
{
    std::vector<std::optional<LevelDesign>> levels;
    for (int n = 1; n <= Campaign::kLevels; ++n)
        levels.push_back(Campaign::IsHidden(n) ? std::nullopt : LevelReader::Read(BoardPath(data, n), n));
    return levels;
}

int Generate(const fs::path& data)
{
    const Campaign campaign(PlayableScenes(data));
    for (int n = LevelGenerator::kFirstGenerated; n <= Campaign::kLevels; ++n) {
        // Scenes and hand-made click boards have files of their own.
        if (Campaign::IsHidden(n) || Campaign::HandMadeClick(n)) {
            fs::remove(LevelFile(data, n));
            continue;
        }
        std::ofstream out(LevelFile(data, n), std::ios::binary | std::ios::trunc);
        out << LevelGenerator::Generate(n).ToXml();
        if (!out) {
            std::cerr << "levelgen: cannot write " << LevelFile(data, n) << "\n";
            return 1;
        }
    }
    std::ofstream list(data / "Location" / "levels.xml", std::ios::binary | std::ios::trunc);
    list << campaign.LevelsXml();
    std::cout << "levelgen: wrote levels " << LevelGenerator::kFirstGenerated << "-" << Campaign::kLevels
              << " and the level list\n";
    return list ? 0 : 1;
}

int Check(const fs::path& data)
{
    int bad = 0;
    const auto levels = ReadCampaign(data);
    for (int n = 1; n <= Campaign::kLevels; ++n) {
        if (Campaign::IsHidden(n))
            continue;
        const auto& level = levels[static_cast<size_t>(n - 1)];
        const std::string problems = level ? LevelGenerator::Problems(*level) : "missing or not a board level";
        if (!problems.empty()) {
            std::cout << BoardPath(data, n) << ": " << problems << "\n";
            ++bad;
        }
    }
    std::cout << "levelgen: " << bad << " level(s) with problems\n";
    return bad ? 1 : 0;
}

int Prices(const fs::path& data, bool apply)
{
    std::vector<std::string> bonus = PlayableScenes(data);
    const Economy economy(ReadCampaign(data), bonus);
    std::cout << economy.Report();
    if (!apply)
        return 0;
    std::string error;
    if (!Economy::ApplyToLocalMaps((data / "Location" / "local_maps.xml").string(), economy.Prices(), economy.Prizes(),
                                   error)) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    std::cout << "levelgen: prices and prizes written to Location/local_maps.xml\n";
    return 0;
}

// --open: every board level gets a limit no play reaches, for measuring in a scratch copy.
// Otherwise each level measured by the report gets its limit from the slowest win.
int Retime(const fs::path& data, const std::string& report)
{
    const auto levels = ReadCampaign(data);
    Retimer retimer;
    if (report != "--open" && !retimer.ReadReport(report)) {
        std::cerr << "levelgen: no plays in " << report << "\n";
        return 1;
    }
    int unsolved = 0, changed = 0;
    for (int n = 1; n <= Campaign::kLevels; ++n) {
        const auto& level = levels[static_cast<size_t>(n - 1)];
        if (!level)
            continue;
        int limit = Retimer::kOpenLimit;
        if (report != "--open") {
            auto found = retimer.Levels().find(n);
            if (found == retimer.Levels().end())
                continue;
            if (found->second.lost > 0 || found->second.won == 0) {
                std::cout << BoardPath(data, n) << ": lost " << found->second.lost << " of "
                          << found->second.lost + found->second.won << " plays; its time is left as it is\n";
                ++unsolved;
                continue;
            }
            // The hand-made click boards introduce the kind: the first of them teaches it.
            const int handMade = Campaign::HandMadeClick(n);
            const int teaching = handMade == 1 ? 1 : handMade ? 2 : 0;
            limit = Retimer::Limit(n, found->second.slowest, level->timeLimit, teaching);
        }
        if (limit != level->timeLimit) {
            if (!Retimer::SetTime(BoardPath(data, n), limit)) {
                std::cerr << "levelgen: cannot set the time of " << BoardPath(data, n) << "\n";
                return 1;
            }
            ++changed;
        }
    }
    std::cout << "levelgen: " << changed << " time limit(s) changed, " << unsolved << " level(s) not solved\n";
    return unsolved ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc < 3 || (command != "generate" && command != "check" && command != "economy" && command != "retime") ||
        (command == "retime" && argc < 4)) {
        std::cerr << "usage: levelgen generate|check <data folder>\n"
                     "       levelgen economy [--apply] <data folder>\n"
                     "       levelgen retime <solver report>|--open <data folder>\n";
        return 2;
    }
    const bool apply = argc > 3 && std::string(argv[2]) == "--apply";
    const fs::path data = argv[argc - 1];
    if (!fs::is_directory(data / "Level") || !fs::is_directory(data / "Location")) {
        std::cerr << "levelgen: " << data << " is not a data folder\n";
        return 2;
    }
    if (command == "generate")
        return Generate(data);
    if (command == "check")
        return Check(data);
    if (command == "retime")
        return Retime(data, argv[2]);
    return Prices(data, apply);
}
