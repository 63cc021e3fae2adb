/** @file test_main_loop.cpp Frame pacing: the cap, stalls, sleeps and the frame rate. */
#include "TestSupport.h"

#include <vector>

namespace {

// Time moves one millisecond per reading and by the slept amount; a test may add a stall.
class FakeClock : public hgeClock {
public:
    // Each reading advances the time by one millisecond, so two readings are never equal and a
    // busy loop always sees time pass.
    uint32_t Milliseconds() override { return now++; }
    void Sleep(uint32_t ms) override
    {
        now += ms;
        ++sleeps;
    }
    // Time starts at 1000 ms rather than at zero.
    uint32_t now = 1000;
    // Counts Sleep calls, so a test can tell whether the loop waited before a frame.
    int sleeps = 0;
};

FakeClock* gClock;
HGE* gHge;
std::vector<float> gDeltas;
int gFramesWanted;
uint32_t gStallOnFrame;
std::vector<int> gSleepsBeforeFrame;

// Records each frame's delta and the number of sleeps so far. After the frame whose 1-based count
// equals gStallOnFrame, it jumps the clock forward 5000 ms. It returns true, which ends the loop,
// once the wanted number of frames has run.
bool RecordFrame()
{
    gDeltas.push_back(gHge->Timer_GetDelta());
    gSleepsBeforeFrame.push_back(gClock->sleeps);
    if (gDeltas.size() == gStallOnFrame)
        gClock->now += 5000;  // the frame took five seconds (a dragged window)
    return static_cast<int>(gDeltas.size()) >= gFramesWanted;
}

class MainLoopTest : public HeadlessTest {
protected:
    // Points the globals at this fixture, installs the fake clock, the cap and RecordFrame, and
    // then runs the loop until RecordFrame asks it to stop. With stallOnFrame at 0 there is never
    // a stall, because the frame count is at least 1 whenever it is compared.
    void Run(int fpsCap, int frames, uint32_t stallOnFrame = 0)
    {
        gClock = &clock;
        gHge = hge;
        gDeltas.clear();
        gSleepsBeforeFrame.clear();
        gFramesWanted = frames;
        gStallOnFrame = stallOnFrame;
        hge->System_SetClock(&clock);
        hge->System_SetState(HGE_FPS, fpsCap);
        hge->System_SetState(HGE_FRAMEFUNC, RecordFrame);
        ASSERT_TRUE(hge->System_Start());
    }
    FakeClock clock;
};

TEST_F(MainLoopTest, StallBecomesOneCappedFrame)
{
    Run(300, 5, 2);
    ASSERT_EQ(gDeltas.size(), 5u);
    // The stall follows frame 2, so it lands in the third delta. At a cap of 300 that delta is
    // 1000 / 300 = 3 ms in integer milliseconds, which is 0.003 seconds.
    EXPECT_FLOAT_EQ(gDeltas[2], 0.003f);
    for (float dt : gDeltas)
        EXPECT_LE(dt, 0.2f);
}

TEST_F(MainLoopTest, UncappedStallBecomesTenMilliseconds)
{
    Run(0, 4, 2);
    // With no cap, a stall is replaced by a delta of 10 ms.
    EXPECT_FLOAT_EQ(gDeltas[2], 0.01f);
}

TEST_F(MainLoopTest, NoFrameHasZeroTimeAndTheCapIsKept)
{
    for (int cap : {300, 60, 0}) {
        SCOPED_TRACE(cap);
        Run(cap, 50);
        // The minimum uses the same integer division as the cap. At a cap of 60, 1000 / 60 = 16,
        // so the minimum is 0.016 seconds. With no cap the minimum is 0.001 seconds, one tick of
        // the clock.
        float minimum = cap > 0 ? (1000 / cap) / 1000.0f : 0.001f;
        for (float dt : gDeltas)
            EXPECT_GE(dt, minimum - 1e-6f);
        // The total time must have advanced after 50 frames.
        EXPECT_GT(hge->Timer_GetTime(), 0.0f);
    }
}

TEST_F(MainLoopTest, SleepsWhileAheadOfTheCap)
{
    Run(60, 10);  // 16 ms frames on a clock that moves 1 ms per reading
    for (size_t i = 1; i < gSleepsBeforeFrame.size(); ++i)
        EXPECT_GT(gSleepsBeforeFrame[i], gSleepsBeforeFrame[i - 1]) << "no sleep before frame " << i;
}

TEST_F(MainLoopTest, FrameRateIsPublishedAfterASecond)
{
    Run(100, 150);  // 10 ms frames: about 100 in the first second
    // At a cap of 100, frames are 10 ms apart, so about 100 frames fall in the first second and
    // the published figure must lie between 90 and 101.
    EXPECT_GE(hge->Timer_GetFPS(), 90);
    EXPECT_LE(hge->Timer_GetFPS(), 101);
}

TEST_F(HeadlessTest, StartWithoutFrameFunctionFails)
{
    // The cast selects the callback overload of System_SetState.
    hge->System_SetState(HGE_FRAMEFUNC, static_cast<hgeCallback>(nullptr));
    EXPECT_FALSE(hge->System_Start());
    EXPECT_STREQ(hge->System_GetErrorMessage(), "System_Start: No frame function defined");
}

TEST(SystemLifecycle, StartBeforeInitiateFailsAndLogNamesTheSteps)
{
    ScratchDir dir;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HEADLESS, true);
    hge->System_SetState(HGE_BASEFOLDER, dir.str().c_str());
    hge->System_SetState(HGE_LOGFILE, "app.log");
    hge->System_SetState(HGE_TITLE, "Loop Test");
    // A lambda without captures converts to the plain callback type. Returning true would end the
    // loop after its first frame.
    hge->System_SetState(HGE_FRAMEFUNC, [] { return true; });
    EXPECT_FALSE(hge->System_Start());
    EXPECT_STREQ(hge->System_GetErrorMessage(), "System_Start: System_Initiate wasn't called");
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_Shutdown();
    hge->Release();

    std::string log = dir.Read("app.log");
    // Each of these fragments must appear somewhere in the log, which Shutdown finishes writing.
    for (const char* line : {"HGE Started..", "HGE version: 1.80", "Application: Loop Test", "OS: Linux ",
                             "Memory: ", "K total, ", "Init done.", "The End."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
