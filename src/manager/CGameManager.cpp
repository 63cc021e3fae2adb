/** @file CGameManager.cpp The world records, tokens, counters, levels and local maps of the game manager. */
#include "manager/CGameManager.h"

#include "data/CFishParser.h"
#include "data/CLevelsParser.h"
#include "data/CLocalMapsParser.h"
#include "data/CObstaclesParser.h"
#include "data/CTokensParser.h"
#include "data/CToolsParser.h"
#include "manager/CFish.h"
#include "manager/CGameManagerListener.h"
#include "manager/ErrorReport.h"

#include "Engine/AudioManager.h"
#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/CFileReadException.h"
#include "Engine/EntityManager.h"
#include "ResourceManager.h"
#include "hgeFrameAnimation.h"
#include "StringManager.h"
#include "hge.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace TarnFramework {

namespace {

// Builds a parser of the given type around the manager and returns its Parse result; the parser is
// expected to hand each record it reads back to the manager through the Add methods.
template <typename Parser>
bool LoadWith(CGameManager& manager, const std::string& file)
{
    Parser parser(manager);
    return parser.Parse(file);
}

// Clamps in 64 bits before narrowing, so a sum that overflowed int32 is capped rather than
// wrapped. Example: 2,000,000,000 + 500,000,000 with high 999999 gives 999999.
int32_t Clamp(int64_t value, int64_t low, int64_t high)
{
    return static_cast<int32_t>(std::clamp(value, low, high));
}

// Accepts only the range kFirstResType..kLastResType. Every lookup into the tokens array is
// guarded by this check first.
bool IsValidType(int type) { return type >= kFirstResType && type <= kLastResType; }

// A static empty list, so GetTokens can return a reference that stays valid for an invalid type.
const std::vector<std::shared_ptr<STokenInfo>> kNoTokens;

}  // namespace

// The one manager outlives the engine's shut-down report, so it is not counted as a leak.
CGameManager::CGameManager() : CEntity(Uncounted{}) {}
CGameManager::~CGameManager() = default;

namespace {
// Null means GetGameManager falls back to its own function-local manager.
CGameManager* chosenManager = nullptr;
}

CGameManager& GetGameManager()
{
    // Built on the first call, so the game's manager exists even while a test has redirected the
    // accessor.
    static CGameManager manager;
    return chosenManager ? *chosenManager : manager;
}

// Callers that pass a test manager must pass null again before that manager is destroyed, or
// GetGameManager returns a dangling reference.
void UseGameManager(CGameManager* manager) { chosenManager = manager; }

// ---- Global data ----

bool CGameManager::LoadLevels(const std::string& file) { return LoadWith<CLevelsParser>(*this, file); }
bool CGameManager::LoadLocalMaps(const std::string& file) { return LoadWith<CLocalMapsParser>(*this, file); }
bool CGameManager::LoadTokens(const std::string& file) { return LoadWith<CTokensParser>(*this, file); }
bool CGameManager::LoadTools(const std::string& file) { return LoadWith<CToolsParser>(*this, file); }
bool CGameManager::LoadObstacles(const std::string& file) { return LoadWith<CObstaclesParser>(*this, file); }
bool CGameManager::LoadFish(const std::string& file) { return LoadWith<CFishParser>(*this, file); }

// Loads the six files one after another and stops at the first failure. Files loaded before the
// failing one keep their records.
void CGameManager::LoadGlobalData()
{
    struct GlobalFile {
        const char* path;
        bool (CGameManager::*load)(const std::string&);
    };
    static const GlobalFile kFiles[] = {
        {"data\\Location\\levels.xml", &CGameManager::LoadLevels},
        {"data\\Location\\local_maps.xml", &CGameManager::LoadLocalMaps},
        {"data\\Level\\tokens.xml", &CGameManager::LoadTokens},
        {"data\\Tools\\tools.xml", &CGameManager::LoadTools},
        {"data\\Level\\obstacles.xml", &CGameManager::LoadObstacles},
        {"data\\Fish\\fish.xml", &CGameManager::LoadFish},
    };
    for (const GlobalFile& file : kFiles) {
        if (!(this->*file.load)(file.path)) {
            SourceLocation where = SourceLocation::current();
            // The message carries the source location and the failing path; nothing is caught
            // here, so the exception reaches the caller of LoadGlobalData.
            throw Brannok::CFileReadException(std::string(where.file_name()) + "(" + std::to_string(where.line()) +
                                              ") " + where.function_name() + ": " + file.path);
        }
    }
}

void CGameManager::AddLevel(std::shared_ptr<SLevelInfo> level) { levels.push_back(std::move(level)); }
void CGameManager::AddLocalMap(std::shared_ptr<SLocalMapInfo> map) { localMaps.push_back(std::move(map)); }
void CGameManager::AddTool(std::shared_ptr<SToolInfo> tool) { tools.push_back(std::move(tool)); }
void CGameManager::AddObstacle(std::shared_ptr<SObstacleInfo> obstacle) { obstacles.push_back(std::move(obstacle)); }
void CGameManager::AddFishDepth(std::shared_ptr<SFishDepthInfo> fish) { fishDepths.push_back(std::move(fish)); }

// Tokens are grouped by resType. A chained powerup token becomes an upgrade of the last powerup
// already listed, not a new entry. Example: add A, then chained B, then chained C; the list stays
// [A] with A→B→C.
void CGameManager::AddToken(std::shared_ptr<STokenInfo> token, bool chained)
{
    if (!IsValidType(token->resType)) {
        ReportError("Try add non-existent res type", "pTokenInfo->res_type", token->resType);
        return;
    }
    auto& list = tokens[token->resType];
    if (token->resType == RES_POWERUP && chained) {
        if (list.empty()) {
            ReportError("Upgrade token without a powerup token before it", "pTokenInfo->anim", token->anim);
            return;
        }
        STokenInfo* last = list.back().get();
        // Walks to the end of the existing upgrade chain so upgrades keep their file order.
        while (last->next)
            last = last->next.get();
        last->next = std::move(token);
        return;
    }
    list.push_back(std::move(token));
}

const std::vector<std::shared_ptr<STokenInfo>>& CGameManager::GetTokens(int type) const
{
    // An invalid type yields the shared empty list instead of indexing out of range.
    return IsValidType(type) ? tokens[type] : kNoTokens;
}

// Level numbers are 1-based, so number 1 is levels[0]. An out-of-range number is reported and
// returns null.
std::shared_ptr<SLevelInfo> CGameManager::GetLevel(int number) const
{
    if (number < 1 || number > GetLevelCount()) {
        ReportError("Try obtain non-existent level", "number", number);
        return nullptr;
    }
    return levels[number - 1];
}

std::shared_ptr<SLocalMapInfo> CGameManager::GetLocalMap(int number) const
{
    // Also 1-based like levels, but an out-of-range number returns null without a report.
    return number >= 1 && number <= GetLocalMapCount() ? localMaps[number - 1] : nullptr;
}

std::shared_ptr<SToolInfo> CGameManager::GetTool(int id) const
{
    // Tool and obstacle ids are 0-based indexes into their lists.
    return id >= 0 && id < GetToolCount() ? tools[id] : nullptr;
}

std::shared_ptr<SObstacleInfo> CGameManager::GetObstacle(int id) const
{
    return id >= 0 && id < GetObstacleCount() ? obstacles[id] : nullptr;
}

// Linear search that returns the first band whose kind matches. Null means fish.xml gave that kind
// no band.
std::shared_ptr<SFishDepthInfo> CGameManager::GetFishDepth(int kind) const
{
    for (const auto& fish : fishDepths) {
        if (fish->kind == kind)
            return fish;
    }
    return nullptr;
}

// An installed test lookup takes priority. Otherwise the engine's string table is used, and a
// missing engine, table or key gives an empty string.
std::string CGameManager::LookupText(const std::string& key) const
{
    if (textLookup)
        return textLookup(key);
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    const char* text = engine && engine->strings ? engine->strings->Lookup(key.c_str()) : nullptr;
    return text ? text : "";
}

// ---- Tokens ----

int CGameManager::CurrentIndex(RES_TYPE type) const { return currentPlayer ? currentPlayer->tokenIndex[type] : 0; }

// Reads the depth from temp, not the profile, so upgrades made during a level show at once. A
// negative stored depth counts as 0.
int CGameManager::PowerupDepth(int index) const
{
    // Token index 0 opens no slot; the others open slot index - 1.
    if (index < 1 || index > kPowerupSlots)
        return 0;
    return std::max(0, temp.powerupDepths[index - 1]);
}

// Follows the next chain from list[index] for depth + extraSteps steps. If the chain ends,
// extraSteps 0 keeps the deepest token reached, while extraSteps 1 gives null. Example: chain A→B
// at depth 1 with extraSteps 1 needs two steps; B has no next, so the result is null.
std::shared_ptr<STokenInfo> CGameManager::PowerupAt(int index, int extraSteps) const
{
    const auto& list = tokens[RES_POWERUP];
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    std::shared_ptr<STokenInfo> token = list[index];
    for (int steps = PowerupDepth(index) + extraSteps; steps > 0; --steps) {
        if (!token->next)
            // The current token stays the best one reached; there is no next beyond the chain.
            return extraSteps ? nullptr : token;
        token = token->next;
    }
    return token;
}

// Powerups resolve through their upgrade depth. Other types index their list directly with the
// player's stored index; with no current player the index is 0.
std::shared_ptr<STokenInfo> CGameManager::GetCurrToken(RES_TYPE type) const
{
    if (!IsValidType(type)) {
        ReportError("Non-existent token", "type", static_cast<int>(type));
        return nullptr;
    }
    int index = CurrentIndex(type);
    if (type == RES_POWERUP)
        return PowerupAt(index, 0);
    const auto& list = tokens[type];
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// The next token on each type's scale. Coins, corals and jewels stay on the last token once the
// end is reached. A powerup past the end gives the last listed powerup at its current depth. Any
// other type gives null past the end.
std::shared_ptr<STokenInfo> CGameManager::GetNextToken(RES_TYPE type) const
{
    if (!IsValidType(type)) {
        ReportError("Try obtain non-existent res type", "type", static_cast<int>(type));
        return nullptr;
    }
    const auto& list = tokens[type];
    int size = static_cast<int>(list.size());
    int next = CurrentIndex(type) + 1;
    if (size == 0 || next < 0)
        return nullptr;
    switch (type) {
    case RES_COIN:
    case RES_CORAL:
    case RES_JEWEL: return list[std::min(next, size - 1)];
    case RES_POWERUP: return next >= size ? PowerupAt(size - 1, 0) : list[next];
    default: return next < size ? list[next] : nullptr;
    }
}

// Fixed screen coordinates of each counter's icon. Types without an icon are reported and give the
// origin.
hgeVector CGameManager::GetScrResourcePos(RES_TYPE type) const
{
    switch (type) {
    case RES_COIN: return {518, 20};
    case RES_CORAL: return {610, 20};
    case RES_JEWEL: return {705, 20};
    case RES_LIFE: return {220, 40};
    default: ReportError("Non-existent res type", "type", static_cast<int>(type)); return {0, 0};
    }
}

// -1 marks a locked slot. Both the profile and temp are opened so that a later LoadTempData or
// CommitTempData does not lock it again. Callers have already checked currentPlayer.
void CGameManager::OpenSlot(int slot)
{
    if (currentPlayer->powerupSlots[slot] == -1)
        currentPlayer->powerupSlots[slot] = 0;
    if (temp.powerupSlots[slot] == -1)
        temp.powerupSlots[slot] = 0;
}

// Life and tool report success without moving any index. Other types move the profile's index one
// step, but never past the list's end. For powerups the index also stays at or below
// kPowerupSlots, and reaching index n opens slot n-1.
bool CGameManager::AdvanceToken(RES_TYPE type)
{
    if (!IsValidType(type)) {
        ReportError("Non-existent res type", "type", static_cast<int>(type));
        return false;
    }
    if (type == RES_LIFE || type == RES_TOOL)
        return true;
    if (!currentPlayer)
        return false;
    int next = CurrentIndex(type) + 1;
    if (next < 0 || next >= static_cast<int>(tokens[type].size()))
        return false;
    if (type == RES_POWERUP) {
        if (next > kPowerupSlots)
            return false;
        OpenSlot(next - 1);
    }
    currentPlayer->tokenIndex[type] = next;
    return true;
}

// Same limits as AdvanceToken, but it jumps straight to index. Powerup index 0 opens no slot.
bool CGameManager::SetToken(RES_TYPE type, int index)
{
    if (!IsValidType(type)) {
        ReportError("Non-existent res type", "type", static_cast<int>(type));
        return false;
    }
    if (!currentPlayer || index < 0 || index >= static_cast<int>(tokens[type].size()))
        return false;
    if (type == RES_POWERUP) {
        if (index > kPowerupSlots)
            return false;
        if (index >= 1)
            OpenSlot(index - 1);
    }
    currentPlayer->tokenIndex[type] = index;
    return true;
}

// Picks the highest powerup index, up to count, whose slot is open in temp, and falls back to 0 if
// none is open. The cap of list size - 1 keeps the index inside the list. Example: count 3 with
// only slot 0 open chooses index 1.
void CGameManager::SelectPowerup(int count)
{
    if (!currentPlayer)
        return;
    int highest = std::min({count, kPowerupSlots, static_cast<int>(tokens[RES_POWERUP].size()) - 1});
    int chosen = 0;
    for (int index = highest; index >= 1; --index) {
        if (temp.powerupSlots[index - 1] != -1) {
            chosen = index;
            break;
        }
    }
    currentPlayer->tokenIndex[RES_POWERUP] = chosen;
}

// index -1 means the current powerup. The depth is capped at the number of upgrades chained after
// list[index], so PowerupAt never steps past the chain. Example: P→U1→U2 gives a limit of 2, and
// depth 1 + 5 becomes 2.
void CGameManager::UpgradePowerup(int index, int amount)
{
    if (!currentPlayer)
        return;
    if (index == -1)
        index = CurrentIndex(RES_POWERUP);
    if (index < 1 || index > kPowerupSlots)
        return;
    int slot = index - 1;
    // Deeper than the chain would point past its last upgrade.
    int64_t limit = INT32_MAX;
    const auto& list = tokens[RES_POWERUP];
    if (index < static_cast<int>(list.size())) {
        limit = 0;
        for (const STokenInfo* token = list[index].get(); token->next; token = token->next.get())
            ++limit;
    }
    // The profile and temp are changed by the same amount, each clamped on its own.
    currentPlayer->powerupDepths[slot] = Clamp(int64_t{currentPlayer->powerupDepths[slot]} + amount, 0, limit);
    temp.powerupDepths[slot] = Clamp(int64_t{temp.powerupDepths[slot]} + amount, 0, limit);
}

// index -1 means the player's current powerup index.
std::shared_ptr<STokenInfo> CGameManager::GetPowerupToken(int index) const
{
    return PowerupAt(index == -1 ? CurrentIndex(RES_POWERUP) : index, 0);
}

std::shared_ptr<STokenInfo> CGameManager::GetNextPowerupToken(int index) const
{
    // The upgrade one step deeper, or null when the chain has no more.
    return PowerupAt(index == -1 ? CurrentIndex(RES_POWERUP) : index, 1);
}

// ---- Counters ----

void CGameManager::IncResource(RES_TYPE type, int count)
{
    int32_t* counter = type == RES_COIN ? &temp.coins : type == RES_CORAL ? &temp.corals
                                                    : type == RES_JEWEL ? &temp.jewels : nullptr;
    if (!counter) {
        ReportError("Non-existent res type", "type", static_cast<int>(type));
        return;
    }
    // The amount is count times the current token's res value. Example: 10 coins, count 3 and res
    // 5 give 25. Without a current token the counter is unchanged.
    std::shared_ptr<STokenInfo> token = GetCurrToken(type);
    if (token)
        *counter = Clamp(int64_t{*counter} + int64_t{count} * token->res, 0, kMaxResource);
}

void CGameManager::AddScore(int points)
{
    int64_t score = temp.score;
    // Caps the change so the score stays within 0..kMaxScore. Example: score 100 with -500 adds
    // only -100.
    int64_t added = std::clamp<int64_t>(points, -score, kMaxScore - score);
    // At most one life per call, given when the score crosses a multiple of kScorePerLife.
    // Example: 9500 + 700 crosses 10000. A jump from 9500 to 35000 crosses three multiples but
    // still adds one life. Untimed players get none.
    if (added > 0 && currentPlayer && !currentPlayer->untimed &&
        score / kScorePerLife != (score + added) / kScorePerLife) {
        AddLife();
        // The hint is marked as shown only when the listener reports that it showed it, so a
        // refused hint can be offered again.
        if (!currentPlayer->lifeForScoreHint && listener &&
            listener->OnLifeForScoreHint(GetScrResourcePos(RES_LIFE)))
            currentPlayer->lifeForScoreHint = 1;
    }
    temp.score = static_cast<int32_t>(score + added);
}

// Lives are capped at kMaxLives. A negative count is raised to 0 before the increment, so the
// result is always at least 1.
void CGameManager::AddLife()
{
    // Nothing to show when no life was added.
    if (temp.lives > kMaxLives - 1)
        return;
    temp.lives = std::max(temp.lives, 0) + 1;
    PlaySound("LifInpos");
    if (listener)
        listener->OnLifeAdded();
}

// Checks the level's temp counters against all three prices at once.
bool CGameManager::CanAfford(const SBuildingInfo& building) const
{
    return temp.coins >= building.priceCoin && temp.corals >= building.priceCoral &&
           temp.jewels >= building.priceJewel;
}

// Adds to the profile, not temp, and caps each kind at kMaxFishPerKind. AddFishToTemp below does
// the same for temp.
bool CGameManager::AddFish(int kind)
{
    if (!currentPlayer || kind < 0 || kind >= kFishKinds || currentPlayer->fish[kind] >= kMaxFishPerKind)
        return false;
    ++currentPlayer->fish[kind];
    return true;
}

bool CGameManager::AddFishToTemp(int kind)
{
    if (kind < 0 || kind >= kFishKinds || temp.fish[kind] >= kMaxFishPerKind)
        return false;
    ++temp.fish[kind];
    return true;
}

void CGameManager::PlaySound(const std::string& name) const
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (engine && engine->audio)
        engine->audio->PlaySound(name, false);
}

// ---- Levels and local maps ----

bool CGameManager::SetLevel(int number)
{
    if (!currentPlayer || number < 1 || number > GetLevelCount())
        return false;
    currentPlayer->level = number;
    currentLevel = levels[number - 1];
    return true;
}

bool CGameManager::StartFirstLevel() { return !levels.empty() && SetLevel(1); }

// Advances to the next level and returns false only when the current level is the last one.
// Example with 20 levels: after level 15, cycleCount goes up and play resumes at level 11. After
// level 20, the level stays 20 and the call returns false.
bool CGameManager::NextLevel()
{
    if (!currentPlayer)
        return false;
    int count = GetLevelCount();
    int& level = currentPlayer->level;
    // Brings a stored level that is out of range back into 0..count before the loop test.
    level = std::clamp(level, 0, count);
    // The loop before the finale: from its last level back to its first,
    // counting the passes. Only a campaign long enough to hold it has one.
    int loopEnd = count - kFinalLevels;
    if (loopEnd - kRepeatLength >= 0 && level == loopEnd) {
        ++currentPlayer->cycleCount;
        level = loopEnd - kRepeatLength;
    }
    bool more = level != count;
    if (!more)
        --level;
    ++level;
    // Level 0 can only arise when there are no levels, and gives a null current level.
    currentLevel = level >= 1 ? levels[level - 1] : nullptr;
    return more;
}

void CGameManager::StartFinalLevels()
{
    if (!currentPlayer)
        return;
    // Jumps to the first of the last kFinalLevels levels, but not below level 1. Example: 20
    // levels gives level 16. The tools are locked in both the profile and temp.
    SetLevel(std::max(1, GetLevelCount() - kFinalLevels + 1));
    currentPlayer->finalPart = 1;
    currentPlayer->tools.fill(-1);
    temp.tools.fill(-1);
}

// Stores the number even when no such map exists. The map's sellable buildings then take their
// built flags from the profile, matched by position: the profile's flag i goes to the i-th
// non-null building.
void CGameManager::SetLocalMap(int number)
{
    if (!currentPlayer)
        return;
    currentPlayer->localMap = number;
    currentLocalMap = GetLocalMap(number);
    if (!currentLocalMap)
        return;
    const auto buildings = SellableBuildings(*currentLocalMap);
    for (size_t i = 0; i < buildings.size(); ++i)
        buildings[i]->built = currentPlayer->built[i] != 0;
}

// Moving on clears every built flag on the new map and in the profile, and sends the player back
// to world map 1.
bool CGameManager::NextLocalMap()
{
    if (!currentPlayer || currentPlayer->localMap >= GetLocalMapCount())
        return false;
    ++currentPlayer->localMap;
    currentLocalMap = GetLocalMap(currentPlayer->localMap);
    if (currentLocalMap) {
        for (auto& building : currentLocalMap->buildings)
            building->built = false;
    }
    currentPlayer->built.fill(0);
    currentPlayer->worldMap = 1;
    return true;
}

// Skips null entries and keeps at most kBuildingsPerMap, the number of built flags the profile
// holds.
std::vector<std::shared_ptr<SBuildingInfo>> CGameManager::SellableBuildings(const SLocalMapInfo& map)
{
    std::vector<std::shared_ptr<SBuildingInfo>> sellable;
    for (const auto& building : map.buildings) {
        if (building && static_cast<int>(sellable.size()) < kBuildingsPerMap)
            sellable.push_back(building);
    }
    return sellable;
}

bool CGameManager::IsLocalMapBuilt(const SLocalMapInfo& map) const
{
    const auto sellable = SellableBuildings(map);
    // A map with no sellable buildings counts as built.
    return std::all_of(sellable.begin(), sellable.end(), [](const auto& b) { return b->built; });
}

std::string CGameManager::FormatLevelNumber(const std::string& levelName) const
{
    int number = 0;
    const char* end = levelName.data() + levelName.size();
    // Only a name that is entirely a number counts as a number. Any other name, including an empty
    // one, is a string-table key.
    auto [stop, error] = std::from_chars(levelName.data(), end, number);
    if (levelName.empty() || error != std::errc() || stop != end)
        return LookupText(levelName);
    int cycles = currentPlayer ? currentPlayer->cycleCount : 0;
    // Each pass through the loop shows its levels as new numbers.
    int64_t shown = cycles > 0 ? int64_t{number} + int64_t{kRepeatLength} * cycles : number;
    return std::to_string(shown);
}

// ---- Players ----

void CGameManager::SetCurrentPlayer(std::shared_ptr<SPlayerInfo> player)
{
    // Only the profile's level and local map are rebound here; temp is left as it was until
    // LoadTempData is called.
    currentPlayer = std::move(player);
    if (!currentPlayer) {
        currentLevel = nullptr;
        currentLocalMap = nullptr;
        return;
    }
    int level = currentPlayer->level;
    // A stored level out of range leaves no current level rather than failing.
    currentLevel = level >= 1 && level <= GetLevelCount() ? levels[level - 1] : nullptr;
    SetLocalMap(currentPlayer->localMap);
}

std::shared_ptr<SPlayerInfo> CGameManager::FindPlayer(const std::string& name) const
{
    // An empty name matches no player, even a player whose own name is empty.
    if (name.empty())
        return nullptr;
    for (const auto& player : players) {
        if (player->name == name)
            return player;
    }
    return nullptr;
}

// Replaces the profile with a default one that keeps only the name and intro flag and holds one
// fish of kind 0. It then goes back to local map 1 and the first level and refreshes temp.
void CGameManager::ResetProgress()
{
    if (!currentPlayer)
        return;
    SPlayerInfo& p = *currentPlayer;
    SPlayerInfo fresh;
    fresh.name = p.name;
    fresh.introSeen = p.introSeen;
    fresh.fish.fill(0);
    fresh.fish[0] = 1;
    p = fresh;
    SetLocalMap(1);
    currentLevel = levels.empty() ? nullptr : levels[0];
    // Stale temp data would otherwise bring the old game back at the next commit.
    LoadTempData();
}

// Copies the profile's counters into temp at the start of a level. CommitTempData copies them back
// in the opposite direction.
void CGameManager::LoadTempData()
{
    if (!currentPlayer)
        return;
    const SPlayerInfo& p = *currentPlayer;
    temp.lives = p.lives;
    temp.score = p.score;
    temp.coins = p.coins;
    temp.jewels = p.jewels;
    temp.corals = p.corals;
    temp.powerupSlots = p.powerupSlots;
    temp.powerupDepths = p.powerupDepths;
    temp.tools = p.tools;
    temp.fish = p.fish;
}

void CGameManager::CommitTempData(bool save)
{
    if (!currentPlayer)
        return;
    SPlayerInfo& p = *currentPlayer;
    p.lives = temp.lives;
    p.score = temp.score;
    // committedScore is written only here, so it holds the score as of the last commit.
    p.committedScore = temp.score;
    p.coins = temp.coins;
    p.jewels = temp.jewels;
    p.corals = temp.corals;
    p.powerupSlots = temp.powerupSlots;
    p.powerupDepths = temp.powerupDepths;
    p.tools = temp.tools;
    p.fish = temp.fish;
    // With save set, every profile and the score table are written, not just the current player.
    if (save) {
        SaveAllPlayers();
        SaveScores();
    }
}

// ---- Fish and flags ----

SFishPlacement CGameManager::RollFishPlacement(int kind) const
{
    HGE* hge = hgeCreate(HGE_VERSION);
    SFishPlacement fish;
    fish.side = hge->Random_Int(0, 1);
    // Side 1 starts off the left edge and side 0 off the right one (the screen is 800 wide), so
    // the fish swims in from outside.
    fish.x = fish.side == 1 ? hge->Random_Float(-250, -50) : hge->Random_Float(850, 1050);
    fish.y = hge->Random_Float(50, 500);
    float r = hge->Random_Float(0, 0.6f);
    hge->Release();
    // r in 0..0.6 gives a scale from 0.45 to 0.9.
    fish.scale = (r + 0.6f) * 0.75f;
    // Kinds sit in layers of their own; the small fish of one band keep apart from the big ones.
    float layered = r >= 0.2f && r < 0.3f ? 0.3f : r;
    // Example: kind 2 with r 0.25 is raised to 0.3, giving 0.2 + 1.8 + 0.03 = 2.03. Each kind
    // stays within its own tenth.
    fish.depth = static_cast<float>(kind) / 10.0f + 1.8f + layered / 10.0f;
    return fish;
}

// The band and entity-manager checks run before any allocation, so a failed call creates nothing.
Brannok::CAnimEntity* CGameManager::CreateFish(Brannok::CEntity* parent, int kind)
{
    std::shared_ptr<SFishDepthInfo> band = GetFishDepth(kind);
    if (!band) {
        ReportError("Fish kind without a band", "kind", kind);
        return nullptr;
    }
    Brannok::EntityManager* entities = parent ? parent->GetManager() : nullptr;
    if (!entities)
        return nullptr;
    // Between the play background (layer 0) and the play screen with its board (layer 1): at the
    // design's 1.3 the fish swam over the tiles.
    constexpr float kFishLayer = 0.5f;
    SFishPlacement placement = RollFishPlacement(kind);
    auto* fish = new Brannok::CAnimEntity();
    if (kind >= 0 && kind < kFishKinds && fish->engine && fish->engine->resources) {
        // Example: kind 3 uses the animation named "Fish03".
        std::string name = "Fish0" + std::to_string(kind);
        // A copy each: a frightened fish speeds up its own animation only.
        fish->CopyAnimation(fish->engine->resources->GetAnimation(name.c_str()));
    }
    fish->SetPosition(placement.x, placement.y);
    fish->SetScaleX(placement.scale);
    fish->SetScaleY(placement.scale);
    fish->SetDepth(placement.depth);
    fish->SetLayer(kFishLayer);
    if (fish->animation)
        fish->animation->Play();
    fish->SetParent(parent);
    // From here the entity manager holds the fish; the caller gets a pointer it does not own.
    entities->AddEntity(fish);

    // Falls back to 600 when there is no engine. The band limits are fractions of the screen
    // height, so lowerLimit 0.8 puts the line at 480.
    float screenHeight = fish->engine ? fish->engine->screenHeight : 600.0f;
    auto* swimmer = new CFish();
    swimmer->lowerLine = band->lowerLimit * screenHeight;
    swimmer->upperLine = band->upperLimit * screenHeight;
    // The swimmer entity is a child of the fish so that it moves that fish.
    swimmer->SetParent(fish);
    entities->AddEntity(swimmer);
    return fish;
}

void CGameManager::PopulateAquarium(Brannok::CEntity* parent)
{
    if (!currentPlayer)
        return;
    for (int kind = 0; kind < kFishKinds; ++kind) {
        // Each kind is capped at kMaxFishPerKind even if the profile holds more.
        for (int i = 0; i < currentPlayer->fish[kind] && i < kMaxFishPerKind; ++i)
            CreateFish(parent, kind);
    }
}

// Reads the SYSTEM section of the ini file; a missing key reads as 0, so the flag is off.
void CGameManager::ReadDisplayFlags()
{
    HGE* hge = hgeCreate(HGE_VERSION);
    showFps = hge->Ini_GetInt("SYSTEM", "_SHOWFPS", 0) != 0;
    showInfo = hge->Ini_GetInt("SYSTEM", "_SHOWINF", 0) != 0;
    showCursorPos = hge->Ini_GetInt("SYSTEM", "_SHOWCURPOS", 0) != 0;
    hge->Release();
}

}  // namespace TarnFramework
