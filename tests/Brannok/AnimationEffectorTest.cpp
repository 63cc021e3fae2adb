/** @file AnimationEffectorTest.cpp Key-frame tracks sampled over time, the run modes, Bezier keys and the clock reader. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"
#include "Engine/Effectors/AnimationEffectorHelpers.h"
#include "Engine/Effectors/CAMovEffector.h"
#include "Engine/Effectors/CAnimationEffector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using Brannok::CAnimationEffector;
using Brannok::CEntity;

namespace {

// An effector on its own target, keys (0, 0), (1, 100) on x.
struct Rig {
    CEntity target;
    CAnimationEffector effector;
    // Start runs after the keys and mode are set; the test expects the target to sit at once at
    // the mode's start value, 0 forward and 100 backward.
    explicit Rig(uint32_t mode)
    {
        effector.SetParent(&target);
        effector.AddKey(CAnimationEffector::kTrackX, 0, 0);
        effector.AddKey(CAnimationEffector::kTrackX, 1, 100);
        effector.mode = mode;
        effector.Start();
    }
    // Element i is target.x after (i + 1) × dt seconds.
    std::vector<float> Sample(float dt, int updates)
    {
        std::vector<float> xs;
        for (int i = 0; i < updates; ++i) {
            effector.Update(dt);
            xs.push_back(target.x);
        }
        return xs;
    }
};

TEST(AnimationEffectorTest, TracksSampledThroughEachRunMode)
{
    // With keys (0, 0) and (1, 100) and steps of 0.25 s, each update moves x by 25. Once modes
    // hold their end value and pause. Loop shows 0 on the update after reaching 100, then 25.
    // Ping-pong holds 100 for one update at the turn, falls to 0, holds it once and rises again.
    struct Case {
        uint32_t mode;
        float startX;
        std::vector<float> xs;  // after each update of 0.25 s
        bool pausedAtEnd;
        const char* what;
    } cases[] = {
        {0, 0, {25, 50, 75, 100, 100, 100}, true, "once forward"},
        {1, 100, {75, 50, 25, 0, 0, 0}, true, "once backward"},
        {4, 0, {25, 50, 75, 100, 0, 25}, false, "loop: back to the start after the end"},
        {8, 0, {25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25}, false, "ping-pong"},
    };
    for (const Case& c : cases) {
        Rig rig(c.mode);
        EXPECT_EQ(rig.target.x, c.startX) << c.what;
        EXPECT_EQ(rig.Sample(0.25f, static_cast<int>(c.xs.size())), c.xs) << c.what;
        // Only the two once modes pause at the end; loop and ping-pong keep running.
        EXPECT_EQ(rig.effector.paused != 0, c.pausedAtEnd) << c.what;
    }
}

TEST(AnimationEffectorTest, PulseInLoopModeStaysInItsRangeForever)
{
    CEntity target;
    CAnimationEffector pulse;
    pulse.SetParent(&target);
    pulse.AddKey(CAnimationEffector::kTrackScale, 0.0f, 0.9f);
    pulse.AddKey(CAnimationEffector::kTrackScale, 0.5f, 1.15f);
    pulse.AddKey(CAnimationEffector::kTrackScale, 1.0f, 0.9f);
    pulse.mode = Brannok::kRunLoop;
    pulse.Start();
    // Uneven frames, some longer than a key interval.
    const float steps[] = {0.016f, 0.033f, 0.1f, 0.7f, 0.005f, 0.25f, 1.3f, 0.02f};
    float low = 10, high = 0;
    for (int i = 0; i < 20000; ++i) {
        pulse.Update(steps[i % 8]);
        // The 1e-5 margin allows float rounding in the interpolation.
        ASSERT_GE(target.scaleX, 0.9f - 1e-5f) << "update " << i;
        ASSERT_LE(target.scaleX, 1.15f + 1e-5f) << "update " << i;
        // The scale track drives scaleX and scaleY together.
        ASSERT_EQ(target.scaleX, target.scaleY);
        low = std::min(low, target.scaleX);
        high = std::max(high, target.scaleX);
    }
    EXPECT_FALSE(pulse.paused);
    // Over 20000 mixed updates the samples land close enough to the keys at 0.9 and 1.15 that both
    // extremes are reached.
    EXPECT_NEAR(low, 0.9f, 1e-5f);
    EXPECT_NEAR(high, 1.15f, 1e-5f);
}

TEST(AnimationEffectorTest, OnceForwardEndsOnItsExactLastValuesWhenTheLastFrameOvershoots)
{
    CEntity target;
    CAnimationEffector fade;
    fade.SetParent(&target);
    fade.AddKey(CAnimationEffector::kTrackX, 0, 10);
    fade.AddKey(CAnimationEffector::kTrackX, 1, 30);
    fade.AddKey(CAnimationEffector::kTrackAlpha, 0, 1);
    fade.AddKey(CAnimationEffector::kTrackAlpha, 1, 0.5f);
    // The angle track has a single key, at 0.5 s; it must still end on that key's value.
    fade.AddKey(CAnimationEffector::kTrackAngle, 0.5f, 2);
    fade.Start();
    // Four updates of 0.3 s reach 1.2 s, past the 1 s end; the clock is expected to stop at
    // exactly 1.0 and each track to show its last key exactly, not a value past it.
    for (int i = 0; i < 4; ++i)
        fade.Update(0.3f);
    EXPECT_EQ(target.x, 30.0f);
    EXPECT_EQ(target.alpha, 0.5f);
    EXPECT_EQ(target.angle, 2.0f);
    EXPECT_EQ(fade.time, 1.0f);
    EXPECT_TRUE(fade.paused);
}

TEST(AnimationEffectorTest, KeysAtOneTimeReplaceEachOtherSoNothingDividesByZero)
{
    Rig rig(0);
    // A key at a time a track already has replaces the old value (100 becomes 50) rather than
    // adding a second key; Y's two keys at time 0 leave one, valued 7. Track index 9 is ignored.
    // Two keys at one time would give an interval of zero length to divide by.
    rig.effector.AddKey(CAnimationEffector::kTrackX, 1, 50);
    rig.effector.AddKey(CAnimationEffector::kTrackY, 0, 5);
    rig.effector.AddKey(CAnimationEffector::kTrackY, 0, 7);
    rig.effector.AddKey(9, 0, 1);  // no such track
    EXPECT_EQ(rig.effector.GetTrack(CAnimationEffector::kTrackX).size(), 2u);
    ASSERT_EQ(rig.effector.GetTrack(CAnimationEffector::kTrackY).size(), 1u);
    rig.effector.Start();
    for (float x : rig.Sample(0.5f, 3))
        EXPECT_FALSE(std::isnan(x));
    // After 1.5 s in once-forward mode x holds 50, the replacing key's value.
    EXPECT_EQ(rig.target.x, 50.0f);
    EXPECT_EQ(rig.target.y, 7.0f);
}

TEST(AnimationEffectorTest, AbsoluteKeysPlaceTheTargetOnTheScreen)
{
    CEntity screen;
    screen.x = 100;
    screen.scaleX = 2;
    CEntity target;
    target.SetParent(&screen);
    CAnimationEffector move;
    move.SetParent(&target);
    // With absolute set, key values are screen positions: under a parent at x 100 with scale 2,
    // screen x 300 becomes local (300 - 100) / 2 = 100.
    move.absolute = 1;
    move.AddKey(CAnimationEffector::kTrackX, 0, 300);
    move.Start();
    EXPECT_EQ(target.x, 100.0f);
    EXPECT_EQ(target.GetAbsX(), 300.0f);
}

TEST(AnimationEffectorTest, BezierKeysTakeTheEndPointBeforeTheSecondControlPoint)
{
    CAnimationEffector curve;
    // Evenly spaced control points on a line make the curve linear in u.
    curve.AddBezierKeys(hgeVector(0, 0), hgeVector(10, 5), hgeVector(30, 15), hgeVector(20, 10), 3, 3.0f, 1.0f);
    const auto& xs = curve.GetTrack(CAnimationEffector::kTrackX);
    const auto& ys = curve.GetTrack(CAnimationEffector::kTrackY);
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(xs[i].time, 1.0f + static_cast<float>(i));
        EXPECT_NEAR(xs[i].value, 10.0f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(ys[i].value, 5.0f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_FLOAT_EQ(curve.duration, 4.0f);

    CAnimationEffector none;
    // Zero steps produce no keys at all.
    none.AddBezierKeys(hgeVector(0, 0), hgeVector(1, 1), hgeVector(2, 2), hgeVector(3, 3), 0, 1.0f, 0.0f);
    EXPECT_TRUE(none.GetTrack(CAnimationEffector::kTrackX).empty()) << "no steps, no keys";
}

TEST(AnimationEffectorTest, ConstantVelocityMoverGoesUpForAQuarterTurn)
{
    CEntity fish;
    Brannok::CAMovEffector mover;
    mover.SetParent(&fish);
    // A quarter turn at speed 100 for 0.5 s moves 50 units with y going down, so this angle points
    // up the screen; x stays near 0 because cos(pi/2) is a tiny float, not exact zero.
    mover.direction = std::numbers::pi_v<float> / 2;
    mover.speed = 100;
    mover.Update(0.5f);
    EXPECT_NEAR(fish.x, 0.0f, 1e-3f);
    EXPECT_NEAR(fish.y, -50.0f, 1e-3f);
}

class EffectorClockTest : public EngineTest::ScratchTest {};

TEST_F(EffectorClockTest, ReadingTheClockOfNoEffectorWarnsAndGivesZero)
{
    Brannok::GetLog().SetPath(folder + "Log.html");
    Brannok::GetLog().OpenRun();
    CEntity target;
    CAnimationEffector effector;
    effector.SetParent(&target);
    // A single key at 2 s keeps the effector running through the 0.75 s update, so its clock reads
    // exactly 0.75.
    effector.AddKey(CAnimationEffector::kTrackX, 2, 1);
    effector.Start();
    effector.Update(0.75f);
    EXPECT_EQ(Brannok::GetCurrentAnimationEffectorTime(&effector), 0.75f);
    // A null effector reads as 0 and writes a warning row, which is checked below.
    EXPECT_EQ(Brannok::GetCurrentAnimationEffectorTime(nullptr), 0.0f);

    const auto rows = EngineTest::LogRows(EngineTest::ReadFile(folder + "Log.html"));
    ASSERT_FALSE(rows.empty());
    const std::string& row = rows.back();
    // rfind with position 0 tests whether the row starts with this prefix.
    EXPECT_EQ(row.rfind("Warning: .\\Brannok\\Engine\\Effectors\\AnimationEffectorHelpers(90) ", 0), 0u) << row;
    const std::string tail = " : Unsuccessful attempt to hack some data from object of CAnimationEffector class !";
    ASSERT_GE(row.size(), tail.size());
    EXPECT_EQ(row.substr(row.size() - tail.size()), tail) << row;
    EXPECT_NE(row.find("GetCurrentAnimationEffectorTime"), std::string::npos) << row;
}

}  // namespace
