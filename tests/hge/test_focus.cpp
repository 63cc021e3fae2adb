/** @file test_focus.cpp Focus loss suspends the loop; a close request is answered even while unfocused. */
#include "TestSupport.h"

#include <SDL.h>

namespace {

HGE* gHge;
int gFrames, gFramesWhileUnfocused, gFocusLost, gExitAsks;
bool gUnfocused;

void PushWindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(gHge->System_GetState(HGE_HWND)));
    SDL_PushEvent(&e);
}

// Each sleep of the suspended loop is a millisecond; after fifty the user closes the window.
class SuspendClock : public hgeClock {
public:
    uint32_t Milliseconds() override { return now++; }
    void Sleep(uint32_t ms) override
    {
        now += ms;
        if (gUnfocused && ++sleepsWhileUnfocused == 50) {
            framesBeforeClose = gFramesWhileUnfocused;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    uint32_t now = 0;
    int sleepsWhileUnfocused = 0;
    int framesBeforeClose = -1;
};

bool CountFrame()
{
    ++gFrames;
    if (gUnfocused)
        ++gFramesWhileUnfocused;
    if (gFrames == 3) {
        gUnfocused = true;
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
    return gFramesWhileUnfocused >= 2;  // the game ends itself once it runs again
}

TEST(FocusTest, UnfocusedLoopSleepsUntilAskedToClose)
{
    ScratchDir dir;
    gHge = hgeCreate(HGE_VERSION);
    gFrames = gFramesWhileUnfocused = gFocusLost = gExitAsks = 0;
    gUnfocused = false;
    gHge->System_SetState(HGE_BASEFOLDER, dir.str().c_str());
    gHge->System_SetState(HGE_WINDOWED, true);
    gHge->System_SetState(HGE_FPS, 300);
    gHge->System_SetState(HGE_FRAMEFUNC, CountFrame);
    gHge->System_SetState(HGE_FOCUSLOSTFUNC, [] { return ++gFocusLost, false; });
    // The game refuses the close to store its level first, and finishes in a frame of its own.
    gHge->System_SetState(HGE_EXITFUNC, [] { return ++gExitAsks, false; });
    ASSERT_TRUE(gHge->System_Initiate()) << gHge->System_GetErrorMessage();
    SuspendClock clock;
    gHge->System_SetClock(&clock);

    ASSERT_TRUE(gHge->System_Start());
    EXPECT_EQ(gFocusLost, 1);
    EXPECT_EQ(clock.framesBeforeClose, 0);  // no frames ran while suspended...
    EXPECT_EQ(gExitAsks, 1);                // ...until the close request
    EXPECT_EQ(gFramesWhileUnfocused, 2);

    gHge->System_SetClock(nullptr);
    gHge->System_Shutdown();
    gHge->Release();
}

}  // namespace
