/** @file CLevelFolderScan.cpp Levels made ahead of their place in the campaign are read like the placed ones. */
#include "CLevelFolderScan.h"

#include "CLevelFileChecker.h"

#include "manager/CGameManager.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <vector>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// Kinds that no placed level has yet: their files get every check.
constexpr const char* kAheadModes[] = {"bricks", "lines"};

}  // namespace

void CLevelFolderScan::CheckUnplaced()
{
    // Campaign levels and the local maps' building files are gathered through Shown, so they
    // compare equal to the folder's files however they are spelled.
    const CGameManager& manager = GetGameManager();
    std::set<std::string> placed;
    for (int number = 1; number <= manager.GetLevelCount(); ++number)
        if (auto level = manager.GetLevel(number); level && !level->file.empty())
            placed.insert(game.Shown(level->file));
    for (int number = 1; number <= manager.GetLocalMapCount(); ++number)
        if (auto map = manager.GetLocalMap(number))
            for (const auto& building : map->buildings)
                if (!building->hoFileName.empty())
                    placed.insert(game.Shown(building->hoFileName));

    std::error_code error;
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(game.Resolve("data\\Level"));
    // With the error_code form, a missing or unreadable folder gives an empty loop instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The extension compare is case-sensitive: only ".xml" files are taken.
        if (!entry.is_regular_file(error) || entry.path().extension() != ".xml")
            continue;
        if (std::find(std::begin(kGlobalFiles), std::end(kGlobalFiles), name) != std::end(kGlobalFiles))
            continue;
        names.push_back(name);
    }
    // Sorted so the report order does not depend on the directory's order.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = "data\\Level\\" + name;
        if (placed.count(game.Shown(path)))
            continue;
        // Each file gets its own problem list and its own checker, scoped so the mode readers are
        // restored before the next file and no cache carries over.
        CProblemList found;
        std::string mode;
        {
            CLevelFileChecker files(game, found);
            mode = files.Check(path);
        }
        // An empty mode (the file could not be read) counts as full, so read failures are always
        // reported; for a "hidden" file with an unknown sprite nothing is passed on, for a
        // "bricks" file everything is.
        const bool full = mode.empty() || std::find_if(std::begin(kAheadModes), std::end(kAheadModes),
                                                        [&](const char* m) { return mode == m; }) != std::end(kAheadModes);
        if (!full)
            continue;
        for (const SProblem& problem : found.All())
            problems.Add(problem.file, problem.reason);
    }
}

}  // namespace LevelCheck
