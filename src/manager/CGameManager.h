/** @file CGameManager.h The one object that knows the game world, the players and the counters of a level in play. */
#pragma once

#include "data/SFishDepthInfo.h"
#include "data/SLevelInfo.h"
#include "data/SLocalMapInfo.h"
#include "data/SObstacleInfo.h"
#include "data/STokenInfo.h"
#include "data/SToolInfo.h"
#include "manager/ResType.h"
#include "profiles/CScoreTable.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"
#include "hgeVector.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {
class CAnimEntity;
}

namespace TarnFramework {

class CGameManagerListener;

// The working copy of the player's counters that a level changes while it runs.
struct STempData {
    int32_t lives = 0;
    int32_t score = 0;
    int32_t coins = 0;
    int32_t jewels = 0;
    int32_t corals = 0;
    std::array<int32_t, kPowerupSlots> powerupSlots{-1, -1, -1, -1, -1};
    std::array<int32_t, kPowerupSlots> powerupDepths{};
    std::array<int32_t, kToolCount> tools = LockedTools();
    std::array<int32_t, kFishKinds> fish{1};
};

// Where a new fish starts and how it is drawn; the entity is made from this.
struct SFishPlacement {
    int side = 0;  // 1 enters from the left, 0 from the right
    float x = 0, y = 0;
    float scale = 1;
    float depth = 0;
};

class CGameManager : public Brannok::CEntity {
public:
    static constexpr int kMaxLives = 9;
    static constexpr int kMaxScore = 2000000000;
    static constexpr int kMaxResource = 999999;
    static constexpr int kMaxFishPerKind = 3;
    static constexpr int kScorePerLife = 10000;
    // The campaign's last five levels before the finale repeat until the final part starts.
    static constexpr int kRepeatLength = 5;
    static constexpr int kFinalLevels = 5;

    CGameManager();
    ~CGameManager() override;

    // ---- Global data (the six files, read once at start-up) ----
    bool LoadLevels(const std::string& file);
    bool LoadLocalMaps(const std::string& file);
    bool LoadTokens(const std::string& file);
    bool LoadTools(const std::string& file);
    bool LoadObstacles(const std::string& file);
    bool LoadFish(const std::string& file);
    // All six in their order; an unreadable one throws CFileReadException.
    void LoadGlobalData();

    void AddLevel(std::shared_ptr<SLevelInfo> level);
    void AddLocalMap(std::shared_ptr<SLocalMapInfo> map);
    // A chained type-4 token follows the last one already listed instead of joining the list.
    void AddToken(std::shared_ptr<STokenInfo> token, bool chained);
    void AddTool(std::shared_ptr<SToolInfo> tool);
    void AddObstacle(std::shared_ptr<SObstacleInfo> obstacle);
    void AddFishDepth(std::shared_ptr<SFishDepthInfo> fish);

    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    int GetLocalMapCount() const { return static_cast<int>(localMaps.size()); }
    int GetToolCount() const { return static_cast<int>(tools.size()); }
    int GetObstacleCount() const { return static_cast<int>(obstacles.size()); }
    const std::vector<std::shared_ptr<STokenInfo>>& GetTokens(int type) const;
    const std::vector<std::shared_ptr<SFishDepthInfo>>& GetFishDepths() const { return fishDepths; }

    std::shared_ptr<SLevelInfo> GetLevel(int number) const;
    std::shared_ptr<SLocalMapInfo> GetLocalMap(int number) const;
    std::shared_ptr<SToolInfo> GetTool(int id) const;
    std::shared_ptr<SObstacleInfo> GetObstacle(int id) const;
    std::shared_ptr<SFishDepthInfo> GetFishDepth(int kind) const;

    // The visible text of a string-table key; empty when the table lacks it.
    std::string LookupText(const std::string& key) const;
    // Tests stand in for the string table.
    void SetTextLookup(std::function<std::string(const std::string&)> lookup) { textLookup = std::move(lookup); }

    // ---- Tokens ----
    std::shared_ptr<STokenInfo> GetCurrToken(RES_TYPE type) const;
    std::shared_ptr<STokenInfo> GetNextToken(RES_TYPE type) const;
    hgeVector GetScrResourcePos(RES_TYPE type) const;
    bool AdvanceToken(RES_TYPE type);
    bool SetToken(RES_TYPE type, int index);
    void SelectPowerup(int count);
    void UpgradePowerup(int index, int amount);
    std::shared_ptr<STokenInfo> GetPowerupToken(int index) const;
    std::shared_ptr<STokenInfo> GetNextPowerupToken(int index) const;

    // ---- Counters of the level in play (temp data) ----
    void IncResource(RES_TYPE type, int count);
    void AddScore(int points);
    void AddLife();
    bool CanAfford(const SBuildingInfo& building) const;
    bool AddFish(int kind);
    bool AddFishToTemp(int kind);
    STempData& GetTempData() { return temp; }
    const STempData& GetTempData() const { return temp; }

    // ---- Levels and local maps ----
    bool SetLevel(int number);
    bool StartFirstLevel();
    bool NextLevel();
    void StartFinalLevels();
    void SetLocalMap(int number);
    bool NextLocalMap();
    // The buildings a local map offers for sale: the first four, as many as the profile keeps flags for.
    static std::vector<std::shared_ptr<SBuildingInfo>> SellableBuildings(const SLocalMapInfo& map);
    // Every building on sale is built; one past the first four can never be bought, so it does not count.
    bool IsLocalMapBuilt(const SLocalMapInfo& map) const;
    std::string FormatLevelNumber(const std::string& levelName) const;
    std::shared_ptr<SLevelInfo> GetCurrentLevel() const { return currentLevel; }
    std::shared_ptr<SLocalMapInfo> GetCurrentLocalMap() const { return currentLocalMap; }

    // ---- Players ----
    std::shared_ptr<SPlayerInfo> GetCurrentPlayer() const { return currentPlayer; }
    void SetCurrentPlayer(std::shared_ptr<SPlayerInfo> player);
    std::shared_ptr<SPlayerInfo> FindPlayer(const std::string& name) const;
    // None when the name cannot be a file name in the save folder or is taken.
    std::shared_ptr<SPlayerInfo> CreatePlayer(const std::string& name);
    const std::vector<std::shared_ptr<SPlayerInfo>>& GetPlayers() const { return players; }
    void ResetProgress();
    void LoadTempData();
    void CommitTempData(bool save);

    // ---- Saves (profiles and the score table) ----
    // A native folder; a missing final '/' is added.
    void SetSaveFolder(const std::string& folder);
    const std::string& GetSaveFolder() const { return saveFolder; }
    std::string GetProfilePath(const std::string& name) const { return saveFolder + name + kProfileExtension; }
    std::string GetScoresPath() const { return saveFolder + kScoresFile; }
    // Where unreadable saves are moved instead of being deleted.
    std::string GetDamagedFolder() const { return saveFolder + kDamagedFolder; }
    // A failed save writes an Error row; the first one in a run also tells the player.
    bool SavePlayer(const std::string& path, const std::shared_ptr<SPlayerInfo>& player);
    bool SaveAllPlayers();
    bool LoadPlayer(const std::string& path);
    bool LoadAllPlayers();
    void DeletePlayer(const std::string& name);
    bool LoadScores();
    bool SaveScores();
    int SubmitScore();
    const std::vector<SScoreInfo>& GetScores() const { return scores.Entries(); }
    CScoreTable& GetScoreTable() { return scores; }

    // ---- Fish ----
    // Start point, size and depth of a new fish of a kind, from the engine's generator.
    SFishPlacement RollFishPlacement(int kind) const;
    // A swimming fish under the parent, handed to the entity manager; none when
    // the kind has no band in fish.xml or there is no entity manager to own it.
    Brannok::CAnimEntity* CreateFish(Brannok::CEntity* parent, int kind);
    // As many fish of each kind as the current player has.
    void PopulateAquarium(Brannok::CEntity* parent);

    // ---- Flags and links ----
    void ReadDisplayFlags();
    void SetListener(CGameManagerListener* value) { listener = value; }
    void SetPlayScreen(Brannok::CEntity* screen) { playScreen = screen; }
    Brannok::CEntity* GetPlayScreen() const { return playScreen.Get(); }

    static constexpr const char* kProfileExtension = ".dat";
    static constexpr const char* kScoresFile = "scores.hsc";
    static constexpr const char* kDamagedFolder = "damaged/";

    bool showFps = false;
    bool showInfo = false;
    bool showCursorPos = false;
    bool profileProblem = false;
    // A string-table key the main menu shows the next time it is up (a level that could not be read).
    std::string menuNotice;
    bool fieldStarted = true;
    bool skipRequest = false;
    uint8_t quitWithoutAsking = 0;
    uint8_t questionOpen = 0;

private:
    int CurrentIndex(RES_TYPE type) const;
    int PowerupDepth(int index) const;
    std::shared_ptr<STokenInfo> PowerupAt(int index, int extraSteps) const;
    void OpenSlot(int slot);
    void PlaySound(const std::string& name) const;
    void MoveAside(const std::string& path, const std::string& reason) const;
    struct ReadProfile;
    bool ReadProfileFile(const std::string& path, ReadProfile& read) const;
    void AdoptProfile(const std::string& path, const ReadProfile& read);
    void ReportSaveFailure(const std::string& path, int error);

    std::vector<std::shared_ptr<SLevelInfo>> levels;
    std::vector<std::shared_ptr<SLocalMapInfo>> localMaps;
    std::array<std::vector<std::shared_ptr<STokenInfo>>, kTokenIndexCount> tokens;
    std::vector<std::shared_ptr<SToolInfo>> tools;
    std::vector<std::shared_ptr<SObstacleInfo>> obstacles;
    std::vector<std::shared_ptr<SFishDepthInfo>> fishDepths;

    std::vector<std::shared_ptr<SPlayerInfo>> players;
    CScoreTable scores;
    std::shared_ptr<SPlayerInfo> currentPlayer;
    std::shared_ptr<SLevelInfo> currentLevel;
    std::shared_ptr<SLocalMapInfo> currentLocalMap;
    STempData temp;

    std::string saveFolder;
    bool saveFailureTold = false;
    Brannok::Handle<Brannok::CEntity> playScreen;
    CGameManagerListener* listener = nullptr;
    std::function<std::string(const std::string&)> textLookup;
};

// The game's one manager.
CGameManager& GetGameManager();
// Points the accessor at another manager (a test's own), or back at the game's one with null.
void UseGameManager(CGameManager* manager);

}  // namespace TarnFramework
