/** @file test_window_surface.cpp Our own rasteriser shown through a plain window's surface, and how the back end is chosen. */
#include "GpuProbe.h"
#include "TestSupport.h"
#include "test_graphics_fixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <set>
#include <string>

// environ is the process environment, which the standard headers leave undeclared; the spawning
// test copies it into the child.
extern char** environ;

namespace {

// Name of the environment variable whose presence marks the spawned child process.
constexpr const char* kChildMark = "MARELUNE_SURFACE_CHILD";

// The window's own pixels, as the display would show them.
DWORD Shown(SDL_Window* window, int x, int y)
{
    // Reads four bytes per pixel and maps them through the surface's own format. Alpha is fixed at
    // 255 since only RGB comes back.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
    return ARGB(255, r, g, b);
}

void DrawFrame(Graphics& gfx)
{
    ASSERT_TRUE(gfx.BeginScene(0));
    gfx.Clear(0xFF0000FF);
    // A blue clear with a red 100 by 50 quad at the origin, so (10, 10) reads red while the
    // picture's middle and far corner read blue.
    const hgeQuad corner = MakeQuad(0, 0, 100, 50, 0xFFFF0000);
    gfx.RenderQuad(&corner);
    gfx.EndScene();
}

}  // namespace

TEST(WindowSurfaceTest, PictureIsLetterboxedIntoPlainWindowsOfAnySize)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Example: for 1200 by 1000 the scale is 1.5, the smaller of 1200 / 800 and 1000 / 600, so the
    // picture is 1200 by 900 and the 100 rows left over split into 50 above and 50 below.
    const struct {
        int w, h;     // the window
        int x0, y0;   // where the picture's top-left lands
        float scale;  // of the picture
    } cases[] = {
        {800, 600, 0, 0, 1.0f},     // one to one
        {1000, 600, 100, 0, 1.0f},  // bars left and right
        {800, 800, 0, 100, 1.0f},   // bars above and below
        {1600, 1200, 0, 0, 2.0f},   // a whole multiple
        {1200, 1000, 0, 50, 1.5f},  // filtered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        SDL_Window* window = SDL_CreateWindow("surface", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        FakeGraphicsHost host;
        // The picture stays 800 by 600, and SetOutputSize gives the window size it is fitted into.
        auto gfx = Graphics::Create(host, window, 800, 600, false, true);
        ASSERT_TRUE(gfx->Init());
        EXPECT_NE(gfx->DeviceDescription().find("software rasteriser"), std::string::npos);
        EXPECT_NE(gfx->DeviceDescription().find("window surface"), std::string::npos) << gfx->DeviceDescription();
        gfx->SetOutputSize(c.w, c.h);
        DrawFrame(*gfx);
        // Maps a point of the 800 by 600 picture to the window pixel where it should land.
        auto at = [&](float gx, float gy) {
            return Shown(window, c.x0 + static_cast<int>(gx * c.scale), c.y0 + static_cast<int>(gy * c.scale));
        };
        EXPECT_TRUE(ColorNear(at(10, 10), 0xFF0000));
        EXPECT_TRUE(ColorNear(at(400, 300), 0x0000FF));
        EXPECT_TRUE(ColorNear(at(799, 599), 0x0000FF));
        if (c.x0 > 0) {
            // Probes midway into each bar, which must be black.
            EXPECT_TRUE(ColorNear(Shown(window, c.x0 / 2, c.h / 2), 0));
            EXPECT_TRUE(ColorNear(Shown(window, c.w - c.x0 / 2, c.h / 2), 0));
        }
        if (c.y0 > 0) {
            EXPECT_TRUE(ColorNear(Shown(window, c.w / 2, c.y0 / 2), 0));
            EXPECT_TRUE(ColorNear(Shown(window, c.w / 2, c.h - c.y0 / 2), 0));
        }
        EXPECT_TRUE(host.errors.empty());
        gfx->Shutdown();
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowSurfaceTest, AResizedWindowGetsThePictureInItsNewSurface)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("surface", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    FakeGraphicsHost host;
    auto gfx = Graphics::Create(host, window, 800, 600, false, true);
    ASSERT_TRUE(gfx->Init());
    DrawFrame(*gfx);
    SDL_SetWindowSize(window, 1000, 600);
    // Pumping events lets SDL process the resize before the next frame.
    SDL_PumpEvents();
    gfx->SetOutputSize(1000, 600);
    DrawFrame(*gfx);  // the same scene: shown again because the window changed
    // In the 1000-wide window the picture moves right by 100: (50, 300) lies in the left bar,
    // (110, 10) is picture point (10, 10), and (899, 599) is its far corner.
    EXPECT_TRUE(ColorNear(Shown(window, 50, 300), 0));
    EXPECT_TRUE(ColorNear(Shown(window, 110, 10), 0xFF0000));
    EXPECT_TRUE(ColorNear(Shown(window, 899, 599), 0x0000FF));
    EXPECT_TRUE(host.errors.empty());
    gfx->Shutdown();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowSurfaceTest, BackendChoiceFollowsTheSettingThenTheGpu)
{
    ScratchDir noGpu, gpu;
    // A render node counts as a GPU. hgeGpuAvailable is given the directory to look in, and a
    // directory that does not exist means no GPU.
    gpu.Write("renderD128", "");
    noGpu.Write("card0", "");  // a display controller alone draws nothing
    EXPECT_FALSE(hgeGpuAvailable(noGpu.str().c_str()));
    EXPECT_TRUE(hgeGpuAvailable(gpu.str().c_str()));
    EXPECT_FALSE(hgeGpuAvailable("/nonexistent/dri"));

    using B = Graphics::Backend;
    // An empty or "auto" setting picks software without a GPU and kAuto with one. OpenGL when set
    // is kept even without a GPU, and an unknown name such as "vulkan" falls back to software.
    const struct {
        const char* setting;
        bool gpu;
        B want;
    } cases[] = {
        {"auto", false, B::kSoftware}, {"auto", true, B::kAuto},        {"", true, B::kAuto},
        {"OpenGL", false, B::kOpenGl}, {"software", true, B::kSoftware}, {"vulkan", false, B::kSoftware},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.setting << "\", gpu " << c.gpu);
        const Graphics::Choice choice =
            Graphics::ChooseBackend(Graphics::ParseBackend(c.setting), (c.gpu ? gpu : noGpu).str());
        EXPECT_EQ(choice.backend, c.want) << choice.reason;
        // Every choice must give a nonempty reason.
        EXPECT_FALSE(choice.reason.empty());
    }
}

// Runs in a process of its own (started by the test below): the whole layer with its default
// setting on a machine without a GPU, then with OpenGL asked for in the settings file.
TEST(WindowSurfaceChild, TheLayerLoadsNoOpenGlDriverWithoutAGpu)
{
    // Without the mark this is the ordinary run, where the test only skips.
    if (!std::getenv(kChildMark)) {
        GTEST_SKIP() << "runs only inside WindowSurfaceTest.TheLayerLoadsNoOpenGlDriverWithoutAGpu";
    }
    // Drivers mapped before the layer starts (the sanitized run preloads Mesa for its leak
    // suppressions) are not the layer's doing.
    auto drivers = [] {
        std::set<std::string> found;
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) {
            if (line.find("_dri.so") != std::string::npos || line.find("libLLVM") != std::string::npos ||
                line.find("libgallium") != std::string::npos) {
                // Keeps the path from the first '/', dropping the address and permission columns
                // so the same library compares equal across reads.
                found.insert(line.substr(line.find('/') == std::string::npos ? 0 : line.find('/')));
            }
        }
        return found;
    };
    const std::set<std::string> before = drivers();
    auto driverLoaded = [&] {
        for (const std::string& path : drivers()) {
            if (!before.count(path)) {
                return true;
            }
        }
        return false;
    };
    // The empty setting is the default, while "opengl" asks for OpenGL in the settings file.
    for (const char* setting : {"", "opengl"}) {
        SCOPED_TRACE(setting);
        ScratchDir dir;
        dir.Write("app.ini", std::string("[SYSTEM]\nRenderer=") + setting + "\n");
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_BASEFOLDER, dir.str().c_str());
        hge->System_SetState(HGE_INIFILE, "app.ini");
        hge->System_SetState(HGE_LOGFILE, "layer.log");
        hge->System_SetState(HGE_WINDOWED, true);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        auto* window = static_cast<SDL_Window*>(hge->System_GetState(HGE_HWND));
        // The window flag shows whether the layer made an OpenGL window, apart from which
        // libraries were mapped.
        const bool openGlWindow = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0;
        // A frame is drawn before the check, so a driver loaded only on first draw is still
        // caught.
        ASSERT_TRUE(hge->Gfx_BeginScene());
        hge->Gfx_Clear(0xFF00FF00);
        hge->Gfx_EndScene();
        // Sampled before shutdown, while whatever the layer loaded is still mapped.
        const bool loaded = driverLoaded();
        hge->System_Shutdown();
        hge->Release();
        const std::string log = dir.Read("layer.log");
        if (*setting) {
            EXPECT_TRUE(openGlWindow);
            EXPECT_NE(log.find("Renderer: OpenGL, as set"), std::string::npos) << log;
        } else {
            EXPECT_FALSE(openGlWindow);
            EXPECT_FALSE(loaded) << "an OpenGL driver was loaded";
            EXPECT_NE(log.find("Renderer: software rasteriser on the window surface"), std::string::npos) << log;
            EXPECT_NE(log.find("over window surface"), std::string::npos) << log;
        }
    }
}

TEST(WindowSurfaceTest, TheLayerLoadsNoOpenGlDriverWithoutAGpu)
{
    // Inside the child this test skips, so the child never spawns another child.
    if (std::getenv(kChildMark)) {
        GTEST_SKIP();
    }
    // With a GPU, an OpenGL driver may rightly load, so the check means nothing there.
    if (hgeGpuAvailable()) {
        GTEST_SKIP() << "this machine has a GPU";
    }
    // The mark comes first, followed by the parent's whole environment.
    std::vector<std::string> env = {std::string(kChildMark) + "=1"};
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    // The char pointers point into env's strings, so env must stay unchanged until the spawn.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // /proc/self/exe runs this same test binary again, and the filter limits that run to the child
    // test.
    std::string self = "/proc/self/exe", filter = "--gtest_filter=WindowSurfaceChild.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    // The child's own failures print to the shared output; here only its exit status is checked.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's own failures are above";
}
