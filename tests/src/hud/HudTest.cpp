/** @file HudTest.cpp The level clock's bar and warning, the SKIP button's charge, and the background's dimming. */
#include "play/PlayTestSupport.h"

#include "hud/CButtonWithCanvas.h"
#include "hud/CManagePanel.h"
#include "hud/CSkipButton.h"
#include "hud/CTimeIcon.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "play/CPlayBGScreen.h"
#include "play/CTheGameScreen.h"

#include "Engine/CButtonListener.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

using namespace TarnFramework;

namespace PlayTest {

namespace {

TEST(HudBarTest, BarWidthFollowsTheTimeLeft)
{
    // Each case gives a time limit, the elapsed time, an offset and the expected width of a
    // 101-pixel bar.
    struct Case {
        float limit, elapsed, offset, width;
    } cases[] = {
        {60, 0, 0, 101},     {60, 30, 0, 51},   {60, 60, 0, 1},     {60, 90, 0, 1},
        {60, -5, 0, 101},    {0, 0, 0, 101},    {0, 0.01f, 0, 1},   {60, 0, -60, 1},
        {60, 0, -30, 51},    {60, 30, -30, 1},  {60, 0, 30, 101},
    };
    // The table fits a bar that falls from 101 to a floor of 1 as elapsed minus offset runs from 0
    // to the limit: 30 of 60 gives 51, and an offset of -30 counts as 30 more seconds. A limit of
    // 0 is full only at zero elapsed.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CTimeIcon::BarWidth(101, c.limit, c.elapsed, c.offset), c.width)
            << c.limit << " " << c.elapsed << " " << c.offset;
}

class HudTest : public PlayFixture {};

TEST_F(HudTest, TheClockWarnsNearTheEndOnlyAgainstTheClock)
{
    for (bool timed : {true, false}) {
        // Each pass uses its own player name, so the second pass does not clash with the first.
        NewPlayer(timed ? "Ava" : "Bob", timed, 1);
        StartPlay();
        PlayIntro();
        CTimeIcon* clock = play->GetLevelScreen()->timeIcon.Get();
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->GetField(), Field());
        EXPECT_EQ(clock->ShowsUntimed(), !timed);
        Run(1.0f);  // the bar has filled
        // Jumps the field's used time to 50 seconds, so the warning range is reached without
        // playing out the level.
        Field()->timeUsed = 50;
        // 2.05 seconds at one Blink per half second gives four warnings.
        Run(2.05f);
        if (timed) {
            EXPECT_TRUE(clock->IsWarning());
            EXPECT_LT(clock->GetBarWidth(), CTimeIcon::kWarnWidth);
            EXPECT_EQ(clock->warnings, 4) << "one Blink per half second";
        } else {
            EXPECT_FALSE(clock->IsWarning());
            EXPECT_EQ(clock->warnings, 0);
        }
        // Killing the play screen and stepping once clears it away before the player is deleted
        // for the next pass.
        play->Kill();
        Step();
        GetGameManager().DeletePlayer(timed ? "Ava" : "Bob");
    }
}

TEST_F(HudTest, TheClockAndTheHeartTellTheModeAsItIs)
{
    for (bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed" : "relaxed");
        NewPlayer(timed ? "Ava" : "Bob", timed, 1);
        StartPlay();
        // A single step leaves the level behind its title, before PlayIntro runs.
        Step();
        CTimeIcon* clock = play->GetLevelScreen()->timeIcon.Get();
        ASSERT_NE(clock, nullptr);
        // The field waits behind the level's title: a timed level still shows its bar, not "Relaxed".
        EXPECT_TRUE(clock->idle);
        EXPECT_EQ(clock->ShowsUntimed(), !timed);
        PlayIntro();
        EXPECT_FALSE(clock->idle);
        EXPECT_EQ(clock->ShowsUntimed(), !timed);
        // Relax mode has no lives to lose, so no heart either.
        EXPECT_EQ(play->GetLevelScreen()->managePanel->IsShowingLives(), timed);
        play->Kill();
        Step();
        GetGameManager().DeletePlayer(timed ? "Ava" : "Bob");
    }
}

// Records the name of every reported press, in order.
struct PressRecorder : Brannok::CButtonListener {
    void OnPress(const std::string& button) override { presses.push_back(button); }
    std::vector<std::string> presses;
};

TEST_F(HudTest, SkipCanOnlyBePressedOnceCharged)
{
    PressRecorder recorder;
    auto* skip = new CSkipButton(&recorder);
    engine->entities->AddEntity(skip);
    skip->SetPosition(400, 300);
    Step();
    // A press before the charge is full reports nothing.
    skip->OnLeftButton(true);
    EXPECT_TRUE(recorder.presses.empty());
    // 119 seconds falls short of the 120 the button needs.
    Run(119.0f, 0.5f);
    EXPECT_FALSE(skip->IsCharged());
    skip->OnLeftButton(true);
    EXPECT_TRUE(recorder.presses.empty());
    // 1.5 more seconds passes 120, and the next press reports "SKIP" exactly once.
    Run(1.5f, 0.5f);
    EXPECT_TRUE(skip->IsCharged());
    skip->OnLeftButton(true);
    EXPECT_EQ(recorder.presses, std::vector<std::string>{"SKIP"});
}

TEST_F(HudTest, MinigamesTradeLivesForSkipAndHelp)
{
    NewPlayer("Cat", true, 1);
    StartPlay();
    PlayIntro();
    CManagePanel* panel = play->GetLevelScreen()->managePanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShowingLives());
    ASSERT_NE(panel->menuButton.Get(), nullptr);
    // Entering a minigame adds a skip button needing 120 seconds and a help button; leaving it
    // removes the skip button.
    panel->SetMinigame(true);
    ASSERT_NE(panel->skipButton, nullptr);
    EXPECT_FLOAT_EQ(panel->skipButton->needed, 120.0f);
    EXPECT_NE(panel->helpButton, nullptr);
    panel->SetMinigame(false);
    EXPECT_EQ(panel->skipButton, nullptr);
}

TEST_F(HudTest, DimmingMovesHalfAStepPerSecondAndTheSameTargetChangesNothing)
{
    auto* background = new CPlayBGScreen();
    engine->entities->AddEntity(background);
    background->SetDimming(35);
    Brannok::CEntity* overlay = background->overlay.Get();
    // Setting the same target again keeps the same overlay entity rather than making another.
    background->SetDimming(35);
    EXPECT_EQ(background->overlay.Get(), overlay);
    Run(0.4f);
    // At half a step per second, 0.4 seconds moves the value from 0 by 0.2 toward 0.35.
    EXPECT_NEAR(background->GetDimming(), 0.2f, 0.011f);
    Run(0.35f);
    // 0.75 seconds in all would pass 0.35, so the value stops at the target.
    EXPECT_FLOAT_EQ(background->GetDimming(), 0.35f);
    background->SetDimming(250);
    // 250 is held at a target of 1.0.
    EXPECT_FLOAT_EQ(background->GetDimTarget(), 1.0f);
    background->SetDimming(0);
    // Starting from 0.35, 2.1 seconds at 0.5 per second covers more than the whole way down to 0.
    Run(2.1f);
    EXPECT_FLOAT_EQ(background->GetDimming(), 0.0f);
}

}  // namespace

}  // namespace PlayTest
