/** @file GameFlowTest.cpp A new player's way from the main menu over the world map into the first level, out and back. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "dialogs/CHelpScreen.h"
#include "dialogs/CHintScreen.h"
#include "dialogs/COptionsScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "fields/CFieldScreen.h"
#include "hidden/CHObjectEntity.h"
#include "hidden/CHiddenField.h"
#include "hidden/CHiddenScreen.h"
#include "hidden/CHintButton.h"
#include "entities/CButtonEntityEx.h"
#include "hud/CButtonWithCanvas.h"
#include "hud/CManagePanel.h"
#include "maps/CMapScreen.h"
#include "menus/MenuLinks.h"
#include "menus/CQuestionScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SFieldRecord.h"
#include "profiles/SPlayerInfo.h"

#include "app/ResourceGroups.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"

#include <tuple>

#include <filesystem>

using namespace AppTest;
using namespace TarnFramework;

namespace {

class GameFlowTest : public AppFixture {
protected:
    // A new player Ann starts a relaxed game, reads the story and enters the first zone of the world map.
    void NewRelaxedGameIntoTheFirstZone(std::shared_ptr<SPlayerInfo>& ann)
    {
        ASSERT_TRUE(Start());
        ann = manager->CreatePlayer("Ann");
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
    }
    // A player Ann on level 8, the first hidden-object scene, plays it from the main menu until it starts.
    void EnterTheFirstHiddenScene(std::shared_ptr<SPlayerInfo>& ann, bool helpSeen, bool timed)
    {
        ASSERT_TRUE(Start());
        ann = manager->CreatePlayer("Ann");
        ann->level = 8;
        ann->hiddenHelpSeen = helpSeen ? 1 : 0;
        ann->untimed = timed ? 0 : 1;
        manager->SetCurrentPlayer(ann);
        ASSERT_TRUE(ReachMenu());
        Steps(12);
        auto* mainMenu = dynamic_cast<Brannok::CScreenEntity*>(Find("MenuScreen"));
        ASSERT_NE(mainMenu, nullptr);
        manager->SetLevel(ann->level);
        manager->LoadTempData();
        mainMenu->Close();
        app->entities->RemoveScreen(mainMenu);
        ASSERT_TRUE(MenuLinks::OpenPlayScreen(2));
        StartedField();
    }
    void StartedField()
    {
        ASSERT_TRUE(RunUntilField());
        ASSERT_EQ(Field()->GetKind(), 3);
        for (int i = 0; i < 100 && !manager->fieldStarted; ++i)
            Step();
    }
    // The message windows standing open (not on their way out).
    std::vector<CHintScreen*> OpenMessages() const
    {
        std::vector<CHintScreen*> open;
        for (Brannok::CEntity* entity : app->entities->GetEntities())
            if (auto* hint = dynamic_cast<CHintScreen*>(entity); hint && !hint->dead && !hint->closing)
                open.push_back(hint);
        return open;
    }
    // Steps until a message stands open (at most the given seconds); its keys, or none.
    std::vector<std::string> WaitForMessage(float seconds)
    {
        for (float t = 0; t < seconds && OpenMessages().empty(); t += 0.05f)
            Step();
        return OpenMessages().empty() ? std::vector<std::string>{} : OpenMessages().front()->textKeys;
    }
};

TEST_F(GameFlowTest, ANewGameReachesTheFirstLevelOverTheWorldMapAndContinuesWhereItWasLeft)
{
    const int errorsBefore = Brannok::GetLog().GetErrorCount();
    std::shared_ptr<SPlayerInfo> ann;
    ASSERT_NO_FATAL_FAILURE(NewRelaxedGameIntoTheFirstZone(ann));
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

TEST_F(GameFlowTest, TheGamesPicturesStayLoadedFromTheMapIntoTheLevelAndGoWhenTheMenuIsBack)
{
    std::shared_ptr<SPlayerInfo> ann;
    ASSERT_TRUE(Start());
    ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    ASSERT_TRUE(ReachMenu());
    ResourceManager* resources = app->resources;
    EXPECT_TRUE(resources->IsGroupLoaded(ResourceGroups::kShared));
    EXPECT_TRUE(resources->IsGroupLoaded(ResourceGroups::kMenu));
    EXPECT_FALSE(resources->IsGroupLoaded(ResourceGroups::kGame)) << "the menu does not need the boards";

    Steps(12);
    PressKey(HGEK_ENTER);  // PLAY
    Answer("Q_RELAX", true);
    ASSERT_TRUE(RunUntil("MapScreen", 2));
    EXPECT_TRUE(resources->IsGroupLoaded(ResourceGroups::kGame));
    Steps(40);
    PressKey(HGEK_ENTER);
    Steps(40);
    const auto zone = CMapScreen::kZonePositions[0];
    Click(400 + zone[0], 300 + zone[1]);
    ASSERT_TRUE(RunUntilField());
    Steps(60);
    EXPECT_TRUE(resources->IsGroupLoaded(ResourceGroups::kGame)) << "handed over from the map to the level";
    EXPECT_FALSE(resources->IsGroupLoaded(ResourceGroups::kMenu)) << "the menu's pictures went with it";

    Play()->OnMenuRequested();
    auto* menu = dynamic_cast<CPlayMenuScreen*>(Play()->GetPlayMenu());
    ASSERT_NE(menu, nullptr);
    menu->reportListener->OnReport("EXIT", {});
    ASSERT_TRUE(RunUntil("MenuScreen", 5));
    Steps(40);
    EXPECT_EQ(Play(), nullptr);
    EXPECT_FALSE(resources->IsGroupLoaded(ResourceGroups::kGame));
    EXPECT_TRUE(resources->IsGroupLoaded(ResourceGroups::kMenu));
    // Every picture of the way was in a loaded group: none had to be made on demand.
    EXPECT_EQ(TarnTest::RecentLogRows().find("made on demand"), std::string::npos) << TarnTest::RecentLogRows();
}

TEST_F(GameFlowTest, AnUnreadableFirstLevelSendsANewGameBackToTheMenuWithANoticeAndTheGameEndsCleanly)
{
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "missing");
        const std::string game = folder + (cutShort ? "game-cut/" : "game-missing/");
        LinkDataExcept(GameFolder(), game, "Level");
        const std::string level = game + "data/Level/level_001.xml";
        if (cutShort)
            WriteFile(level, ReadFile(level).substr(0, ReadFile(level).size() / 2));
        else
            std::filesystem::remove(level);
        gameFolder = game;
        manager = std::make_unique<CGameManager>();
        UseGameManager(manager.get());
        std::shared_ptr<SPlayerInfo> ann;
        ASSERT_NO_FATAL_FAILURE(NewRelaxedGameIntoTheFirstZone(ann));
        ASSERT_TRUE(RunUntil("MenuScreen", 10)) << TarnTest::RecentLogRows();
        EXPECT_EQ(manager->GetPlayScreen(), nullptr) << "a play screen that failed to load stays registered";
        Steps(40);
        auto* notice = dynamic_cast<CHintScreen*>(Find(CHintScreen::kName));
        ASSERT_NE(notice, nullptr) << "the player is told why the level did not start";
        EXPECT_EQ(notice->textKeys, std::vector<std::string>{CPlayScreen::kUnreadableNotice});
        EXPECT_EQ(Find("PlayScreen"), nullptr);
        EXPECT_EQ(Find("PlayBGScreen"), nullptr) << "the failed screen's background is left behind";

        // What used to end the game: the focus goes away and comes back, then the window closes.
        app->OnFocusLost();
        app->OnFocusGain();
        Steps(4);
        app->Shutdown();
        CGameManager reader;
        reader.SetSaveFolder(saveFolder());
        ASSERT_TRUE(reader.LoadPlayer(saveFolder() + "Ann.dat")) << "the profile survives";
        EXPECT_EQ(reader.FindPlayer("Ann")->level, 1);
        EXPECT_EQ(reader.FindPlayer("Ann")->fieldKind, 0);

        app.reset();
        held->Release();
        held = nullptr;
        std::filesystem::remove(saveFolder() + "Ann.dat");
    }
}

TEST_F(GameFlowTest, OnAHiddenObjectSceneTheMenuIsReachedByItsButtonAndByEscapeAndItsButtonsWork)
{
    const int errorsBefore = Brannok::GetLog().GetErrorCount();
    std::shared_ptr<SPlayerInfo> ann;
    EnterTheFirstHiddenScene(ann, true, false);
    Steps(40);  // the list's panel slides in
    auto* level = dynamic_cast<CHiddenScreen*>(Play()->GetLevelScreen());
    ASSERT_NE(level, nullptr);
    auto openMenu = [this] { return dynamic_cast<CPlayMenuScreen*>(Play()->GetPlayMenu()); };

    // The HUD's menu button is not hidden under the list's panel, nor under the hint button.
    ASSERT_NE(level->managePanel->menuButton, nullptr);
    Brannok::CEntity* menuButton = level->managePanel->menuButton->button.Get();
    ASSERT_TRUE(level->hint->IsFull());
    Click(menuButton->GetAbsX(), menuButton->GetAbsY());
    ASSERT_NE(openMenu(), nullptr) << "MENU took the click";
    EXPECT_TRUE(level->hint->IsFull()) << "the hint was not spent by the same click";
    Steps(12);
    PressKey(HGEK_ESCAPE);  // RESUME
    Steps(12);
    EXPECT_EQ(openMenu(), nullptr);

    // Escape opens it as well, and its windows come and go with Escape too.
    PressKey(HGEK_ESCAPE);
    ASSERT_NE(openMenu(), nullptr);
    Steps(12);
    for (auto [button, y, window] : {std::tuple{"OPTIONS", 300.0f, COptionsScreen::kName},
                                     std::tuple{"HELP", 230.0f, CHelpScreen::kName}}) {
        SCOPED_TRACE(button);
        Click(400, y);
        ASSERT_TRUE(RunUntil(window, 1));
        Steps(12);
        PressKey(HGEK_ESCAPE);
        Steps(12);
        EXPECT_EQ(Find(window), nullptr);
        EXPECT_NE(openMenu(), nullptr) << "the menu stays under its window";
    }
    PressKey(HGEK_ESCAPE);
    Steps(12);
    EXPECT_EQ(openMenu(), nullptr);

    // A message over the scene takes Escape for itself.
    ASSERT_NE(MenuLinks::OpenHint("HELP_HIDDEN", 50, 0), nullptr);
    Steps(12);
    PressKey(HGEK_ESCAPE);
    Steps(12);
    EXPECT_EQ(Find(CHintScreen::kName), nullptr);
    EXPECT_EQ(openMenu(), nullptr);

    // EXIT leaves the scene the way a board is left: stored in the profile, back at the main menu.
    PressKey(HGEK_ESCAPE);
    Steps(12);
    Click(400, 440);
    Answer("Q_EXIT", true);
    ASSERT_TRUE(RunUntil("MenuScreen", 5)) << TarnTest::RecentLogRows();
    EXPECT_EQ(ann->level, 8);
    EXPECT_EQ(ann->fieldKind, 3);
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errorsBefore) << TarnTest::RecentLogRows();
}

TEST_F(GameFlowTest, TheFirstHiddenSceneExplainsItselfInTwoMessagesOneAfterTheOtherOnlyOnce)
{
    const int errorsBefore = Brannok::GetLog().GetErrorCount();
    std::shared_ptr<SPlayerInfo> ann;
    EnterTheFirstHiddenScene(ann, false, true);
    auto* level = dynamic_cast<CHiddenScreen*>(Play()->GetLevelScreen());
    ASSERT_NE(level, nullptr);
    CHiddenField* field = level->field.Get();

    // What to find first, with an arrow at an object of the list's first line.
    ASSERT_EQ(WaitForMessage(8), std::vector<std::string>{"HELP_HIDDEN"});
    CHintScreen* message = OpenMessages().front();
    const std::string& first = field->GetTargets().front().name;
    const std::vector<CHObjectEntity*> objects = field->GetObjects();
    const auto object =
        std::find_if(objects.begin(), objects.end(), [&](const CHObjectEntity* o) { return o->objectName == first; });
    ASSERT_NE(object, objects.end());
    EXPECT_FLOAT_EQ(message->first.x, (*object)->GetAbsX());
    EXPECT_FLOAT_EQ(message->first.y, (*object)->GetAbsY());
    // The second one's moment passes while the first is read: it waits, and neither the clock nor
    // the hint button below runs meanwhile.
    const float used = field->GetTimeUsed();
    Steps(30);
    EXPECT_EQ(OpenMessages().size(), 1u);
    EXPECT_FLOAT_EQ(field->GetTimeUsed(), used);
    Click(level->hint->GetAbsX(), level->hint->GetAbsY());
    EXPECT_TRUE(level->hint->IsFull()) << "the message kept the click";
    EXPECT_EQ(ann->hiddenHelpSeen, 1);

    PressKey(HGEK_ENTER);
    ASSERT_EQ(WaitForMessage(2), std::vector<std::string>{"HELP_HIDDEN_HINT"});
    message = OpenMessages().front();
    EXPECT_FLOAT_EQ(message->first.x, level->hint->GetAbsX());
    EXPECT_FLOAT_EQ(message->first.y, level->hint->GetAbsY());
    Steps(12);
    message->OnPress("HINT_OK");
    Steps(20);
    EXPECT_TRUE(OpenMessages().empty());

    // The scene plays on: its clock runs and the hint button takes the click.
    Steps(20);
    EXPECT_GT(field->GetTimeUsed(), used);
    Click(level->hint->GetAbsX(), level->hint->GetAbsY());
    EXPECT_FALSE(level->hint->IsFull());
    EXPECT_TRUE(field->HasHint());

    // Played again, the scene says nothing.
    PressKey(HGEK_ESCAPE);
    Steps(12);
    Click(400, 370);  // RESTART
    Answer("Q_RESTART", true);
    for (int i = 0; i < 200 && Play()->GetLevelScreen() == level; ++i)
        Step();
    StartedField();
    // The old scene let go of its pictures after the new one took them: they must still be there.
    Steps(20);
    EXPECT_TRUE(app->resources->IsGroupLoaded(121)) << "the scene's pictures were freed under it";
    EXPECT_TRUE(WaitForMessage(5).empty());
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errorsBefore) << TarnTest::RecentLogRows();
}

}  // namespace
