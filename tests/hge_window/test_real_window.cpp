/** @file test_real_window.cpp Real X input into a real window: keys, text, mouse, window mode, close. */
#include "XvfbServer.h"
#include "hge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

// These are globals because the engine's callbacks are captureless lambdas or plain functions,
// which can reach state only this way. SetUp resets them for each test.
HGE* gHge;
std::vector<hgeInputEvent> gEvents;
bool gSawLeftDown;
int gExitAsks, gToggles;
bool gAllowToggle, gAllowExit;
std::function<void()> gDuringFrame;

// Each frame drains all queued events and latches whether the left button was ever held. It then
// runs the test's hook and returns false so that the loop goes on.
bool RecordFrame()
{
    hgeInputEvent e;
    while (gHge->Input_GetEvent(&e))
        gEvents.push_back(e);
    gSawLeftDown |= gHge->Input_KeyDown(HGEK_LBUTTON);
    if (gDuringFrame)
        gDuringFrame();
    return false;
}

class RealWindowTest : public ::testing::Test {
protected:
    // One server serves the whole suite. If it fails to start, the display stays empty and each
    // test skips in SetUp.
    static void SetUpTestSuite()
    {
        server = new XvfbServer();
        if (!server->Start())
            GTEST_SKIP() << "Xvfb could not start";
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // The fixed title is how xdotool finds the window below. The exit callback counts each request
    // and answers gAllowExit. The toggled callback counts toggles.
    void SetUp() override
    {
        if (server->Display().empty())
            GTEST_SKIP();
        gEvents.clear();
        gSawLeftDown = false;
        gExitAsks = gToggles = 0;
        gAllowToggle = gAllowExit = true;
        gDuringFrame = nullptr;
        hge = gHge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_BASEFOLDER, std::filesystem::temp_directory_path().c_str());
        hge->System_SetState(HGE_TITLE, "Marelune input test");
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_HIDEMOUSE, false);
        hge->System_SetState(HGE_FRAMEFUNC, RecordFrame);
        hge->System_SetState(HGE_EXITFUNC, [] { return ++gExitAsks, gAllowExit; });
        hge->System_SetState(HGE_MAYTOGGLEFUNC, [] { return gAllowToggle; });
        hge->System_SetState(HGE_TOGGLEDFUNC, [] { return ++gToggles, false; });
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        // --sync waits until the window exists. The output may list several ids, and only the
        // first is kept.
        ASSERT_TRUE(XvfbServer::Run({"xdotool", "search", "--sync", "--name", "Marelune input test"}, &windowId));
        windowId = windowId.substr(0, windowId.find('\n'));
        ASSERT_TRUE(XvfbServer::Run({"xdotool", "windowfocus", "--sync", windowId}));
        // A short pump lets focus and mapping events settle. Clearing afterwards means each test
        // sees only its own input.
        Pump([] { return false; }, 0.3);
        gEvents.clear();
    }
    // hge stays null when SetUp skipped before creating the engine.
    void TearDown() override
    {
        if (!hge)
            return;
        hge->System_Shutdown();
        hge->Release();
    }

    // Runs frames until the condition holds or the time is up (a guard against hanging, not a speed check).
    bool Pump(const std::function<bool()>& done, double seconds = 5.0)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            hge->System_RunFrame(0.01f);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Shift presses are dropped, so "shift+b" gives exactly one key-down.
    std::vector<hgeInputEvent> KeyDowns() const
    {
        std::vector<hgeInputEvent> downs;
        for (const hgeInputEvent& e : gEvents)
            if (e.type == INPUT_KEYDOWN && e.key != HGEK_SHIFT)
                downs.push_back(e);
        return downs;
    }

    static XvfbServer* server;
    HGE* hge = nullptr;
    std::string windowId;
};
XvfbServer* RealWindowTest::server = nullptr;

// Letters report the upper-case key code, and their character follows the shift state. Control
// keys carry their ASCII codes: 8, 13 and 27.
TEST_F(RealWindowTest, TypedKeysCarryTheirCharacters)
{
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "a", "shift+b", "BackSpace", "Return", "space", "Escape"}));
    ASSERT_TRUE(Pump([this] { return KeyDowns().size() >= 6; }));
    auto downs = KeyDowns();
    struct Expected {
        int key, chr;
    } expected[] = {{'A', 'a'}, {'B', 'B'}, {HGEK_BACKSPACE, 8}, {HGEK_ENTER, 13}, {HGEK_SPACE, ' '}, {HGEK_ESCAPE, 27}};
    ASSERT_EQ(downs.size(), std::size(expected));  // space must not arrive twice
    for (size_t i = 0; i < downs.size(); ++i) {
        EXPECT_EQ(downs[i].key, expected[i].key) << i;
        EXPECT_EQ(downs[i].chr, expected[i].chr) << i;
    }
    EXPECT_TRUE(downs[1].flags & HGEINP_SHIFT);
}

// The trailing "x" is a marker: once its key-down arrives, the alt+Return before it has surely
// been handled. The window mode is restored at the end for TearDown.
TEST_F(RealWindowTest, AltEnterAsksBeforeTogglingAndIsNeverEnter)
{
    gAllowToggle = false;
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "alt+Return", "x"}));
    ASSERT_TRUE(Pump([this] { return !KeyDowns().empty(); }));
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(gToggles, 0);

    gAllowToggle = true;
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "alt+Return"}));
    ASSERT_TRUE(Pump([] { return gToggles == 1; }));
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    for (const hgeInputEvent& e : gEvents)
        EXPECT_NE(e.key, HGEK_ENTER);
    hge->System_SetState(HGE_WINDOWED, true);
}

// kF11 is the engine's code for F11, counted on from F1. The second "x" marks that the second F11
// has been handled.
TEST_F(RealWindowTest, F11TogglesTheWindowModeBothWaysAndIsNeverTheGamesKey)
{
    constexpr int kF11 = HGEK_F1 + 10;
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "F11"}));
    ASSERT_TRUE(Pump([] { return gToggles == 1; }));
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "F11", "x"}));
    ASSERT_TRUE(Pump([this] { return gToggles == 2 && !KeyDowns().empty(); }));
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    for (const hgeInputEvent& e : gEvents)
        EXPECT_NE(e.key, kF11);
}

// The pointer is moved relative to the window, so the press must arrive within a pixel of (100,
// 50). The last button-down is the one checked.
TEST_F(RealWindowTest, ClicksArriveInGamePixels)
{
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "mousemove", "--window", windowId, "100", "50", "click", "1"}));
    ASSERT_TRUE(Pump([] { return gSawLeftDown; }));
    const hgeInputEvent* press = nullptr;
    for (const hgeInputEvent& e : gEvents)
        if (e.type == INPUT_MBUTTONDOWN)
            press = &e;
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->key, HGEK_LBUTTON);
    EXPECT_NEAR(press->x, 100.0f, 1.0f);
    EXPECT_NEAR(press->y, 50.0f, 1.0f);
    EXPECT_TRUE(hge->Input_IsMouseOver());
}

// The extra 0.3 s pump gives a repeated request time to show up. One request per close is
// expected.
TEST_F(RealWindowTest, CloseAsksTheGameOnceAndEndsTheLoopWhenAllowed)
{
    // Refused first: the window stays and frames go on.
    gAllowExit = false;
    ASSERT_TRUE(XvfbServer::Run({"xdotool", "key", "alt+F4"}));
    ASSERT_TRUE(Pump([] { return gExitAsks > 0; }));
    Pump([] { return false; }, 0.3);
    EXPECT_EQ(gExitAsks, 1);
    EXPECT_TRUE(gEvents.empty() || gEvents.back().key != 0x73);  // F4 is not the game's

    // Allowed: the main loop ends on its own.
    gAllowExit = true;
    // These are statics because the captureless frame lambda must reach them. They are reassigned
    // here since a static initializer runs only once. The lambda sends alt+F4 on its first frame.
    // The 20 s limit only guards against hanging, so the test expects the loop to end through the
    // allowed exit, with the second request of the test.
    static auto start = std::chrono::steady_clock::now();
    start = std::chrono::steady_clock::now();
    static bool sent;
    sent = false;
    static bool timedOut;
    timedOut = false;
    hge->System_SetState(HGE_FPS, 100);
    hge->System_SetState(HGE_FRAMEFUNC, [] {
        if (!sent) {
            sent = true;
            XvfbServer::Run({"xdotool", "key", "alt+F4"});
        }
        timedOut = std::chrono::steady_clock::now() - start > std::chrono::seconds(20);
        return timedOut;
    });
    EXPECT_TRUE(hge->System_Start());
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(gExitAsks, 2);
}

// Frames are asked at 300 per second for one second, while each render draws one cleared picture.
// Pictures may not exceed the display rate (62 leaves slack over 60). Frames can only outnumber
// them.
TEST_F(RealWindowTest, PicturesFollowTheDisplayRateWhileFramesKeepTheLoopRate)
{
    static int frames, pictures;
    static std::chrono::steady_clock::time_point end;
    frames = pictures = 0;
    end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    hge->System_SetState(HGE_FPS, 300);
    hge->System_SetState(HGE_FRAMEFUNC, [] {
        ++frames;
        return std::chrono::steady_clock::now() >= end;
    });
    hge->System_SetState(HGE_RENDERFUNC, [] {
        ++pictures;
        gHge->Gfx_BeginScene(0);
        gHge->Gfx_Clear(0xFF000000);
        gHge->Gfx_EndScene();
        return false;
    });
    ASSERT_TRUE(hge->System_Start());
    // The virtual display reports no rate or 60 Hz: never more pictures in a second.
    EXPECT_GE(pictures, 1);
    EXPECT_LE(pictures, 62) << frames << " frames";
    EXPECT_GE(frames, pictures);
}

}  // namespace
