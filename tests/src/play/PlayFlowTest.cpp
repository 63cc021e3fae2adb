/** @file PlayFlowTest.cpp A level played headless from its file: intro, completion, lives, game over, leaving, restoring, pause. */
#include "play/PlayTestSupport.h"

#include "data/TestSupport.h"
#include "fields/CArtefactEntity.h"
#include "hud/CTimeIcon.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "match3/level/CMatch3Screen.h"
#include "play/CFieldListener.h"
#include "play/CPlayBGScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SFieldRecord.h"

#include "Engine/CFileReadException.h"

#include <filesystem>
#include <fstream>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// Fixture for whole-level flow: Screen gives the level screen as a field listener, and
// ProfileWritten checks for a player's .dat file in the test folder.
class PlayFlowTest : public PlayFixture {
protected:
    CFieldListener* Screen() const { return play->GetLevelScreen(); }
    bool ProfileWritten(const std::string& name) const
    {
        return std::filesystem::exists(folder + name + ".dat");
    }
};

TEST_F(PlayFlowTest, ALevelFromItsFileShowsItsTitleThenItsHUDAroundTheRunningField)
{
    NewPlayer("Ann", true, 1);
    StartPlay();
    auto* screen = dynamic_cast<CMatch3Screen*>(play->GetLevelScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name, "Match3Screen");
    EXPECT_TRUE(screen->GetLevel().swapVariant);
    EXPECT_EQ(screen->GetLevel().columns, 4);
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->name, "ReplaceField");
    EXPECT_FLOAT_EQ(Field()->GetTimeLimit(), 60.0f);
    // Right after StartPlay the intro timer runs and no title is up yet.
    EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kIntro);

    // The title appears between 0.95 s and 1.05 s into the intro and is gone, with the timer
    // cleared, by 2.05 s.
    Run(0.95f);
    EXPECT_EQ(play->GetTitle(), nullptr);
    Run(0.1f);
    EXPECT_NE(play->GetTitle(), nullptr);
    EXPECT_EQ(play->GetTitleText(), "LEVEL 1");
    EXPECT_FALSE(Field()->started) << "the field waits for the intro";
    Run(1.0f);
    EXPECT_EQ(play->GetTimerKind(), 0);
    EXPECT_EQ(play->GetTitle(), nullptr);
    Run(0.1f);
    // The field starts only after the intro timer has ended, and the manager records that it
    // started.
    EXPECT_TRUE(Field()->started);
    EXPECT_TRUE(GetGameManager().fieldStarted);
    EXPECT_EQ(screen->topPanel->GetTitle(), "LEVEL 1");
    EXPECT_EQ(screen->topPanel->GetSubtitle(), "SWAP_TILES");
    EXPECT_FLOAT_EQ(play->GetBackgroundScreen()->GetDimTarget(), 0.35f);
    Run(1.0f);
    // One second after the target is set the dimming has reached 0.35.
    EXPECT_FLOAT_EQ(play->GetBackgroundScreen()->GetDimming(), 0.35f) << "dimming to 35 takes 0.7 s";
    // The field clock counts the 1.1 s run since the intro ended, within 0.05 s.
    EXPECT_NEAR(Field()->GetTimeUsed(), 1.1f, 0.05f);
}

TEST_F(PlayFlowTest, CompletionPaysTheTimeLeftCommitsAndWritesEveryProfileThenTheNextLevelStarts)
{
    // Two profiles exist so completion can be seen writing both, not only the current player's.
    auto player = NewPlayer("Bea", true, 1);
    NewPlayer("Cid", false, 1);
    GetGameManager().SetCurrentPlayer(player);
    GetGameManager().LoadTempData();
    StartPlay();
    PlayIntro();
    Run(9.9f);
    GetGameManager().GetTempData().score = 1000;
    const float left = Field()->GetTimeLimit() - Field()->GetTimeUsed();
    Screen()->OnLevelComplete();
    EXPECT_EQ(play->GetPending(), CPlayScreen::kLevelCompleted);
    EXPECT_EQ(play->GetTitleText(), "LEVELCOMPLETE");
    EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kAfterComplete);
    EXPECT_EQ(player->fieldKind, 1) << "the finished field is stored";
    // The time bonus starts counting between 0.65 s and 0.75 s after completion, and no profile is
    // written before it ends.
    Run(0.65f);
    EXPECT_FALSE(Field()->IsCountingBonus());
    Run(0.1f);
    EXPECT_TRUE(Field()->IsCountingBonus());
    EXPECT_FALSE(ProfileWritten("Bea"));

    // Counting runs for left / limit seconds at 2 points a frame of 0.01 s.
    const int frames = static_cast<int>(left / Field()->GetTimeLimit() / 0.01f);
    // Two frames more than the count and a 6-point tolerance absorb frame rounding.
    Run(static_cast<float>(frames + 2) * 0.01f);
    EXPECT_NEAR(player->score, 1000 + 2 * frames, 6) << "committed with the bonus";
    EXPECT_EQ(player->committedScore, player->score);
    EXPECT_TRUE(ProfileWritten("Bea"));
    EXPECT_TRUE(ProfileWritten("Cid"));
    EXPECT_TRUE(std::filesystem::exists(folder + "scores.hsc"));
    EXPECT_EQ(player->level, 2);
    // recordStale 1 keeps the stored field from being restored.
    EXPECT_EQ(player->recordStale, 1) << "quitting now starts level 2 afresh";
    EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kNextLevelIntro);

    // By 2.1 s later the next intro has begun, clearing recordStale and loading level 2's click
    // field.
    Run(2.1f);
    EXPECT_EQ(player->recordStale, 0);
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->name, "ClickField");
    Run(0.1f);
    EXPECT_TRUE(Field()->started);
    EXPECT_EQ(play->GetLevelScreen()->topPanel->GetTitle(), "LEVEL 2");
}

TEST_F(PlayFlowTest, EveryThirdLevelLeadsToTheLocalMapOrTheWorldMap)
{
    struct Case {
        int level;
        bool worldMap;
        const char* next;
    } cases[] = {{3, false, "LocalMapScreen"}, {6, true, "MapScreen"}, {4, false, ""}};
    for (const Case& c : cases) {
        // opened collects the names of screens handed over to, so it is cleared for each case.
        opened.clear();
        auto player = NewPlayer("Dee" + std::to_string(c.level), true, c.level);
        player->worldMap = c.worldMap ? 1 : 0;
        StartPlay();
        PlayIntro();
        Screen()->OnLevelComplete();
        Run(2.0f);
        if (*c.next) {
            EXPECT_EQ(opened, std::vector<std::string>{c.next}) << c.level;
            // The local map advances dayCounter to 1, the world map leaves it at 0.
            EXPECT_EQ(player->dayCounter, c.worldMap ? 0 : 1);
            EXPECT_EQ(player->fieldKind, 0) << "no level is left in the middle";
            Run(1.0f);
        } else {
            EXPECT_TRUE(opened.empty()) << c.level;
            EXPECT_EQ(player->level, c.level + 1);
            // Killing the play screen and stepping once lets the next case start a fresh one.
            play->Kill();
            Step();
        }
        GetGameManager().DeletePlayer(player->name);
    }
}

TEST_F(PlayFlowTest, ALifeLostRestartsTheLevelAndCostsALifeOnlyAgainstTheClock)
{
    // The same life loss is played against the clock and without it, each with its own player.
    for (bool timed : {true, false}) {
        auto player = NewPlayer(timed ? "Eve" : "Fay", timed, 2);
        GetGameManager().GetTempData().lives = 3;
        GetGameManager().GetTempData().coins = 77;  // won in this attempt, lost with it
        StartPlay();
        PlayIntro();
        CScriptedField* before = Field();
        Screen()->OnLifeLost("TIME_OUT");
        EXPECT_EQ(play->GetTitleText(), "TIME_OUT");
        // Only the timed game takes a life, 3 becoming 2; the untimed one keeps 3, and the
        // attempt's data mirrors the profile either way.
        EXPECT_EQ(player->lives, timed ? 2 : 3);
        EXPECT_EQ(GetGameManager().GetTempData().lives, player->lives);
        EXPECT_EQ(GetGameManager().GetTempData().coins, 0);
        EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kIntro);
        EXPECT_NE(Field(), before) << "a fresh field";
        // The TIME_OUT title outlasts the usual intro title and gives way to LEVEL 2 between 1.45
        // s and 1.55 s.
        Run(1.45f);
        EXPECT_EQ(play->GetTitleText(), "TIME_OUT") << "the intro waits half a second longer";
        Run(0.1f);
        EXPECT_EQ(play->GetTitleText(), "LEVEL 2");
        Run(1.0f);
        EXPECT_TRUE(Field()->started);
        play->Kill();
        Step();
    }
}

TEST_F(PlayFlowTest, RestartingFromTheMenuNeverTakesTheLastLife)
{
    auto player = NewPlayer("Gus", true, 1);
    GetGameManager().GetTempData().lives = 0;
    StartPlay();
    PlayIntro();
    // With no lives left the menu's restart still restarts the level, showing the restart title
    // and running the intro, and lives stay 0.
    play->OnReport("RESTART", {});
    EXPECT_EQ(player->lives, 0);
    EXPECT_EQ(play->GetTitleText(), "UPCRESTART");
    EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kIntro);
}

TEST_F(PlayFlowTest, GameOverEntersTheScoreTableAndGoesToTheMainMenu)
{
    struct Case {
        int score;
        int lowest;
        bool scores;
    } cases[] = {{500, 0, true}, {500, 600, false}};
    for (const Case& c : cases) {
        opened.clear();
        CGameManager& manager = GetGameManager();
        manager.GetScoreTable().Clear();
        // Seven entries score lowest + i: 0 to 6 in the first case, which 500 beats, and 600 to
        // 606 in the second, which 500 cannot enter.
        for (int i = 0; i < 7; ++i)
            manager.GetScoreTable().Submit("Old" + std::to_string(i), c.lowest + i);
        auto player = NewPlayer(c.scores ? "Hal" : "Ida", true, 2);
        StartPlay();
        PlayIntro();
        manager.GetTempData().score = c.score;
        Screen()->OnGameOver();
        EXPECT_EQ(play->GetTitleText(), "GAME_OVER");
        // Game over empties the attempt's lives and marks the stored field stale at once.
        EXPECT_EQ(manager.GetTempData().lives, 0);
        EXPECT_EQ(player->recordStale, 1);
        EXPECT_EQ(play->GetTimerKind(), CPlayScreen::kAfterGameOver);
        // 2.1 s later comes the hand-over: scores then menu, or the menu alone.
        Run(2.1f);
        if (c.scores) {
            EXPECT_EQ(opened, (std::vector<std::string>{"ScoresScreen", "MenuScreen"}));
            // places keeps the position handed to the scores screen; 500 above 0 to 6 takes first
            // place.
            EXPECT_EQ(places["ScoresScreen"], 1);
            EXPECT_EQ(manager.GetScores().back().score, 500);
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{"MenuScreen"});
        }
        // The profile is reset for a new game: score 0 and five lives, in both the profile and the
        // attempt's data.
        EXPECT_EQ(player->score, 0);
        EXPECT_EQ(player->lives, 5);
        EXPECT_EQ(manager.GetTempData().lives, 5);
        Run(1.0f);
        manager.DeletePlayer(player->name);
    }
}

TEST_F(PlayFlowTest, LeavingThroughTheMenuStoresTheFieldAndTheNextStartContinuesIt)
{
    CGameManager& manager = GetGameManager();
    auto player = NewPlayer("Jon", true, 1);
    StartPlay();
    PlayIntro();
    Run(5.0f);
    // Coins set here must come back with the restored field.
    manager.GetTempData().coins = 321;
    const float used = Field()->GetTimeUsed();
    play->OnMenuRequested();
    // The menu request only opens the MENU screen; the EXIT report is what leaves the level.
    EXPECT_EQ(opened, std::vector<std::string>{"MENU"});
    play->OnReport("EXIT", {});
    EXPECT_EQ(opened.back(), "MenuScreen");
    EXPECT_EQ(player->fieldKind, 1);
    ASSERT_TRUE(player->fieldRecord);
    EXPECT_FLOAT_EQ(player->fieldRecord->timeUsed, used);
    // Index 2 of the snapshot holds the attempt's coins.
    EXPECT_EQ(player->fieldRecord->tempSnapshot[2], 321);
    Run(1.0f);

    // The game is quit and started again: the profile on disk brings the field back.
    ASSERT_TRUE(manager.SaveAllPlayers());
    const std::string path = folder + "Jon.dat";
    // The copy is set aside across DeletePlayer and renamed back, so LoadPlayer reads the profile
    // exactly as SaveAllPlayers wrote it.
    std::filesystem::copy_file(path, folder + "kept.dat");
    manager.DeletePlayer("Jon");
    // Coins are zeroed so the 321 seen after StartPlay can only come from the record.
    manager.GetTempData().coins = 0;
    std::filesystem::rename(folder + "kept.dat", path);
    ASSERT_TRUE(manager.LoadPlayer(path));
    player = manager.GetCurrentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->fieldKind, 1);

    StartPlay();
    ASSERT_NE(Field(), nullptr);
    EXPECT_TRUE(Field()->restored);
    EXPECT_FLOAT_EQ(Field()->GetTimeUsed(), used);
    EXPECT_EQ(manager.GetTempData().coins, 321);
    // fieldKind goes back to 0 once the field is restored.
    EXPECT_EQ(player->fieldKind, 0) << "the stored kind is cleared once restored";
}

TEST_F(PlayFlowTest, AStaleRecordIsNotRestored)
{
    auto player = NewPlayer("Kim", true, 1);
    player->fieldKind = 1;
    player->fieldRecord = std::make_shared<SFieldRecord>();
    player->fieldRecord->timeUsed = 30;
    // A stored field with 30 s used, but marked stale.
    player->recordStale = 1;
    StartPlay();
    ASSERT_NE(Field(), nullptr);
    // The stale record is ignored: the field starts at 0 s used and the flag is cleared.
    EXPECT_FALSE(Field()->restored);
    EXPECT_FLOAT_EQ(Field()->GetTimeUsed(), 0.0f);
    EXPECT_EQ(player->recordStale, 0);
}

TEST_F(PlayFlowTest, PauseKeysOpenOnePauseScreenThatStopsTheLevel)
{
    NewPlayer("Lou", true, 1);
    StartPlay();
    PlayIntro();
    // P opens the pause screen on kPauseLayer.
    Key(CPlayScreen::kKeyP);
    ASSERT_TRUE(play->IsGamePaused());
    Brannok::CEntity* pause = play->GetPauseScreen();
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->layer, CPlayScreen::kPauseLayer);
    const float used = Field()->GetTimeUsed();
    // A second P and the Pause key leave the same single pause screen.
    Key(CPlayScreen::kKeyP);
    Key(HGEK_PAUSE);
    EXPECT_EQ(play->GetPauseScreen(), pause) << "no second pause screen";
    Run(1.0f);
    // No field time passes while paused.
    EXPECT_FLOAT_EQ(Field()->GetTimeUsed(), used);
    play->ResumeFromPause();
    Run(0.5f);
    // After resuming, 0.5 s of play is counted, within 0.02 s.
    EXPECT_NEAR(Field()->GetTimeUsed(), used + 0.5f, 0.02f);
}

TEST_F(PlayFlowTest, ACompletionTitleThatExpiresUnderThePauseIsForgottenAndTheNextLevelStillComes)
{
    auto player = NewPlayer("Ivo", true, 1);
    StartPlay();
    PlayIntro();
    // Completion puts up its title before the pause is opened.
    Screen()->OnLevelComplete();
    ASSERT_NE(play->GetTitle(), nullptr);
    Key(CPlayScreen::kKeyP);
    ASSERT_TRUE(play->IsGamePaused());
    // The title's own countdown is not held by the pause: it is gone long before play goes on.
    Run(CPlayScreen::kTitleLife + 1.0f);
    EXPECT_EQ(play->GetTitle(), nullptr);
    play->ResumeFromPause();
    // The next level's title replaces the one that already went.
    Run(4.0f);
    // Resuming lets completion go on to level 2 and its click field.
    EXPECT_EQ(player->level, 2);
    EXPECT_EQ(play->GetTitleText(), "LEVEL 2");
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->name, "ClickField");
}

TEST_F(PlayFlowTest, FocusLossPausesOnlyARunningLevelAndLetsFramesRunHalfASecond)
{
    NewPlayer("Max", true, 1);
    StartPlay();
    Run(0.5f);
    // 0.5 s in, the intro is still running, so focus loss must not pause.
    play->PauseOnFocusLoss();
    EXPECT_FALSE(play->IsGamePaused()) << "not during the intro";
    play->ResumeOnFocusGain();
    // 1.7 s more take the intro past its 2.05 s end, so the field has started.
    Run(1.7f);
    ASSERT_TRUE(Field()->started) << "the intro went on";

    play->PauseOnFocusLoss();
    EXPECT_TRUE(play->IsGamePaused());
    // HGE_DONTSUSPEND is set at once so frames still run while focus is away.
    EXPECT_TRUE(engine->hge->System_GetStateBool(HGE_DONTSUSPEND));
    Run(0.6f);
    // Within 0.6 s it is turned off again, after half a second of frames, and the timer kind is
    // back to 0.
    EXPECT_FALSE(engine->hge->System_GetStateBool(HGE_DONTSUSPEND)) << "the pause must not stop its own timer";
    EXPECT_EQ(play->GetTimerKind(), 0);
    play->ResumeOnFocusGain();
    EXPECT_FALSE(play->IsGamePaused());
    // Focus gain both unpauses and removes the pause screen.
    EXPECT_EQ(play->GetPauseScreen(), nullptr);
}

TEST_F(PlayFlowTest, SkipFromTheHUDIsConsumedByTheFieldsNextCompletionTest)
{
    NewPlayer("Ned", true, 1);
    StartPlay();
    PlayIntro();
    play->GetLevelScreen()->OnPress("SKIP");
    // skipRequest is checked before IsLevelComplete runs, since that call consumes it and marks
    // the field skipped.
    EXPECT_TRUE(GetGameManager().skipRequest);
    EXPECT_TRUE(Field()->IsLevelComplete());
    EXPECT_TRUE(Field()->skipped);
    EXPECT_FALSE(GetGameManager().skipRequest);
    Brannok::CEntity source;
    // With a plain entity as source, the skipped field returns nullptr for content.
    EXPECT_EQ(Field()->AnalysisContent(source, 3, -1), nullptr) << "a skipped level releases nothing";
}

TEST_F(PlayFlowTest, AnUnreadableLevelEndsThroughTheFileReadException)
{
    NewPlayer("Oda", true, 1);
    const std::string broken = folder + "broken.xml";
    {
        std::ofstream out(broken);
        out << "<match3><field a=\"0\" b=\"0\" c=\"40\" d=\"40\"/></match3>";
    }
    try {
        StartPlay(broken);
        // Reaching FAIL means StartPlay returned instead of throwing.
        FAIL() << "no exception";
    } catch (const Brannok::CFileReadException& error) {
        // The message carries both the file's name and the corrupt-files text.
        EXPECT_NE(std::string(error.what()).find("broken.xml"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Some files are corrupt."), std::string::npos);
    }
    // The reason goes to the log rather than into the message.
    EXPECT_NE(TarnTest::RecentLogRows().find("more than 511"), std::string::npos);
}

TEST_F(PlayFlowTest, AHandOverToAScreenThatDoesNotExistEndsTheFlowWithAnErrorRow)
{
    // With a null opener for MenuScreen, the EXIT hand-over finds no screen.
    CPlayScreen::SetScreenOpener("MenuScreen", nullptr);
    NewPlayer("Pia", true, 1);
    StartPlay();
    PlayIntro();
    play->OnReport("EXIT", {});
    EXPECT_NE(TarnTest::RecentLogRows().find("no screen is registered as \"MenuScreen\""), std::string::npos);
    // Another second of frames checks that the flow keeps stepping after the error row.
    Run(1.0f);
}

}  // namespace

}  // namespace PlayTest
