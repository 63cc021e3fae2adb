/** @file CollectablesTest.cpp Collectables flying to their counters, what they pay on arrival, and the time bonus. */
#include "play/PlayTestSupport.h"

#include "data/TestSupport.h"
#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "play/CFieldListener.h"
#include "play/CTheGameScreen.h"

#include <cmath>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// Each test starts with player "Zoe" after the level intro. Collectables start from a source
// entity at (300, 400).
class CollectablesTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        NewPlayer("Zoe", true, 1);
        StartPlay();
        PlayIntro();
        source.SetPosition(300, 400);
    }
    STempData& Temp() { return GetGameManager().GetTempData(); }

    Brannok::CEntity source;
};

// Each content number is listed with the counter it pays into, how much it pays, and where its
// counter is. The flight time is distance / 250 + 0.8. For content 1 flying to (518, 20), the
// distance is about 438.1, giving about 2.55 seconds.
TEST_F(CollectablesTest, ResourcesFlyToTheirCounterAndArePaidOnArrival)
{
    struct Case {
        int content;
        // A member pointer lets one loop read and check coins, corals or jewels.
        int32_t STempData::*counter;
        int paid;
        float toX, toY;
    } cases[] = {
        {1, &STempData::coins, 100, 518, 20},   {3, &STempData::coins, 200, 518, 20},
        {8, &STempData::corals, 200, 610, 20},  {15, &STempData::jewels, 300, 705, 20},
    };
    for (const Case& c : cases) {
        const int before = Temp().*c.counter;
        CArtefactEntity* artefact = Field()->AnalysisContent(source, c.content, -1);
        ASSERT_NE(artefact, nullptr) << c.content;
        EXPECT_FLOAT_EQ(artefact->target.x, c.toX);
        EXPECT_FLOAT_EQ(artefact->target.y, c.toY);
        EXPECT_FLOAT_EQ(artefact->layer, CArtefactEntity::kDrawLayer);
        const float flight = std::hypot(c.toX - 300, c.toY - 400) / 250 + 0.8f;
        EXPECT_FLOAT_EQ(artefact->FlightTime(), flight);
        // The run stops 0.05 before arrival, when the artefact must still be the only one in
        // flight and unpaid. Another 0.1 then carries it past arrival.
        Run(flight - 0.05f);
        EXPECT_EQ(Temp().*c.counter, before) << "paid on arrival, not on release";
        EXPECT_EQ(CArtefactEntity::InFlight().size(), 1u);
        Run(0.1f);
        EXPECT_EQ(Temp().*c.counter, before + c.paid) << c.content;
        EXPECT_TRUE(CArtefactEntity::InFlight().empty());
    }
    // One more short run lets the top panel catch up. Counter 0 must show the coins, and the third
    // counter is expected at 300, the amount content 15 paid.
    Run(0.05f);
    auto* panel = play->GetLevelScreen()->topPanel.Get();
    EXPECT_EQ(panel->GetCounterText(0), std::to_string(Temp().coins)) << "the counters follow the temp data";
    EXPECT_EQ(panel->GetCounterText(2), "300");
}

// A fish that is already kept (fish[4] = 3) becomes a coin with content 1 flying to the coin
// counter. A new fish (fish[2] = 0) is counted and nothing flies. With 9 lives, a life becomes a
// coin aimed at (580, 25). With 4 lives it flies as a heart, and DeliverAll pays it at once.
TEST_F(CollectablesTest, FishAndLivesTurnIntoCoinsWhenTheyCannotBeKept)
{
    Temp().fish[4] = 3;
    CArtefactEntity* fish = Field()->AnalysisContent(source, 20, -1);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->spriteName, "JewelCoin");
    EXPECT_EQ(fish->content, 1);
    EXPECT_FLOAT_EQ(fish->target.x, 518);
    EXPECT_FLOAT_EQ(fish->target.y, 20);

    Temp().fish[2] = 0;
    EXPECT_EQ(Field()->AnalysisContent(source, 18, -1), nullptr) << "a new fish is greeted, not flown";
    EXPECT_EQ(Temp().fish[2], 1);
    CArtefactEntity* uncatchable = Field()->AnalysisContent(source, CONTENT_FISH_COINS, -1);
    ASSERT_NE(uncatchable, nullptr);
    EXPECT_EQ(uncatchable->content, 1);

    Temp().lives = 9;
    CArtefactEntity* surplus = Field()->AnalysisContent(source, CONTENT_LIFE, -1);
    ASSERT_NE(surplus, nullptr);
    EXPECT_EQ(surplus->spriteName, "JewelCoin");
    EXPECT_FLOAT_EQ(surplus->target.x, 580);
    EXPECT_FLOAT_EQ(surplus->target.y, 25);

    Temp().lives = 4;
    CArtefactEntity* heart = Field()->AnalysisContent(source, CONTENT_LIFE, -1);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->spriteName, "Heart");
    EXPECT_FLOAT_EQ(heart->target.x, 750);
    EXPECT_FLOAT_EQ(heart->target.y, 550);
    CArtefactEntity::DeliverAll();
    EXPECT_EQ(Temp().lives, 5);
    EXPECT_TRUE(CArtefactEntity::InFlight().empty());
}

// Contents 0, 27 to 29, negative numbers and 1000 produce no artefact, no log rows and nothing in
// flight.
TEST_F(CollectablesTest, ContentsTheBaseDoesNotReleaseLeaveNoTrace)
{
    const std::string before = TarnTest::RecentLogRows();
    for (int content : {0, 27, 28, 29, -3, 1000})
        EXPECT_EQ(Field()->AnalysisContent(source, content, -1), nullptr) << content;
    EXPECT_EQ(TarnTest::RecentLogRows(), before);
    EXPECT_TRUE(CArtefactEntity::InFlight().empty());
}

// A coin is released and the level then completes. After 0.75 seconds the bonus is being counted.
// Two more seconds deliver the coin, and the 300 it paid reaches the player's saved coins.
TEST_F(CollectablesTest, MovingOnDeliversWhatIsStillFlying)
{
    const int coins = Temp().coins;
    Field()->AnalysisContent(source, 5, -1);
    play->GetLevelScreen()->OnLevelComplete();
    Run(0.75f);
    ASSERT_TRUE(Field()->IsCountingBonus());
    Run(2.0f);
    EXPECT_TRUE(CArtefactEntity::InFlight().empty());
    EXPECT_EQ(GetGameManager().GetCurrentPlayer()->coins, coins + 300)
        << "a coin delivered while the bonus was counted is committed";
}

// With a time limit and time used both at zero, counting must still end within 0.05 seconds and
// queue the next level.
TEST_F(CollectablesTest, CountingWithALimitOfZeroStillEnds)
{
    Field()->timeLimit = 0;
    Field()->timeUsed = 0;
    Field()->CountTimeBonus();
    Run(0.05f);
    EXPECT_FALSE(Field()->IsCountingBonus());
    EXPECT_EQ(play->GetPending(), CPlayScreen::kNextLevel);
}

// Untimed play adds no used time over a second of play, and counting the bonus leaves the player's
// score unchanged.
TEST_F(CollectablesTest, UntimedPlayUsesNoTimeAndPaysNoBonus)
{
    GetGameManager().GetCurrentPlayer()->untimed = 1;
    const float used = Field()->GetTimeUsed();
    Run(1.0f);
    EXPECT_FLOAT_EQ(Field()->GetTimeUsed(), used);
    const int score = Temp().score;
    Field()->CountTimeBonus();
    Run(0.5f);
    EXPECT_EQ(GetGameManager().GetCurrentPlayer()->score, score);
}

// Setting a time limit starts a refill, which CountTimeBonus cuts short. The level must then still
// finish counting within 1.2 seconds.
TEST_F(CollectablesTest, ARefillCutShortByTheEndDoesNotHoldTheLevel)
{
    Field()->SetTimeLimit(30);
    EXPECT_TRUE(Field()->IsRefilling());
    Field()->CountTimeBonus();
    EXPECT_FALSE(Field()->IsRefilling());
    Run(1.2f);
    EXPECT_FALSE(Field()->IsCountingBonus()) << "the level finished";
}

}  // namespace

}  // namespace PlayTest
