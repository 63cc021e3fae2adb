/** @file CCampaignChecker.cpp Loading the global files and checking the campaign's records against its fixed numbers. */
#include "CCampaignChecker.h"

#include "CLogCapture.h"
#include "CToolSupply.h"

#include "manager/CGameManager.h"
#include "manager/ResType.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsWholeNumber(const std::string& text)
{
    // Accepts one to nine digits, so any accepted value stays below one billion; empty text and a
    // sign are rejected.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

const char* ResName(int type)
{
    // The table is read by res_type: 1 to 6 name a kind, and any other value, 0 included, gives
    // "unknown".
    static const char* const kNames[] = {"", "coin", "coral", "jewel", "power-up", "life", "tool"};
    return type >= 1 && type <= 6 ? kNames[type] : "unknown";
}

}  // namespace

void CCampaignChecker::LoadGlobalFiles()
{
    struct SGlobalFile {
        const char* path;
        bool (CGameManager::*load)(const std::string&);
    };
    // The files are loaded in this order, and each entry pairs a path with the game manager's
    // loader for it.
    static const SGlobalFile kFiles[] = {
        {kLevelsFile, &CGameManager::LoadLevels},   {kLocalMapsFile, &CGameManager::LoadLocalMaps},
        {kTokensFile, &CGameManager::LoadTokens},   {kToolsFile, &CGameManager::LoadTools},
        {kObstaclesFile, &CGameManager::LoadObstacles}, {kFishFile, &CGameManager::LoadFish},
    };
    CGameManager& manager = GetGameManager();
    for (const SGlobalFile& file : kFiles) {
        // A missing file is reported and skipped, so the files after it are still loaded and
        // checked.
        if (!game.FileExists(file.path)) {
            Report(file.path, "missing file (the game does not start without it)");
            continue;
        }
        bool read = false;
        std::vector<std::string> messages;
        {
            // The capture lives only for this block, so it collects just the messages logged while
            // this one file loads; they are reported after the block closes.
            CLogCapture capture;
            try {
                read = (manager.*file.load)(file.path);
            } catch (const std::exception& error) {
                messages.push_back(std::string("unreadable: ") + error.what());
            }
            for (const std::string& message : capture.Messages(file.path))
                messages.push_back(message);
        }
        for (const std::string& message : messages)
            Report(file.path, message);
        // The general message is added only when the load failed with nothing logged or thrown, so
        // a failure is never reported twice.
        if (!read && messages.empty())
            Report(file.path, "unreadable (the game does not start with it)");
    }
}

void CCampaignChecker::CheckGlobalData()
{
    // Each check reads only what LoadGlobalFiles put into the game manager; a file that failed to
    // load shows up here as missing records.
    CheckLevelList();
    CheckTokens();
    CheckTools();
    CheckObstacles();
    CheckFish();
    CheckLocalMaps();
}

void CCampaignChecker::CheckLevelList()
{
    const CGameManager& manager = GetGameManager();
    const int count = manager.GetLevelCount();
    if (count != kLevels)
        Report(kLevelsFile, "the campaign has " + std::to_string(count) + " levels; it must have exactly " +
                                std::to_string(kLevels) + " (the repeated levels 215-219 and the final levels " +
                                "220-224 are fixed to that count)");
    // Levels are numbered from 1; a number with no record is skipped, and its absence shows only
    // in the count above.
    for (int number = 1; number <= count; ++number) {
        auto level = manager.GetLevel(number);
        if (!level)
            continue;
        const std::string which = "level " + std::to_string(number);
        // A name must be plain digits equal to the level's position: at level 12, "12" passes,
        // "x12" is not a whole number and "012" is reported as misnamed.
        if (!IsWholeNumber(level->name))
            Report(kLevelsFile, which + ": name " + Quoted(level->name) + " is not a whole number");
        else if (level->name != std::to_string(number))
            Report(kLevelsFile, which + ": named " + Quoted(level->name) + "; the names count the levels from 1");
        if (level->file.empty())
            Report(kLevelsFile, which + " names no level file");
    }
}

void CCampaignChecker::CheckTokens()
{
    const CGameManager& manager = GetGameManager();
    // A missing coin, coral, jewel or life token is reported; power-ups are checked on their own
    // below because their count is fixed.
    for (int type : {RES_COIN, RES_CORAL, RES_JEWEL, RES_LIFE}) {
        if (manager.GetTokens(type).empty())
            Report(kTokensFile, std::string("no ") + ResName(type) + " token (res_type " + std::to_string(type) + ")");
    }
    const auto& powerups = manager.GetTokens(RES_POWERUP);
    if (static_cast<int>(powerups.size()) != kPowerupTokens)
        Report(kTokensFile, std::to_string(powerups.size()) + " power-up tokens (res_type 4 without an attribute); " +
                                "there must be exactly " + std::to_string(kPowerupTokens));

    // A building with power-up p upgrades slot p - 1, which token p shows along its chain.
    std::map<int, int> upgrades;
    // Collects, across every local map, how many buildings carry each power-up number; buildings
    // with power-up 0 are not counted.
    for (int map = 1; map <= manager.GetLocalMapCount(); ++map) {
        if (auto info = manager.GetLocalMap(map)) {
            for (const auto& building : info->buildings) {
                if (building && building->powerup > 0)
                    ++upgrades[building->powerup];
            }
        }
    }
    // Starts at token 1, as no building counts power-up 0. The chain must be longer than its
    // upgrades: two buildings with power-up 3 need at least three tokens on token 3's chain, so a
    // chain of two is reported.
    for (size_t index = 1; index < powerups.size(); ++index) {
        int length = 0;
        for (const STokenInfo* token = powerups[index].get(); token; token = token->next.get())
            ++length;
        const int depth = upgrades[static_cast<int>(index)];
        if (length <= depth)
            Report(kTokensFile, "power-up token " + std::to_string(index) + " has a chain of " +
                                    std::to_string(length) + " tokens, but " + std::to_string(depth) +
                                    " buildings upgrade it: the chain must be longer");
    }
    // Every token in every chain of every res_type needs an animation the game knows.
    for (int type = kFirstResType; type <= kLastResType; ++type) {
        for (const auto& top : manager.GetTokens(type)) {
            for (const STokenInfo* token = top.get(); token; token = token->next.get()) {
                if (token->anim.empty())
                    Report(kTokensFile, std::string("a ") + ResName(type) + " token without an animation");
                else if (!game.HasAnimation(token->anim))
                    Report(kTokensFile, std::string(ResName(type)) + " token: unknown animation " + Quoted(token->anim));
            }
        }
    }
}

void CCampaignChecker::CheckTools()
{
    const CGameManager& manager = GetGameManager();
    // The count is reported, but all tools that exist are still checked one by one.
    if (manager.GetToolCount() != kTools)
        Report(kToolsFile, std::to_string(manager.GetToolCount()) + " tools; there must be " + std::to_string(kTools) +
                               " (the saves keep 44 tool counts)");
    std::set<std::string> names;
    for (int id = 0; id < manager.GetToolCount(); ++id) {
        auto tool = manager.GetTool(id);
        if (!tool)
            continue;
        // Tool ids count from 0 in the manager and from 1 in reports.
        const std::string which = "tool " + std::to_string(id + 1) + " " + Quoted(tool->name);
        // A tool with no name is not put in the set, so several unnamed tools are not also
        // reported as listed twice.
        if (tool->name.empty())
            Report(kToolsFile, which + " has no name");
        else if (!names.insert(tool->name).second)
            Report(kToolsFile, which + " is listed twice; levels reach only the first");
        if (tool->visibleName.empty())
            Report(kToolsFile, which + ": its visible_name is not a key of the string table");
        if (tool->spriteNames.empty())
            Report(kToolsFile, which + " has no sprite_name");
        for (const std::string& sprite : tool->spriteNames) {
            if (!game.HasSprite(sprite))
                Report(kToolsFile, which + ": unknown sprite " + Quoted(sprite));
        }
        for (const std::string* sprite : {&tool->outlineSpriteName, &tool->fullSpriteName}) {
            if (!sprite->empty() && !game.HasSprite(*sprite))
                Report(kToolsFile, which + ": unknown sprite " + Quoted(*sprite));
        }
        // A tool clears only the obstacle it names; any other name makes it useless on every board.
        bool clears = false;
        // The search stops at the first obstacle whose name matches, and an id with no obstacle is
        // passed over.
        for (int obstacle = 0; obstacle < manager.GetObstacleCount() && !clears; ++obstacle)
            clears = manager.GetObstacle(obstacle) && manager.GetObstacle(obstacle)->name == tool->targetName;
        if (!clears)
            Report(kToolsFile, which + ": its target_name " + Quoted(tool->targetName) + " is no obstacle of " +
                                   kObstaclesFile);
    }
}

void CCampaignChecker::CheckObstacles()
{
    const CGameManager& manager = GetGameManager();
    std::set<std::string> names;
    for (int id = 0; id < manager.GetObstacleCount(); ++id) {
        auto obstacle = manager.GetObstacle(id);
        if (!obstacle)
            continue;
        const std::string which = "obstacle " + Quoted(obstacle->name);
        // An obstacle with no name is reported by its position instead, since its quoted name
        // would be blank.
        if (obstacle->name.empty())
            Report(kObstaclesFile, "obstacle " + std::to_string(id + 1) + " has no name");
        else if (!names.insert(obstacle->name).second)
            Report(kObstaclesFile, which + " is listed twice; levels reach only the first");
        if (obstacle->visibleName.empty())
            Report(kObstaclesFile, which + ": its visible_name is not a key of the string table");
        if (!game.HasSprite(obstacle->spriteName))
            Report(kObstaclesFile, which + ": unknown sprite " + Quoted(obstacle->spriteName));
        if (obstacle->sizeX < 1 || obstacle->sizeY < 1)
            Report(kObstaclesFile, which + ": its size must be at least 1 x 1 cells");
    }
}

void CCampaignChecker::CheckFish()
{
    const CGameManager& manager = GetGameManager();
    std::set<int> kinds;
    for (const auto& fish : manager.GetFishDepths()) {
        if (!fish)
            continue;
        const std::string which = "fish " + std::to_string(fish->kind);
        // A kind outside the range is not put in the set, so its own slot is also reported as
        // missing below.
        if (fish->kind < 0 || fish->kind >= kFishKinds)
            Report(kFishFile, which + ": kinds are 0 to " + std::to_string(kFishKinds - 1));
        else if (!kinds.insert(fish->kind).second)
            Report(kFishFile, which + " is listed twice");
        // The upper limit must be smaller in value than the lower one: upper 0.2 with lower 0.6
        // passes, while 0.6 with 0.2, or equal limits, is reported.
        if (fish->upperLimit < 0 || fish->lowerLimit > 1 || fish->upperLimit >= fish->lowerLimit)
            Report(kFishFile, which + ": its band must lie within 0 to 1 with the upper limit above (below in value) " +
                                  "the lower one");
    }
    // Each kind from 0 to kFishKinds minus 1 needs an entry and an animation, whether it is listed
    // or not.
    for (int kind = 0; kind < kFishKinds; ++kind) {
        if (!kinds.count(kind))
            Report(kFishFile, "fish " + std::to_string(kind) + " is missing");
        char name[16];
        // The animation name is "Fish" and the kind in two digits: kind 3 looks for "Fish03".
        std::snprintf(name, sizeof name, "Fish%02d", kind);
        if (!game.HasAnimation(name))
            Report(kFishFile, "fish " + std::to_string(kind) + ": unknown animation " + Quoted(name));
    }
}

void CCampaignChecker::CheckLocalMaps()
{
    const CGameManager& manager = GetGameManager();
    // Indexed by res_type, counting how many buildings advance each kind of token; slot 0 stays
    // unused.
    std::array<int, RES_JEWEL + 1> advances{};
    for (int number = 1; number <= manager.GetLocalMapCount(); ++number) {
        auto map = manager.GetLocalMap(number);
        if (!map)
            continue;
        const std::string which = "local map " + std::to_string(number);
        if (static_cast<int>(map->buildings.size()) != kBuildingsPerMap)
            Report(kLocalMapsFile, which + " has " + std::to_string(map->buildings.size()) + " buildings; it must have " +
                                       std::to_string(kBuildingsPerMap));
        if (!game.HasSprite(map->background))
            Report(kLocalMapsFile, which + ": unknown background sprite " + Quoted(map->background));
        for (const auto& building : map->buildings) {
            const std::string at = which + ", building " + std::to_string(building->number) + " " + Quoted(building->name);
            if (!game.HasText(building->name))
                Report(kLocalMapsFile, at + ": its name is not a key of the string table");
            if (!building->description.empty() && !game.HasText(building->description))
                Report(kLocalMapsFile, at + ": unknown text key " + Quoted(building->description));
            if (building->powerup < 0 || building->powerup > kMaxPowerup)
                Report(kLocalMapsFile, at + ": powerup " + std::to_string(building->powerup) + " is outside 0 to " +
                                           std::to_string(kMaxPowerup));
            // A res_type out of range is only reported, never counted, so the array above is never
            // indexed outside its bounds.
            if (building->resType < 0 || building->resType > RES_JEWEL)
                Report(kLocalMapsFile, at + ": res_type " + std::to_string(building->resType) + " is outside 0 to 3");
            else if (building->resType > 0)
                ++advances[static_cast<size_t>(building->resType)];
            if (building->priceCoin < 0 || building->priceCoral < 0 || building->priceJewel < 0)
                Report(kLocalMapsFile, at + ": a negative price");
            for (const std::string* sprite : {&building->buttonSpriteName, &building->builtSpriteName,
                                              &building->maskSpriteName}) {
                if (!game.HasSprite(*sprite))
                    Report(kLocalMapsFile, at + ": unknown sprite " + Quoted(*sprite));
            }
            if (!building->backprize.empty() && !game.HasSprite(building->backprize))
                Report(kLocalMapsFile, at + ": unknown backprize sprite " + Quoted(building->backprize));
        }
    }
    for (int type = RES_COIN; type <= RES_JEWEL; ++type) {
        const int tokens = static_cast<int>(manager.GetTokens(type).size());
        // Each advance moves one step along the token list from its first token, so n tokens allow
        // n - 1 advances: with three coin tokens, a third building that advances coins is
        // reported.
        if (tokens > 0 && advances[static_cast<size_t>(type)] > tokens - 1)
            Report(kLocalMapsFile, std::to_string(advances[static_cast<size_t>(type)]) + " buildings advance the " +
                                       ResName(type) + " token, but tokens.xml has only " + std::to_string(tokens) +
                                       ": the last of them give nothing");
    }
}

void CCampaignChecker::CheckLevelFiles(CLevelFileChecker& files)
{
    const CGameManager& manager = GetGameManager();
    // Follows the player's tools from level to level in campaign order, as if every earlier level
    // had been won.
    CToolSupply supply;
    std::set<std::string> reported;
    for (int number = 1; number <= manager.GetLevelCount(); ++number) {
        // The final levels are reached with every tool taken away.
        if (number == manager.GetLevelCount() - kFinalLevels + 1)
            supply.Reset();
        auto level = manager.GetLevel(number);
        if (!level)
            continue;
        if (level->file.empty())
            continue;
        // Check returns the level's mode, and LastMatch3 points to the match-3 level it read last,
        // if it read one.
        const std::string mode = files.Check(level->file);
        if (mode == "match3" && files.LastMatch3()) {
            // The entry keeps the tool counts before Play adds this level's tools, so it shows
            // what the player owns when the level starts.
            swapLevels.push_back({number, level->name, level->file, supply.Counts(),
                                  files.LastMatch3()->swapVariant ? "swap" : "click"});
            // A file played at several levels is reported once, at the first level it fails.
            const std::string shown = game.Shown(level->file);
            // The key joins the shown file name and the reason, so each fault of a file is
            // reported only once, at the first level where it appears.
            for (const std::string& reason : supply.Play(*files.LastMatch3()))
                if (reported.insert(shown + reason).second)
                    problems.Add(shown, reason + " (level " + std::to_string(number) + ")");
        } else if (mode == "bricks" || mode == "lines") {
            swapLevels.push_back({number, level->name, level->file, supply.Counts(), mode});
        }
    }
    for (int number = 1; number <= manager.GetLocalMapCount(); ++number) {
        auto map = manager.GetLocalMap(number);
        if (!map)
            continue;
        for (const auto& building : map->buildings) {
            if (building->hoFileName.empty())
                continue;
            const std::string mode = files.Check(building->hoFileName);
            // An empty mode is not reported here; only a file that reads as another kind of level
            // is reported.
            if (!mode.empty() && mode != "hidden")
                problems.Add(game.Shown(building->hoFileName),
                             "local map " + std::to_string(number) + ", building " + std::to_string(building->number) +
                                 " names it as a hidden-object level, but it is a " + mode + " level");
        }
    }
}

}  // namespace LevelCheck
