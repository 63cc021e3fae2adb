/** @file AquariumTest.cpp The player's fish swim behind the board, and a fish found in the level joins them once greeted. */
#include "play/PlayTestSupport.h"

#include "data/SFishDepthInfo.h"
#include "dialogs/CNewFishScreen.h"
#include "fields/CFieldScreen.h"
#include "manager/CFish.h"
#include "manager/CGameManager.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Field.h"
#include "match3/CReplaceField.h"
#include "menus/PlayLinks.h"
#include "play/CPlayBGScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <fstream>
#include <map>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// A stone holding a fish of kind 2 at (1, 1); a plain stone keeps the level going.
const char* const kFishLevel =
    "<?xml version=\"1.0\"?>\n<match3 type=\"replace\">\n"
    "<stone><char>a</char><texture>Stone01</texture><content>fish_03</content></stone>\n"
    "<stone><char>b</char><texture>Stone01</texture></stone>\n"
    "<field x=\"250\" y=\"180\" c=\"4\" r=\"3\"><active>00000a0b0000</active></field>\n"
    "<time>900</time>\n</match3>\n";

// Bands of fish.xml's shape: kind k keeps between 0.1 + k / 20 and 0.5 + k / 20 of the screen height.
float UpperLimit(int kind) { return 0.1f + static_cast<float>(kind) / 20.0f; }
float LowerLimit(int kind) { return 0.5f + static_cast<float>(kind) / 20.0f; }

// Fixture for the background fish: it gives the manager a depth band per kind, lets the new-fish
// window open and writes a small replace level holding one fish stone.
class AquariumTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        RegisterMatch3Fields();
        CGameManager& manager = GetGameManager();
        // Bands are added only for kinds the manager has none for, so any already loaded stay as
        // they are.
        for (int kind = 0; kind < kFishKinds; ++kind) {
            if (manager.GetFishDepth(kind))
                continue;
            auto band = std::make_shared<SFishDepthInfo>();
            band->kind = kind;
            band->lowerLimit = LowerLimit(kind);
            band->upperLimit = UpperLimit(kind);
            manager.AddFishDepth(band);
        }
        // The game hands its manager to every screen; the new-fish window tells it the fish is greeted.
        Brannok::CScreenEntity::SetSharedGameManager(&manager);
        // Setting the opener returns the one it replaces, which is kept so TearDown can put it
        // back.
        previousOpener = CFieldScreen::SetNewFishOpener(nullptr);
        RegisterNewFishScreen();
        // The level is written into the test folder as fish.xml for StartPlay to read.
        std::ofstream(folder + "fish.xml") << kFishLevel;
    }

    void TearDown() override
    {
        // The opener is restored before the base teardown, and the shared manager is cleared only
        // after it.
        CFieldScreen::SetNewFishOpener(previousOpener);
        PlayFixture::TearDown();
        Brannok::CScreenEntity::SetSharedGameManager(nullptr);
    }

    // The swimming fish of the play background by kind, read back from the depth a kind is drawn at.
    std::map<int, int> FishByKind(std::vector<CFish*>* swimmers = nullptr) const
    {
        std::map<int, int> kinds;
        CPlayBGScreen* background = play ? play->GetBackgroundScreen() : nullptr;
        for (Brannok::CEntity* entity : engine->entities->GetEntities()) {
            auto* swimmer = dynamic_cast<CFish*>(entity);
            // Only live fish whose holder hangs directly under the play background are counted.
            if (!swimmer || !swimmer->IsAlive() || !swimmer->parent || swimmer->parent->parent != background)
                continue;
            // A kind's holder is drawn at depth 1.8 + kind / 10; depth 2.0 gives 0.2 times 10 = 2,
            // and the 0.001 keeps a result like 1.9999 from truncating to 1.
            ++kinds[static_cast<int>((swimmer->parent->depth - 1.8f) * 10.0f + 0.001f)];
            if (swimmers)
                swimmers->push_back(swimmer);
        }
        return kinds;
    }

    // The opener in place before SetUp, restored by TearDown.
    CFieldScreen::NewFishOpener previousOpener;
};

TEST_F(AquariumTest, ThePlayersFishSwimInTheirBandsAndAFoundFishJoinsThemOnceGreeted)
{
    auto player = NewPlayer("Marina", true, 1);
    // Indexed by kind: one fish of kind 0, two of kind 1, three of kind 8, none of the rest.
    player->fish = {1, 2, 0, 0, 0, 0, 0, 0, 3};
    GetGameManager().LoadTempData();
    StartPlay(folder + "fish.xml");
    ASSERT_NE(play->GetBackgroundScreen(), nullptr);
    Step();

    std::vector<CFish*> swimmers;
    EXPECT_EQ(FishByKind(&swimmers), (std::map<int, int>{{0, 1}, {1, 2}, {8, 3}}));
    for (CFish* swimmer : swimmers) {
        const int kind = static_cast<int>((swimmer->parent->depth - 1.8f) * 10.0f + 0.001f);
        // Limits are fractions of the 600-pixel height, so kind 1's upper line is 0.15 times 600 =
        // 90.
        EXPECT_FLOAT_EQ(swimmer->upperLine, UpperLimit(kind) * 600.0f);
        EXPECT_FLOAT_EQ(swimmer->lowerLine, LowerLimit(kind) * 600.0f);
        EXPECT_GT(swimmer->parent->GetEffectiveLayer(), play->GetBackgroundScreen()->GetEffectiveLayer());
        EXPECT_LT(swimmer->parent->GetEffectiveLayer(), 1.0f) << "behind the play screen and its board";
        const float x = swimmer->parent->GetAbsX();
        // The screen is 800 wide here, so each fish starts more than 50 pixels beyond one edge.
        EXPECT_TRUE(x < -50.0f || x > 850.0f) << "each starts off screen: " << x;
    }
    PlayIntro();
    Run(8.0f);
    int inView = 0;
    for (CFish* swimmer : swimmers) {
        EXPECT_EQ(swimmer->speed, 50.0f) << "swimming at its base speed";
        const float x = swimmer->parent->GetAbsX();
        inView += x > 0 && x < 800 ? 1 : 0;
    }
    EXPECT_GT(inView, 0) << "eight seconds bring some fish into view";

    auto* board = dynamic_cast<CMatch3Field*>(play->GetLevelScreen()->GetField());
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsRunning());
    // Destroying the item at (1, 1) frees the fish held by the level's fish stone.
    board->GetItem(1, 1)->Destroy();
    Run(1.5f);
    Brannok::CEntity* window = engine->entities->GetTopScreen();
    ASSERT_NE(dynamic_cast<CNewFishScreen*>(window), nullptr) << "the new fish is greeted";
    // The greeted fish is counted in the attempt's data before it swims.
    EXPECT_EQ(GetGameManager().GetTempData().fish[2], 1);
    EXPECT_EQ(FishByKind().count(2), 0u) << "it joins the others once its window is closed";

    Run(1.5f);  // its OK shows after a second
    // Enter presses the OK that has shown by now.
    Key(HGEK_ENTER);
    Run(1.5f);
    EXPECT_EQ(dynamic_cast<CNewFishScreen*>(engine->entities->GetTopScreen()), nullptr) << "OK closed it";
    // Kind 2 now swims alongside the kinds from the profile.
    EXPECT_EQ(FishByKind(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 1}, {8, 3}}));
}

}  // namespace

}  // namespace PlayTest
