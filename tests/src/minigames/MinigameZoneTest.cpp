/** @file MinigameZoneTest.cpp A hidden scene's zone into the minigame and back: won, skipped, or a broken minigame file. */
#include "minigames/MinigameTestSupport.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "data/CLevelParser.h"
#include "hidden/CHiddenField.h"
#include "hidden/CHiddenScreen.h"
#include "hud/CButtonWithCanvas.h"
#include "hud/CManagePanel.h"
#include "hud/CTopPanel.h"
#include "hud/CPlayGUIEntity.h"
#include "hud/CSkipButton.h"
#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldCircle.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "ResourceManager.h"

#include <algorithm>
#include <fstream>

using namespace TarnFramework;

namespace PlayTest {

// A hidden-object scene is added on top of the minigame fixture, and its zone opens a circles
// file.
class MinigameZoneTest : public MinigameFixture {
protected:
    // This is the point given as x and y of the minigame tag in StartScene.
    static constexpr float kZoneX = 700, kZoneY = 100;

    void SetUp() override
    {
        // The base SetUp must run first because it writes the resource script that is appended to
        // here.
        MinigameFixture::SetUp();
        // The scene's pictures on the same plain texture.
        std::ofstream(folder + "game/minigame_test.res", std::ios::app)
            << "Sprite \"Obj\" { texture = \"TexPlain\" rect = 0,0,64,64 hotspot = 32,32 }\n"
               "Sprite \"Area\" { texture = \"TexPlain\" rect = 0,0,16,16 hotspot = 8,8 }\n";
        // The script is reloaded so the appended Obj and Area sprites become known.
        engine->resources->ChangeScript((folder + "game/minigame_test.res").c_str());
        RegisterHiddenMode();
        // The opener records the granted power-up in greeted. The previous opener is kept for
        // TearDown.
        previousPowerup = CHiddenField::SetPowerupOpener([this](int powerup) { greeted = powerup; });
    }
    void TearDown() override
    {
        // Teardown undoes SetUp: the opener is restored and the hidden mode, record kind and
        // restore factory are unregistered before the base teardown.
        CHiddenField::SetPowerupOpener(previousPowerup);
        CLevelParser::RegisterMode("hidden", nullptr);
        SFieldRecord::RegisterKind(CHiddenField::kKind, nullptr);
        CPlayScreen::SetRestoreFactory(CHiddenField::kKind, nullptr);
        MinigameFixture::TearDown();
    }

    // Two objects to find, then the zone in the top right corner.
    CHiddenField* StartScene(const std::string& minigameFile)
    {
        // The scene has two units, a minigame zone at (700, 100) reading the given file, power-up
        // 2, target_count 2 and time 0.
        std::string xml = "<level><hidden><unit><id>1</id><name>HO_A</name><sprite>Obj</sprite></unit>"
                          "<unit><id>2</id><name>HO_B</name><sprite>Obj</sprite></unit>"
                          "<minigame x=\"700\" y=\"100\">" +
                          minigameFile +
                          "</minigame><powerup>2</powerup><field>"
                          "<object><id>1</id><x>150</x><y>200</y><z>1</z></object>"
                          "<object><id>2</id><x>350</x><y>200</y><z>1</z></object>"
                          "</field><target_count>2</target_count><time>0</time></hidden></level>";
        NewPlayer("Nerea", false, 1);
        StartPlay(WriteFile("scene.xml", xml));
        PlayIntro();
        Run(1.0f);
        CHiddenField* scene = Scene();
        // This is null when the level did not come up as a hidden scene.
        if (!scene)
            return nullptr;
        // Each object is clicked at its field position, with 3.1 s of play after each find.
        for (float x : {150.0f, 350.0f}) {
            Click(x, 200);
            Run(3.1f);
        }
        Run(0.2f);
        return scene;
    }
    CHiddenField* Scene() const
    {
        // A missing play or level screen gives null, as does a field of another kind.
        return play && play->GetLevelScreen() ? dynamic_cast<CHiddenField*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }
    // The zone pressed and the intro run: the minigame is up.
    void EnterZone()
    {
        Click(kZoneX, kZoneY);
        // Waiting past kMinigameSecond gives the minigame time to open.
        Run(CPlayScreen::kMinigameSecond + 0.1f);
    }

    CHiddenField::PowerupOpener previousPowerup;
    // greeted stays 0 until the power-up opener is called.
    int greeted = 0;
};

TEST_F(MinigameZoneTest, TheZoneStartsTheGameWhoseWinReturnsToTheSceneWhichIsThenWonWithItsPowerup)
{
    CHiddenField* scene = StartScene(WriteFile("shells.xml", CirclesXml()));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetZone(), nullptr);
    EXPECT_FALSE(scene->GetZone()->hidden);
    EnterZone();
    ASSERT_NE(Circles(), nullptr) << RecentLog();
    EXPECT_EQ(play->GetLevelScreen()->GetField(), scene) << "the scene waits under the game";
    EXPECT_TRUE(scene->paused);
    CManagePanel* bar = play->GetLevelScreen()->managePanel.Get();
    ASSERT_NE(bar->skipButton, nullptr) << "the level's bar carries SKIP and HELP for the game";
    ASSERT_NE(bar->helpButton, nullptr);
    EXPECT_TRUE(play->GetLevelScreen()->topPanel->hidden);
    EXPECT_EQ(GetGameManager().fieldStarted, false);

    CPlayFieldCircle* game = Circles();
    // The moves are solved from the state the game actually started in. An empty list, whether the
    // start was unsolvable or already solved, stops the run here.
    const std::vector<int> moves = Solve(SCircles::Read(*game));
    ASSERT_FALSE(moves.empty());
    for (int move : moves)
        PlayMove(move);
    ASSERT_TRUE(game->IsWon());
    // Once kWinDelay has passed, the play screen is expected to have kMinigameFinished pending.
    Run(CPlayFieldCircle::kWinDelay + 0.1f);
    EXPECT_EQ(play->GetPending(), CPlayScreen::kMinigameFinished);
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("MINIGAMECOMPLETE"));
    // After kClosedAt the minigame is gone, SKIP has left the bar, the top panel is back, and the
    // scene runs again.
    Run(CPlayField::kClosedAt + 0.1f);
    EXPECT_EQ(play->GetMinigameScreen(), nullptr);
    EXPECT_EQ(bar->skipButton, nullptr);
    EXPECT_FALSE(play->GetLevelScreen()->topPanel->hidden);
    EXPECT_TRUE(GetGameManager().fieldStarted);
    EXPECT_FALSE(scene->paused);
    // Three more seconds let the scene finish. greeted then reads 2, the power-up from the scene's
    // XML.
    Run(3.0f);
    EXPECT_EQ(greeted, 2) << "the power-up is granted";
    EXPECT_TRUE(scene->minigameDone);
    // Either pending state is accepted as the end of the level.
    EXPECT_TRUE(play->GetPending() == CPlayScreen::kLevelCompleted || play->GetPending() == CPlayScreen::kNextLevel);
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
    EXPECT_NEAR(scene->GetAbsAlpha(), 1.0f, 0.01f) << "the scene is back in sight";
}

TEST_F(MinigameZoneTest, SkipOnTheLevelsBarEndsTheGameAndTheSceneIsWon)
{
    CHiddenField* scene = StartScene(WriteFile("shells.xml", CirclesXml("HELP_PAGE")));
    ASSERT_NE(scene, nullptr);
    EnterZone();
    ASSERT_NE(Circles(), nullptr);
    CManagePanel* bar = play->GetLevelScreen()->managePanel.Get();
    ASSERT_NE(bar->skipButton, nullptr);
    // The skip charge is filled to kSkipNeeded so that a SKIP click can take effect.
    bar->skipButton->SetCharge(CManagePanel::kSkipNeeded);
    Run(0.2f);
    // HELP is clicked at the button's absolute position on the level's bar.
    Click(bar->helpButton->GetAbsX(), bar->helpButton->GetAbsY());
    EXPECT_EQ(Circles()->GetHelpShown(), 1) << "HELP of the level's bar reaches the game over the game's field";
    // One second later the game's own help has opened too, making two.
    Run(1.0f);
    EXPECT_EQ(Circles()->GetHelpShown(), 2) << "and the game's own help came a second after its start";
    // Both help windows are open over the bar; while one is, the bar takes no click.
    Click(bar->skipButton->GetAbsX(), bar->skipButton->GetAbsY());
    Run(0.1f);
    EXPECT_FALSE(Circles()->skipped) << "SKIP behind an open window";
    auto& windows = Brannok::CEngine::GetInstance()->entities->GetScreens();
    // At most six Enter presses are made, stopping as soon as no screen is left open.
    for (int i = 0; i < 6 && !windows.empty(); ++i) {
        Key(HGEK_ENTER);
        Run(1.5f);
    }
    ASSERT_TRUE(windows.empty()) << "Enter closes the help windows one by one";
    // With the windows closed, the same click now skips.
    Click(bar->skipButton->GetAbsX(), bar->skipButton->GetAbsY());
    Run(0.1f);
    ASSERT_NE(Circles(), nullptr);
    EXPECT_TRUE(Circles()->skipped);
    EXPECT_EQ(play->GetPending(), CPlayScreen::kMinigameFinished);
    Run(CPlayField::kClosedAt + 0.1f);
    EXPECT_EQ(play->GetMinigameScreen(), nullptr);
    Run(3.0f);
    EXPECT_TRUE(scene->minigameDone);
    EXPECT_EQ(greeted, 2);
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
}

TEST_F(MinigameZoneTest, LeavingForTheMenuDuringTheGameClosesTheSceneAndKeepsItsProgress)
{
    CHiddenField* scene = StartScene(WriteFile("shells.xml", CirclesXml()));
    ASSERT_NE(scene, nullptr);
    EnterZone();
    ASSERT_NE(Circles(), nullptr);
    // The EXIT report is sent directly, and the minigame is closed at once, with no time run.
    play->OnReport("EXIT", {});
    EXPECT_EQ(play->GetMinigameScreen(), nullptr);
    EXPECT_FALSE(scene->paused) << "the scene runs again to play its closing";
    // Four seconds let the scene play its closing. The list of opened screens then shows the menu.
    Run(4.0f);
    EXPECT_NE(std::find(opened.begin(), opened.end(), "MenuScreen"), opened.end())
        << "the scene under the game played its closing and the menu came";
    auto player = GetGameManager().GetCurrentPlayer();
    ASSERT_TRUE(player);
    // The player's fieldKind still names the hidden scene.
    EXPECT_EQ(player->fieldKind, CHiddenField::kKind) << "the scene in progress is kept for the next visit";
    EXPECT_EQ(greeted, 0) << "leaving is not winning: no power-up";
}

TEST_F(MinigameZoneTest, ABrokenOrMissingMinigameFileIsReportedAndTheSceneGoesOn)
{
    // The first 300 characters of a valid level cut the XML off partway.
    const std::string broken = CirclesXml().substr(0, 300);
    // The x attribute is text where a number is expected.
    const std::string badNumber = "<level><minigame kind=\"circles\"><object name=\"Disk_1\" anim=\"Plain\" x=\"left\" "
                                  "y=\"1\" z=\"1\" r=\"0\" sx=\"1\" sy=\"1\"/></minigame></level>";
    // The kind is one no mode handles.
    const std::string invalid = CirclesXml({}, "marbles");
    // The res group is 0.
    const std::string groupZero = "<level><minigame kind=\"circles\"><res>0</res></minigame></level>";
    // An empty text means no file is written, so the zone points at a path this loop never
    // creates.
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"cut.xml", broken}, {"number.xml", badNumber}, {"kind.xml", invalid}, {"group.xml", groupZero},
             {"absent.xml", ""}}) {
        SCOPED_TRACE(name);
        const std::string file = text.empty() ? folder + "absent.xml" : WriteFile(name, text);
        // The error count is taken before the scene starts, so only errors from this case count.
        const int errors = Brannok::GetLog().GetErrorCount();
        // greeted is reset because the fixture persists across the cases of this loop.
        greeted = 0;
        CHiddenField* scene = StartScene(file);
        ASSERT_NE(scene, nullptr);
        EnterZone();
        // No minigame screen opens, and the level screen is not a minigame screen either.
        EXPECT_EQ(play->GetMinigameScreen(), nullptr);
        EXPECT_GT(Brannok::GetLog().GetErrorCount(), errors);
        EXPECT_EQ(Screen(), nullptr);
        // The scene carries on as if the minigame were done, granting power-up 2 and completing.
        Run(3.0f);
        EXPECT_TRUE(scene->minigameDone);
        EXPECT_EQ(greeted, 2);
        EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
        // The play is killed, the pointer cleared and the player deleted, so the next case starts
        // afresh with NewPlayer.
        play->Kill();
        Run(0.1f);
        play = nullptr;
        GetGameManager().DeletePlayer("Nerea");
    }
}

}  // namespace PlayTest
