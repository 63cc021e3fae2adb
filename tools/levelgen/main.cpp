/** @file main.cpp levelgen: writes the generated levels and the level list, checks every level, prices the buildings. */
#include "BricksGenerator.h"
#include "Campaign.h"
#include "Economy.h"
#include "LevelGenerator.h"
#include "LevelReader.h"
#include "LinesGenerator.h"
#include "Retimer.h"
#include "ToolPlan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace LevelGen;

namespace {

constexpr int kSceneCount = 6;

// Builds the path of a generated level's file under Level, its number padded to three digits:
// level 7 gives level_007.xml.
std::string LevelFile(const fs::path& data, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.xml", number);
    return (data / "Level" / name).string();
}

// The board level's file in the data folder, whether generated or a hand-made click board.
std::string BoardPath(const fs::path& data, int number)
{
    // Keeps only the name after the last backslash of the campaign's path; with no backslash, npos
    // + 1 wraps to 0 and the whole string is kept.
    const std::string file = Campaign::BoardFile(number);
    return (data / "Level" / file.substr(file.find_last_of('\\') + 1)).string();
}

std::string ReadAll(const fs::path& path)
{
    // Read in binary so the bytes come back unchanged; a file that cannot be opened yields an
    // empty string.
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
        // Only the first minigame tag is looked at. Its game is the text between the '>' closing
        // the tag and the closing tag; if either is missing, the game is empty and the scene is
        // dropped.
        const size_t tag = text.find("<minigame");
        if (tag != std::string::npos) {
            const size_t a = text.find('>', tag), b = text.find("</minigame>", tag);
            std::string game = a < b && b != std::string::npos ? text.substr(a + 1, b - a - 1) : "";
            // Backslashes become slashes so the game's path can be checked on disk, relative to
            // the folder above the data folder.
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
    // One entry per campaign level at index n - 1; scenes stay empty, and boards hold whatever
    // LevelReader::Read returns for their file.
    std::vector<std::optional<LevelDesign>> levels;
    for (int n = 1; n <= Campaign::kLevels; ++n)
        levels.push_back(Campaign::IsHidden(n) ? std::nullopt : LevelReader::Read(BoardPath(data, n), n));
    return levels;
}

LevelDesign GenerateLevel(int number)
{
    // Any kind other than Bricks or Lines is made by the match-3 generator.
    switch (Campaign::KindOf(number)) {
    case Campaign::Kind::Bricks: return BricksGenerator::Generate(number);
    case Campaign::Kind::Lines: return LinesGenerator::Generate(number);
    default: return LevelGenerator::Generate(number);
    }
}

std::string LevelProblems(const LevelDesign& level)
{
    switch (level.mode) {
    case LevelDesign::Mode::Bricks: return BricksGenerator::Problems(level);
    case LevelDesign::Mode::Lines: return LinesGenerator::Problems(level);
    case LevelDesign::Mode::Match3: break;
    }
    return LevelGenerator::Problems(level);
}

// The same board as the file already holds, tool parts and left-out obstacles aside: its time, set from the
// solver's plays, stays.
bool SameBoard(const LevelDesign& fresh, const LevelDesign& old)
{
    // The fresh board may hold fewer obstacles than the old one but never more; everything else
    // must match exactly.
    if (fresh.mode != old.mode || fresh.click != old.click || fresh.columns != old.columns || fresh.rows != old.rows ||
        fresh.paths != old.paths || fresh.active.size() != old.active.size() ||
        fresh.obstacles.size() > old.obstacles.size() || fresh.tiles.size() != old.tiles.size() ||
        fresh.stoneGrid != old.stoneGrid)
        return false;
    // An obstacle left out only makes the board easier: its time still holds.
    for (const ObstacleSpec& o : fresh.obstacles)
        if (std::none_of(old.obstacles.begin(), old.obstacles.end(), [&](const ObstacleSpec& p) {
                return p.name == o.name && p.column == o.column && p.row == o.row;
            }))
            return false;
    // Tiles are compared by position in the list, so the same tiles in another order count as a
    // different board.
    for (size_t i = 0; i < fresh.tiles.size(); ++i)
        if (fresh.tiles[i].picture != old.tiles[i].picture || fresh.tiles[i].x != old.tiles[i].x ||
            fresh.tiles[i].y != old.tiles[i].y || fresh.tiles[i].z != old.tiles[i].z)
            return false;
    for (size_t i = 0; i < fresh.active.size(); ++i) {
        const char a = fresh.active[i], b = old.active[i];
        // A cell matches if its character is unchanged, or if both characters name plain stones
        // (key 0). A character with no stone behind it must be identical.
        const StoneDef *sa = fresh.Stone(a), *sb = old.Stone(b);
        // A part's stone stands where a plain stone was drawn.
        const bool bothPlain = sa && sb && sa->key == 0 && sb->key == 0;
        if (a != b && !bothPlain)
            return false;
    }
    return true;
}

int Generate(const fs::path& data)
{
    const Campaign campaign(PlayableScenes(data));
    // The files are read before anything is written, so the old boards and their measured times
    // can still be compared.
    const auto before = ReadCampaign(data);
    std::vector<std::optional<LevelDesign>> levels(static_cast<size_t>(Campaign::kLevels));
    // A level is marked here only where a board was generated and stored. These marks are also the
    // plan's `mayChange`: only generated levels get parts written in or obstacles taken out.
    std::vector<char> generated(static_cast<size_t>(Campaign::kLevels), 0);
    for (int n = 1; n <= Campaign::kLevels; ++n) {
        const size_t at = static_cast<size_t>(n - 1);
        if (Campaign::IsHidden(n))
            continue;
        if (Campaign::HandMade(n)) {
            levels[at] = LevelReader::Read(BoardPath(data, n), n);
            continue;
        }
        levels[at] = GenerateLevel(n);
        generated[at] = 1;
    }
    // The plan is built once over every level before any is applied, since where a part lies
    // depends on obstacles in later levels.
    const ToolPlan tools(ToolPlan::ReadTools((data / "Tools" / "tools.xml").string()), levels, generated);
    for (int n = LevelGenerator::kFirstGenerated; n <= Campaign::kLevels; ++n) {
        // Scenes and hand-made levels have files of their own.
        if (!generated[static_cast<size_t>(n - 1)]) {
            // A generated file left from an earlier run is deleted; removing a file that does not
            // exist is not an error.
            fs::remove(LevelFile(data, n));
            continue;
        }
        LevelDesign& level = *levels[static_cast<size_t>(n - 1)];
        // The plan is applied before the comparison, so part stones and dropped obstacles are in
        // the fresh board, which SameBoard tolerates. Otherwise the generator's own time limit is
        // written.
        tools.Apply(level);
        if (const auto& old = before[static_cast<size_t>(n - 1)]; old && SameBoard(level, *old))
            level.timeLimit = old->timeLimit;
        std::ofstream out(LevelFile(data, n), std::ios::binary | std::ios::trunc);
        out << level.ToXml();
        // A failed write stops the run with 1; the levels before it are already written.
        if (!out) {
            std::cerr << "levelgen: cannot write " << LevelFile(data, n) << "\n";
            return 1;
        }
    }
    std::ofstream list(data / "Location" / "levels.xml", std::ios::binary | std::ios::trunc);
    list << campaign.LevelsXml();
    std::cout << "levelgen: wrote levels " << LevelGenerator::kFirstGenerated << "-" << Campaign::kLevels
              << " and the level list\n"
              << tools.Report();
    // The exit code here reflects only whether the level list was written.
    return list ? 0 : 1;
}

int Check(const fs::path& data)
{
    int bad = 0;
    const auto levels = ReadCampaign(data);
    // Placement problems in the level list count as one bad entry.
    if (const std::string placement = Campaign::PlacementProblems(); !placement.empty()) {
        std::cout << "levels.xml: " << placement << "\n";
        ++bad;
    }
    for (int n = 1; n <= Campaign::kLevels; ++n) {
        if (Campaign::IsHidden(n))
            continue;
        const auto& level = levels[static_cast<size_t>(n - 1)];
        // A board that could not be read is reported as missing rather than checked.
        std::string problems = level ? LevelProblems(*level) : "missing or not a level of ours";
        const Campaign::Kind kind = Campaign::KindOf(n);
        // Each board's mode must match its campaign kind; any kind other than Bricks or Lines
        // expects Match3.
        const bool expected = level && (kind == Campaign::Kind::Bricks  ? level->mode == LevelDesign::Mode::Bricks
                                        : kind == Campaign::Kind::Lines ? level->mode == LevelDesign::Mode::Lines
                                                                        : level->mode == LevelDesign::Mode::Match3);
        if (level && !expected)
            problems += std::string(problems.empty() ? "" : "; ") + "not a " + Campaign::KindName(kind) + " level";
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
    // The playable scenes are passed to the economy as its bonus list.
    std::vector<std::string> bonus = PlayableScenes(data);
    const Economy economy(ReadCampaign(data), bonus);
    std::cout << economy.Report();
    // Without --apply only the report is printed; local_maps.xml is left alone.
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
    // With --open no report is read, and every board gets kOpenLimit.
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
            // Levels the report never played are skipped and keep their time.
            if (found == retimer.Levels().end())
                continue;
            // Any loss, or no win at all, leaves the time as it is and makes the run end with 1.
            if (found->second.lost > 0 || found->second.won == 0) {
                std::cout << BoardPath(data, n) << ": lost " << found->second.lost << " of "
                          << found->second.lost + found->second.won << " plays; its time is left as it is\n";
                ++unsolved;
                continue;
            }
            // The hand-made click boards introduce the kind: the first of them teaches it.
            // The first of each kind teaches it; the other hand-made ones keep a beginner's margin.
            const int handMade = std::max({Campaign::HandMadeClick(n), Campaign::HandMadeBricks(n), Campaign::HandMadeLines(n)});
            // The largest of the three hand-made numbers decides the margin: 1 gives teaching 1,
            // any other nonzero number gives 2, and 0 gives 0. If HandMadeBricks(n) is 3 and the
            // others are 0, teaching is 2.
            const int teaching = handMade == 1 ? 1 : handMade ? 2 : 0;
            limit = Retimer::Limit(n, found->second.slowest, level->timeLimit, teaching);
        }
        // The file is touched only when the limit changes; a failed write stops the run at once,
        // leaving earlier changes in place.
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
    // Every command needs a data folder, and retime also needs a report or --open before it;
    // anything else prints the usage and exits with 2.
    if (argc < 3 || (command != "generate" && command != "check" && command != "economy" && command != "retime") ||
        (command == "retime" && argc < 4)) {
        std::cerr << "usage: levelgen generate|check <data folder>\n"
                     "       levelgen economy [--apply] <data folder>\n"
                     "       levelgen retime <solver report>|--open <data folder>\n";
        return 2;
    }
    // The data folder is always the last argument. In "levelgen economy --apply data", argc is 4
    // and argv[2] is --apply, so apply is true; in "levelgen economy data" it is false.
    const bool apply = argc > 3 && std::string(argv[2]) == "--apply";
    const fs::path data = argv[argc - 1];
    // A folder without both Level and Location is refused before any command runs.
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
    // Any command not matched above is economy, which is left as the only remaining choice after
    // the usage check.
    return Prices(data, apply);
}
