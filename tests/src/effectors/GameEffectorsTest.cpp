/** @file GameEffectorsTest.cpp The timed remover, the glow, the damped shake and the point-to-point mover. */
#include "effectors/CGlowEffector.h"
#include "effectors/CMortalEffector.h"
#include "effectors/CShakeEffector.h"
#include "effectors/CTMovEffector.h"

#include "Engine/CEngine.h"
#include "Engine/CEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using Brannok::CEntity;
using namespace TarnFramework;

namespace {

// An engine that is never started: only its system layer, for the random numbers the shake draws.
class GameEffectorsTest : public ::testing::Test {
protected:
    // Seeding the system layer's random generator with 1234 makes the shake's random draws the
    // same on every run.
    void SetUp() override
    {
        engine = std::make_unique<Brannok::CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        engine->hge->Random_Seed(1234);
    }
    // The system layer is released and its pointer cleared before the engine is destroyed.
    void TearDown() override
    {
        engine->hge->Release();
        engine->hge = nullptr;
        engine.reset();
    }
    std::unique_ptr<Brannok::CEngine> engine;
};

// A lifetime of 0 never removes its parent, even after 400 seconds. Four steps of 0.25 add up to
// exactly 1.0, which is not yet past a lifetime of 1.0. The extra 0.01 is what removes the parent
// and the effector.
TEST_F(GameEffectorsTest, MortalRemovesItsParentOnlyOnceItsLifetimeHasPassed)
{
    CEntity forever, doomed;
    auto immortal = std::make_unique<CMortalEffector>(0.0f);
    immortal->SetParent(&forever);
    auto mortal = std::make_unique<CMortalEffector>(1.0f);
    mortal->SetParent(&doomed);
    for (int i = 0; i < 4; ++i) {
        immortal->Update(100.0f);
        mortal->Update(0.25f);
    }
    EXPECT_FALSE(forever.dead);
    EXPECT_FALSE(doomed.dead) << "exactly the lifetime is not yet past it";
    mortal->Update(0.01f);
    EXPECT_TRUE(doomed.dead);
    EXPECT_TRUE(mortal->dead) << "the effector goes with its parent";
}

// The top scale is 1.5 times the parent's scale (0.8 × 1.5 = 1.2). Over 1000 steps of 0.01, which
// is 10 seconds, a turning speed of 0.2 per second gives an angle of 2.0. Both scale axes must
// stay equal at every step.
TEST_F(GameEffectorsTest, GlowPulsesBetweenTheParentsScaleAndHalfAsMuchAgainWhileTurning)
{
    CEntity sprite;
    sprite.SetScale(0.8f);
    CGlowEffector glow;
    glow.SetParent(&sprite);
    glow.SetSpeeds(0.2f, 0.4f);
    EXPECT_FLOAT_EQ(glow.baseScale, 0.8f);
    EXPECT_FLOAT_EQ(glow.topScale, 1.2f);
    float low = 10, high = 0;
    for (int i = 0; i < 1000; ++i) {
        glow.Update(0.01f);
        low = std::min(low, sprite.scaleX);
        high = std::max(high, sprite.scaleX);
        ASSERT_EQ(sprite.scaleX, sprite.scaleY);
    }
    const float step = 0.4f * 0.01f;  // it turns one step past each bound
    EXPECT_NEAR(low, 0.8f, step + 1e-4f);
    EXPECT_NEAR(high, 1.2f, step + 1e-4f);
    EXPECT_NEAR(sprite.angle, 2.0f, 1e-3f);
}

// Amplitude 2 and speed 15, with a damping of 10 per second, run out after 15 / 10 = 1.5 seconds.
// When the shake stops, it puts the stone back on (200, 300) and resets its speed and amplitude.
TEST_F(GameEffectorsTest, DampedShakeStopsWhenItsSpeedRunsOutAndLeavesTheParentAtRest)
{
    CEntity stone;
    stone.SetPosition(200, 300);
    CShakeEffector shake;
    shake.SetParent(&stone);
    shake.SetUp(2, 2, 15);
    shake.damping = 10;
    shake.dampingOn = true;
    float farthest = 0;
    float stoppedAt = -1;
    // The loop is capped at 250 frames (2.5 seconds) and ends at the first frame on which the
    // shake reports paused.
    for (int i = 1; i <= 250 && stoppedAt < 0; ++i) {
        shake.Update(0.01f);
        farthest = std::max({farthest, std::fabs(stone.x - 200), std::fabs(stone.y - 300)});
        // The offset never goes beyond the amplitude in either axis, with a small float allowance.
        ASSERT_LE(std::fabs(stone.x - 200), 2.0f + 1e-4f);
        ASSERT_LE(std::fabs(stone.y - 300), 2.0f + 1e-4f);
        if (shake.paused)
            stoppedAt = static_cast<float>(i) * 0.01f;
    }
    EXPECT_GT(farthest, 0.1f) << "it did shake";
    // A tolerance of 0.011 accepts a stop on the frame just before or after 1.5 seconds.
    EXPECT_NEAR(stoppedAt, 1.5f, 0.011f);
    EXPECT_EQ(stone.x, 200.0f);
    EXPECT_EQ(stone.y, 300.0f);
    EXPECT_EQ(shake.speed, 15.0f) << "ready to shake again from the start";
    EXPECT_EQ(shake.amplitudeX, 2.0f);
}

// Without damping, 1000 steps of 0.02 (20 seconds) still leave the shake running. The zero
// vertical amplitude never moves y, and Pause puts x back on 10.
TEST_F(GameEffectorsTest, UndampedShakeGoesOnUntilPaused)
{
    CEntity stone;
    stone.SetPosition(10, 10);
    CShakeEffector shake;
    shake.SetParent(&stone);
    shake.SetUp(3, 0, 40);
    for (int i = 0; i < 1000; ++i)
        shake.Update(0.02f);
    EXPECT_FALSE(shake.paused);
    EXPECT_EQ(stone.y, 10.0f) << "no vertical amplitude";
    shake.Pause();
    EXPECT_EQ(stone.x, 10.0f);
}

// From (10, 20) to (40, 60) the distance is sqrt(30² + 40²) = 50. At 100 × 0.1 the mover takes 10
// per step, 5 steps. At 1000 × 0.1 one step of 100 would pass the target and must stop on it. At 7
// × 0.01 it needs about 715 steps.
TEST_F(GameEffectorsTest, MoverLandsExactlyOnItsTarget)
{
    struct Case {
        float speed, dt;
        int maxUpdates;
        const char* what;
    } cases[] = {
        {100, 0.1f, 12, "steady steps"},
        {1000, 0.1f, 1, "one step would pass the target"},
        {7, 0.01f, 2000, "slow, small frames"},
    };
    for (const Case& c : cases) {
        CEntity item;
        item.SetPosition(10, 20);
        CTMovEffector mover;
        mover.SetParent(&item);
        mover.targetX = 40;
        mover.targetY = 60;  // 50 pixels away
        mover.speed = c.speed;
        mover.moving = true;
        int updates = 0;
        // maxUpdates bounds the loop, so a mover that never stops fails the test instead of
        // hanging it.
        while (mover.moving && updates < c.maxUpdates) {
            mover.Update(c.dt);
            ++updates;
        }
        EXPECT_FALSE(mover.moving) << c.what;
        // Exact equality: the mover must land on the target itself, not near it, and its speed
        // must end at zero.
        EXPECT_EQ(item.x, 40.0f) << c.what;
        EXPECT_EQ(item.y, 60.0f) << c.what;
        EXPECT_EQ(mover.speed, 0.0f) << c.what;
    }
}

}  // namespace
