/** @file bench_lines.cpp A lines level played by the bot through the whole game: its busiest frame and, with --shots DIR [LEVEL], pictures. */
#include "BenchGame.h"
#include "CLinesBot.h"
#include "app/CGameApp.h"
#include "dialogs/CDialogScreen.h"
#include "lines/CLinesField.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"

#include "Engine/EntityManager.h"

#include "BenchShot.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BenchGame::Shot;

// One fixed step, used both for the frames that are timed and for the frames that only let the
// game settle.
constexpr float kFrame = 1.0f / 60;
using Clock = std::chrono::steady_clock;

// The frames of a run and the slowest of them; the one with the most work is the frame of a group's removal.
struct SFrames {
    // count and total give the mean frame time, and worst gives the slowest frame in milliseconds.
    int count = 0;
    double total = 0, worst = 0;
    // Times one frame with steady_clock (wall time) and folds it into the count, the sum and the
    // maximum.
    void Run(HGE* hge)
    {
        const auto start = Clock::now();
        hge->System_RunFrame(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++count;
        total += ms;
        worst = std::max(worst, ms);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const BenchGame::ShotArgs args = BenchGame::ReadShotArgs(argc, argv);
    const bool shots = args.shots;
    const std::string& shotFolder = args.folder;
    // An extra argument after the shot options picks the level; without one, lines_01.xml under
    // the compiled-in game folder is used.
    const std::string levelFile = args.More(0, std::string(MARELUNE_GAME_DIR) + "/data/Level/lines_01.xml");
    const std::filesystem::path saves = BenchGame::ScratchFolder("bench-lines");
    return BenchGame::RunGame(saves, shots, kFrame, [&](TarnFramework::CGameApp& app) {
        HGE* hge = app.hge;
        int code = 0;
        BenchGame::NewPlayer(false);
        TarnFramework::CLinesField* field = BenchGame::StartBoard<TarnFramework::CLinesField>(app, levelFile, kFrame);
        if (!field) {
            std::fprintf(stderr, "the lines level did not start\n");
            code = 1;
        } else {
            // Sixty frames, one second of game time, let the board appear before anything is
            // measured.
            for (int i = 0; i < 60; ++i)
                hge->System_RunFrame(kFrame);
            std::printf("  %d x %d board\n", field->Columns(), field->Rows());
            // The search a pointer move runs, from the first free cell to the last one of the board as it stands.
            TarnFramework::LinesRules::SCell first, last;
            // The scan goes row by row, so first is the free cell with the lowest row and then the
            // lowest column, and last is the free cell with the highest ones. first.col < 0 marks
            // "not yet set"; when no cell is free, both cells stay default-constructed.
            for (int r = 0; r < field->Rows(); ++r)
                for (int c = 0; c < field->Columns(); ++c)
                    if (field->IsFree(c, r)) {
                        if (first.col < 0)
                            first = {c, r};
                        last = {c, r};
                    }
            const auto searchStart = Clock::now();
            size_t found = 0;
            constexpr int kSearches = 2000;
            // Every search is identical, so found / kSearches is the length of one path. For
            // example, 2000 searches returning 14 steps each give 28000 / 2000 = 14.
            for (int i = 0; i < kSearches; ++i)
                found += field->FindPath(first, last).size();
            const double searchUs =
                std::chrono::duration<double, std::micro>(Clock::now() - searchStart).count() / kSearches;
            std::printf("  path search first to last free cell: %.1f us (%zu steps)\n", searchUs, found / kSearches);

            SFrames frames;
            int moves = 0;
            bool shotPath = false, shotWalk = false;
            // The cap is 60 * 600 = 36000 frames, which is ten minutes of game time, so a bot that
            // cannot finish still ends the run.
            while (field->IsRunning() && frames.count < 60 * 600) {
                // While a dialog is on top, the bot does not move. The dialog is asked to close
                // once, when it is neither closing nor dead, and frames run until it is gone.
                if (auto* window = dynamic_cast<TarnFramework::CDialogScreen*>(app.entities->GetTopScreen())) {
                    if (!window->closing && !window->dead)
                        window->CloseDialog();
                    frames.Run(hge);
                    continue;
                }
                const LevelCheck::CLinesBot::SMove move = LevelCheck::CLinesBot::Choose(*field);
                // No move is available, for example while pieces are still animating, so only a
                // frame is run and the loop asks again.
                if (!move.IsValid()) {
                    frames.Run(hge);
                    continue;
                }
                ++moves;
                // Cells are 50 px apart from the board's absolute origin. For example, cell (3, 2)
                // on an origin of (100, 80) maps to (250, 180).
                const float ox = field->GetAbsX(), oy = field->GetAbsY();
                auto at = [&](TarnFramework::LinesRules::SCell cell, float& x, float& y) {
                    x = ox + static_cast<float>(cell.col) * 50.0f;
                    y = oy + static_cast<float>(cell.row) * 50.0f;
                };
                float x = 0, y = 0;
                at(move.from, x, y);
                // Move, press and release on the source cell, each in its own frame, select the
                // piece before the pointer goes to the target.
                for (int type : {INPUT_MOUSEMOVE, INPUT_MBUTTONDOWN, INPUT_MBUTTONUP}) {
                    BenchGame::MouseEvent(hge, type, x, y);
                    frames.Run(hge);
                }
                at(move.to, x, y);
                BenchGame::MouseEvent(hge, INPUT_MOUSEMOVE, x, y);
                frames.Run(hge);
                // Only the pointer move has run at this point, so GetPath reads the path previewed
                // for the hover. A walk of four or more steps counts as long.
                const bool longWalk = field->GetPath().size() >= 4;
                // Only the first long walk is pictured; 20 extra frames let the preview draw
                // before the shot.
                if (shots && !shotPath && longWalk) {
                    for (int i = 0; i < 20; ++i)
                        hge->System_RunFrame(kFrame);
                    Shot(hge, shotFolder + "/lines_path.png");
                    shotPath = true;
                }
                for (int type : {INPUT_MBUTTONDOWN, INPUT_MBUTTONUP}) {
                    BenchGame::MouseEvent(hge, type, x, y);
                    frames.Run(hge);
                }
                // Sixteen frames after the target click, the piece is pictured partway along its
                // walk.
                if (shots && !shotWalk && longWalk) {
                    for (int i = 0; i < 16; ++i)
                        hge->System_RunFrame(kFrame);
                    Shot(hge, shotFolder + "/lines_walk.png");
                    shotWalk = true;
                }
            }
            // max(1, count) keeps the mean from dividing by zero when the loop ran no frames.
            std::printf("  bot: %d moves, %d frames, %.2f ms per frame, busiest frame %.2f ms, won %s\n", moves,
                        frames.count, frames.total / std::max(1, frames.count), frames.worst,
                        field->IsLevelComplete() ? "yes" : "no");
            if (shots) {
                for (int i = 0; i < 20; ++i)
                    hge->System_RunFrame(kFrame);
                Shot(hge, shotFolder + "/lines_end.png");
            }
            // The exit code is 0 only when the bot completed the level.
            code = field->IsLevelComplete() ? 0 : 1;
        }
        return code;
    });
}
