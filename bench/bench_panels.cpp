/** @file bench_panels.cpp The tools and magic panels on a real swap board: --shots DIR takes their pictures, otherwise the cost of a frame with two flames and a tsunami. */
#include "BenchGame.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "match3/CReplaceField.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/CToolEntity.h"
#include "match3/panels/CToolsPanel.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include "BenchShot.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using BenchGame::Shot;

using TarnFramework::CReplaceField;

// Every frame in this bench advances the game by a fixed 1/60 s.
constexpr float kFrame = 1.0f / 60;

// A 9 x 8 board with stones, a rock over a corner and a boulder at the bottom, and the pick and the crowbar offered.
const char* const kPanelLevel =
    "<?xml version=\"1.0\"?>\n<level><match3 type=\"replace\">\n"
    "<stone><char>a</char><texture>Stone01</texture></stone>\n"
    "<stone><char>b</char><texture>Stone02</texture></stone>\n"
    "<field x=\"200\" y=\"140\" c=\"9\" r=\"8\">"
    "<active>000000000"
    "0a0b0a0b0"
    "a0b000b0a"
    "0a0b0a0b0"
    "b0a000a0b"
    "0b0a0b0a0"
    "a0b0a0b0a"
    "000000000</active>"
    "<obstacle column=\"0\" row=\"7\">rock</obstacle>"
    "<obstacle column=\"4\" row=\"6\">boulder</obstacle>"
    "</field>\n<time>900</time>\n<tool08>tool08</tool08>\n<tool22>tool22</tool22>\n</match3></level>\n";

void Frames(HGE* hge, int count)
{
    for (int i = 0; i < count; ++i)
        hge->System_RunFrame(kFrame);
}

void MoveTo(HGE* hge, float x, float y)
{
    BenchGame::MouseEvent(hge, INPUT_MOUSEMOVE, x, y);
    // The frame lets the game take the move before any button event arrives.
    hge->System_RunFrame(kFrame);
}

void ClickAt(HGE* hge, float x, float y)
{
    // Move, press and release each get a frame, so a click costs three frames.
    MoveTo(hge, x, y);
    BenchGame::MouseEvent(hge, INPUT_MBUTTONDOWN, x, y);
    hge->System_RunFrame(kFrame);
    BenchGame::MouseEvent(hge, INPUT_MBUTTONUP, x, y);
    hge->System_RunFrame(kFrame);
}

// Cells lie 50 px apart from the board's absolute origin, and +3 puts the pointer just inside a
// cell's top-left corner; with GetAbsX 200, column 2 gives 303.
float CellX(const CReplaceField& board, int c) { return board.GetAbsX() + c * 50.0f + 3; }
float CellY(const CReplaceField& board, int r) { return board.GetAbsY() + r * 50.0f + 3; }

void FillMagics()
{
    auto& slots = TarnFramework::GetGameManager().GetTempData().powerupSlots;
    const int needed[] = {45, 54, 72, 81, 99};
    // Power-up slot i is set to needed[i], in slot order.
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = needed[i];
}

// Picks up magic i, aims it at (c, r), presses there; pictures of the aim and of the effect after the frames.
void UseMagic(HGE* hge, CReplaceField& board, int magic, int c, int r, int frames, const std::string& folder)
{
    TarnFramework::CMagicEntity* ball = board.GetMagicPanel()->magics[static_cast<size_t>(magic)].Get();
    // Clicking the ball picks it up, and the move carries it over the target cell; five frames
    // pass before the aiming picture is taken.
    ClickAt(hge, ball->GetAbsX(), ball->GetAbsY());
    MoveTo(hge, CellX(board, c), CellY(board, r));
    Frames(hge, 5);
    if (!folder.empty())
        Shot(hge, folder + "/magic" + std::to_string(magic) + "_aim.png");
    ClickAt(hge, CellX(board, c), CellY(board, r));
    Frames(hge, frames);
    if (!folder.empty())
        Shot(hge, folder + "/magic" + std::to_string(magic) + "_" + ball->GetName() + ".png");
    Frames(hge, 90);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchGame::ShotArgs args = BenchGame::ReadShotArgs(argc, argv);
    const bool shots = args.shots;
    const std::string& folder = args.folder;
    std::filesystem::path saves;
    const std::string levelFile = BenchGame::ScratchLevel("bench-panels", "panels.xml", kPanelLevel, saves);
    return BenchGame::RunGame(saves, shots, kFrame, [&](TarnFramework::CGameApp& app) {
        HGE* hge = app.hge;
        int code = 0;
        TarnFramework::CGameManager& manager = TarnFramework::GetGameManager();
        auto player = BenchGame::NewPlayer(false);
        FillMagics();
        manager.GetTempData().powerupSlots[3] = 30;  // one ball half full
        manager.GetTempData().powerupDepths[3] = 1;  // an upgraded wrath burns four ways
        CReplaceField* board = BenchGame::StartSwapBoard(app, levelFile, kFrame);
        // Every path below needs the board and both panels, so a missing one ends the run with
        // code 1.
        if (!board || !board->GetToolsPanel() || !board->GetMagicPanel()) {
            std::fprintf(stderr, "the swap level did not start with its panels\n");
            code = 1;
        } else if (shots) {
            // 90 frames let the board come in before the first picture, which is taken with the
            // pointer resting on magic 1.
            Frames(hge, 90);
            MoveTo(hge, board->GetMagicPanel()->magics[1]->GetAbsX(), board->GetMagicPanel()->magics[1]->GetAbsY());
            Shot(hge, folder + "/panels.png");
            // The pick's part lands: the tool completes and glows.
            manager.GetTempData().tools[8] = 1;
            Frames(hge, 12);
            Shot(hge, folder + "/tool_completes.png");
            Frames(hge, 60);
            // The pick is tool 8, offered by the level; it is carried over cell (1, 6) and applied
            // at (0, 7), where the level puts the rock.
            TarnFramework::CToolEntity* pick = board->GetToolsPanel()->FindById(8);
            ClickAt(hge, pick->GetAbsX(), pick->GetAbsY());
            MoveTo(hge, CellX(*board, 1), CellY(*board, 6));
            Frames(hge, 20);
            Shot(hge, folder + "/tool_carried.png");
            ClickAt(hge, CellX(*board, 0), CellY(*board, 7));
            Frames(hge, 8);
            Shot(hge, folder + "/tool_applied.png");
            Frames(hge, 120);
            Shot(hge, folder + "/tool_after.png");
            // Slot 3 was half filled for the panel pictures; it is raised to 81 before the magics
            // are used.
            manager.GetTempData().powerupSlots[3] = 81;
            // The five magics are used in index order, each on its own cell, with its own frame
            // count before its picture.
            UseMagic(hge, *board, 0, 2, 2, 10, folder);
            UseMagic(hge, *board, 1, 4, 4, 10, folder);
            UseMagic(hge, *board, 2, 4, 4, 6, folder);
            UseMagic(hge, *board, 3, 4, 3, 20, folder);
            UseMagic(hge, *board, 4, 4, 4, 25, folder);
        } else {
            // 90 frames let the board settle before the clock starts, so start-up is kept out of
            // the figure.
            Frames(hge, 90);
            const auto start = std::chrono::steady_clock::now();
            UseMagic(hge, *board, 3, 4, 3, 60, "");
            UseMagic(hge, *board, 4, 4, 4, 60, "");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Each UseMagic runs 3 + 1 + 5 + 3 = 12 frames of clicking and aiming, then 60 and 90
            // more, 162 in all; 3.24 s over the 324 frames prints 10.0 ms.
            std::printf("wrath and tsunami with their frames: %.1f ms per frame\n", seconds * 1000.0 / (2 * (60 + 90 + 12)));
        }
        return code;
    });
}
