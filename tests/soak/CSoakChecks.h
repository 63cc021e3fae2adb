/** @file CSoakChecks.h What the soak run checks between levels: log errors, live entities, resident memory, saved profiles. */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Brannok {
class CEntity;
class EntityManager;
}  // namespace Brannok

namespace Soak {

class CSoakChecks {
public:
    // Growth of resident memory allowed over the whole run once the first levels have warmed the caches.
    static constexpr double kMemoryBoundMb = 48.0;
    // Levels whose growth counts as warm-up: each new kind of scene loads its textures once.
    static constexpr int kWarmUpLevels = 3;

    // Resident memory of this process in megabytes; 0 when it cannot be read.
    static double ResidentMb();
    // Live entities that are not part of the given field: the frame around a level, which must not drift.
    static int FrameEntities(const Brannok::EntityManager& entities, const Brannok::CEntity* field);

    // Every profile and the score table in the save folder, read again from a copy by a fresh manager;
    // empty when all load.
    static std::string ReloadProfiles(const std::string& saveFolder, const std::string& player, int expectedLevel);

    // Records a level's figures and returns the problems they show, empty when none. The frame around
    // a kind of level may not hold more entities than at its first level.
    std::vector<std::string> AfterLevel(const std::string& kind, int frameEntities, double residentMb);

    // The log rows written since the last call that are errors; their text when there are some.
    std::string NewErrors();

private:
    std::map<std::string, int> baseline;  // frame entities per kind of level, from its first one
    std::map<std::string, bool> aboveBefore;  // whether the last level of the kind counted more
    int levels = 0;
    double warmMb = 0;
    int seenErrors = -1;
};

}  // namespace Soak
