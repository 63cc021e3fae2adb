/** @file main.cpp levelcheck: checks a data folder's campaign through the game's readers and plays its match-3 levels headless. */
#include "CCampaignChecker.h"
#include "CDataFileCheck.h"
#include "CHeadlessGame.h"
#include "CLevelFileChecker.h"
#include "CLevelFolderScan.h"
#include "CProblemList.h"
#include "CSolverRun.h"
#include "CToolSupply.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kClean = 0;
// Problems found in the data, and a game that cannot start, both give 1.
constexpr int kProblems = 1;
constexpr int kBadUsage = 2;

const char* const kUsage =
    "usage: levelcheck [--level FILE]... [--solve [--seeds N] [--report FILE] [--levels FIRST-LAST] [--part K/N] [--location-size N]]\n"
    "                  DATA_FOLDER\n"
    "  Checks every level of DATA_FOLDER/Location/levels.xml, the global data files, and the fonts,\n"
    "  pictures, particle files, string tables, sounds and movies; each problem\n"
    "  is one line \"<file>: <reason>\". With --solve, every swap, click, tile-pair and lines level is\n"
    "  also played by a bot over N seeds (default 3); a level lost on most of its seeds is a problem. With --level,\n"
    "  only the named level files are checked (and played), each named as the data names it, for\n"
    "  example data\\Level\\click_01.xml. --part K/N plays only the K-th of every N levels, so that\n"
    "  N runs share the campaign between them.\n"
    "  Exit status: 0 clean, 1 problems found, 2 bad usage.\n";

int BadUsage(const std::string& why)
{
    // The reason and the whole usage go to stderr; the 2 returned is passed straight back by Run.
    std::fprintf(stderr, "levelcheck: %s\n%s", why.c_str(), kUsage);
    return kBadUsage;
}

bool ReadCount(const char* text, int& value, int low)
{
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // The whole text must be a decimal number: an empty text, trailing characters ("3x"), a value
    // below low, or one above 1000000 are refused, and value is left untouched then.
    if (!text[0] || *end || parsed < low || parsed > 1000000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ReadRange(const std::string& text, int& first, int& last)
{
    size_t dash = text.find('-');
    if (dash == std::string::npos)
        return ReadCount(text.c_str(), first, 1) && ReadCount(text.c_str(), last, 1);
    // "3-10" gives 3 and 10; "10-3" is refused because first exceeds last.
    return ReadCount(text.substr(0, dash).c_str(), first, 1) && ReadCount(text.substr(dash + 1).c_str(), last, 1) &&
           first <= last;
}

bool ReadPart(const std::string& text, int& part, int& parts)
{
    size_t slash = text.find('/');
    // "2/4" gives part 2 of 4; "5/4" or a text without a slash is refused.
    return slash != std::string::npos && ReadCount(text.substr(0, slash).c_str(), part, 1) &&
           ReadCount(text.substr(slash + 1).c_str(), parts, 1) && part <= parts;
}

int Run(int argc, char** argv)
{
    LevelCheck::SSolverOptions solver;
    bool solve = false;
    std::string dataFolder;
    std::vector<std::string> levelFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options that take a value consume the next argument with ++i, so that value is never
        // read as an option or as the folder.
        const bool hasValue = i + 1 < argc;
        if (arg == "--solve") {
            solve = true;
        } else if (arg == "--level") {
            if (!hasValue)
                return BadUsage("--level needs a level file");
            levelFiles.push_back(argv[++i]);
        } else if (arg == "--seeds") {
            if (!hasValue || !ReadCount(argv[++i], solver.seeds, 1))
                return BadUsage("--seeds needs a number of at least 1");
        } else if (arg == "--report") {
            if (!hasValue)
                return BadUsage("--report needs a file name");
            solver.reportFile = argv[++i];
        } else if (arg == "--levels") {
            if (!hasValue || !ReadRange(argv[++i], solver.firstLevel, solver.lastLevel))
                return BadUsage("--levels needs FIRST-LAST, for example 1-44");
        } else if (arg == "--part") {
            if (!hasValue || !ReadPart(argv[++i], solver.part, solver.parts))
                return BadUsage("--part needs K/N with 1 <= K <= N, for example 2/4");
        } else if (arg == "--location-size") {
            if (!hasValue || !ReadCount(argv[++i], solver.locationSize, 1))
                return BadUsage("--location-size needs a number of at least 1");
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return kClean;
        } else if (!arg.empty() && arg[0] == '-') {
            return BadUsage("unknown option " + arg);
        } else if (dataFolder.empty()) {
            dataFolder = arg;
        } else {
            return BadUsage("one data folder only");
        }
    }
    if (dataFolder.empty())
        return BadUsage("no data folder given");
    std::error_code error;
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    if (!std::filesystem::is_directory(dataFolder, error))
        return BadUsage(dataFolder + " is not a folder");

    LevelCheck::CProblemList problems;
    problems.SetEcho(stdout);
    LevelCheck::CHeadlessGame game(dataFolder);
    std::string why;
    if (!game.Start(why)) {
        // A game that cannot start is reported as a problem of the folder and ends with 1, not 2.
        problems.Add(dataFolder, why);
        return kProblems;
    }
    LevelCheck::CCampaignChecker campaign(game, problems);
    // The global files are loaded in both modes, before any level is checked.
    campaign.LoadGlobalFiles();
    std::vector<LevelCheck::SSwapLevelEntry> toPlay;
    if (levelFiles.empty()) {
        campaign.CheckGlobalData();
        LevelCheck::CLevelFileChecker files(game, problems);
        campaign.CheckLevelFiles(files);
        toPlay = campaign.SwapLevels();
        LevelCheck::CDataFileCheck(game, problems).CheckAll();
    } else {
        // Levels not yet in the campaign: each is played as the first level.
        LevelCheck::CLevelFileChecker files(game, problems);
        // Alone, a level has only its own parts to make its tools with.
        for (const std::string& file : levelFiles) {
            const std::string mode = files.Check(file);
            if (mode == "bricks" || mode == "lines") {
                // Each named level is entered as campaign level 1, with no starting tools.
                toPlay.push_back({1, file, file, {}, mode});
            } else if (mode == "match3" && files.LastMatch3()) {
                toPlay.push_back({1, file, file, {}, files.LastMatch3()->swapVariant ? "swap" : "click"});
                // A fresh supply starts with every tool not owned, so only the level's own tools
                // and parts count.
                for (const std::string& reason : LevelCheck::CToolSupply().Play(*files.LastMatch3()))
                    problems.Add(game.Shown(file), reason);
            }
        }
    }
    LevelCheck::CLevelFolderScan(game, problems).CheckUnplaced();
    // The count is taken before any play, so the line on stderr covers only the checks, while the
    // exit status also counts the solver's problems.
    const size_t checkProblems = problems.Count();
    std::fprintf(stderr, "levelcheck: %zu problem%s in the data\n", checkProblems, checkProblems == 1 ? "" : "s");

    if (solve) {
        LevelCheck::CSolverRun run(game, problems, solver);
        run.Play(toPlay);
    }
    return problems.Empty() ? kClean : kProblems;
}

}  // namespace

int main(int argc, char** argv)
{
    // An exception escaping Run is reported on stdout and ends with status 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stdout, "levelcheck: stopped by an error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stdout, "levelcheck: stopped by an unknown error\n");
    }
    return kProblems;
}
