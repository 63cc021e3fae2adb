/** @file CSwapSolver.cpp One level, one seed: start the play screen on the file, let the bot of its kind play until the level ends. */
#include "CSwapSolver.h"

#include "CBricksBot.h"
#include "CClickBot.h"
#include "CLinesBot.h"
#include "CSwapBot.h"
#include "CToolBot.h"

#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"
#include "bricks/CBricksScreen.h"

#include "dialogs/CDialogScreen.h"
#include "manager/CGameManager.h"
#include "lines/CLinesField.h"
#include "lines/CLinesScreen.h"
#include "match3/CClickField.h"
#include "match3/CItemEntity.h"
#include "match3/CReplaceField.h"
#include "match3/level/CMatch3Screen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"

#include "Engine/CFileReadException.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// The screens the play flow opens around a level; the solver wants none of them.
const char* const kOpenedScreens[] = {"MENU", "PauseScreen", "ScoresScreen", "MenuScreen", "MapScreen",
                                      "LocalMapScreen"};
// Every play runs under the player of this name, found in the save folder or created once.
constexpr const char* kPlayerName = "LevelcheckBot";

// Where the first few stones still lie, "(c, r)" each.
std::string StonePlaces(const CMatch3Field& board)
{
    // At most three stones are listed, scanned row by row from the top-left.
    constexpr int kShown = 3;
    std::string places;
    int shown = 0;
    for (int r = 0; r < board.rows && shown < kShown; ++r) {
        for (int c = 0; c < board.columns && shown < kShown; ++c) {
            // Each stone found is appended as "(c, r)", with a comma before all but the first.
            if (board.GetStone(c, r)) {
                places += (shown ? ", (" : "(") + std::to_string(c) + ", " + std::to_string(r) + ")";
                ++shown;
            }
        }
    }
    return places;
}

}  // namespace

CSwapSolver::CSwapSolver(CHeadlessGame& game, float frameStep) : game(game), frameStep(frameStep)
{
    // The modes and fields are registered before any play screen is built, so level files of these
    // kinds can be loaded.
    RegisterMatch3Mode();
    RegisterMatch3Fields();
    RegisterBricksMode();
    RegisterLinesMode();
    // While the solver lives, each of these openers returns no entity, so the play flow goes on
    // without menus, pauses or maps.
    for (const char* name : kOpenedScreens)
        CPlayScreen::SetScreenOpener(name, [](CPlayScreen&, float, int) -> Brannok::CEntity* { return nullptr; });
    HGE* system = game.System();
    // From here on the engine reads time from this clock, which PlayGuarded sets per seed; the
    // destructor hands it back.
    system->System_SetClock(&clock);
    // Nothing is looked at: the frames only update.
    renderFunc = system->System_GetStateFunc(HGE_RENDERFUNC);
    // The previous render function was kept so the destructor can restore it.
    system->System_SetState(HGE_RENDERFUNC, static_cast<hgeCallback>(nullptr));

    CGameManager& manager = GetGameManager();
    manager.SetSaveFolder(game.SaveFolder());
    // PlayGuarded needs a current player and returns an error without one.
    auto player = manager.FindPlayer(kPlayerName);
    if (!player)
        player = manager.CreatePlayer(kPlayerName);
    manager.SetCurrentPlayer(player);
}

CSwapSolver::~CSwapSolver()
{
    // Entities are cleared first, then the openers, clock, render function and player are reset,
    // undoing the constructor.
    ClearEntities();
    for (const char* name : kOpenedScreens)
        CPlayScreen::SetScreenOpener(name, nullptr);
    HGE* system = game.System();
    system->System_SetClock(nullptr);
    system->System_SetState(HGE_RENDERFUNC, renderFunc);
    GetGameManager().SetCurrentPlayer(nullptr);
}

// Runs one engine frame of dt simulated seconds; all game time in the solver passes through here.
void CSwapSolver::Step(float dt) { game.System()->System_RunFrame(dt); }

void CSwapSolver::Mouse(int type, float x, float y)
{
    hgeInputEvent event;
    event.type = type;
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    game.System()->Input_InjectEvent(event);
    // One short frame after each event lets the game handle it before the next event arrives.
    Step(kClickStep);
}

void CSwapSolver::Click(float x, float y)
{
    // A click is three events and so three frames of kClickStep; callers add 3 * kClickStep to
    // their elapsed time for each click.
    Mouse(INPUT_MOUSEMOVE, x, y);
    Mouse(INPUT_MBUTTONDOWN, x, y);
    Mouse(INPUT_MBUTTONUP, x, y);
}

void CSwapSolver::Click(const Brannok::CEntity& board, int column, int row)
{
    // Cells are taken as 50 px apart from the board's top-left, and the click lands 3 px inside
    // the cell: column 2, row 1 hits the board's x + 103, y + 53.
    Click(board.GetAbsX() + static_cast<float>(column) * 50.0f + 3.0f,
          board.GetAbsY() + static_cast<float>(row) * 50.0f + 3.0f);
}

bool CSwapSolver::Settled(CMatch3Field& board) const
{
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            // Any item that is busy or moving means the board is not ready for a move.
            if (CItemEntity* item = board.GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                return false;
        }
    }
    return true;
}

bool CSwapSolver::CloseWindow()
{
    Brannok::EntityManager* entities = game.Engine().entities;
    auto* window = entities ? dynamic_cast<CDialogScreen*>(entities->GetTopScreen()) : nullptr;
    // A window already closing or dead counts as none, so it is not closed again.
    if (!window || window->closing || window->dead)
        return false;
    // Returning true tells callers to spend a frame and look again before making any move.
    window->CloseDialog();
    return true;
}

CMatch3Field* CSwapSolver::Board() const { return dynamic_cast<CMatch3Field*>(Field()); }

CFieldScreen* CSwapSolver::Field() const
{
    // Returns null before a play screen exists, after ClearEntities, and while no level screen is
    // up.
    if (!play || !play->GetLevelScreen())
        return nullptr;
    return play->GetLevelScreen()->GetField();
}

void CSwapSolver::PlayBricks(CBricksField& field, SPlayResult& result)
{
    // elapsed counts simulated seconds, bounded by the time limit or kLongestPlay, whichever is
    // smaller, plus 60: with a limit of 90 and a larger kLongestPlay, play stops after 150 s.
    const float wallLimit = std::min(result.timeLimit, kLongestPlay) + 60.0f;
    float elapsed = 0;
    // The tiles grow in first; a click on one still small may miss it.
    for (; elapsed < kBricksAppear; elapsed += frameStep)
        Step(frameStep);
    while (field.IsRunning() && elapsed < wallLimit) {
        if (CloseWindow()) {
            Step(frameStep);
            elapsed += frameStep;
            continue;
        }
        const auto move = CBricksBot::Choose(field);
        // Every brick of the chosen move gets its own click; an empty move clicks nothing and
        // counts as no move.
        for (const CBrickEntity* brick : move) {
            const float x = brick->GetAbsX(), y = brick->GetAbsY();
            Mouse(INPUT_MOUSEMOVE, x, y);
            Mouse(INPUT_MBUTTONDOWN, x, y);
            Mouse(INPUT_MBUTTONUP, x, y);
            elapsed += 3 * kClickStep;
        }
        result.moves += move.empty() ? 0 : 1;
        Step(frameStep);
        elapsed += frameStep;
    }
    // For bricks, the stones left are the bricks still on the field.
    result.stonesLeft = static_cast<int>(field.GetBricks().size());
}

CLinesField* CSwapSolver::LinesBoard() const
{
    if (!play || !play->GetLevelScreen())
        return nullptr;
    return dynamic_cast<CLinesField*>(play->GetLevelScreen()->GetField());
}

void CSwapSolver::PlayLines(CLinesField& lines, SPlayResult& result)
{
    // A lines level has one goal, counted as reached when the level is complete.
    result.timeLimit = lines.GetTimeLimit();
    result.goals = 1;
    const float wallLimit = std::min(result.timeLimit, kLongestPlay) + 60.0f;
    float elapsed = 0;
    while (lines.IsRunning() && elapsed < wallLimit) {
        if (CloseWindow()) {
            Step(frameStep);
            elapsed += frameStep;
            continue;
        }
        if (const CLinesBot::SMove move = CLinesBot::Choose(lines); move.IsValid()) {
            Click(lines, move.from.col, move.from.row);
            Click(lines, move.to.col, move.to.row);
            ++result.moves;
            // That is two clicks of three frames each.
            elapsed += 6 * kClickStep;
            continue;
        }
        Step(frameStep);
        elapsed += frameStep;
    }
    result.goalsReached = lines.IsLevelComplete() ? 1 : 0;
    result.gameTime = lines.GetTimeUsed();
    // A complete level whose time used equals the limit exactly ran out of time and is not won.
    result.won = !lines.IsRunning() && lines.IsLevelComplete() && result.gameTime != result.timeLimit;
    // timedOut is just the opposite of won, so any ending without a win is reported as timed out.
    result.timedOut = !result.won;
}

void CSwapSolver::Settle(SPlayResult& result, const STempData& before)
{
    CGameManager& manager = GetGameManager();
    auto player = manager.GetCurrentPlayer();
    // The wait lasts at most kFinishWait, until the player's committed score matches the temporary
    // score; a lost play skips it.
    if (result.won && player) {
        // The time bonus is counted after a short pause; the play screen then commits.
        for (float waited = 0; waited < kFinishWait && player->committedScore != manager.GetTempData().score;
             waited += frameStep)
            Step(frameStep);
    }
    const STempData& after = manager.GetTempData();
    // Earnings are differences against the snapshot taken before the play, so totals from earlier
    // levels do not count.
    result.coins = after.coins - before.coins;
    result.corals = after.corals - before.corals;
    result.jewels = after.jewels - before.jewels;
    result.score = after.score - before.score;
    // Settle ends every play that reached it; the board and its screens are gone afterward.
    ClearEntities();
}

void CSwapSolver::ClearEntities()
{
    Brannok::EntityManager* entities = game.Engine().entities;
    if (!entities)
        return;
    // Twice: what the first frame adopts is killed by the second.
    for (int pass = 0; pass < 2; ++pass) {
        // The list is copied first, since killing entities changes the manager's list during the
        // loop.
        for (Brannok::CEntity* entity : std::vector<Brannok::CEntity*>(entities->GetEntities()))
            entities->KillEntity(entity);
        Step(kClickStep);
    }
    // play pointed into the killed entities; nulling it makes Field, Board and LinesBoard return
    // null until the next play.
    play = nullptr;
}

SPlayResult CSwapSolver::Play(int number, const std::string& file, int seed, const std::vector<int>& tools)
{
    // Any std::exception thrown during a play becomes an error result, and the entities are
    // cleared so the next play starts from an empty engine.
    try {
        return PlayGuarded(number, file, seed, tools);
    } catch (const std::exception& error) {
        SPlayResult result;
        result.error = std::string("the game stopped with an error: ") + error.what();
        ClearEntities();
        return result;
    }
}

SPlayResult CSwapSolver::PlayGuarded(int number, const std::string& file, int seed, const std::vector<int>& tools)
{
    SPlayResult result;
    CGameManager& manager = GetGameManager();
    auto player = manager.GetCurrentPlayer();
    if (!player) {
        result.error = "no player";
        return result;
    }
    // Every play starts from reset progress and a timed player (untimed set to 0). The level's
    // tools are copied only as far as both lists reach.
    manager.ResetProgress();
    player->untimed = 0;
    for (size_t id = 0; id < tools.size() && id < player->tools.size(); ++id)
        player->tools[id] = tools[id];
    manager.SetLevel(number);
    manager.LoadTempData();
    manager.skipRequest = false;
    // Settle subtracts this snapshot; it is taken after LoadTempData, so it holds this level's
    // starting totals.
    const STempData before = manager.GetTempData();

    // The seed fixes the engine clock, the C library's random state and the engine's random
    // generator, so one seed replays the same board: seed 1 gives 7919 + 1000 = 8919 ms, and seed
    // 2 gives 16838.
    clock.milliseconds = 7919u * static_cast<uint32_t>(seed) + 1000u;
    std::srand(static_cast<unsigned>(seed));
    game.System()->Random_Seed(static_cast<int>(clock.milliseconds));

    try {
        // The screen is added to the engine's entities, so ClearEntities kills it with the rest.
        play = new CPlayScreen(file);
        game.Engine().entities->AddEntity(play);
    } catch (const std::exception& error) {
        result.error = std::string("the play screen could not load it: ") + error.what();
        ClearEntities();
        return result;
    }

    // The intro and the cells flying in.
    CMatch3Field* board = nullptr;
    CLinesField* lines = nullptr;
    // Waits up to kStartWait seconds for a board to start. A running bricks field is played at
    // once inside the loop, while a running match-3 or lines board ends the wait.
    for (float waited = 0; waited < kStartWait; waited += frameStep) {
        if (auto* bricks = dynamic_cast<CBricksField*>(Field()); bricks && bricks->IsRunning()) {
            result.timeLimit = bricks->GetTimeLimit();
            PlayBricks(*bricks, result);
            return Finish(*bricks, before, result);
        }
        board = Board();
        lines = LinesBoard();
        if ((board && board->IsRunning()) || (lines && lines->IsRunning()))
            break;
        Step(frameStep);
    }
    if (lines && lines->IsRunning()) {
        PlayLines(*lines, result);
        Settle(result, before);
        return result;
    }
    if (!board || !board->IsRunning()) {
        // The message says whether a board exists but never ran, or no known board was built at
        // all.
        result.error = board || lines ? "the board never started" : "the level built no match-3 or lines board";
        ClearEntities();
        return result;
    }
    // Tutorial windows would wait for a click the bot does not give.
    auto* swapBoard = dynamic_cast<CReplaceField*>(board);
    auto* clickBoard = dynamic_cast<CClickField*>(board);
    // Both swap and click boards drop their tutorials; other match-3 boards keep theirs.
    if (swapBoard)
        swapBoard->tutorial.Forget();
    if (clickBoard)
        clickBoard->tutorial.Forget();
    result.timeLimit = board->GetTimeLimit();

    // A level the clock does not end (a player in untimed mode) still must not run for ever.
    const float wallLimit = std::min(result.timeLimit, kLongestPlay) + 60.0f;
    float elapsed = 0;
    while (board->IsRunning() && elapsed < wallLimit) {
        if (CloseWindow()) {
            Step(frameStep);
            elapsed += frameStep;
            continue;
        }
        // Taken while the board still stands: a lost level is cleared away at once.
        if (const int stones = board->StoneCount(); stones != result.stonesLeft || result.stonesAt.empty()) {
            // Stones are recorded only when the count changes or nothing is recorded yet, so the
            // last places seen before a lost board is cleared survive.
            result.stonesLeft = stones;
            result.stonesAt = StonePlaces(*board);
        }
        result.goals = board->goalCount;
        result.goalsReached = 0;
        // Goals reached are counted only on swap boards; other match-3 boards report 0.
        for (int goal = 0; swapBoard && goal < board->goalCount; ++goal)
            result.goalsReached += swapBoard->IsGoalReached(goal) ? 1 : 0;
        // Settled over two frames: the line check and the judging of a swap run in the frame after moves end.
        if (Settled(*board)) {
            // One more short frame runs, then the board is checked again; play continues later if
            // it stopped or something started moving.
            Step(kClickStep);
            elapsed += kClickStep;
            if (!board->IsRunning() || !Settled(*board))
                continue;
            // On a settled board the order is: a tool first, then a group on a click board, then a
            // leftover selection on a swap board, and only then a new swap.
            if (CToolBot::Use(*board, [this](float x, float y) { Click(x, y); })) {
                ++result.toolsUsed;
                elapsed += 6 * kClickStep;
                continue;
            }
            if (clickBoard) {
                if (auto group = CClickBot::Choose(*clickBoard)) {
                    Click(*board, group->column, group->row);
                    ++result.moves;
                    elapsed += 3 * kClickStep;
                    continue;
                }
            } else if (SBoardPos selected = swapBoard ? swapBoard->Selected() : SBoardPos{}; selected.column >= 0) {
                // A cell left selected is clicked once more before any new swap is chosen.
                Click(*board, selected.column, selected.row);
                elapsed += 3 * kClickStep;
                continue;
            }
            if (auto swap = swapBoard ? CSwapBot::Choose(*swapBoard) : std::nullopt) {
                // The swap's second cell is clicked before its first.
                Click(*board, swap->second.column, swap->second.row);
                Click(*board, swap->first.column, swap->first.row);
                ++result.moves;
                elapsed += 6 * kClickStep;
                continue;
            }
        }
        // When no move was made in this pass, because the board was unsettled or no move was
        // found, the game runs one frame.
        Step(frameStep);
        elapsed += frameStep;
    }
    // The loop ends when the board stops or the time bound is reached; Finish judges which.
    return Finish(*board, before, result);
}

SPlayResult CSwapSolver::Finish(CFieldScreen& field, const STempData& before, SPlayResult& result)
{
    CGameManager& manager = GetGameManager();
    auto player = manager.GetCurrentPlayer();
    result.gameTime = field.GetTimeUsed();
    // Running out of time sets the time used to the limit exactly; a won level stops short of it.
    const auto* bricks = dynamic_cast<CBricksField*>(&field);
    const auto* board = dynamic_cast<CMatch3Field*>(&field);
    // For bricks, running is read from the bricks field, otherwise from the match-3 board; a field
    // of neither kind counts as stopped.
    const bool running = bricks ? bricks->IsRunning() : board && board->IsRunning();
    // With a limit of 90, time used 90 is a loss even on a complete field, while 87.5 on a
    // complete, stopped field is a win.
    result.won = !running && field.IsLevelComplete() && result.gameTime != result.timeLimit;
    result.timedOut = !result.won;
    Settle(result, before);
    return result;
}

}  // namespace LevelCheck
