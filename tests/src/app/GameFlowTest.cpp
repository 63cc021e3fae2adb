/** @file GameFlowTest.cpp A new player's way from the main menu over the world map into the first level, out and back. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "dialogs/CPlayMenuScreen.h"
#include "fields/CFieldScreen.h"
#include "maps/CMapScreen.h"
#include "menus/CQuestionScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SFieldRecord.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CLog.h"

#include <filesystem>

using namespace AppTest;
using namespace TarnFramework;

namespace {

class GameFlowTest : public AppFixture {};

TEST_F(GameFlowTest, ANewGameReachesTheFirstLevelOverTheWorldMapAndContinuesWhereItWasLeft)
{
    const int errorsBefore = Brannok::GetLog().GetErrorCount();
    ASSERT_TRUE(Start());
    auto ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    ASSERT_TRUE(ReachMenu());
    Steps(12);

    PressKey(HGEK_ENTER);  // PLAY
    Answer("Q_RELAX", true);
    ASSERT_TRUE(RunUntil("MapScreen", 2)) << TarnTest::RecentLogRows();
    Steps(40);
    // The story message first; the first zone leads straight into level 1.
    PressKey(HGEK_ENTER);
    Steps(40);
    const auto zone = CMapScreen::kZonePositions[0];
    Click(400 + zone[0], 300 + zone[1]);
    ASSERT_TRUE(RunUntilField()) << "the first level starts after the zoom" << TarnTest::RecentLogRows();
    EXPECT_EQ(ann->level, 1);
    Steps(60);
    EXPECT_EQ(Find("MapScreen"), nullptr) << "the map closes after its zoom";

    // Out through the in-game menu while the board still builds up: the level is kept, not won.
    Play()->OnMenuRequested();
    auto* menu = dynamic_cast<CPlayMenuScreen*>(Play()->GetPlayMenu());
    ASSERT_NE(menu, nullptr);
    menu->reportListener->OnReport("EXIT", {});
    ASSERT_TRUE(RunUntil("MenuScreen", 5)) << TarnTest::RecentLogRows();
    EXPECT_EQ(ann->level, 1);
    EXPECT_NE(ann->fieldKind, 0);
    ASSERT_TRUE(std::filesystem::exists(saveFolder() + "Ann.dat"));
    ASSERT_TRUE(manager->SaveAllPlayers());

    // Started again as a new process would: nothing registered, a new manager reading the save folder.
    ASSERT_TRUE(StartAgain());
    EXPECT_FALSE(manager->profileProblem) << TarnTest::RecentLogRows();
    ann = manager->FindPlayer("Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(manager->GetCurrentPlayer(), ann);
    EXPECT_NE(ann->fieldKind, 0) << "the level left in the middle came back from the disk";
    ASSERT_TRUE(ReachMenu());
    Steps(20);

    // PLAY asks whether to go on, and YES brings the board back.
    PressKey(HGEK_ENTER);
    Answer("Q_CONTINUE", true);
    ASSERT_TRUE(RunUntilField());
    EXPECT_EQ(ann->fieldKind, 0) << "the stored field was taken up";
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errorsBefore) << Brannok::GetLog().GetPath();
}

}  // namespace
