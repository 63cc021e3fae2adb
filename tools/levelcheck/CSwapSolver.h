/** @file CSwapSolver.h Plays one swap, click, tile-pair or lines level headless through the game's play screen, with injected clicks chosen by a bot. */
#pragma once

#include "CHeadlessGame.h"

#include "hge.h"

#include <string>
#include <vector>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {
class CBricksField;
class CFieldScreen;
class CPlayScreen;
class CMatch3Field;
class CLinesField;
struct STempData;
}

namespace LevelCheck {

struct SPlayResult {
    bool won = false;
    bool timedOut = false;
    std::string error;  // the level could not be played at all
    float gameTime = 0;  // time used on the level's clock when it ended
    float timeLimit = 0;
    int moves = 0;
    int stonesLeft = 0;  // when the level ended
    int goalsReached = 0, goals = 0;
    std::string stonesAt;  // the first stones left, for the report
    int coins = 0, corals = 0, jewels = 0, score = 0;  // earned, at the first tokens of each kind
    int toolsUsed = 0;  // obstacles cleared with a tool
};

class CSwapSolver {
public:
    // Frames run at this step; clicks take three short frames each, as a quick player's would.
    static constexpr float kClickStep = 0.01f;
    static constexpr float kStartWait = 15.0f;
    static constexpr float kFinishWait = 6.0f;
    // A level given more time than this is played no longer: the bot has lost it by then.
    static constexpr float kLongestPlay = 1800.0f;
    // A tile-pair level's tiles take this long to grow in.
    static constexpr float kBricksAppear = 1.2f;

    CSwapSolver(CHeadlessGame& game, float frameStep);
    ~CSwapSolver();
    CSwapSolver(const CSwapSolver&) = delete;
    CSwapSolver& operator=(const CSwapSolver&) = delete;

    // Level number (its place in levels.xml), file as the data writes it, seed of both generators, and
    // the tool counts the player starts with (by tool id; missing ones not owned).
    SPlayResult Play(int number, const std::string& file, int seed, const std::vector<int>& tools = {});

private:
    // The engine seeds from the clock when a board fills: a still clock makes each seed repeatable.
    class CSeedClock : public hgeClock {
    public:
        uint32_t Milliseconds() override { return milliseconds; }
        void Sleep(uint32_t) override {}
        uint32_t milliseconds = 0;
    };

    // Play without the catch that turns an error of the game into a result.
    SPlayResult PlayGuarded(int number, const std::string& file, int seed, const std::vector<int>& tools);
    void Step(float dt);
    void Click(float x, float y);
    // A cell of a board whose cell (0, 0) lies at the entity's place.
    void Click(const Brannok::CEntity& board, int column, int row);
    void Mouse(int type, float x, float y);
    bool Settled(TarnFramework::CMatch3Field& board) const;
    void ClearEntities();
    // A window over the board takes the clicks (a tutorial message opened before the bot silenced the
    // tutorial, a new fish): it is closed as a player would. False when none is open.
    bool CloseWindow();
    TarnFramework::CMatch3Field* Board() const;
    TarnFramework::CFieldScreen* Field() const;
    // A tile-pair level: the bot's pairs clicked until the field stops.
    void PlayBricks(TarnFramework::CBricksField& field, SPlayResult& result);
    // The result of a field that stopped: won or not, time, earnings; the play screen cleared away.
    SPlayResult Finish(TarnFramework::CFieldScreen& field, const TarnFramework::STempData& before, SPlayResult& result);
    TarnFramework::CLinesField* LinesBoard() const;
    // A running lines level played by its bot to its end.
    void PlayLines(TarnFramework::CLinesField& lines, SPlayResult& result);
    // Waits for the time bonus of a won level, counts what was earned and clears the screens away.
    void Settle(SPlayResult& result, const TarnFramework::STempData& before);

    CHeadlessGame& game;
    float frameStep;
    CSeedClock clock;
    TarnFramework::CPlayScreen* play = nullptr;
    hgeCallback renderFunc = nullptr;
};

}  // namespace LevelCheck
