/** @file bench_minigame.cpp A minigame over a hidden scene in the real game: --shots DIR [SCENE MINIGAME] takes pictures at its start, in play and won; without, the cost of its frames. */
#include "BenchGame.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldCircle.h"
#include "minigames/CPlayFieldPicture.h"
#include "minigames/CPlayFieldPlanets.h"
#include "minigames/CPlayFieldPuzzle.h"
#include "minigames/CPlayFieldRepeat.h"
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

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <queue>
#include <utility>
#include <string>
#include <vector>

namespace {

using BenchGame::Shot;

// One fixed step of 1/60 s for every frame, whether pictured or timed.
constexpr float kFrame = 1.0f / 60;

void Frames(HGE* hge, int count)
{
    for (int i = 0; i < count; ++i)
        hge->System_RunFrame(kFrame);
}

// Move, press and release, each injected with the left-button key and followed by a frame of its
// own. The click costs three frames.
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

// The puzzle state as one number: turns, then every colour.
struct State {
    // turns holds each disk's rotation as 0 to 3, and colours[d][p] holds the colour at position p
    // of disk d, also 0 to 3.
    int turns[2];
    int colours[2][4];
    // Packs the state as ten base-4 digits: the two turns, then disk 0's four colours, then disk
    // 1's four. That gives at most 4^10 = 1048576 keys. For example, turns {1, 2} start the key at
    // 1 * 4 + 2 = 6.
    long Key() const
    {
        long key = turns[0] * 4 + turns[1];
        for (const auto& disk : colours)
            for (int c : disk)
                key = key * 4 + c;
        return key;
    }
    // The position of disk d that sits at a column after its turns. The double modulo keeps
    // negative differences in 0 to 3: column 0 with one turn gives ((0 - 1) % 4 + 4) % 4 = 3.
    int At(int d, int column) const { return ((column - turns[d]) % 4 + 4) % 4; }
    // Moves 0 and 1 turn disk 0 or disk 1 one step, wrapping 3 back to 0. Moves 2 to 5 swap the
    // colours that the two disks show at column move - 2.
    State After(int move) const
    {
        State next = *this;
        if (move < 2)
            next.turns[move] = (turns[move] + 1) % 4;
        else
            std::swap(next.colours[0][At(0, move - 2)], next.colours[1][At(1, move - 2)]);
        return next;
    }
    // Solved when each position p of disk d holds colour (p + turns[d]) % 4, so a turned disk
    // expects its colours shifted by the same amount.
    bool Solved() const
    {
        for (int d = 0; d < 2; ++d)
            for (int p = 0; p < 4; ++p)
                if (colours[d][p] != (p + turns[d]) % 4)
                    return false;
        return true;
    }
};

// Breadth-first search from the game's current disks, so the first solved state reached uses the
// fewest moves. from maps each key to its parent key and the move taken, with -1 for the start.
// The moves are rebuilt by walking back through parents, inserting at the front. Already solved or
// unreachable gives an empty list.
std::vector<int> Solve(const TarnFramework::CPlayFieldCircle& game)
{
    State start{};
    for (int d = 0; d < 2; ++d) {
        start.turns[d] = game.GetTurns(d);
        for (int p = 0; p < 4; ++p)
            start.colours[d][p] = game.GetColour(d, p);
    }
    std::map<long, std::pair<long, int>> from{{start.Key(), {-1, -1}}};
    std::queue<State> open;
    open.push(start);
    while (!open.empty()) {
        State now = open.front();
        open.pop();
        if (now.Solved()) {
            std::vector<int> moves;
            for (long key = now.Key(); from[key].first != -1; key = from[key].first)
                moves.insert(moves.begin(), from[key].second);
            return moves;
        }
        for (int move = 0; move < 6; ++move) {
            State next = now.After(move);
            // emplace succeeds only for a key not seen before, so each state is queued at most
            // once.
            if (from.emplace(next.Key(), std::pair{now.Key(), move}).second)
                open.push(next);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchGame::ShotArgs args = BenchGame::ReadShotArgs(argc, argv);
    const bool shots = args.shots;
    const std::string& folder = args.folder;
    // The scene and the minigame are the first and second arguments after the shot options, with
    // defaults when they are absent.
    const std::string scene = args.More(0, "data/Level/hidden_02.xml");
    const std::string minigame = args.More(1, "data/Minigame/shells.xml");
    const std::filesystem::path saves = BenchGame::ScratchFolder("bench-minigame");
    return BenchGame::RunGame(saves, shots, kFrame, [&](TarnFramework::CGameApp& app) {
        HGE* hge = app.hge;
        int code = 0;
        auto player = BenchGame::NewPlayer(true);
        player->hiddenHelpSeen = 1;
        auto* play = new TarnFramework::CPlayScreen(scene);
        play->SetLayer(1.0f);
        app.entities->AddEntity(play);
        // Two hundred frames let the scene load and settle before the optional shot.
        Frames(hge, 200);
        if (shots)
            Shot(hge, folder + "/scene_before.png");
        // The zone's own way in, without finding the scene's objects first.
        play->OnStartMinigame(minigame);
        Frames(hge, 100);
        // The field is cast to each known kind; the branches below try repeat, puzzle, planets and
        // picture (shots only), then the circles game. Without --shots, any field that is not the
        // circles game ends with code 1.
        auto* screen = dynamic_cast<TarnFramework::CMinigameScreen*>(play->GetMinigameScreen());
        auto* game = screen ? dynamic_cast<TarnFramework::CPlayFieldCircle*>(screen->GetPlayField()) : nullptr;
        auto* picture = screen ? dynamic_cast<TarnFramework::CPlayFieldPicture*>(screen->GetPlayField()) : nullptr;
        auto* planets = screen ? dynamic_cast<TarnFramework::CPlayFieldPlanets*>(screen->GetPlayField()) : nullptr;
        auto* puzzle = screen ? dynamic_cast<TarnFramework::CPlayFieldPuzzle*>(screen->GetPlayField()) : nullptr;
        auto* repeat = screen ? dynamic_cast<TarnFramework::CPlayFieldRepeat*>(screen->GetPlayField()) : nullptr;
        if (repeat && shots) {
            Frames(hge, 20);
            Shot(hge, folder + "/repeat_start.png");
            Frames(hge, 90);
            ClickAt(hge, 400, 358);  // the help window's OK
            Frames(hge, 70);
            Shot(hge, folder + "/repeat_playback.png");
            // Three rounds. Each waits up to 900 frames (15 s) for GetInputPosition to become
            // non-negative, then clicks the crystals in order. The sequence is copied first, so
            // the loop does not walk the game's own vector while the clicks run. Crystal names are
            // 1-based: value 0 clicks "Crystal_1".
            for (int stage = 0; stage < 3; ++stage) {
                for (int wait = 0; wait < 900 && repeat->GetInputPosition() < 0; ++wait)
                    hge->System_RunFrame(kFrame);
                if (stage == 0)
                    Shot(hge, folder + "/repeat_your_turn.png");
                for (int crystal : std::vector<int>(repeat->GetSequence())) {
                    TarnFramework::CGameObject* object = repeat->FindObject("Crystal_" + std::to_string(crystal + 1));
                    ClickAt(hge, object->x, object->y);
                    Frames(hge, 12);
                }
                Frames(hge, 90);
                if (stage == 1)
                    Shot(hge, folder + "/repeat_celebration.png");
            }
            Frames(hge, 240);
            Shot(hge, folder + "/repeat_won.png");
            std::printf("  won: %s\n", repeat->IsWon() ? "yes" : "no");
        } else if (puzzle && shots) {
            using Puzzle = TarnFramework::CPlayFieldPuzzle;
            Frames(hge, 20);
            Shot(hge, folder + "/puzzle_start.png");
            Frames(hge, 120);
            ClickAt(hge, 400, 358);  // the help window's OK
            Frames(hge, 60);
            // Each piece is pressed where it lies, dragged in 12 even steps to its target shifted
            // by (+6, -5), and released. Step 6 is halfway, which is when piece 9 is pictured.
            for (int n = 1; n <= Puzzle::kPieces; ++n) {
                TarnFramework::CGameObject* piece = puzzle->FindObject("Piece_" + std::to_string(n));
                hgeInputEvent event;
                event.key = HGEK_LBUTTON;
                event.x = piece->x;
                event.y = piece->y;
                for (int type : {INPUT_MOUSEMOVE, INPUT_MBUTTONDOWN}) {
                    event.type = type;
                    hge->Input_InjectEvent(event);
                    hge->System_RunFrame(kFrame);
                }
                const float fromX = piece->x, fromY = piece->y;
                for (int i = 1; i <= 12; ++i) {
                    event.type = INPUT_MOUSEMOVE;
                    event.x = fromX + (puzzle->TargetX(n) + 6 - fromX) * static_cast<float>(i) / 12;
                    event.y = fromY + (puzzle->TargetY(n) - 5 - fromY) * static_cast<float>(i) / 12;
                    hge->Input_InjectEvent(event);
                    hge->System_RunFrame(kFrame);
                    if (n == 9 && i == 6)
                        Shot(hge, folder + "/puzzle_dragging.png");
                }
                event.type = INPUT_MBUTTONUP;
                hge->Input_InjectEvent(event);
                hge->System_RunFrame(kFrame);
                Frames(hge, 5);
                if (n == 12)
                    Shot(hge, folder + "/puzzle_in_play.png");
            }
            Frames(hge, 30);
            Shot(hge, folder + "/puzzle_won.png");
            std::printf("  won: %s\n", puzzle->IsWon() ? "yes" : "no");
        } else if (planets && shots) {
            using Planets = TarnFramework::CPlayFieldPlanets;
            Frames(hge, 20);
            Shot(hge, folder + "/planets_start.png");
            Frames(hge, 120);
            ClickAt(hge, 400, 358);  // the help window's OK
            Frames(hge, 60);
            // The signed angle still needed, folded by remainder with 2π into -π to π, so drags
            // take the short way round. Solved 0.2 with current 6.0 gives -5.8, which folds to
            // 0.483.
            auto need = [&](int p) { return std::remainder(Planets::kSolvedAngle - planets->GetAngle(p), 6.2831853f); };
            // Grabs the planet at its orbit point and moves along the orbit in steps of about 0.05
            // rad, with at least one step; 0.483 rad gives 9 steps. The optional shot is taken at
            // step steps / 2.
            auto drag = [&](int p, float amount, const char* shot) {
                float x = 0, y = 0;
                Planets::OrbitPoint(p, planets->GetAngle(p), x, y);
                hgeInputEvent event;
                event.key = HGEK_LBUTTON;
                event.x = x;
                event.y = y;
                for (int type : {INPUT_MOUSEMOVE, INPUT_MBUTTONDOWN}) {
                    event.type = type;
                    hge->Input_InjectEvent(event);
                    hge->System_RunFrame(kFrame);
                }
                const float start = planets->GetAngle(p);
                const int steps = std::max(1, static_cast<int>(std::fabs(amount) / 0.05f));
                for (int i = 1; i <= steps; ++i) {
                    Planets::OrbitPoint(p, start + amount * static_cast<float>(i) / static_cast<float>(steps), x, y);
                    event.type = INPUT_MOUSEMOVE;
                    event.x = x;
                    event.y = y;
                    hge->Input_InjectEvent(event);
                    hge->System_RunFrame(kFrame);
                    if (shot && i == steps / 2)
                        Shot(hge, folder + "/" + shot);
                }
                event.type = INPUT_MBUTTONUP;
                hge->Input_InjectEvent(event);
                hge->System_RunFrame(kFrame);
                Frames(hge, 10);
            };
            drag(0, need(0), "planets_dragging.png");
            drag(1, need(1), nullptr);
            // Both remaining amounts are read before either drag, so the second drag's amount
            // comes from the angles as they stood before the first drag moved anything.
            const float d4 = need(3), d5 = need(4);
            drag(3, (d4 + d5) / 3, nullptr);
            Shot(hge, folder + "/planets_in_play.png");
            drag(4, (d5 - 2 * d4) / 3, nullptr);
            Frames(hge, 40);
            Shot(hge, folder + "/planets_won.png");
            std::printf("  won: %s\n", planets->IsWon() ? "yes" : "no");
        } else if (picture && shots) {
            using Picture = TarnFramework::CPlayFieldPicture;
            Frames(hge, 20);
            Shot(hge, folder + "/picture_start.png");
            Frames(hge, 120);
            ClickAt(hge, 400, 358);  // the help window's OK
            Frames(hge, 60);
            // The part now sitting in a slot, or 0 when no part matches.
            auto partIn = [&](int slot) {
                for (int part = 1; part <= Picture::kParts; ++part)
                    if (picture->SlotOf(part) == slot)
                        return part;
                return 0;
            };
            auto clickPart = [&](int part) {
                ClickAt(hge, Picture::SlotX(picture->SlotOf(part)), Picture::SlotY(picture->SlotOf(part)));
            };
            int moved = 0;
            // Part n belongs in slot n - 1. For each slot that is wrong, its own part is clicked,
            // then the part occupying the slot, which swaps them into place. The loop stops early
            // once the picture is won, and the ninth swap (moved == 8) is pictured.
            for (int slot = 0; slot < Picture::kParts && !picture->IsWon(); ++slot) {
                if (picture->SlotOf(slot + 1) == slot)
                    continue;
                clickPart(slot + 1);
                if (moved == 8) {
                    Frames(hge, 10);
                    Shot(hge, folder + "/picture_selected.png");
                }
                clickPart(partIn(slot));
                if (moved == 8) {
                    Frames(hge, 8);
                    Shot(hge, folder + "/picture_swapping.png");
                }
                Frames(hge, 25);
                ++moved;
            }
            Frames(hge, 30);
            Shot(hge, folder + "/picture_won.png");
            std::printf("  won: %s\n", picture->IsWon() ? "yes" : "no");
        } else if (!game) {
            std::fprintf(stderr, "the minigame did not start\n");
            code = 1;
        } else if (shots) {
            Frames(hge, 20);
            Shot(hge, folder + "/circles_start.png");
            Frames(hge, 60);
            Shot(hge, folder + "/circles_help.png");
            Frames(hge, 60);
            ClickAt(hge, 400, 358);  // the help window's OK
            Frames(hge, 60);
            // These clicks follow the mapping used for the solution below: (400, 295) turns disk
            // 0, (480, 400) turns disk 1, and (400, 90) and (605, 295) swap columns 0 and 1.
            ClickAt(hge, 400, 295);
            Frames(hge, 12);
            Shot(hge, folder + "/circles_turning.png");
            Frames(hge, 30);
            ClickAt(hge, 400, 90);
            ClickAt(hge, 480, 400);
            Frames(hge, 30);
            ClickAt(hge, 400 + 205, 295);
            Frames(hge, 10);
            Shot(hge, folder + "/circles_in_play.png");
            // Straight to the answer: the shortest way from here, found by search.
            for (int move : Solve(*game)) {
                // Moves 0 and 1 click a disk's turning point. A swap of column k clicks (400, 295)
                // offset by dx[k] and dy[k]. For example, move 3 is column 1, which clicks (605,
                // 295).
                const float dx[4] = {0, 205, 0, -205}, dy[4] = {-205, 0, 205, 0};
                if (move < 2)
                    ClickAt(hge, move == 0 ? 400 : 480, move == 0 ? 295 : 400);
                else
                    ClickAt(hge, 400 + dx[move - 2], 295 + dy[move - 2]);
                Frames(hge, 30);
            }
            Frames(hge, 40);
            Shot(hge, folder + "/circles_won.png");
            std::printf("  won: %s\n", game->IsWon() ? "yes" : "no");
            Frames(hge, 200);
            Shot(hge, folder + "/circles_back_to_scene.png");
        } else {
            // Six hundred frames (ten seconds of game time) timed on the wall clock and averaged
            // per frame.
            const auto start = std::chrono::steady_clock::now();
            Frames(hge, 600);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("minigame frame: %.3f ms\n", ms / 600);
        }
        return code;
    });
}
