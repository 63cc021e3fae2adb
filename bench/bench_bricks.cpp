/** @file bench_bricks.cpp A tile-pair level played by the bot through the whole game: its frame cost and, with --shots DIR [LEVEL], pictures. */
#include "BenchGame.h"
#include "CBricksBot.h"
#include "app/CGameApp.h"
#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"
#include "manager/CGameManager.h"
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
#include <iterator>
#include <string>
#include <vector>

namespace {

using BenchGame::Shot;

// A fixed step of 1/60 s passed to every frame, so game time advances the same amount per frame
// whatever the wall clock does.
constexpr float kFrame = 1.0f / 60;

// Move, press and release each get their own frame, so one click costs three frames and the press
// lands where the pointer already is.
void ClickAt(HGE* hge, float x, float y)
{
    hgeInputEvent event;
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    for (int type : {INPUT_MOUSEMOVE, INPUT_MBUTTONDOWN, INPUT_MBUTTONUP}) {
        event.type = type;
        hge->Input_InjectEvent(event);
        hge->System_RunFrame(kFrame);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchGame::ShotArgs args = BenchGame::ReadShotArgs(argc, argv);
    const bool shots = args.shots;
    const std::string& shotFolder = args.folder;
    // The level is the first word after the shot folder, otherwise bricks_04.xml in the build's
    // data.
    const std::string levelFile = args.More(0, std::string(MARELUNE_GAME_DIR) + "/data/Level/bricks_04.xml");
    const std::filesystem::path saves = BenchGame::ScratchFolder("bench-bricks");
    // The shots flag also puts the game on the display, since pictures are read from it; without
    // it the run is headless.
    return BenchGame::RunGame(saves, shots, kFrame, [&](TarnFramework::CGameApp& app) {
        HGE* hge = app.hge;
        int code = 0;
        auto player = BenchGame::NewPlayer(false);
        auto* play = new TarnFramework::CPlayScreen(levelFile);
        app.entities->AddEntity(play);
        TarnFramework::CBricksField* field = nullptr;
        // Waits at most 600 frames (10 s of game time) for a field with a manager that is not
        // paused anywhere in its chain.
        for (int frames = 0; frames < 600 && !(field && field->GetManager() && !field->IsPausedInChain()); ++frames) {
            hge->System_RunFrame(kFrame);
            field = play->GetLevelScreen() ? dynamic_cast<TarnFramework::CBricksField*>(play->GetLevelScreen()->GetField())
                                           : nullptr;
        }
        // Only a missing field counts as a failed start; a field that is still paused after 600
        // frames goes on.
        if (!field) {
            std::fprintf(stderr, "the tile-pair level did not start\n");
            code = 1;
        } else {
            std::printf("  %zu tiles\n", field->GetBricks().size());
            // 90 frames, 1.5 s of game time, pass before the first picture and before timing
            // starts.
            for (int i = 0; i < 90; ++i)
                hge->System_RunFrame(kFrame);
            if (shots)
                Shot(hge, shotFolder + "/bricks_start.png");
            int moves = 0, frames = 0;
            const auto start = std::chrono::steady_clock::now();
            bool tookTurning = false;
            // Capped at 36000 frames, 10 minutes of game time; the three frames of each click are
            // timed but not counted in frames.
            while (field->IsRunning() && frames < 60 * 600) {
                const auto move = LevelCheck::CBricksBot::Choose(*field);
                for (const TarnFramework::CBrickEntity* brick : move)
                    ClickAt(hge, brick->GetAbsX(), brick->GetAbsY());
                // A move counts only when the bot picked at least one tile.
                moves += move.empty() ? 0 : 1;
                // After the sixth move, and only once, two pictures 10 frames apart are taken.
                if (shots && !tookTurning && moves == 6) {
                    for (int i = 0; i < 14; ++i)
                        hge->System_RunFrame(kFrame);
                    Shot(hge, shotFolder + "/bricks_pair_up.png");
                    for (int i = 0; i < 10; ++i)
                        hge->System_RunFrame(kFrame);
                    Shot(hge, shotFolder + "/bricks_pair_going.png");
                    tookTurning = true;
                }
                hge->System_RunFrame(kFrame);
                ++frames;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("  bot: %d moves, %d frames, %.1f ms per frame, won %s\n", moves, frames,
                        1000.0 * seconds / std::max(1, frames), field->GetBricks().empty() ? "yes" : "no");
            if (shots) {
                for (int i = 0; i < 20; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/bricks_won.png");
                for (int i = 0; i < 120; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/bricks_after.png");
            }
            // The exit code is 0 only when every tile is gone.
            code = field->GetBricks().empty() ? 0 : 1;
        }
        return code;
    });
}
