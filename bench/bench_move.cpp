/** @file bench_move.cpp Where the time of one swap goes: a fixed board, one swap that makes a line of four, played
 * headless at 60 frames a second (with --window, drawn on the display at its own pace); prints each phase's start and
 * end until the board is at rest again. */
#include "BenchGame.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "match3/CCasualItem.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Rules.h"
#include "match3/CReplaceField.h"
#include "play/PlayHelpers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using TarnFramework::CItemEntity;
using TarnFramework::CReplaceField;
using TarnFramework::SBoardPos;

constexpr float kFrame = 1.0f / 60;
constexpr float kStall = 0.2f;
constexpr int kSide = 7;
constexpr int kLimitFrames = 60 * 20;

// A 7 x 7 board of tokens; two stones in the top corners, away from the lines, keep the level from being won.
const char* const kLevel =
    "<?xml version=\"1.0\"?>\n<level><match3 type=\"replace\">\n"
    "<stone><char>a</char><texture>Stone01</texture></stone>\n"
    "<field x=\"250\" y=\"150\" c=\"7\" r=\"7\">"
    "<active>a00000a000000000000000000000000000000000000000000</active>"
    "</field>\n<time>900</time>\n</match3></level>\n";

// Token kinds row by row: no line anywhere, and each swap below makes exactly one line of four.
struct Scenario {
    const char* name;
    const char* kinds;
    SBoardPos first, second;
};

const Scenario kScenarios[] = {
    {"vertical four (coins, column 3, rows 3-6), horizontal swap",
     "1234512"
     "3451234"
     "5123451"
     "2341123"
     "4511345"
     "1234112"
     "3451234",
     {3, 5}, {4, 5}},
    {"horizontal four (corals, row 6, columns 1-4), vertical swap",
     "1234512"
     "3451234"
     "5123451"
     "2345123"
     "4512345"
     "1232512"
     "3221234",
     {3, 5}, {3, 6}},
};

// A clock that stands still: the field seeds its generator from it, so every run draws alike.
class StillClock : public hgeClock {
public:
    uint32_t Milliseconds() override { return 271828; }
    void Sleep(uint32_t) override {}
};

// Pointer to the cell, press and release; with lastFrameOpen the frame that takes the press is left to the caller.
void ClickCell(HGE* hge, CReplaceField& board, SBoardPos p, bool lastFrameOpen)
{
    const float x = board.GetAbsX() + static_cast<float>(p.column) * 50.0f + 3.0f;
    const float y = board.GetAbsY() + static_cast<float>(p.row) * 50.0f + 3.0f;
    BenchGame::MouseEvent(hge, INPUT_MOUSEMOVE, x, y);
    hge->System_RunFrame(kFrame);
    BenchGame::MouseEvent(hge, INPUT_MBUTTONDOWN, x, y);
    BenchGame::MouseEvent(hge, INPUT_MBUTTONUP, x, y);
    if (!lastFrameOpen)
        hge->System_RunFrame(kFrame);
}

bool AtRest(CReplaceField& board)
{
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            if (CItemEntity* item = board.GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                return false;
    return true;
}

// Every item goes, and tokens of the scenario's kinds take their cells.
void LayBoard(CReplaceField& board, const char* kinds)
{
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            if (CItemEntity* old = board.GetItem(c, r)) {
                old->listener = nullptr;
                old->Kill();
                board.items(c, r) = nullptr;
            }
            auto* item = new TarnFramework::CCasualItem(&board, kinds[r * kSide + c] - '0', c, r);
            item->SetParent(&board);
            item->SetDepth(CReplaceField::kItemDepth);
            TarnFramework::PlayHelpers::AdoptEntity(item);
            board.items(c, r) = item;
        }
    }
}

// A phase is the span of frames in which its condition held, from the first frame to the last.
struct Span {
    int first = -1;
    int last = -1;
    void See(int frame)
    {
        if (first < 0)
            first = frame;
        last = frame;
    }
};

struct Timeline {
    std::map<std::string, Span> spans;
    std::vector<std::string> order;
    int rest = -1;
    int batches = 0;
    std::vector<double> frameEndMs{0.0};  // game time at the end of each frame after the swap was taken
    void See(const std::string& phase, int frame)
    {
        if (!spans.count(phase))
            order.push_back(phase);
        spans[phase].See(frame);
    }
};

// A phase seen in frames a..b ran from the start of frame a to the end of frame b.
double StartMs(const Timeline& t, int frame) { return t.frameEndMs[static_cast<size_t>(frame - 1)]; }
double EndMs(const Timeline& t, int frame) { return t.frameEndMs[static_cast<size_t>(frame)]; }

// On a display each frame is given the time the last one took, as the main loop does; headless, a 60th.
bool realTime = false;
using WallClock = std::chrono::steady_clock;

Timeline PlaySwap(HGE* hge, CReplaceField& board, const Scenario& scenario)
{
    Timeline timeline;
    CItemEntity* a = board.GetItem(scenario.first.column, scenario.first.row);
    CItemEntity* b = board.GetItem(scenario.second.column, scenario.second.row);
    ClickCell(hge, board, scenario.first, false);
    ClickCell(hge, board, scenario.second, true);
    std::map<const CItemEntity*, int> removing;
    bool swapOver = false;
    float dt = kFrame;
    for (int frame = 1; frame <= kLimitFrames; ++frame) {
        const auto before = WallClock::now();
        hge->System_RunFrame(dt);
        timeline.frameEndMs.push_back(timeline.frameEndMs.back() + static_cast<double>(dt) * 1000.0);
        if (realTime) {
            dt = std::chrono::duration<float>(WallClock::now() - before).count();
            dt = dt > kStall ? kFrame : std::max(dt, 0.001f);
        }
        bool newRemoval = false;
        bool anyBusy = false;
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.columns; ++c) {
                CItemEntity* item = board.GetItem(c, r);
                if (!item)
                    continue;
                const bool isSwapped = (item == a || item == b) && !swapOver;
                if (item->IsMoving())
                    timeline.See(isSwapped ? "swap (both steps)" : "fall", frame);
                if (item->IsAppearing())
                    timeline.See("refill (appear)", frame);
                if (item->IsRemoving()) {
                    if (!removing.count(item)) {
                        if (!newRemoval)
                            ++timeline.batches;
                        newRemoval = true;
                        removing[item] = timeline.batches;
                    }
                    timeline.See(removing[item] == 1 ? "removal (fly to counter)" : "cascade removal", frame);
                }
                if (!item->IsBusy() && !item->IsMoving() && std::fabs(item->y - static_cast<float>(r) * 50.0f) > 0.01f)
                    timeline.See("bounce (settle)", frame);
                anyBusy = anyBusy || item->IsBusy() || item->IsMoving() || item->dying;
            }
        }
        // A freed item's address may come back as a refill.
        std::map<const CItemEntity*, int> stillHere;
        for (int r = 0; r < board.rows; ++r)
            for (int c = 0; c < board.columns; ++c)
                if (auto found = removing.find(board.GetItem(c, r)); found != removing.end())
                    stillHere.insert(*found);
        removing.swap(stillHere);
        if (newRemoval)
            timeline.See(timeline.batches == 1 ? "line found" : "cascade line found", frame);
        // Both swapped items live at least until their removal ends, long after their steps.
        if (!swapOver && !a->IsMoving() && !b->IsMoving())
            swapOver = true;
        if (!anyBusy && timeline.batches > 0) {
            timeline.rest = frame;
            break;
        }
    }
    return timeline;
}

void Print(const Scenario& scenario, const Timeline& timeline)
{
    std::printf("\n%s\n", scenario.name);
    std::printf("  %-28s %9s %9s %9s\n", "phase", "start ms", "end ms", "frames");
    for (const std::string& phase : timeline.order) {
        const Span& span = timeline.spans.at(phase);
        std::printf("  %-28s %9.0f %9.0f %9d\n", phase.c_str(), StartMs(timeline, span.first), EndMs(timeline, span.last),
                    span.last - span.first + 1);
    }
    if (timeline.rest > 0)
        std::printf("  %-28s %9s %9.0f   (%d frames, %d removal batches)\n", "board at rest, next move taken", "",
                    StartMs(timeline, timeline.rest), timeline.rest - 1, timeline.batches);
    else
        std::printf("  the board did not come to rest within %d frames\n", kLimitFrames);
}

}  // namespace

int main(int argc, char** argv)
{
    realTime = argc >= 2 && std::string(argv[1]) == "--window";
    std::filesystem::path saves;
    const std::string levelFile = BenchGame::ScratchLevel("bench-move", "move.xml", kLevel, saves);
    BenchGame::UseFolders(saves);
    HGE* held = hgeCreate(HGE_VERSION);
    held->System_SetStateBool(HGE_HEADLESS, !realTime);
    StillClock stillClock;
    int code = 0;
    {
        TarnFramework::CGameApp app;
        if (!app.Init()) {
            std::fprintf(stderr, "the game did not start\n");
            held->System_SetClock(nullptr);
            held->Release();
            return 1;
        }
        HGE* hge = app.hge;
        BenchGame::ReachBareMenu(app, kFrame);
        BenchGame::NewPlayer(true);
        // Set only now: the start-up screens count real milliseconds.
        hge->System_SetClock(&stillClock);
        CReplaceField* board = BenchGame::StartSwapBoard(app, levelFile, kFrame);
        if (!board) {
            std::fprintf(stderr, "the swap level did not start\n");
            code = 1;
        } else {
            if (realTime)
                std::printf("one swap that makes a line of four, drawn on this display, each frame as long as the "
                            "last took; times from the frame that took the second click\n");
            else
                std::printf("one swap that makes a line of four, headless, %.4f s per frame; times from the frame "
                            "that took the second click\n", static_cast<double>(kFrame));
            for (const Scenario& scenario : kScenarios) {
                for (int i = 0; i < 600 && !AtRest(*board); ++i)
                    hge->System_RunFrame(kFrame);
                LayBoard(*board, scenario.kinds);
                for (int i = 0; i < 5; ++i)
                    hge->System_RunFrame(kFrame);
                if (!TarnFramework::CMatch3Rules::FindLines(*board).marked.empty()) {
                    std::fprintf(stderr, "the laid board already has a line\n");
                    code = 1;
                    break;
                }
                Print(scenario, PlaySwap(hge, *board, scenario));
            }
        }
        app.Shutdown();
    }
    held->System_SetClock(nullptr);
    held->Release();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return code;
}
