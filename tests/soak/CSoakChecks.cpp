/** @file CSoakChecks.cpp Figures read from /proc, the entity manager and the log, and a profile reload on a copy of the saves. */
#include "CSoakChecks.h"

#include "manager/CFish.h"
#include "manager/CGameManager.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEntity.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

namespace Soak {

namespace fs = std::filesystem;

double CSoakChecks::ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int CSoakChecks::FrameEntities(const Brannok::EntityManager& entities, const Brannok::CEntity* field)
{
    // The aquarium grows with every fish the player finds: a fish and the effector that swims it
    // are the player's collection, not a leak.
    std::set<const Brannok::CEntity*> aquarium;
    for (const Brannok::CEntity* entity : entities.GetEntities()) {
        if (dynamic_cast<const TarnFramework::CFish*>(entity)) {
            aquarium.insert(entity);
            aquarium.insert(entity->parent);
        }
    }
    int count = 0;
    for (const Brannok::CEntity* entity : entities.GetEntities()) {
        bool inField = false;
        for (const Brannok::CEntity* at = entity; at && !inField; at = at->parent)
            inField = at == field;
        if (!inField && !entity->dead && !aquarium.count(entity))
            ++count;
    }
    return count;
}

std::string CSoakChecks::ReloadProfiles(const std::string& saveFolder, const std::string& player, int expectedLevel)
{
    // A copy, so that nothing the reader might write disturbs the running game's files.
    std::string pattern = (fs::temp_directory_path() / "soak-reload-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return "cannot make a folder for the copy";
    std::error_code error;
    fs::copy(saveFolder, pattern, fs::copy_options::recursive, error);
    std::string problem;
    if (error) {
        problem = "cannot copy the save folder: " + error.message();
    } else {
        const int errorsBefore = Brannok::GetLog().GetErrorCount();
        TarnFramework::CGameManager reread;
        reread.SetSaveFolder(pattern + "/");
        if (!reread.LoadAllPlayers()) {
            problem = "the players cannot be loaded again";
        } else if (auto saved = reread.FindPlayer(player); !saved) {
            problem = "the profile of " + player + " is missing";
        } else if (saved->level != expectedLevel) {
            problem = "the saved profile is at level " + std::to_string(saved->level) + ", the game at " +
                      std::to_string(expectedLevel);
        }
        if (problem.empty() && fs::exists(pattern + "/scores.hsc") && !reread.LoadScores())
            problem = "the score table cannot be read again";
        if (problem.empty() && Brannok::GetLog().GetErrorCount() != errorsBefore)
            problem = "reading the profiles again logged errors";
    }
    fs::remove_all(pattern, error);
    return problem;
}

std::vector<std::string> CSoakChecks::AfterLevel(const std::string& kind, int frameEntities, double residentMb)
{
    std::vector<std::string> problems;
    ++levels;
    // Fewer is no leak: the first levels may still have an intro's fade running at the moment of counting.
    // A leak stays: one level that counts a few more (a greeting window still fading out at the
    // moment of counting) is not one, two of the kind in a row are.
    auto [first, added] = baseline.emplace(kind, frameEntities);
    const bool above = !added && frameEntities > first->second;
    const bool wasAbove = std::exchange(aboveBefore[kind], above);
    if (above && wasAbove) {
        problems.push_back("live entities around a " + kind + " level: " + std::to_string(frameEntities) +
                           ", at the first one " + std::to_string(first->second));
    }
    if (kSanitized) {
        // AddressSanitizer keeps freed memory in quarantine: resident memory grows without a leak, and
        // its own leak checker watches instead.
    } else if (levels <= kWarmUpLevels || warmMb == 0) {
        warmMb = std::max(warmMb, residentMb);
    } else if (residentMb > warmMb + kMemoryBoundMb) {
        char text[160];
        std::snprintf(text, sizeof text, "resident memory %.1f MB, %.1f MB above the %.1f MB after warm-up",
                      residentMb, residentMb - warmMb, warmMb);
        problems.push_back(text);
    }
    return problems;
}

std::string CSoakChecks::NewErrors()
{
    const int errors = Brannok::GetLog().GetErrorCount();
    const int before = seenErrors < 0 ? 0 : seenErrors;
    seenErrors = errors;
    if (errors == before)
        return {};
    std::string rows(8192, '\0');
    rows.resize(Brannok::GetLog().CopyRecentRows(rows.data(), rows.size()));
    return std::to_string(errors - before) + " new Error row(s); the latest rows:\n" + rows;
}

}  // namespace Soak
