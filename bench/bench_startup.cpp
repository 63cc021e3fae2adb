/** @file bench_startup.cpp How fast the game starts: to the first logo drawn, to the first main-menu frame, and what a menu frame costs. */
#include "BenchApp.h"
#include "app/CGameApp.h"

#include "manager/CGameManager.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"
#include "Engine/CEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

constexpr float kFrame = 1.0f / 60;
constexpr int kMenuFrames = 600;

double MillisecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// What the process holds now, not its peak: the loading screen's decoding passes.
double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Saves a current player who has seen the intro under the save root, as a returning player
// finds them: the logos and the intro can then be skipped.
int MakeReturningPlayer(TarnFramework::CGameApp& app)
{
    if (!app.Init()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    TarnFramework::CGameManager& manager = TarnFramework::GetGameManager();
    auto player = manager.CreatePlayer("Bench");
    manager.SetCurrentPlayer(player);
    player->introSeen = 1;
    const bool saved = manager.SaveAllPlayers();
    app.Shutdown();
    if (!saved)
        std::fprintf(stderr, "the player could not be saved\n");
    return saved ? 0 : 1;
}

}  // namespace

// Usage: bench_startup                         the figures below, headless
//        bench_startup --returning-player ROOT  only saves a returning player under the save root ROOT
int main(int argc, char** argv)
{
    const bool returning = argc == 3 && std::string(argv[1]) == "--returning-player";
    const std::filesystem::path saves =
        returning ? std::filesystem::path(argv[2])
                  : std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
    Brannok::Paths::SetGameFolder(MARELUNE_GAME_DIR);
    Brannok::Paths::SetSaveRoots({saves.string()});
    Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});
    HGE* held = hgeCreate(HGE_VERSION);
    held->System_SetStateBool(HGE_HEADLESS, true);
    int code = 0;
    if (returning) {
        TarnFramework::CGameApp app;
        code = MakeReturningPlayer(app);
        held->Release();
        return code;
    }
    {
        TarnFramework::CGameApp app;
        if (!app.Init()) {
            std::fprintf(stderr, "the game did not start\n");
            code = 1;
        } else {
            const double initMs = MillisecondsSince(kProcessStart);
            // The logo is drawn in the first frame that updates it.
            while (!BenchApp::Exists(app, "Distr1LogoScreen"))
                app.hge->System_RunFrame(kFrame);
            app.hge->System_RunFrame(kFrame);
            const double logoMs = MillisecondsSince(kProcessStart);
            int frames = 0;
            while (!BenchApp::Exists(app, "MenuScreen") && frames < 10000) {
                // A click every other frame: the screens take one press per down edge.
                if (frames % 2 == 0)
                    BenchApp::Click(app.hge);
                app.hge->System_RunFrame(kFrame);
                ++frames;
            }
            app.hge->System_RunFrame(kFrame);
            const double menuMs = MillisecondsSince(kProcessStart);
            // The menu's own fade-in is over before the frames are measured.
            for (int i = 0; i < 60; ++i)
                app.hge->System_RunFrame(kFrame);
            const double cpuBefore = CpuSeconds();
            const Clock::time_point wallBefore = Clock::now();
            for (int i = 0; i < kMenuFrames; ++i)
                app.hge->System_RunFrame(kFrame);
            const double cpuPerFrameUs = (CpuSeconds() - cpuBefore) / kMenuFrames * 1e6;
            const double wallPerFrameUs = MillisecondsSince(wallBefore) * 1000 / kMenuFrames;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("startup (headless system layer, real data folder)\n");
            std::printf("  Init done:               %8.1f ms after process start\n", initMs);
            std::printf("  first logo drawn:        %8.1f ms after process start\n", logoMs);
            std::printf("  first main-menu frame:   %8.1f ms after process start (%d frames of clicks)\n", menuMs,
                        frames);
            std::printf("  menu frame:              %8.1f us CPU, %8.1f us wall (%d frames)\n", cpuPerFrameUs,
                        wallPerFrameUs, kMenuFrames);
            std::printf("  peak resident memory:    %8.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024);
            std::printf("  resident at the menu:    %8.1f MiB\n", ResidentMiB());
            app.Shutdown();
        }
    }
    held->Release();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return code;
}
