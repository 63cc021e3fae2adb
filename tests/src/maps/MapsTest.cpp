/** @file MapsTest.cpp The local map's purchases and PLAY, and the world map's ribbons and zoom, over the real data. */
#include "app/AppTestSupport.h"

#include "dialogs/CHintScreen.h"
#include "maps/CBuildSpriteEntity.h"
#include "maps/CBuyButton.h"
#include "maps/CBuyPanel.h"
#include "maps/CBuyingScreen.h"
#include "maps/CLocalMapScreen.h"
#include "maps/CMapScreen.h"
#include "maps/MapLinks.h"
#include "play/CPlayScreen.h"

#include "hud/CHoverGUIEntity.h"
#include "hud/CPlayGUIEntity.h"

#include "Engine/CButtonEntity.h"
#include "Engine/CMultiAnimEntity.h"
#include "Engine/CScreenEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include <string>
#include <vector>

using namespace AppTest;
using namespace TarnFramework;

namespace {

class MapsTest : public AppFixture {
protected:
    // A player at the given local map with the given resources, the tutorial already seen.
    std::shared_ptr<SPlayerInfo> StartWithPlayer(int localMap, int resources)
    {
        // Both the start and reaching the menu must succeed before a player exists; a null return
        // lets the caller's ASSERT_TRUE stop the test.
        if (!Start() || !ReachMenu())
            return nullptr;
        auto player = manager->CreatePlayer("Mira");
        manager->SetCurrentPlayer(player);
        player->localMap = localMap;
        // Marking the tutorial as seen keeps the help hints off the map, so a test that reads
        // HintKeys sees only the hints its own action opens.
        player->localMapTutorial = 1;
        // The chained assignment gives all three purses the same amount: 0 leaves every slot
        // unaffordable, while 5000 leaves the first slot ready in the tests below.
        player->coins = player->corals = player->jewels = resources;
        // The map is set and the temp data reloaded only after the player's fields are filled in;
        // the first test then finds the 5000 of each purse in the temp data.
        manager->SetLocalMap(localMap);
        manager->LoadTempData();
        return player;
    }

    CLocalMapScreen* OpenLocalMap()
    {
        if (!OpenLocalMapScreen(1.0f))
            return nullptr;
        Steps(30);  // the fade and the buy panel's slide
        // The dynamic_cast yields null when nothing of that name is found or the entity is another
        // type.
        return dynamic_cast<CLocalMapScreen*>(Find(CLocalMapScreen::kName));
    }

    // Clicks at the entity's absolute coordinates rather than at its position relative to its
    // parent.
    void Click(Brannok::CEntity* target) { AppFixture::Click(target->GetAbsX(), target->GetAbsY()); }

    // The keys of the hint windows open on the map.
    std::vector<std::string> HintKeys(CLocalMapScreen* screen) const
    {
        std::vector<std::string> keys;
        for (Brannok::CEntity* child : screen->children) {
            // Dead or closing hints are skipped so that a window fading out after ENTER is not
            // counted; the keys of each open hint are appended in order.
            if (auto* hint = dynamic_cast<CHintScreen*>(child); hint && !hint->dead && !hint->closing)
                keys.insert(keys.end(), hint->textKeys.begin(), hint->textKeys.end());
        }
        return keys;
    }

    // PLAY on the player's map with its four buildings standing and the last one bought on this visit.
    void PressPlayOnFullyBuilt()
    {
        auto player = manager->GetCurrentPlayer();
        // Filling every slot with 1 marks all four buildings as standing.
        player->built.fill(1);
        // This holds the index of the building bought on this visit (the first test sees 0 after
        // buying the first one), so 3 is the fourth and last.
        player->boughtThisVisit = 3;
        CLocalMapScreen* screen = OpenLocalMap();
        ASSERT_NE(screen, nullptr);
        // Built buildings stay built on the panel whatever the purse says.
        EXPECT_EQ(screen->buyPanel->FindButton(2)->GetState(), CBuyButton::kBuilt);
        screen->OnPress("PLAY");
        Steps(20);
        // -1 means nothing was bought on this visit; PLAY resets it.
        EXPECT_EQ(player->boughtThisVisit, -1);
        EXPECT_EQ(Find(CLocalMapScreen::kName), nullptr);
        // Either screen passes; what matters is that the map is gone and another screen has taken
        // its place.
        EXPECT_TRUE(Find("PlayScreen") || Find("MenuScreen"));
    }

    CMapScreen* OpenWorldMap()
    {
        if (!OpenMapScreen(2.0f))
            return nullptr;
        Steps(20);
        return dynamic_cast<CMapScreen*>(Find(CMapScreen::kName));
    }
};

TEST_F(MapsTest, ABuildingBoughtWithEnoughResourcesIsPaidGivenBuiltAndSaved)
{
    auto player = StartWithPlayer(2, 5000);
    ASSERT_TRUE(player);
    CLocalMapScreen* screen = OpenLocalMap();
    ASSERT_NE(screen, nullptr);
    // Index 0 of the buildings pairs with panel button 1, because the panel numbers its buttons
    // from 1.
    ASSERT_EQ(screen->Buildings().size(), 4u);
    const SBuildingInfo& building = *screen->Buildings()[0];
    CBuyButton* slot = screen->buyPanel->FindButton(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetState(), CBuyButton::kReady);
    // The coin token index before the purchase, so the test can see whether a building that
    // rewards coins advanced it.
    const int coinTokens = player->tokenIndex[RES_COIN];

    // The click starts a timed purchase: the slot shows as built and the build sprite appears at
    // once, while the confirmation window waits.
    Click(slot->button.Get());
    EXPECT_TRUE(screen->IsBuyPending());
    EXPECT_EQ(slot->GetState(), CBuyButton::kBuilt);
    EXPECT_TRUE(screen->buildSprites[0]->HasBuilt());
    // During the wait every press is ignored, a second buy included.
    Click(screen->buyPanel->FindButton(2)->button.Get());
    // Neither the second buy nor MENU acts: the second slot stays ready, the map stays the found
    // screen, and no confirmation has opened yet.
    screen->OnPress("MENU");
    EXPECT_EQ(screen->buyPanel->FindButton(2)->GetState(), CBuyButton::kReady);
    EXPECT_EQ(Find("MenuScreen") != nullptr, true);  // the old menu, still under the map
    EXPECT_EQ(Find(CLocalMapScreen::kName), screen);
    EXPECT_EQ(Find("BuyingScreen"), nullptr);

    Steps(45);  // past the two seconds
    EXPECT_FALSE(screen->IsBuyPending());
    bool confirming = false;
    // The confirmation is a child of the map screen, not a top-level screen, so it is searched for
    // among the map's children.
    for (Brannok::CEntity* child : screen->children)
        confirming = confirming || (child->name == "BuyingScreen" && !child->dead);
    ASSERT_TRUE(confirming);
    // The wait lets the window finish appearing before ENTER confirms it.
    Steps(15);
    PressKey(HGEK_ENTER);
    Steps(5);

    const STempData& temp = manager->GetTempData();
    // Each purse drops by exactly that resource's price.
    EXPECT_EQ(temp.coins, 5000 - building.priceCoin);
    EXPECT_EQ(temp.corals, 5000 - building.priceCoral);
    EXPECT_EQ(temp.jewels, 5000 - building.priceJewel);
    EXPECT_TRUE(building.built);
    EXPECT_EQ(player->built[0], 1);
    EXPECT_EQ(player->boughtThisVisit, 0);
    // The token index is checked only for a coin-rewarding building with no powerup whose token
    // list still has an entry past the next one; in every other case it is left unchecked.
    if (building.powerup == 0 && building.resType >= RES_COIN && building.resType <= RES_JEWEL &&
        static_cast<int>(manager->GetTokens(building.resType).size()) > coinTokens + 1 && building.resType == RES_COIN) {
        EXPECT_EQ(player->tokenIndex[RES_COIN], coinTokens + 1);
    }
    EXPECT_FALSE(screen->shocks.empty());  // PLAY is highlighted
    // The highlight fades out where its pulse would have ended, then goes.
    Steps(34);
    EXPECT_FALSE(screen->buildSprites[0]->HasHighlight());
    EXPECT_TRUE(screen->buildSprites[0]->HasBuilt());

    // What was saved is what a fresh start reads.
    CGameManager reread;
    reread.SetSaveFolder(manager->GetSaveFolder());
    reread.LoadAllPlayers();
    auto saved = reread.FindPlayer("Mira");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->built[0], 1);
    EXPECT_EQ(saved->boughtThisVisit, 0);
    EXPECT_EQ(saved->coins, 5000 - building.priceCoin);

    // A second building in the same visit is refused, however rich the player.
    screen->OnPress("BttnBuy2");
    Steps(2);
    EXPECT_FALSE(screen->IsBuyPending());
    // The refusal opens only this hint and starts no wait.
    EXPECT_EQ(HintKeys(screen), std::vector<std::string>{"MSG_ONLY_ONE_BUY"});
}

TEST_F(MapsTest, ABuildingBeyondThePlayersMeansIsRefused)
{
    auto player = StartWithPlayer(2, 0);
    ASSERT_TRUE(player);
    CLocalMapScreen* screen = OpenLocalMap();
    ASSERT_NE(screen, nullptr);
    CBuyButton* slot = screen->buyPanel->FindButton(1);
    ASSERT_NE(slot, nullptr);
    // With empty purses the slot shows as unaffordable, yet the click still reaches the screen,
    // which answers with a hint.
    EXPECT_EQ(slot->GetState(), CBuyButton::kCannotBuild);
    Click(slot->button.Get());
    Steps(2);
    EXPECT_FALSE(screen->IsBuyPending());
    EXPECT_EQ(HintKeys(screen), std::vector<std::string>{"NOT_ENOUGH_RES"});
    // Nothing is recorded for this visit and the building stays unbuilt.
    EXPECT_EQ(player->boughtThisVisit, -1);
    EXPECT_FALSE(screen->Buildings()[0]->built);
}

TEST_F(MapsTest, PlayOnAFullyBuiltMapMovesToTheNextMap)
{
    auto player = StartWithPlayer(2, 0);
    ASSERT_TRUE(player);
    // The bonus level is the bought building's own, not that of the next map's building.
    manager->GetLocalMap(2)->buildings[3]->hoFileName = "data\\Level\\hidden_01.xml";
    manager->GetLocalMap(3)->buildings[3]->hoFileName.clear();
    PressPlayOnFullyBuilt();
    auto* play = dynamic_cast<CPlayScreen*>(Find("PlayScreen"));
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->IsBonusLevel());
    // The player moves on to map 3 with the build slots reset to 0 and no final part started.
    EXPECT_EQ(player->localMap, 3);
    EXPECT_EQ(player->worldMap, 1);  // the world map comes after the next level
    EXPECT_EQ(player->built[0], 0);
    EXPECT_EQ(player->finalPart, 0);
}

TEST_F(MapsTest, PlayOnTheFullyBuiltLastMapStartsTheFinalLevels)
{
    auto player = StartWithPlayer(5, 0);
    ASSERT_TRUE(player);
    // The level count is read before PLAY so that the expected start of the final levels can be
    // derived from it.
    const int levels = manager->GetLevelCount();
    PressPlayOnFullyBuilt();
    EXPECT_EQ(player->localMap, 5);
    EXPECT_EQ(player->finalPart, 1);
    // With 40 levels and a kFinalLevels of 5 the player would start at level 36; std::max keeps
    // the level at 1 when the data holds fewer levels than that.
    EXPECT_EQ(player->level, std::max(1, levels - CGameManager::kFinalLevels + 1));
}

TEST_F(MapsTest, TheWorldMapShowsTheJourneySoFarAndZoomsIntoTheCurrentPlace)
{
    auto player = StartWithPlayer(3, 100);
    ASSERT_TRUE(player);
    // worldMap 1 is what PLAY leaves behind once a map is finished, as the earlier test shows, so
    // the world map opens as if after a level.
    player->worldMap = 1;
    player->dayCounter = 4;
    CMapScreen* map = OpenWorldMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(Find("MermaidScreen"), nullptr);
    // On local map 3, zones 1 and 2 are finished and green while zones 3 to 5 are still red;
    // ribbon names count from 1.
    const std::vector<std::string> expected = {"GM_RibbonGreen_1", "GM_RibbonGreen_2", "GM_RibbonRed_3",
                                               "GM_RibbonRed_4", "GM_RibbonRed_5"};
    for (int i = 0; i < CMapScreen::kZones; ++i) {
        ASSERT_NE(map->ribbons[static_cast<size_t>(i)], nullptr);
        EXPECT_EQ(map->ribbons[static_cast<size_t>(i)]->name, expected[static_cast<size_t>(i)]);
    }
    // The single firework only starts playing after the story message is closed, as checked below.
    EXPECT_EQ(map->fireworks.size(), 1u);
    PressKey(HGEK_ENTER);  // the story message's OK
    Steps(15);
    // Only zone index 2, the current map 3, keeps animating; every other zone is paused.
    for (int i = 0; i < CMapScreen::kZones; ++i)
        EXPECT_EQ(map->zones[static_cast<size_t>(i)]->IsPausedInChain(), i != 2) << i;
    EXPECT_TRUE(map->fireworks.front()->playing);

    // Clicking the current zone starts the zoom and counts a day and a journey at once, before any
    // step is run.
    Click(map->zones[2].Get());
    EXPECT_EQ(map->enteredZone, 2);
    EXPECT_EQ(player->dayCounter, 5);
    EXPECT_EQ(player->travelled, 1);
    map->OnPress("LocalMap_3");  // a second press while zooming is ignored
    EXPECT_EQ(player->dayCounter, 5);
    Steps(40);
    EXPECT_EQ(Find(CMapScreen::kName), nullptr);
    EXPECT_NE(Find(CLocalMapScreen::kName), nullptr);
    // worldMap is cleared once the local map has taken over.
    EXPECT_EQ(player->worldMap, 0);
}

TEST_F(MapsTest, TheFirstZoneLeadsStraightToALevel)
{
    auto player = StartWithPlayer(1, 0);
    ASSERT_TRUE(player);
    CMapScreen* map = OpenWorldMap();
    ASSERT_NE(map, nullptr);
    // On map 1 nothing is finished yet, so there are no fireworks and the first ribbon is red.
    EXPECT_TRUE(map->fireworks.empty());
    EXPECT_EQ(map->ribbons[0]->name, "GM_RibbonRed_1");
    PressKey(HGEK_ENTER);
    Steps(15);
    map->OnPress("LocalMap_1");
    Steps(40);
    // Zone 1 neither counts a day nor opens the local map; it goes straight on to play.
    EXPECT_EQ(player->dayCounter, 0);
    EXPECT_EQ(Find(CMapScreen::kName), nullptr);
    EXPECT_EQ(Find(CLocalMapScreen::kName), nullptr);
    EXPECT_TRUE(Find("PlayScreen") || Find("MenuScreen"));
}

TEST_F(MapsTest, TheTutorialWalksThroughTheMapAndWaitsForTheFirstPurchase)
{
    auto player = StartWithPlayer(1, 5000);
    ASSERT_TRUE(player);
    // Tutorial step 0 makes the map show the opening help pages.
    player->localMapTutorial = 0;
    CLocalMapScreen* screen = OpenLocalMap();  // past the help timer's second
    ASSERT_NE(screen, nullptr);
    Steps(15);
    EXPECT_EQ(HintKeys(screen), std::vector<std::string>{"HELP_LM_GENERAL"});
    // Each ENTER closes the current hint, and the next one is open 15 steps later.
    const std::vector<std::string> next[] = {{"HELP_LM_RESOURCES"}, {"HELP_LM_BUILD"}};
    for (const auto& keys : next) {
        PressKey(HGEK_ENTER);
        Steps(15);
        EXPECT_EQ(HintKeys(screen), keys);
    }
    // The flag already reads 1 on the third page, before it is closed, which is why the next visit
    // shows no opening pages.
    EXPECT_EQ(player->localMapTutorial, 1);
    PressKey(HGEK_ENTER);
    Steps(15);
    // The player leaves without buying; on the next visit the tutorial waits for the first building.
    screen->OnPress("MENU");
    Steps(15);
    screen = OpenLocalMap();
    ASSERT_NE(screen, nullptr);
    // kShowStep means the tutorial picks up again at the pages that follow the first purchase.
    EXPECT_EQ(screen->GetTutorialStep(), CLocalMapScreen::kShowStep);
    EXPECT_TRUE(HintKeys(screen).empty());
    screen->OnPress("BttnBuy1");
    Steps(50);
    EXPECT_TRUE(HintKeys(screen).empty());  // not while the purchase waits for its window
    Steps(15);
    // ENTER confirms the purchase, and only then does the next tutorial page open.
    PressKey(HGEK_ENTER);
    Steps(5);
    EXPECT_EQ(HintKeys(screen), std::vector<std::string>{"HELP_LM_SHOW"});
    Steps(15);
    PressKey(HGEK_ENTER);
    Steps(15);
    EXPECT_EQ(HintKeys(screen), std::vector<std::string>{"HELP_LM_PLAY"});
}

TEST_F(MapsTest, ThePanelPictureShowsThePreviewAndHideSlidesThePanelsAway)
{
    ASSERT_TRUE(StartWithPlayer(2, 0));
    CLocalMapScreen* screen = OpenLocalMap();
    ASSERT_NE(screen, nullptr);
    // Clicking the slot's hover area puts a preview of the building on the map, drawn as built and
    // highlighted.
    Click(screen->buyPanel->FindButton(3)->hover.Get());
    ASSERT_NE(screen->preview, nullptr);
    EXPECT_TRUE(screen->preview->HasBuilt());
    EXPECT_TRUE(screen->preview->HasHighlight());
    // Moving the mouse away removes the preview at once.
    Mouse(INPUT_MOUSEMOVE, 400, 300);
    EXPECT_EQ(screen->preview, nullptr);

    const float shown = screen->buyPanel->y;
    screen->OnPress("HIDE");
    EXPECT_TRUE(screen->ArePanelsHidden());
    Steps(25);
    // Hiding moves the panel's y by exactly its canvas height within 25 steps; a press and release
    // anywhere then brings it back to the saved y.
    EXPECT_FLOAT_EQ(screen->buyPanel->y, shown + screen->buyPanel->CanvasHeight());
    Mouse(INPUT_MBUTTONDOWN, 400, 300);
    Mouse(INPUT_MBUTTONUP, 400, 300);
    EXPECT_FALSE(screen->ArePanelsHidden());
    Steps(25);
    EXPECT_FLOAT_EQ(screen->buyPanel->y, shown);
}

TEST_F(MapsTest, VictoryShowsTheScoresAndStartsANewGame)
{
    auto player = StartWithPlayer(5, 0);
    ASSERT_TRUE(player);
    player->victory = 1;
    // Both the committed and the current score are set, so that the scores table receives this
    // figure.
    player->committedScore = player->score = 123456;
    player->level = 40;
    CMapScreen* map = OpenWorldMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fireworks.size(), 5u);
    for (int i = 0; i < CMapScreen::kZones; ++i) {
        EXPECT_EQ(map->ribbons[static_cast<size_t>(i)]->name, "GM_RibbonGreen_" + std::to_string(i + 1));
        // After a victory every ribbon is green and every zone is paused.
        EXPECT_TRUE(map->zones[static_cast<size_t>(i)]->IsPausedInChain());
    }
    PressKey(HGEK_ENTER);
    Steps(10);
    ASSERT_NE(Find("ScoresScreen"), nullptr);
    // The ENTER that closes the message records the score and resets the player for a new game:
    // map 1, score 0 and victory cleared.
    EXPECT_EQ(manager->GetScores().back().score, 123456);
    EXPECT_EQ(player->victory, 0);
    EXPECT_EQ(player->localMap, 1);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(manager->GetTempData().score, 0);
    EXPECT_TRUE(map->fireworksTimer);
    // Scores, then credits, then the main menu.
    PressKey(HGEK_ENTER);
    Steps(20);
    ASSERT_NE(Find("CreditsScreen"), nullptr);
    PressKey(HGEK_ESCAPE);
    Steps(40);
    EXPECT_EQ(Find(CMapScreen::kName), nullptr);
    EXPECT_NE(Find("MenuScreen"), nullptr);
}

TEST_F(MapsTest, OnlyFourBuildingsOfAMapCountAndStrangeNamesDoNothing)
{
    ASSERT_TRUE(StartWithPlayer(2, 5000));
    // A copy of the first building, numbered 5, is appended as a fifth building in the map data.
    auto extra = std::make_shared<SBuildingInfo>(*manager->GetLocalMap(2)->buildings[0]);
    extra->number = 5;
    manager->GetLocalMap(2)->buildings.push_back(extra);
    CLocalMapScreen* screen = OpenLocalMap();
    ASSERT_NE(screen, nullptr);
    // The screen and the panel take only the first four.
    EXPECT_EQ(screen->Buildings().size(), 4u);
    EXPECT_EQ(screen->buyPanel->buttons.size(), 4u);
    // These are names out of range, names without a number, names with trailing text and names of
    // other controls; none may start a purchase, change boughtThisVisit or open a hint.
    for (const char* name : {"BttnBuy5", "BttnBuy0", "BttnBuy", "BttnBuy1x", "BuyingButton9", "HoverBuy-1"}) {
        screen->OnEnter(name);
        screen->OnPress(name);
        screen->OnLeave(name);
    }
    Steps(5);
    EXPECT_FALSE(screen->IsBuyPending());
    EXPECT_EQ(manager->GetCurrentPlayer()->boughtThisVisit, -1);
    EXPECT_TRUE(HintKeys(screen).empty());
}

TEST(BuyingScreenText, OnlyTwoPlainMarksAreFilled)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"You have built the %s! Reward: %s.", "You have built the Tower! Reward: Coin."},
        {"%s", "Tower"},
        {"100%% sure: %d %s %s %s", "100%% sure: %d Tower Coin %s"},
        {"No marks", "No marks"},
    };
    // Only %s marks are filled, the first two in order; %% and %d stay as written, and a third %s
    // is left in place.
    for (const Case& c : cases)
        EXPECT_EQ(CBuyingScreen::Compose(c.format, "Tower", "Coin"), c.expected) << c.format;
}

}  // namespace

