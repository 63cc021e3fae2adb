/** @file GameManagerTest.cpp The game manager's counting rules: score and lives, resources, tokens, levels, maps. */
#include "manager/CGameManager.h"
#include "manager/CGameManagerListener.h"
#include "data/TestSupport.h"

#include "hge.h"

#include <gtest/gtest.h>

using namespace TarnFramework;

namespace {

// Counts listener calls. The return value of OnLifeForScoreHint is showsHints, and the test at 360
// shows the hint counts as seen only when this returns true.
struct CountingListener : CGameManagerListener {
    void OnLifeAdded() override { ++lives; }
    bool OnLifeForScoreHint(const hgeVector& target) override
    {
        ++hints;
        hintTarget = target;
        return showsHints;
    }
    int lives = 0;
    int hints = 0;
    bool showsHints = true;
    hgeVector hintTarget;
};

// Each test starts with levels 1 to 224 registered under their numbers, a current player "Ann",
// and temp data loaded from that player. The listener is attached last, so nothing done during
// setup is counted.
class GameManagerTest : public ::testing::Test {
protected:
    static constexpr int kCampaign = 224;

    void SetUp() override
    {
        for (int i = 1; i <= kCampaign; ++i)
            manager.AddLevel(std::make_shared<SLevelInfo>(SLevelInfo{std::to_string(i), "level.xml", i}));
        player = manager.CreatePlayer("Ann");
        manager.SetCurrentPlayer(player);
        manager.LoadTempData();
        manager.SetListener(&listener);
    }

    // Registers a token of the given resource type and amount. With chained set, it goes in as an
    // upgrade of the token before it, as P1Up1 follows P1 below.
    std::shared_ptr<STokenInfo> AddToken(int type, int res, const std::string& anim, bool chained = false)
    {
        auto token = std::make_shared<STokenInfo>();
        token->resType = type;
        token->res = res;
        token->anim = anim;
        manager.AddToken(token, chained);
        return token;
    }

    CGameManager manager;
    CountingListener listener;
    std::shared_ptr<SPlayerInfo> player;
};

// Going from 9990 to 10010 crosses 10000 in timed mode (untimed 0), so lives go from 5 to 6. The
// hint points at x 220, the HUD life position checked at 421.
TEST_F(GameManagerTest, ScoreGivesOneLifePerCrossedTenThousandOnlyInTimedMode)
{
    player->untimed = 0;
    STempData& temp = manager.GetTempData();
    temp.score = 9990;
    temp.lives = 5;
    manager.AddScore(20);
    EXPECT_EQ(temp.score, 10010);
    EXPECT_EQ(temp.lives, 6);
    EXPECT_EQ(listener.hints, 1);
    EXPECT_FLOAT_EQ(listener.hintTarget.x, 220);
    EXPECT_EQ(player->lifeForScoreHint, 1);

    // From 9990 by 20000 the test expects one more life, to 7. The hint count stays 1 because
    // lifeForScoreHint is already set.
    temp.score = 9990;
    manager.AddScore(20000);
    EXPECT_EQ(temp.lives, 7);
    EXPECT_EQ(listener.hints, 1);  // shown once per player

    // In untimed mode a crossing adds no life.
    player->untimed = 1;
    manager.AddScore(10000);
    EXPECT_EQ(temp.lives, 7);

    // The score is clamped at kMaxScore. A negative amount then lowers it normally.
    temp.score = CGameManager::kMaxScore - 5;
    manager.AddScore(1000);
    EXPECT_EQ(temp.score, CGameManager::kMaxScore);
    manager.AddScore(-5);
    EXPECT_EQ(temp.score, CGameManager::kMaxScore - 5);
}

// When the listener reports that the hint was not shown, lifeForScoreHint stays 0, so the hint can
// come again later.
TEST_F(GameManagerTest, TheLifeHintWaitsForAFieldThatShowsHints)
{
    player->untimed = 0;
    listener.showsHints = false;
    manager.GetTempData().score = 9999;
    manager.AddScore(1);
    EXPECT_EQ(player->lifeForScoreHint, 0);
}

// Lives stop at 9. At the cap the listener is not called at all.
TEST_F(GameManagerTest, NineLivesAreTheMost)
{
    STempData& temp = manager.GetTempData();
    temp.lives = 8;
    manager.AddLife();
    EXPECT_EQ(temp.lives, 9);
    EXPECT_EQ(listener.lives, 1);
    manager.AddLife();
    EXPECT_EQ(temp.lives, 9);
    EXPECT_EQ(listener.lives, 1);  // no sound, no flash
}

// A resource gain is the count times the amount of the current token: 3 × 10 = 30, then after
// advancing to the 20-coin token, 30 + 1 × 20 = 50.
TEST_F(GameManagerTest, ResourcesCountByTheCurrentTokenAndStopAtTheLimit)
{
    AddToken(RES_COIN, 10, "Coin1");
    AddToken(RES_COIN, 20, "Coin2");
    STempData& temp = manager.GetTempData();
    manager.IncResource(RES_COIN, 3);
    EXPECT_EQ(temp.coins, 30);
    ASSERT_TRUE(manager.AdvanceToken(RES_COIN));
    manager.IncResource(RES_COIN, 1);
    EXPECT_EQ(temp.coins, 50);
    EXPECT_FALSE(manager.AdvanceToken(RES_COIN));  // no third coin token
    // 999990 plus a million is clamped to kMaxResource.
    temp.coins = 999990;
    manager.IncResource(RES_COIN, 1000000);
    EXPECT_EQ(temp.coins, CGameManager::kMaxResource);
    // No coral tokens: nothing to count with.
    manager.IncResource(RES_CORAL, 5);
    EXPECT_EQ(temp.corals, 0);
    // RES_LIFE is not a countable resource here. It only logs an error that names type 5.
    manager.IncResource(RES_LIFE, 5);
    EXPECT_NE(TarnTest::RecentLogRows().find("Non-existent res type. type = 5"), std::string::npos);
}

// Each fish kind holds at most 3, and kinds -1 and 9 are refused. AddFish works on the player, who
// starts with one fish of kind 0, so only two more succeed.
TEST_F(GameManagerTest, FishAreCountedUpToThreeOfAKind)
{
    STempData& temp = manager.GetTempData();
    EXPECT_TRUE(manager.AddFishToTemp(4));
    EXPECT_TRUE(manager.AddFishToTemp(4));
    EXPECT_TRUE(manager.AddFishToTemp(4));
    EXPECT_FALSE(manager.AddFishToTemp(4));
    EXPECT_EQ(temp.fish[4], 3);
    for (int kind : {-1, 9})
        EXPECT_FALSE(manager.AddFishToTemp(kind)) << kind;
    EXPECT_TRUE(manager.AddFish(0));  // a new player has one of kind 0
    EXPECT_TRUE(manager.AddFish(0));
    EXPECT_FALSE(manager.AddFish(0));
    EXPECT_FALSE(manager.AddFish(9));
}

// Resource types without a HUD place, such as RES_TOOL, give (0, 0) and log their type. Unknown
// token types 7 and 0 also log errors.
TEST_F(GameManagerTest, ResourcePositionsOfTheHud)
{
    EXPECT_EQ(manager.GetScrResourcePos(RES_JEWEL), hgeVector(705, 20));
    EXPECT_EQ(manager.GetScrResourcePos(RES_LIFE), hgeVector(220, 40));
    EXPECT_EQ(manager.GetScrResourcePos(RES_TOOL), hgeVector(0, 0));
    EXPECT_NE(TarnTest::RecentLogRows().find("Non-existent res type. type = 6"), std::string::npos);
    EXPECT_FALSE(manager.GetCurrToken(static_cast<RES_TYPE>(7)));
    EXPECT_NE(TarnTest::RecentLogRows().find("Non-existent token. type = 7"), std::string::npos);
    EXPECT_FALSE(manager.GetNextToken(static_cast<RES_TYPE>(0)));
    EXPECT_NE(TarnTest::RecentLogRows().find("Try obtain non-existent res type. type = 0"), std::string::npos);
}

// SetToken(2) opens slot 1, and slots start locked at -1. A failed SetToken leaves tokenIndex
// unchanged at 2. Index 6 fails even though P6 exists, because slot 5 would be past the five
// slots.
TEST_F(GameManagerTest, PowerupSlotsOpenWithTheirTokensAndUpgradeAlongTheChain)
{
    // Index 0 opens nothing; indices 1 to 6 would open slots 0 to 5, and there are five.
    for (int i = 0; i <= 6; ++i)
        AddToken(RES_POWERUP, 0, "P" + std::to_string(i));
    AddToken(RES_POWERUP, 0, "P6Up1", true);
    STempData& temp = manager.GetTempData();

    EXPECT_TRUE(manager.SetToken(RES_POWERUP, 2));
    EXPECT_EQ(player->powerupSlots[1], 0);
    EXPECT_EQ(temp.powerupSlots[1], 0);
    EXPECT_FALSE(manager.SetToken(RES_POWERUP, 7));   // past the list
    EXPECT_FALSE(manager.SetToken(RES_POWERUP, -1));
    EXPECT_FALSE(manager.SetToken(RES_POWERUP, 6));   // no sixth slot
    EXPECT_EQ(player->tokenIndex[RES_POWERUP], 2);

    // Advancing to indices 3, 4 and 5 opens slots 2 to 4. Slot 0 stays -1 because index 1 was
    // never set.
    for (int i = 3; i <= 5; ++i)
        EXPECT_TRUE(manager.AdvanceToken(RES_POWERUP));
    EXPECT_FALSE(manager.AdvanceToken(RES_POWERUP));  // index 6 has no slot
    EXPECT_EQ(player->tokenIndex[RES_POWERUP], 5);
    EXPECT_EQ(temp.powerupSlots[4], 0);
    EXPECT_EQ(temp.powerupSlots[0], -1);

    // SelectPowerup changes tokenIndex to 3 and to 0 for a locked slot 0. An out-of-range 100
    // gives 5, the last index with an open slot here.
    manager.SelectPowerup(3);
    EXPECT_EQ(player->tokenIndex[RES_POWERUP], 3);
    manager.SelectPowerup(1);  // slot 0 is still locked
    EXPECT_EQ(player->tokenIndex[RES_POWERUP], 0);
    manager.SelectPowerup(100);
    EXPECT_EQ(player->tokenIndex[RES_POWERUP], 5);

    // Upgrades stop at the end of the chain: P5 has none, so the depth stays 0.
    manager.UpgradePowerup(-1, 3);
    EXPECT_EQ(temp.powerupDepths[4], 0);
    EXPECT_EQ(manager.GetPowerupToken(-1)->anim, "P5");
    EXPECT_FALSE(manager.GetNextPowerupToken(-1));
    manager.UpgradePowerup(0, 1);  // index 0 has no slot
    manager.UpgradePowerup(6, 1);
    EXPECT_EQ(temp.powerupDepths, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(manager.GetPowerupToken(9));
}

// P1 has two chained upgrades. UpgradePowerup(1, 1) moves to P1Up1, and asking for 10 more stops
// at depth 2, the end of the chain. The depth is stored in slot 0, which belongs to index 1.
TEST_F(GameManagerTest, TheTokenChainGivesTheCurrentAndNextUpgrade)
{
    AddToken(RES_POWERUP, 0, "P0");
    AddToken(RES_POWERUP, 0, "P1");
    AddToken(RES_POWERUP, 0, "P1Up1", true);
    AddToken(RES_POWERUP, 0, "P1Up2", true);
    ASSERT_TRUE(manager.SetToken(RES_POWERUP, 1));
    EXPECT_EQ(manager.GetCurrToken(RES_POWERUP)->anim, "P1");
    EXPECT_EQ(manager.GetNextPowerupToken(-1)->anim, "P1Up1");
    manager.UpgradePowerup(1, 1);
    EXPECT_EQ(manager.GetCurrToken(RES_POWERUP)->anim, "P1Up1");
    manager.UpgradePowerup(1, 10);
    EXPECT_EQ(player->powerupDepths[0], 2);
    EXPECT_EQ(manager.GetCurrToken(RES_POWERUP)->anim, "P1Up2");
    EXPECT_FALSE(manager.GetNextPowerupToken(1));
    // Past the list, the next token is the last one as far as it is upgraded.
    EXPECT_EQ(manager.GetNextToken(RES_POWERUP)->anim, "P1Up2");
}

// From 223, NextLevel reaches 224, the last level. Past it, NextLevel fails and both player level
// and current level stay at 224.
TEST_F(GameManagerTest, LevelsRepeatBeforeTheFinaleAndEndAtTheLast)
{
    ASSERT_TRUE(manager.SetLevel(kCampaign - 1));
    EXPECT_TRUE(manager.NextLevel());
    EXPECT_EQ(player->level, kCampaign);
    EXPECT_EQ(manager.GetCurrentLevel()->number, kCampaign);
    EXPECT_FALSE(manager.NextLevel());
    EXPECT_EQ(player->level, kCampaign);
    EXPECT_EQ(manager.GetCurrentLevel()->number, kCampaign);

    // From 219, NextLevel wraps back to 215 and raises cycleCount to 1.
    ASSERT_TRUE(manager.SetLevel(kCampaign - 5));
    EXPECT_TRUE(manager.NextLevel());
    EXPECT_EQ(player->cycleCount, 1);
    EXPECT_EQ(player->level, 215);
    EXPECT_EQ(manager.GetCurrentLevel()->number, 215);

    // Numeric names depend on cycleCount: "217" gives "227" at cycle 2 and stays "217" at cycle 0.
    // Non-numeric names go through the text lookup, and "12a" gives an empty string.
    player->cycleCount = 2;
    EXPECT_EQ(manager.FormatLevelNumber("217"), "227");
    player->cycleCount = 0;
    EXPECT_EQ(manager.FormatLevelNumber("217"), "217");
    manager.SetTextLookup([](const std::string& key) { return key == "LEVEL_BONUS" ? "Bonus" : ""; });
    EXPECT_EQ(manager.FormatLevelNumber("LEVEL_BONUS"), "Bonus");
    EXPECT_EQ(manager.FormatLevelNumber("12a"), "");

    // StartFinalLevels jumps to level 220, sets finalPart 1 and sets tools[3] from 2 to -1.
    // SetLevel refuses 225 and 0.
    player->tools[3] = 2;
    manager.StartFinalLevels();
    EXPECT_EQ(player->level, 220);
    EXPECT_EQ(manager.GetCurrentLevel()->number, 220);
    EXPECT_EQ(player->finalPart, 1);
    EXPECT_EQ(player->tools[3], -1);
    EXPECT_FALSE(manager.SetLevel(kCampaign + 1));
    EXPECT_FALSE(manager.SetLevel(0));
}

// Runs on a three-level campaign with no loop. NextLevel fails at level 3 but keeps it current,
// and asking for level 4 logs an error.
TEST(GameManagerShortCampaignTest, ACampaignWithoutTheLoopNeverLosesItsCurrentLevel)
{
    CGameManager manager;
    for (int i = 1; i <= 3; ++i)
        manager.AddLevel(std::make_shared<SLevelInfo>(SLevelInfo{std::to_string(i), "", i}));
    manager.SetCurrentPlayer(manager.CreatePlayer("Ann"));
    ASSERT_TRUE(manager.StartFirstLevel());
    EXPECT_TRUE(manager.NextLevel());
    EXPECT_TRUE(manager.NextLevel());
    EXPECT_FALSE(manager.NextLevel());
    ASSERT_TRUE(manager.GetCurrentLevel());
    EXPECT_EQ(manager.GetCurrentLevel()->number, 3);
    EXPECT_FALSE(manager.GetLevel(4));
    EXPECT_NE(TarnTest::RecentLogRows().find("Try obtain non-existent level. number = 4"), std::string::npos);
}

// Map 1 has 5 buildings and map 2 has 2, while the player has four built flags. Flags beyond a
// map's buildings must be ignored, and a fifth building is never marked.
TEST_F(GameManagerTest, LocalMapsCarryThePlayersBuiltFlags)
{
    for (int m = 1; m <= 2; ++m) {
        auto map = std::make_shared<SLocalMapInfo>();
        map->number = m;
        // The first map has one building more than the screen sells, the second too few: the four flags
        // must not run past them.
        for (int b = 1; b <= (m == 1 ? 5 : 2); ++b) {
            auto building = std::make_shared<SBuildingInfo>();
            building->number = b;
            building->priceCoin = 10 * b;
            map->buildings.push_back(building);
        }
        manager.AddLocalMap(map);
    }
    player->built = {1, 1, 1, 0};
    manager.SetLocalMap(1);
    auto map = manager.GetCurrentLocalMap();
    EXPECT_TRUE(map->buildings[2]->built);
    // With flags 1, 1, 1, 0 the map is not built until the fourth flag is set. The flags are
    // applied when SetLocalMap runs again.
    EXPECT_FALSE(manager.IsLocalMapBuilt(*map));
    player->built[3] = 1;
    manager.SetLocalMap(1);
    EXPECT_TRUE(manager.IsLocalMapBuilt(*map)) << "the fifth building is never on sale";
    EXPECT_FALSE(map->buildings[4]->built);

    // Buildings 2 and 3 cost 20 and 30, so 20 coins buys only the first of them.
    manager.GetTempData().coins = 20;
    EXPECT_TRUE(manager.CanAfford(*map->buildings[1]));
    EXPECT_FALSE(manager.CanAfford(*map->buildings[2]));

    // Moving to map 2 keeps world map 1 and clears all four flags. Past the last map, NextLocalMap
    // fails.
    EXPECT_TRUE(manager.NextLocalMap());
    EXPECT_EQ(player->localMap, 2);
    EXPECT_EQ(player->worldMap, 1);
    EXPECT_EQ(player->built, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(manager.IsLocalMapBuilt(*manager.GetCurrentLocalMap()));
    player->built = {1, 1, 1, 1};
    manager.SetLocalMap(2);
    EXPECT_TRUE(manager.IsLocalMapBuilt(*manager.GetCurrentLocalMap()));
    EXPECT_FALSE(manager.NextLocalMap());
}

// CommitTempData copies score, coins, fish and tools into the player and sets committedScore.
// LoadTempData later throws the unsaved 900 away.
TEST_F(GameManagerTest, TempDataIsCommittedOrThrownAwayAndANewGameStartsClean)
{
    STempData& temp = manager.GetTempData();
    temp.score = 500;
    temp.coins = 7;
    temp.fish[2] = 3;
    temp.tools[10] = 4;
    manager.CommitTempData(false);
    EXPECT_EQ(player->score, 500);
    EXPECT_EQ(player->committedScore, 500);
    EXPECT_EQ(player->coins, 7);
    EXPECT_EQ(player->fish[2], 3);
    EXPECT_EQ(player->tools[10], 4);

    temp.score = 900;  // an attempt that is abandoned
    manager.LoadTempData();
    EXPECT_EQ(temp.score, 500);

    // ResetProgress keeps the name and introSeen, resets level, victory and fieldKind, and sets
    // fish back to one of kind 0. It also clears the temp data, so an old game cannot be committed
    // later.
    player->introSeen = 1;
    player->victory = 1;
    player->level = 100;
    player->fieldKind = 1;
    manager.ResetProgress();
    EXPECT_EQ(player->introSeen, 1);
    EXPECT_EQ(player->victory, 0);
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->fieldKind, 0);
    EXPECT_EQ(player->name, "Ann");
    EXPECT_EQ(player->fish, (std::array<int32_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(manager.GetCurrentLevel()->number, 1);
    // The old game cannot come back through a later commit.
    EXPECT_EQ(temp.score, 0);
    EXPECT_EQ(temp.fish[2], 0);
}

TEST_F(GameManagerTest, FishStartOffScreenWithinTheirRanges)
{
    // One system layer for all draws, so the generator runs on instead of restarting.
    HGE* hge = hgeCreate(HGE_VERSION);
    // Each roll counts the side it landed on. Side 1 starts in x -250 to -50, side 0 in 850 to
    // 1050. Across 200 rolls both sides must appear, and scale and depth are checked with a small
    // float tolerance.
    int sides[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        SFishPlacement fish = manager.RollFishPlacement(4);
        ++sides[fish.side == 1];
        if (fish.side == 1) {
            EXPECT_GE(fish.x, -250);
            EXPECT_LE(fish.x, -50);
        } else {
            ASSERT_EQ(fish.side, 0);
            EXPECT_GE(fish.x, 850);
            EXPECT_LE(fish.x, 1050);
        }
        EXPECT_GE(fish.y, 50);
        EXPECT_LE(fish.y, 500);
        EXPECT_GE(fish.scale, 0.45f - 1e-5f);
        EXPECT_LE(fish.scale, 0.9f + 1e-5f);
        EXPECT_GE(fish.depth, 2.2f - 1e-5f);
        EXPECT_LE(fish.depth, 2.26f + 1e-5f);
    }
    hge->Release();
    EXPECT_GT(sides[0], 0);
    EXPECT_GT(sides[1], 0);
}

}  // namespace
