/** @file test_graphics_xvfb.cpp The renderer in a real X window: the picture must reach the window letterboxed. */
#include "test_graphics_fixture.h"

#include <epoxy/gl.h>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kDisplay = ":97";
constexpr const char* kChildMark = "MARELUNE_GFX_XVFB_CHILD";

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& extra : extraEnv) {
            replaced = replaced || extra.compare(0, name.size(), name) == 0;
        }
        if (!replaced) {
            envStrings.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return 0;
    }
    return pid;
}

// Draws two frames and checks the window's drawable: bars black, the picture in between.
void ShowsThePictureLetterboxed(Graphics& gfx, FakeGraphicsHost& host)
{
    // Two frames: the first may be presented before the server has shown the window.
    for (int frame = 0; frame < 2; ++frame) {
        SDL_PumpEvents();
        ASSERT_TRUE(gfx.BeginScene(0));
        gfx.Clear(0xFF0000FF);
        const hgeQuad q = MakeQuad(0, 0, 100, 50, 0xFFFF0000);
        gfx.RenderQuad(&q);
        gfx.EndScene();
    }
    glFinish();
    DWORD px = 0;
    ASSERT_TRUE(gfx.ReadPixels(10, 10, 1, 1, &px));
    EXPECT_TRUE(ColorNear(px, 0xFF0000));

    // The window's own drawable, as the last frame left it (Mesa's software path keeps
    // the back buffer across a swap; its front reads back empty). GL rows count from the bottom.
    std::vector<DWORD> shown(1000 * 600);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1000, 600, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, shown.data());
    auto at = [&](int x, int y) { return shown[size_t(599 - y) * 1000 + x]; };
    EXPECT_TRUE(ColorNear(at(50, 300), 0));           // left bar
    EXPECT_TRUE(ColorNear(at(950, 300), 0));          // right bar
    EXPECT_TRUE(ColorNear(at(110, 10), 0xFF0000));    // picture's top-left corner
    EXPECT_TRUE(ColorNear(at(110, 100), 0x0000FF));
    EXPECT_TRUE(ColorNear(at(899, 599), 0x0000FF));
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace

// Runs in a process of its own (started by the test below) with DISPLAY on the Xvfb server.
TEST(GraphicsRealWindowChild, PictureReachesTheWindow)
{
    if (!std::getenv(kChildMark)) {
        GTEST_SKIP() << "runs only inside GraphicsRealWindow.UnderXvfb";
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // Both back ends show their picture the same way.
    for (Graphics::Backend backend : {Graphics::Backend::kOpenGl, Graphics::Backend::kSoftware}) {
        SCOPED_TRACE(backend == Graphics::Backend::kSoftware ? "software" : "OpenGL");
        // Wider than the picture: a 100-pixel bar on each side.
        SDL_Window* window = SDL_CreateWindow("gfx", 0, 0, 1000, 600, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        FakeGraphicsHost host;
        Graphics::SetPreferredBackend(backend);
        auto gfx = Graphics::Create(host, window, 800, 600, false, true);
        Graphics::SetPreferredBackend(Graphics::Backend::kAuto);
        ASSERT_TRUE(gfx->Init());
        ShowsThePictureLetterboxed(*gfx, host);
        gfx->Shutdown();
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

TEST(GraphicsRealWindow, UnderXvfb)
{
    if (std::getenv(kChildMark)) {
        GTEST_SKIP();
    }
    struct stat st{};
    if (stat("/usr/bin/Xvfb", &st) != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    if (stat("/tmp/.X97-lock", &st) == 0) {
        GTEST_SKIP() << "display :97 is taken by another server";
    }
    const pid_t server = Spawn({"/usr/bin/Xvfb", kDisplay, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, {});
    ASSERT_GT(server, 0);
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        up = stat("/tmp/.X11-unix/X97", &st) == 0;
        if (!up) {
            usleep(50 * 1000);
        }
    }
    int status = -1;
    if (up) {
        const pid_t child = Spawn({"/proc/self/exe", "--gtest_filter=GraphicsRealWindowChild.*"},
                                  {"DISPLAY=:97", "SDL_VIDEODRIVER=x11", std::string(kChildMark) + "=1"});
        if (child > 0) {
            waitpid(child, &status, 0);
        }
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(up) << "Xvfb did not start";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}
