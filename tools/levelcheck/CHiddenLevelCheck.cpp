/** @file CHiddenLevelCheck.cpp Units, objects, targets, the zone and the level's numbers of a hidden-object scene. */
#include "CHiddenLevelCheck.h"

#include <map>
#include <set>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void CHiddenLevelCheck::Check(const SHiddenLevel& level)
{
    // Unit id to its first definition; emplace leaves an existing entry in place, which is why a
    // duplicate is reported as ignored.
    std::map<int, const SHObjectInfo*> units;
    for (const SHObjectInfo& unit : level.units) {
        const std::string which = "unit " + std::to_string(unit.id);
        if (!units.emplace(unit.id, &unit).second)
            Report(which + " is defined twice; objects take the first");
        // A unit's name is looked up as a key in the string table.
        if (unit.name.empty())
            Report(which + " has no name");
        else if (!game.HasText(unit.name))
            Report(which + ": unknown text key " + Quoted(unit.name));
        if (unit.sprite.empty())
            Report(which + " has no sprite");
        else if (!game.HasSprite(unit.sprite))
            Report(which + ": unknown sprite " + Quoted(unit.sprite));
    }
    // Each undefined unit id is reported once, however many objects point at it.
    std::set<int> missingUnits;
    std::set<std::string> names;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const SHObjectRecord& object = level.objects[i];
        auto unit = units.find(object.unitId);
        if (unit == units.end()) {
            if (missingUnits.insert(object.unitId).second)
                Report("object " + std::to_string(i + 1) + " names unit " + std::to_string(object.unitId) +
                       ", which is not defined: it can never be found");
        } else {
            names.insert(unit->second->name);
        }
        // Bounds are inclusive: x = 800 passes, x = 801 is reported.
        if (object.x < 0 || object.x > 800 || object.y < 0 || object.y > 600)
            Report("object " + std::to_string(i + 1) + " lies outside the 800 x 600 screen");
    }
    // Compared against every object, including those whose unit is missing.
    if (level.targetCount > static_cast<int>(level.objects.size()))
        Report("target_count " + std::to_string(level.targetCount) + " is above the " +
               std::to_string(level.objects.size()) + " objects");
    if (level.timeLimit <= 0)
        Report("no time given: a player in timed mode loses the level at once");
    if (!level.background.empty() && !game.HasSprite(level.background))
        Report("unknown background sprite " + Quoted(level.background));
    if (!level.minigame.empty() && !game.FileExists(level.minigame))
        Report("the minigame file " + Quoted(level.minigame) + " does not exist");
    // -1 is the only negative let through: -2 and 6 are reported, 0 and 5 pass.
    if (level.powerup > kMaxPowerup || (level.powerup < 0 && level.powerup != -1))
        Report("powerup " + std::to_string(level.powerup) + " is outside 0 to " + std::to_string(kMaxPowerup));
    // -1 skips the group check.
    if (level.resourceGroup != -1 && !game.HasResourceGroup(level.resourceGroup))
        Report("resource group " + std::to_string(level.resourceGroup) + " holds nothing in the resource script");
}

}  // namespace LevelCheck
