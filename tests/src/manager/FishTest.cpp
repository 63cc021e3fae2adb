/** @file FishTest.cpp An aquarium fish enters from its side and keeps to its band. */
#include "manager/CFish.h"
#include "manager/CGameManager.h"

#include "Engine/CAnimEntity.h"
#include "hge.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace TarnFramework;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Aquarium {
    Aquarium(float x, float y)
    {
        body.CreateAnimation("", 4, 10, 0, 0, 32, 32);
        body.SetPosition(x, y);
        body.SetScaleX(0.5f);
        fish.lowerLine = 400;
        fish.upperLine = 100;
        fish.SetParent(&body);
    }
    ~Aquarium() { fish.SetParent(nullptr); }

    Brannok::CAnimEntity body;
    CFish fish;
};

TEST(FishTest, AFishEntersFacingTheWayItSwims)
{
    // Keeps one system layer alive, so the generator is not reseeded between draws.
    HGE* hge = hgeCreate(HGE_VERSION);
    {
        Aquarium left(-100, 300);
        left.fish.Update(0.01f);
        EXPECT_FLOAT_EQ(left.fish.speed, 50);
        EXPECT_GE(left.fish.direction, -0.1f);
        EXPECT_LE(left.fish.direction, 0.1f);
        EXPECT_GT(left.body.scaleX, 0);
        EXPECT_FLOAT_EQ(left.fish.baseFps, 10);

        Aquarium right(900, 300);
        right.fish.Update(0.01f);
        EXPECT_GE(right.fish.direction, kPi - 0.1f);
        EXPECT_LE(right.fish.direction, kPi + 0.1f);
        EXPECT_FLOAT_EQ(right.body.scaleX, -0.5f);
    }
    hge->Release();
}

TEST(FishTest, AFishTurnsBackIntoItsBand)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    {
        Aquarium low(-100, 450);  // below the lower line
        low.fish.Update(0.01f);
        low.fish.Update(0.01f);
        EXPECT_GE(low.fish.direction, 0);
        EXPECT_LE(low.fish.direction, 0.1f);

        Aquarium high(900, 50);  // above the upper line, swimming left
        high.fish.Update(0.01f);
        high.fish.Update(0.01f);
        EXPECT_GE(high.fish.direction, kPi);
        EXPECT_LE(high.fish.direction, kPi + 0.1f);

        Aquarium far(-250, 300);  // well off screen: sent back at its base speed
        far.fish.Update(0.01f);
        far.fish.direction = kPi;
        far.fish.Update(0.01f);
        EXPECT_LE(far.fish.direction, 0.1f);
        EXPECT_GT(far.body.scaleX, 0);
    }
    hge->Release();
}

TEST(FishTest, NoFishForAKindWithoutABand)
{
    CGameManager manager;
    Brannok::CEntity parent;
    EXPECT_EQ(manager.CreateFish(&parent, 3), nullptr);
}

}  // namespace
