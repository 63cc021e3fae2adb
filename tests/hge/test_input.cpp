/** @file test_input.cpp The per-frame key table, the cursor and the event queue. */
#include "TestSupport.h"

#include "KeyMap.h"

#include <SDL_keyboard.h>

#include <functional>

namespace {

// The frame function is a plain function pointer with no context, so the fixture's engine and the
// check queued for the coming frame reach it through these two globals.
HGE* gHge;
std::function<void()> gCheck;

// Runs whatever check the test queued for this frame. It returns false so the frame never asks the
// engine to stop.
bool CheckFrame()
{
    if (gCheck)
        gCheck();
    return false;
}

class InputTest : public HeadlessTest {
protected:
    // The frame function is installed after the base fixture has created hge, because gHge must
    // point at that engine before any frame runs.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gHge = hge;
        hge->System_SetState(HGE_FRAMEFUNC, CheckFrame);
    }
    void TearDown() override
    {
        // Clears the queued check so that a lambda from one test cannot run inside a later test's
        // frame.
        gCheck = nullptr;
        HeadlessTest::TearDown();
    }
    // Queues one event on the engine. It takes effect in the next Frame, so every Inject call must
    // come before the Frame call whose check expects it. The unused fields default to zero.
    void Inject(int type, int key, int chr = 0, float x = 0, float y = 0, int flags = 0)
    {
        hgeInputEvent e;
        e.type = type;
        e.key = key;
        e.chr = chr;
        e.x = x;
        e.y = y;
        e.flags = flags;
        hge->Input_InjectEvent(e);
    }
    // Runs one frame of 0.01 seconds. The check runs inside the frame, after the events injected
    // so far have been applied and before the end-of-frame clearing.
    void Frame(std::function<void()> check)
    {
        gCheck = std::move(check);
        hge->System_RunFrame(0.01f);
    }
};

TEST_F(InputTest, PressAndReleaseInOneFrameReportBoth)
{
    // Down and up reach the same frame, so the key table must keep both edges rather than the up
    // overwriting the down.
    Inject(INPUT_KEYDOWN, HGEK_SPACE, ' ');
    Inject(INPUT_KEYUP, HGEK_SPACE);
    Frame([] {
        EXPECT_TRUE(gHge->Input_KeyDown(HGEK_SPACE));
        EXPECT_TRUE(gHge->Input_KeyUp(HGEK_SPACE));
        EXPECT_EQ(gHge->Input_GetKey(), HGEK_SPACE);
        EXPECT_EQ(gHge->Input_GetChar(), ' ');
    });
    Frame([] {  // everything but the cursor is cleared at the end of a frame
        EXPECT_FALSE(gHge->Input_KeyDown(HGEK_SPACE));
        EXPECT_FALSE(gHge->Input_KeyUp(HGEK_SPACE));
        EXPECT_EQ(gHge->Input_GetKey(), 0);
        EXPECT_EQ(gHge->Input_GetChar(), 0);
    });
}

TEST_F(InputTest, MouseButtonsAreKeysAndTheCursorIsClamped)
{
    // The points lie outside the 800 by 600 screen. The move clamps -50 to 0 and 900 to 599. The
    // button event, which carries its own position, moves the cursor again, with 2000 clamped to
    // 799 and 10 kept.
    Inject(INPUT_MOUSEMOVE, 0, 0, -50.0f, 900.0f);
    Inject(INPUT_MBUTTONDOWN, HGEK_RBUTTON, 0, 2000.0f, 10.0f);
    Frame([] {
        float x, y;
        gHge->Input_GetMousePos(&x, &y);
        EXPECT_EQ(x, 799.0f);
        EXPECT_EQ(y, 10.0f);
        EXPECT_TRUE(gHge->Input_KeyDown(HGEK_RBUTTON));
        EXPECT_TRUE(gHge->Input_GetKeyState(HGEK_RBUTTON));
        EXPECT_EQ(gHge->Input_GetKey(), HGEK_RBUTTON);
        hgeInputEvent e;
        // The queue hands events back in the order they were injected, with their positions
        // already clamped, and reports false once it is empty.
        ASSERT_TRUE(gHge->Input_GetEvent(&e));
        EXPECT_EQ(e.type, INPUT_MOUSEMOVE);
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_EQ(e.y, 599.0f);
        ASSERT_TRUE(gHge->Input_GetEvent(&e));
        EXPECT_EQ(e.type, INPUT_MBUTTONDOWN);
        EXPECT_FALSE(gHge->Input_GetEvent(&e));
    });
    Frame([] {
        float x, y;
        gHge->Input_GetMousePos(&x, &y);
        EXPECT_EQ(x, 799.0f);  // the cursor position survives the frame
        // No key-up event was injected, so the held state of the button outlives the frame, while
        // its one-frame KeyDown edge does not.
        EXPECT_TRUE(gHge->Input_GetKeyState(HGEK_RBUTTON));
    });
}

TEST_F(InputTest, RepeatsUpdateTheLastKeyButAreNoNewPress)
{
    // A repeated key press is no new press, but a repeated mouse button press is. The button event
    // comes second, so it is also the last key reported.
    Inject(INPUT_KEYDOWN, HGEK_A, 'a', 0, 0, HGEINP_REPEAT);
    Inject(INPUT_MBUTTONDOWN, HGEK_LBUTTON, 0, 5, 5, HGEINP_REPEAT);  // a double click still presses
    Frame([] {
        EXPECT_FALSE(gHge->Input_KeyDown(HGEK_A));
        EXPECT_TRUE(gHge->Input_KeyDown(HGEK_LBUTTON));
        EXPECT_EQ(gHge->Input_GetKey(), HGEK_LBUTTON);
    });
}

TEST_F(InputTest, WheelStepsAddUpWithinAFrame)
{
    // Inject has no wheel argument, so the event is built here and sent twice with different step
    // counts.
    hgeInputEvent e;
    e.type = INPUT_MOUSEWHEEL;
    e.wheel = 1;
    hge->Input_InjectEvent(e);
    e.wheel = 2;
    hge->Input_InjectEvent(e);
    // The two steps, 1 and 2, add up to 3 within the frame. The next frame reports 0 because the
    // total is reset.
    Frame([] { EXPECT_EQ(gHge->Input_GetMouseWheel(), 3); });
    Frame([] { EXPECT_EQ(gHge->Input_GetMouseWheel(), 0); });
}

TEST_F(InputTest, KeyCodesOutsideTheTableAreRejected)
{
    // The codes -1 and 256 lie just outside each end of the accepted range, and 100000 is far past
    // it. Every query returns false, and the name query returns "?".
    for (int key : {-1, 256, 100000}) {
        EXPECT_FALSE(hge->Input_KeyDown(key));
        EXPECT_FALSE(hge->Input_KeyUp(key));
        EXPECT_FALSE(hge->Input_GetKeyState(key));
        EXPECT_STREQ(hge->Input_GetKeyName(key), "?");
    }
    Inject(INPUT_KEYDOWN, 300);  // a bad code in an event must not write past the table
    // The event is still queued and its code is still reported as the last key, even though it
    // cannot be stored in the table.
    Frame([] { EXPECT_EQ(gHge->Input_GetKey(), 300); });
}

TEST(KeyMapTest, SdlKeysKeepTheVirtualKeyNumbers)
{
    // Each case is an SDL key and the Num Lock state, paired with the number the engine must
    // report for them.
    struct Case {
        SDL_Keycode sdl;
        bool numLock;
        int vk;
    } cases[] = {
        {SDLK_a, false, 65},         {SDLK_z, false, 90},        {SDLK_0, false, 48},
        {SDLK_9, false, 57},         {SDLK_RETURN, false, 13},   {SDLK_KP_ENTER, false, 13},
        {SDLK_ESCAPE, false, 27},    {SDLK_SPACE, false, 32},    {SDLK_F1, false, 112},
        {SDLK_LSHIFT, false, 16},    {SDLK_RCTRL, false, 17},    {SDLK_LALT, false, 18},
        {SDLK_KP_7, true, 103},      {SDLK_KP_7, false, HGEK_HOME}, {SDLK_BACKSPACE, false, 8},
        {SDLK_LGUI, false, 0},       {SDLK_RGUI, false, 0},
    };
    // The SDL key name is added to the failure message so that a failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(KeyMap::ToVirtualKey(c.sdl, c.numLock), c.vk) << SDL_GetKeyName(c.sdl);
    // The key names come from the same map, so the lookup by virtual key is checked here as well.
    EXPECT_STREQ(KeyMap::Name(HGEK_ENTER), "Enter");
    EXPECT_STREQ(KeyMap::Name(HGEK_A), "A");
}

TEST(KeyMapTest, TextBecomesWindows1252)
{
    // ASCII text passes through unchanged. A character with no Windows-1252 code is dropped. A
    // sequence that is cut short yields nothing.
    EXPECT_EQ(KeyMap::Utf8ToCp1252("Abc"), "Abc");
    EXPECT_EQ(KeyMap::Utf8ToCp1252("\xC3\xA9"), "\xE9");          // e acute
    EXPECT_EQ(KeyMap::Utf8ToCp1252("\xE2\x82\xAC"), "\x80");      // euro sign
    EXPECT_EQ(KeyMap::Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "ab");   // a CJK letter has no place
    EXPECT_EQ(KeyMap::Utf8ToCp1252("\xC3"), "");                  // cut short
}

}  // namespace
