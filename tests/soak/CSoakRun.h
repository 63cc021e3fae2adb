/** @file CSoakRun.h A bot plays the campaign through the real application, headless, one level after another. */
#pragma once

#include "CSoakChecks.h"

#include "app/CGameApp.h"
#include "manager/CGameManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {
class CFieldScreen;
class CHObjectEntity;
class CHiddenField;
class CLocalMapScreen;
class CMapScreen;
class CPlayScreen;
class CReplaceField;
class CClickField;
class CMatch3Field;
class CBricksField;
class CLinesField;
}  // namespace TarnFramework

namespace Soak {

struct SSoakOptions {
    int levels = 7;
    std::string gameFolder;  // holds "data"
    float timeScale = 2.0f;
    bool verbose = false;
    int seed = 1;
    // Fails a run that met no local map, no purchase or no hidden-object level: the short run must.
    bool requireCoverage = false;  // what stands around each field, and each local map's prices
};

class CSoakRun {
public:
    static constexpr float kFrame = 0.05f;
    // Clicks take three short frames, as a quick player's would.
    static constexpr float kClickFrame = 0.01f;
    static constexpr const char* kPlayerName = "Soaker";
    // Game seconds without any level starting before the run counts as stuck.
    static constexpr float kStuckSeconds = 600.0f;
    static constexpr float kSettleSeconds = 3.0f;

    explicit CSoakRun(SSoakOptions options);
    ~CSoakRun();
    CSoakRun(const CSoakRun&) = delete;
    CSoakRun& operator=(const CSoakRun&) = delete;

    // Zero when every level passed every check.
    int Run();

private:
    // The application with a desktop of our choosing, so no display is asked.
    class CHeadlessApp : public TarnFramework::CGameApp {
    public:
        explicit CHeadlessApp(TarnFramework::CGameManager* manager) { UseGameManager(manager); }

    protected:
        std::pair<int, int> QueryDesktopSize() override { return {1920, 1080}; }
    };

    // The engine seeds from the clock when a board fills: a clock that moves only with the frames makes
    // a run repeatable for its seed.
    class CFrameClock : public hgeClock {
    public:
        uint32_t Milliseconds() override { return milliseconds; }
        void Sleep(uint32_t) override {}
        uint32_t milliseconds = 0;
    };

    struct SRow {
        int level = 0;
        int lives = 0;  // at the level's start
        std::string kind, result;
        float gameTime = 0, wallTime = 0;
        int entities = 0, frameEntities = 0;
        double residentMb = 0;
        int toolsAssembled = 0, toolsUsed = 0, fish = 0;
    };

    bool Start();
    void Step(float dt = kFrame);
    void Steps(float seconds);
    void Mouse(int type, float x, float y);
    void Click(float x, float y);
    void PressKey(int key);
    Brannok::CEntity* Find(const std::string& name) const;
    Brannok::CEntity* TopScreen() const;
    TarnFramework::CFieldScreen* RunningField() const;

    // From the logos over the main menu's PLAY and the timed-or-relax question to the world map.
    bool StartNewGame();
    // The victory's windows, map and credits, as the player sees them, up to the main menu.
    void SeeVictory();
    // One pass of the flow: whatever is in front is handled, or a frame runs.
    void Advance();
    // A question, hint or message in front is answered or closed; false when there is none.
    bool HandleWindow();
    void AnswerQuestion(Brannok::CEntity* question);
    void OnWorldMap(TarnFramework::CMapScreen& map);
    void OnLocalMap(TarnFramework::CLocalMapScreen& map);
    void PlayLevel(TarnFramework::CPlayScreen& play, TarnFramework::CFieldScreen& field);
    void PlaySwap(TarnFramework::CReplaceField& board);
    void PlayClick(TarnFramework::CClickField& board);
    void PlayHidden(TarnFramework::CHiddenField& field);
    void PlayBricks(TarnFramework::CBricksField& field);
    void PlayLines(TarnFramework::CLinesField& field);
    // Tools that became whole since the last look, counted into the level's row.
    void WatchTools();
    // Levels played and won, tools made whole and used on obstacles, fish found: one line per kind.
    void PrintKinds() const;
    // The minigame a scene's zone started, if one did: its help read, then SKIP once it has charged.
    void PlayZoneMinigame(TarnFramework::CPlayScreen& play);
    bool FindClickPoint(TarnFramework::CHiddenField& field, TarnFramework::CHObjectEntity& object, float& x,
                        float& y) const;
    void CloseWindowsOver(Brannok::CEntity* owner);
    bool Settled(TarnFramework::CMatch3Field& board) const;
    // A complete tool used on an obstacle in the board's way; false when there is none to use.
    bool UseTool(TarnFramework::CMatch3Field& board);

    void Check(const SRow& row);
    void PrintRow(const SRow& row) const;
    void Fail(const std::string& problem);
    bool CampaignWon() const;

    SSoakOptions options;
    std::string folder;  // scratch, ends with '/'
    std::unique_ptr<TarnFramework::CGameManager> manager;
    std::unique_ptr<CHeadlessApp> app;
    HGE* held = nullptr;
    CFrameClock clock;
    std::shared_ptr<TarnFramework::SPlayerInfo> player;
    CSoakChecks checks;
    std::vector<SRow> rows;
    std::vector<int> toolsSeen;  // the tool counts at the last look
    int assembledNow = 0;
    std::vector<std::string> problems;
    float idle = 0;  // game seconds since the last level started
    Brannok::CEntity* lastMap = nullptr;
    Brannok::CEntity* lastLocalMap = nullptr;
    int highestLevel = 0;
    int purchases = 0, localMaps = 0, worldMaps = 0;
    int toolsUsed = 0;
    bool stuck = false;
    bool victory = false;
};

}  // namespace Soak
