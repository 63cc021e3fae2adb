/** @file ContinueTest.cpp Leaving a level in each way a player does, then Continue; and reading with the clock held. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "dialogs/CDialogScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "fields/CFieldScreen.h"
#include "hidden/CHObjectEntity.h"
#include "hidden/CHiddenField.h"
#include "menus/CMenuScreen.h"
#include "menus/CQuestionScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SFieldRecord.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CButtonListener.h"
#include "Engine/CLog.h"

#include <algorithm>
#include <vector>

using namespace AppTest;
using namespace TarnFramework;

namespace {

// What a player sees of a level: which field, its clock, and the counters.
struct Kept {
    int kind = 0;
    int level = 0;
    float timeUsed = 0;
    int score = 0;
    int lives = 0;
};

// Each test takes a Kept snapshot with Now before the level is left, returns through Continue, and
// compares with ExpectSame. The helpers assume Start has already run, because they read manager
// and Play() directly.
class ContinueTest : public AppFixture {
protected:
    // Until the field runs: the intro is over and its clock may count.
    bool RunUntilPlaying(float seconds = 20)
    {
        // Each Step counts as 0.05 s, as Steps(200) being ten seconds shows, so the default 20
        // seconds is about 400 steps. The function returns false if the field never shows timer
        // kind 0 with fieldStarted set.
        for (float t = 0; t < seconds; t += 0.05f) {
            // Play() is dereferenced with no null check, so this loop may only run while a play
            // screen exists.
            CPlayScreen* play = Play();
            if (Field() && play->GetTimerKind() == 0 && manager->fieldStarted)
                return true;
            Step();
        }
        return false;
    }
    void Press(const std::string& screen, const std::string& button)
    {
        // The press goes straight to the screen's OnPress, with no click. A failed ASSERT here
        // ends only this helper, and the calling test goes on.
        auto* listener = dynamic_cast<Brannok::CButtonListener*>(Find(screen));
        ASSERT_NE(listener, nullptr) << screen;
        listener->OnPress(button);
    }
    Kept Now()
    {
        Kept now;
        if (CFieldScreen* field = Field()) {
            // kind and timeUsed stay 0 when no field screen exists.
            now.kind = field->GetKind();
            now.timeUsed = field->GetTimeUsed();
        }
        auto level = manager->GetCurrentLevel();
        // The level is 0 when the manager has no current level.
        now.level = level ? level->number : 0;
        now.score = manager->GetTempData().score;
        now.lives = manager->GetTempData().lives;
        return now;
    }
    void ExpectSame(const Kept& left, const Kept& back)
    {
        EXPECT_EQ(back.kind, left.kind);
        EXPECT_EQ(back.level, left.level);
        // Float equality means the clock must not have moved at all between leaving and coming
        // back. Callers therefore snapshot after RunUntilField, before RunUntilPlaying lets the
        // clock count again.
        EXPECT_FLOAT_EQ(back.timeUsed, left.timeUsed) << "the same time left";
        EXPECT_EQ(back.score, left.score);
        EXPECT_EQ(back.lives, left.lives);
    }

    // A player at a level of the campaign, taken there from the main menu through the local map's PLAY.
    void EnterLevel(int level, bool timed)
    {
        ASSERT_TRUE(Start());
        auto ann = manager->CreatePlayer("Ann");
        manager->SetCurrentPlayer(ann);
        ann->level = level;
        // untimed is the inverse of timed: timed gives 0, untimed gives 1.
        ann->untimed = timed ? 0 : 1;
        // Score and committedScore both start at 1000, and lives at 4, so a lost life reads as 3.
        ann->score = ann->committedScore = 1000;
        ann->lives = 4;
        ASSERT_TRUE(ReachMenu());
        // Answering yes to Q_CONTINUE leads to the local map, not straight into the level.
        ContinueFromMenu();
        ASSERT_TRUE(RunUntil("LocalMapScreen", 5)) << TarnTest::RecentLogRows();
        // Thirty steps (1.5 s) pass on the map before its PLAY button is pressed.
        Steps(30);
        Press("LocalMapScreen", "PLAY");
        ASSERT_TRUE(RunUntilPlaying()) << TarnTest::RecentLogRows();
    }
    void ContinueFromMenu()
    {
        Steps(20);
        PressKey(HGEK_ENTER);  // PLAY
        Answer("Q_CONTINUE", true);
    }
    // Menu, EXIT, yes: back on the main menu.
    void ExitThroughMenu()
    {
        // The in-game menu is opened by calling the play screen directly, not by a key.
        Play()->OnMenuRequested();
        ASSERT_TRUE(RunUntil(CPlayMenuScreen::kName, 2));
        Steps(12);
        Press(CPlayMenuScreen::kName, "EXIT");
        Answer("Q_EXIT", true);
        ASSERT_TRUE(RunUntil("MenuScreen", 5)) << TarnTest::RecentLogRows();
    }
    // The window's close button, the end of the run, and a new process over the same save folder.
    void CloseWindowAndStartAgain()
    {
        // The close request, one frame, then Shutdown, in that order. StartAgain then reads the
        // same save folder afresh.
        app->OnExit();
        Step();
        app->Shutdown();
        ASSERT_TRUE(StartAgain());
        ASSERT_FALSE(manager->profileProblem) << TarnTest::RecentLogRows();
        ASSERT_TRUE(ReachMenu());
    }
    // Every tutorial message on screen is closed as a player closes it.
    void CloseMessages()
    {
        // At most six messages are closed. The loop stops as soon as no HintScreen is found.
        for (int i = 0; i < 6 && Find("HintScreen"); ++i) {
            Steps(12);
            Press("HintScreen", "HINT_OK");
            Steps(12);
        }
    }
};

TEST_F(ContinueTest, ATimedBoardLeftThroughTheMenuAfterALostLifeComesBackAsItWasLeft)
{
    EnterLevel(7, true);
    CloseMessages();
    // A first try runs out of time: a life goes, and the level starts over.
    CFieldScreen* lost = Field();
    // Half a second is left on the clock, so the 40 steps (2 s) that follow run past the limit.
    lost->timeUsed = lost->GetTimeLimit() - 0.5f;
    Steps(40);
    ASSERT_EQ(Play()->GetTitleText(), CDialogScreen::Text("TIME_OUT"));
    // This waits up to 200 steps for the timed-out field screen to be replaced by a new one.
    for (int i = 0; i < 200 && Field() == lost; ++i)
        Step();
    ASSERT_TRUE(RunUntilPlaying()) << TarnTest::RecentLogRows();
    CloseMessages();
    Steps(60);
    const Kept left = Now();
    // One life is lost, so 4 becomes 3.
    EXPECT_EQ(left.lives, 3);
    // Sixty steps (about 3 s) after the restart, the clock has counted more than one second.
    EXPECT_GT(left.timeUsed, 1.0f);
    ExitThroughMenu();

    ContinueFromMenu();
    // The snapshot is taken at RunUntilField, before the clock runs, which is why ExpectSame can
    // demand the exact time.
    ASSERT_TRUE(RunUntilField()) << TarnTest::RecentLogRows();
    ExpectSame(left, Now());
    ASSERT_TRUE(RunUntilPlaying());
    Steps(60);
    // Another three seconds of play on the restored clock must not cost the life a stale time-out
    // would.
    EXPECT_EQ(manager->GetTempData().lives, left.lives) << "no time-out on the way back";
    EXPECT_GT(Field()->GetTimeUsed(), left.timeUsed);
}

TEST_F(ContinueTest, AWindowClosedInTheMiddleOfABoardKeepsItAsLeavingThroughTheMenuDoes)
{
    EnterLevel(7, true);
    CloseMessages();
    Steps(60);
    const Kept left = Now();
    // Here the level is left only by the window close, with no pass through the menu.
    CloseWindowAndStartAgain();
    ContinueFromMenu();
    ASSERT_TRUE(RunUntilField()) << "the board, not the local map" << TarnTest::RecentLogRows();
    // The board screen, not the local map, shows the stored field was taken up.
    EXPECT_EQ(Play()->GetLevelScreen()->name, "Match3Screen");
    ExpectSame(left, Now());
}

TEST_F(ContinueTest, AHiddenObjectSceneClosedAfterAWonBoardComesBackAsTheSameSceneWithWhatWasFound)
{
    EnterLevel(7, true);
    CloseMessages();
    manager->skipRequest = true;  // level 7 won and paid, as far as the scene after it cares
    // Up to 400 steps (20 s) are allowed for the won board to give way to the hidden-object field.
    for (int i = 0; i < 400 && !(Field() && Field()->GetKind() == CHiddenField::kKind); ++i)
        Step();
    ASSERT_TRUE(RunUntilPlaying()) << TarnTest::RecentLogRows();
    auto* scene = dynamic_cast<CHiddenField*>(Field());
    ASSERT_NE(scene, nullptr);
    // Winning level 7 moves the counter on to 8.
    EXPECT_EQ(Now().level, 8);
    CloseMessages();

    // Two objects found.
    for (int found = 0; found < 2; ++found) {
        // The targets are read again each round, because a click lowers their remaining count.
        const auto& targets = scene->GetTargets();
        auto open = std::find_if(targets.begin(), targets.end(), [](const STargetInfo& t) { return t.remaining > 0; });
        ASSERT_NE(open, targets.end());
        const std::string name = open->name;
        // Only the first untaken object with the target's name is clicked, so each round finds one
        // object.
        for (CHObjectEntity* object : scene->GetObjects())
            if (object->objectName == name && !object->IsTaken()) {
                scene->OnObjectClicked(*object);
                break;
            }
        // Eighty steps (4 s) let the found object's animation and the list update finish.
        Steps(80);
    }
    std::vector<int> struckLeft;
    for (const STargetInfo& target : scene->GetTargets())
        struckLeft.push_back(target.struck);
    // Exactly two list lines are struck. This vector is later compared element by element with the
    // restored scene.
    ASSERT_EQ(std::count(struckLeft.begin(), struckLeft.end(), 1), 2);
    const size_t objectsLeft = scene->GetObjects().size();
    const Kept left = Now();

    CloseWindowAndStartAgain();
    ContinueFromMenu();
    ASSERT_TRUE(RunUntilField()) << TarnTest::RecentLogRows();
    EXPECT_EQ(Play()->GetLevelScreen()->name, "HiddenScreen");
    ExpectSame(left, Now());
    scene = dynamic_cast<CHiddenField*>(Field());
    ASSERT_NE(scene, nullptr);
    std::vector<int> struckBack;
    for (const STargetInfo& target : scene->GetTargets())
        struckBack.push_back(target.struck);
    EXPECT_EQ(struckBack, struckLeft);
    EXPECT_EQ(scene->GetObjects().size(), objectsLeft);
    // Five more seconds must not complete the scene by itself, for example by counting the
    // restored finds twice.
    Steps(100);
    EXPECT_EQ(Now().level, 8) << "the scene was not won on its own";
    EXPECT_NE(Play()->GetPending(), CPlayScreen::kLevelCompleted);
}

TEST_F(ContinueTest, AWindowClosedInThePauseAfterAGameOverStillEntersTheScore)
{
    EnterLevel(7, true);
    CloseMessages();
    manager->GetTempData().lives = 0;  // this try is the last
    manager->GetTempData().score = 7777;  // above the shipped table's lowest row
    // With lives at 0 and 0.2 s left, the time-out ends the game instead of restarting the level.
    Field()->timeUsed = Field()->GetTimeLimit() - 0.2f;
    // This waits up to 40 steps (2 s) for the pause that follows a game over. The window is closed
    // during that pause.
    for (int i = 0; i < 40 && Play()->GetTimerKind() != CPlayScreen::kAfterGameOver; ++i)
        Step();
    ASSERT_EQ(Play()->GetTimerKind(), CPlayScreen::kAfterGameOver) << TarnTest::RecentLogRows();
    CloseWindowAndStartAgain();
    const auto& scores = manager->GetScores();
    EXPECT_TRUE(std::any_of(scores.begin(), scores.end(),
                            [](const auto& row) { return row.name == "Ann" && row.score == 7777; }))
        << "the score of the game over is in the table";
    auto ann = manager->GetCurrentPlayer();
    ASSERT_NE(ann, nullptr);
    // After the game over the profile starts fresh: no committed score and five lives.
    EXPECT_EQ(ann->committedScore, 0);
    EXPECT_EQ(ann->lives, 5);
}

TEST_F(ContinueTest, HelpReadLongerThanTheTimeLeftCostsNoLifeAndTheMenuThenResumes)
{
    EnterLevel(7, true);
    CloseMessages();
    // Two seconds are left on the clock, far less than the ten seconds spent in help.
    Field()->timeUsed = Field()->GetTimeLimit() - 2.0f;
    const Kept before = Now();
    Play()->OnMenuRequested();
    ASSERT_TRUE(RunUntil(CPlayMenuScreen::kName, 2));
    Steps(12);
    Press(CPlayMenuScreen::kName, "HELP");
    ASSERT_TRUE(RunUntil("HelpScreen", 2));
    Steps(200);  // ten seconds of reading
    EXPECT_EQ(Now().lives, before.lives) << "a life was lost while reading";
    // The clock is held to the exact float while the menu and help are open.
    EXPECT_FLOAT_EQ(Now().timeUsed, before.timeUsed);
    Steps(12);
    Press("HelpScreen", "OK");
    Steps(20);
    ASSERT_EQ(Find("HelpScreen"), nullptr);
    PressKey(HGEK_ESCAPE);  // RESUME
    Steps(20);
    EXPECT_EQ(Find(CPlayMenuScreen::kName), nullptr) << "Escape resumes the level";
    // Eighty steps (4 s) exceed the two seconds left, so the time-out costs one life: 4 becomes 3.
    Steps(80);
    EXPECT_EQ(Now().lives, before.lives - 1) << "the clock runs again once the menu is gone";
}

TEST_F(ContinueTest, NoToContinueSaysTheJourneyWillBeLostAndAsksOnceMore)
{
    ASSERT_TRUE(Start());
    auto ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    ann->level = 5;
    ASSERT_TRUE(ReachMenu());
    Steps(20);
    PressKey(HGEK_ENTER);
    // No to Q_CONTINUE brings a second question (kNewGameKey). No there keeps level 5 and opens no
    // Q_RELAX.
    Answer("Q_CONTINUE", false);
    Answer(CMenuScreen::kNewGameKey, false);
    EXPECT_EQ(ann->level, 5) << "No to the second question keeps the journey";
    EXPECT_EQ(Find("Q_RELAX"), nullptr);

    Steps(20);
    PressKey(HGEK_ENTER);
    Answer("Q_CONTINUE", false);
    // Yes to the second question resets the level to 1 and leads to Q_RELAX within two seconds.
    Answer(CMenuScreen::kNewGameKey, true);
    EXPECT_EQ(ann->level, 1);
    EXPECT_TRUE(RunUntil("Q_RELAX", 2));
}

}  // namespace
