/** @file bench_match3.cpp A busy swap board: the cost of a frame in a cascade with particles, and of a whole cascade; with --shots DIR [LEVEL], pictures of a swap or click level. */
#include "BenchGame.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "match3/CClickField.h"
#include "match3/CCrabItem.h"
#include "match3/CItemEntity.h"
#include "match3/CReplaceField.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"
#include "Engine/CEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include "BenchShot.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using BenchGame::Shot;

using TarnFramework::CReplaceField;

constexpr float kFrame = 1.0f / 60;
// Twenty rounds of 90 timed frames give at most 1800 frame samples, and each cascade covers 1.5 s
// of game time.
constexpr int kCascades = 20;
constexpr int kCascadeFrames = 90;

// A full 9 x 8 board: a crab's path along the top to its chest, stones under half the cells,
// two locks and an obstacle, as busy as the campaign's boards get.
const char* const kBusyLevel =
    "<?xml version=\"1.0\"?>\n<level><match3 type=\"replace\">\n"
    "<stone><char>a</char><texture>Stone01</texture></stone>\n"
    "<stone><char>b</char><texture>Stone02</texture></stone>\n"
    "<stone><char>k</char><texture>Stone03</texture><key>2</key></stone>\n"
    "<stone><char>d</char><texture>Stone01</texture><dkey>3</dkey></stone>\n"
    "<field x=\"180\" y=\"140\" c=\"9\" r=\"8\">"
    "<active>000000000"
    "0a0b0a0b0"
    "a0b0k0b0a"
    "0a0b0a0b0"
    "b0a0d0a0b"
    "0b0a0b0a0"
    "a0b0a0b0a"
    "000000000</active>"
    "<path>rRRRRRRRc"
    "---------"
    "---------"
    "---------"
    "---------"
    "---------"
    "---------"
    "---------</path>"
    "<obstacle column=\"7\" row=\"6\">rock</obstacle>"
    "</field>\n<time>900</time>\n</match3></level>\n";

using Clock = std::chrono::steady_clock;

// Process CPU time, not wall time, so time spent waiting (on the display in windowed mode, or on
// other processes) does not count. It is seconds plus nanoseconds times 1e-9.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Breaks the lower half of the board at once: a cascade of refills, stone bursts and new lines.
int BreakLowerHalf(CReplaceField& board)
{
    // Only the lower half is broken: with 8 rows, that is rows 4 to 7. Empty cells, items with
    // kind 0 or below, and busy or moving items are skipped. Each item is marked before Destroy,
    // and the count is returned for the report.
    int broken = 0;
    for (int r = board.rows / 2; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            if (TarnFramework::CItemEntity* item = board.GetItem(c, r);
                item && item->kind > 0 && !item->IsBusy() && !item->IsMoving()) {
                item->marked = true;
                item->Destroy();
                ++broken;
            }
    return broken;
}

// Stops at the first busy or moving item. A board with no items counts as settled.
bool Settled(CReplaceField& board)
{
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            if (TarnFramework::CItemEntity* item = board.GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                return false;
    return true;
}

// The swap board running now, looked up among the live entities each time: a won level takes its
// board with it, and a pointer kept from an earlier frame then points at freed memory.
CReplaceField* RunningBoard(TarnFramework::CGameApp& app)
{
    // Returns the first entity that is a swap board, not dead and running, or null when none is.
    for (Brannok::CEntity* entity : app.entities->GetEntities())
        if (auto* board = dynamic_cast<CReplaceField*>(entity); board && !board->dead && board->IsRunning())
            return board;
    return nullptr;
}

// Runs frames until the board rests; when the cascades have won the level, opens it again.
CReplaceField* SettledBoard(TarnFramework::CGameApp& app, const std::string& levelFile, int& replays)
{
    // Each iteration looks the board up again. Once no running board has been seen for 600 frames
    // (ten seconds), the level is opened again and frame is reset, so the new board also gets the
    // full 3000 frames. Null comes back when reopening fails or nothing settles in time.
    for (int frame = 0; frame < 3000; ++frame) {
        CReplaceField* board = RunningBoard(app);
        if (board && Settled(*board))
            return board;
        if (!board && frame >= 600) {
            ++replays;
            board = BenchGame::StartSwapBoard(app, levelFile, kFrame);
            if (!board)
                return nullptr;
            frame = 0;
            continue;
        }
        app.hge->System_RunFrame(kFrame);
    }
    return nullptr;
}

// Each event gets a frame of its own, so a down and an up never arrive in the same frame.
void Mouse(HGE* hge, int type, float x, float y)
{
    BenchGame::MouseEvent(hge, type, x, y);
    hge->System_RunFrame(kFrame);
}

void Frames(HGE* hge, int count)
{
    for (int i = 0; i < count; ++i)
        hge->System_RunFrame(kFrame);
}

// A click level as a player meets it: the first message, the pointer over a group, the group going, the win.
void ClickShots(HGE* hge, TarnFramework::CClickField& board, const std::string& folder)
{
    // Long enough for the tiles to land and the first message to open.
    Frames(hge, 90);
    Shot(hge, folder + "/click_start.png");
    // Enter goes down in one frame and up in the next, to dismiss the first message before the
    // next shot.
    hgeInputEvent enter;
    enter.type = INPUT_KEYDOWN;
    enter.key = HGEK_ENTER;
    hge->Input_InjectEvent(enter);
    hge->System_RunFrame(kFrame);
    enter.type = INPUT_KEYUP;
    hge->Input_InjectEvent(enter);
    Frames(hge, 40);
    Shot(hge, folder + "/click_after_hint.png");
    // When BestGroup finds no group, the hover and removal shots are skipped, but the victory shot
    // is still taken.
    TarnFramework::SBoardPos best;
    if (board.BestGroup(best)) {
        // The same 50 px cell spacing as the swap board, from the board's absolute origin.
        const float x = board.GetAbsX() + static_cast<float>(best.column) * 50.0f;
        const float y = board.GetAbsY() + static_cast<float>(best.row) * 50.0f;
        Mouse(hge, INPUT_MOUSEMOVE, x, y);
        Frames(hge, 20);
        Shot(hge, folder + "/click_hover.png");
        Mouse(hge, INPUT_MBUTTONDOWN, x, y);
        Mouse(hge, INPUT_MBUTTONUP, x, y);
        Frames(hge, 12);
        Shot(hge, folder + "/click_removing.png");
        Frames(hge, 30);
        Shot(hge, folder + "/click_refilled.png");
    }
    // Sets the manager's skipRequest, then runs 50 frames before the final shot.
    TarnFramework::GetGameManager().skipRequest = true;
    Frames(hge, 50);
    Shot(hge, folder + "/click_victory.png");
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchGame::ShotArgs args = BenchGame::ReadShotArgs(argc, argv);
    const bool shots = args.shots;
    // A real window is used for shots or when the first argument is "--window"; otherwise the
    // system layer runs headless.
    const bool windowed = shots || (argc >= 2 && std::string(argv[1]) == "--window");
    const std::string& shotFolder = args.folder;
    const std::filesystem::path saves = BenchGame::ScratchFolder("bench-match3");
    const std::string levelFile = (saves / "busy_swap.xml").string();
    // With a level file after the folder, the pictures are of that level as a player first meets it.
    const std::string ownLevel = args.More(0, "");
    std::string levelText = kBusyLevel;
    if (!ownLevel.empty()) {
        std::ifstream in(ownLevel, std::ios::binary);
        // The whole file is read byte for byte. If it cannot be opened, the iterator range is
        // empty and levelText ends up empty.
        levelText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (shots) {
        // The pictures show the first tutorial message too; the timing runs without it.
        levelText.insert(levelText.find("<time>"), "<help><h>start_replace</h></help>\n");
    }
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the game reads it.
    std::ofstream(levelFile) << levelText;
    return BenchGame::RunGame(saves, windowed, kFrame, [&](TarnFramework::CGameApp& app) {
        HGE* hge = app.hge;
        int code = 0;
        TarnFramework::CGameManager& manager = TarnFramework::GetGameManager();
        // The player handle is held in a local, so it stays alive for the whole callback.
        auto player = BenchGame::NewPlayer(false);
        auto* play = new TarnFramework::CPlayScreen(levelFile);
        app.entities->AddEntity(play);
        CReplaceField* board = nullptr;
        TarnFramework::CClickField* clickBoard = nullptr;
        // Up to 2000 frames are run until either a swap board or a click board is running. Both
        // pointers are looked up again every frame because the level screen and its field appear
        // only after some frames.
        for (int frames = 0; frames < 2000 && !(board && board->IsRunning()) && !(clickBoard && clickBoard->IsRunning());
             ++frames) {
            hge->System_RunFrame(kFrame);
            board = play->GetLevelScreen() ? dynamic_cast<CReplaceField*>(play->GetLevelScreen()->GetField())
                                           : nullptr;
            clickBoard = play->GetLevelScreen()
                             ? dynamic_cast<TarnFramework::CClickField*>(play->GetLevelScreen()->GetField())
                             : nullptr;
        }
        // Click levels are only pictured. Without --shots, a click level falls through to the "did
        // not start" error, since the timing needs a swap board.
        if (shots && clickBoard && clickBoard->IsRunning()) {
            ClickShots(hge, *clickBoard, shotFolder);
        } else if (!board || !board->IsRunning()) {
            std::fprintf(stderr, "the swap level did not start\n");
            code = 1;
        } else if (shots) {
            std::printf("  board %d x %d, %zu obstacles, %d stones\n", board->columns, board->rows,
                        board->obstacles.size(), board->StoneCount());
            for (int i = 0; i < 45; ++i)
                hge->System_RunFrame(kFrame);
            Shot(hge, shotFolder + "/swap_start.png");
            // Enter down and up across two frames dismisses the start_replace help that was
            // inserted above for shot runs.
            hgeInputEvent enter;
            enter.type = INPUT_KEYDOWN;
            enter.key = HGEK_ENTER;
            hge->Input_InjectEvent(enter);
            hge->System_RunFrame(kFrame);
            enter.type = INPUT_KEYUP;
            hge->Input_InjectEvent(enter);
            for (int i = 0; i < 40; ++i)
                hge->System_RunFrame(kFrame);
            if (!ownLevel.empty()) {
                Shot(hge, shotFolder + "/level_after_hint.png");
            } else {
                // Free the crab's way and break the lower half: the crab walks while the stones burst.
                for (int c = 1; c < board->columns - 1; ++c)
                    if (TarnFramework::CItemEntity* item = board->GetItem(c, 0); item && item->kind > 0)
                        item->Destroy();
                // The top row is cleared first for the crab, then the lower half is broken, so the
                // crab walks while the stones burst.
                BreakLowerHalf(*board);
                for (int i = 0; i < 16; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/swap_cascade.png");
                for (int i = 0; i < 40; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/swap_crab_walking.png");
                for (int i = 0; i < 60 * 8; ++i)
                    hge->System_RunFrame(kFrame);
                // A resting crab's idle turn, asked for at once instead of after its twenty seconds.
                for (int r = 0; r < board->rows; ++r)
                    for (int c = 0; c < board->columns; ++c)
                        if (auto* crab = dynamic_cast<TarnFramework::CCrabItem*>(board->GetItem(c, r)); crab && !crab->IsMoving())
                            crab->PlayIdle(7);
                for (int i = 0; i < 30; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/swap_later.png");
                manager.skipRequest = true;
                for (int i = 0; i < 50; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/swap_victory.png");
            }
        } else {
            // Sixty untimed frames let the board appear and the first refills end before any round
            // starts.
            for (int i = 0; i < 60; ++i)
                hge->System_RunFrame(kFrame);
            std::vector<double> frameUs;
            std::vector<double> cascadeMs;
            std::vector<double> drawCalls;
            int brokenTotal = 0;
            int replays = 0;
            int boardsPlayed = 1;
            for (int round = 0; round < kCascades; ++round) {
                // A board pointer that differs from the last round's counts as one more board
                // played.
                CReplaceField* previous = board;
                board = SettledBoard(app, levelFile, replays);
                boardsPlayed += board && board != previous ? 1 : 0;
                if (!board) {
                    std::fprintf(stderr, "the board never came to rest\n");
                    code = 1;
                    break;
                }
                brokenTotal += BreakLowerHalf(*board);
                // The cascade time covers all 90 frames, including the stats reset and stats reads
                // between them.
                const double cascadeStart = CpuSeconds();
                for (int f = 0; f < kCascadeFrames; ++f) {
                    // Stats are reset before every frame, so flushes counts the draw calls of that
                    // frame alone.
                    hge->Gfx_ResetStats();
                    const double before = CpuSeconds();
                    hge->System_RunFrame(kFrame);
                    frameUs.push_back((CpuSeconds() - before) * 1e6);
                    drawCalls.push_back(static_cast<double>(hge->Gfx_GetStats().flushes));
                }
                cascadeMs.push_back((CpuSeconds() - cascadeStart) * 1e3);
            }
            // Only a failure in the first round leaves no samples; the app is still shut down
            // before returning the error code.
            if (frameUs.empty()) {
                app.Shutdown();
                return code;
            }
            // The percentiles come from a sorted copy. With 1800 samples, the median is index 900
            // and the 95th percentile is index 1800 * 95 / 100 = 1710.
            std::vector<double> sorted = frameUs;
            std::sort(sorted.begin(), sorted.end());
            double sum = 0;
            for (double v : frameUs)
                sum += v;
            double cascadeSum = 0;
            for (double v : cascadeMs)
                cascadeSum += v;
            double callSum = 0;
            for (double v : drawCalls)
                callSum += v;
            std::printf("busy swap board, 9 x 8, stones, locks, obstacle, crab (%s)\n",
                        windowed ? "real renderer on this display" : "headless system layer");
            std::printf("  cascade frame:   mean %7.1f us CPU, median %7.1f us, 95th %7.1f us, max %7.1f us (%zu frames)\n",
                        sum / static_cast<double>(frameUs.size()), sorted[sorted.size() / 2],
                        sorted[sorted.size() * 95 / 100], sorted.back(), frameUs.size());
            std::printf("  draw calls:      %7.1f per frame (mean)\n", callSum / static_cast<double>(drawCalls.size()));
            std::printf("  one cascade:     %7.2f ms CPU over %d frames (%d items broken in %d cascades)\n",
                        cascadeSum / static_cast<double>(cascadeMs.size()), kCascadeFrames, brokenTotal,
                        static_cast<int>(cascadeMs.size()));
            std::printf("  boards:          %d played (a won level frees its board), %d opened again here\n",
                        boardsPlayed, replays);
            // A fixed reference line printed for comparison; the code checks nothing against it.
            std::printf("  budget:          1000 us of CPU per frame for update and draw submission\n");
        }
        app.Shutdown();
        return code;
    });
}
