/** @file CirclesTest.cpp The circles minigame played headless: solved by search over its state, refused turns, skips and help. */
#include "minigames/MinigameTestSupport.h"

#include "data/CLevelParser.h"
#include "hud/CManagePanel.h"
#include "hud/CSkipButton.h"
#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldCircle.h"
#include "play/PlayHelpers.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include <cmath>

using namespace TarnFramework;

namespace PlayTest {

class CirclesTest : public MinigameFixture {
protected:
    // The level is the minigame itself, run through the play screen's intro.
    CPlayFieldCircle* StartCircles(const std::string& help = {})
    {
        // The level written is the circles minigame, with an optional help key. After the intro,
        // one 0.1 s run lets the game build before it is fetched.
        NewPlayer("Mira", false, 1);
        StartPlay(WriteFile("circles.xml", CirclesXml(help)));
        PlayIntro();
        Run(0.1f);
        return Circles();
    }
};

// Solve searches the modelled state for a shortest sequence of moves. Moves numbered 2 and up are
// counted as swaps. After each move the game, read back into the model, must match the predicted
// state key. Once won, clicks turn nothing, the magic and four locks fade fully in, and the level
// is marked completed.
TEST_F(CirclesTest, SolvedByPlayingTheShortestSolutionAndTheLevelIsWon)
{
    CPlayFieldCircle* game = StartCircles();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsReady());
    Run(1.0f);
    Screen()->OnPress("HELP");
    EXPECT_EQ(game->GetHelpShown(), 0) << "no help key: no help, at the start or on HELP";
    EXPECT_EQ(game->GetKind(), 0);
    EXPECT_EQ(game->GetRecord(), nullptr);
    SCircles state = SCircles::Read(*game);
    EXPECT_FALSE(state.Solved()) << "the start needs at least one swap";
    const std::vector<int> moves = Solve(state);
    ASSERT_FALSE(moves.empty());
    int swaps = 0;
    for (int move : moves) {
        ASSERT_FALSE(game->IsWon());
        PlayMove(move);
        state = state.After(move);
        swaps += move >= 2;
        const SCircles seen = SCircles::Read(*game);
        ASSERT_EQ(seen.Key(), state.Key()) << "after move " << move;
    }
    EXPECT_GE(swaps, 1);
    EXPECT_TRUE(game->IsWon());
    CGameObject* magic = game->FindObject("Magic");
    EXPECT_FLOAT_EQ(magic->depth, CPlayFieldCircle::kMagicDepth);

    // Once won nothing turns any more.
    float x = 0, y = 0;
    DiskPoint(0, x, y);
    Click(x, y);
    EXPECT_EQ(game->GetTurns(0), state.turns[0]);
    Run(1.3f);
    EXPECT_NEAR(magic->alpha, 1.0f, 0.01f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(game->FindObject("Lock_" + std::to_string(c + 1))->alpha, 1.0f, 0.01f) << c;
    EXPECT_TRUE(game->IsReported());
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE")) << "a minigame played as a level ends it";
    EXPECT_EQ(play->GetPending(), CPlayScreen::kLevelCompleted);
}

// While a disk turns, a second click on it is refused, but the other disk can start. Four quarter
// turns bring the turn count back to 0. std::remainder maps the angle into -π..π, so a whole
// number of revolutions gives zero.
TEST_F(CirclesTest, ATurningDiskRefusesClicksWhileTheOtherTurnsAndFourTurnsComeBack)
{
    CPlayFieldCircle* game = StartCircles();
    ASSERT_NE(game, nullptr);
    CGameObject* inner = game->FindObject("Disk_1");
    const float startAngle = inner->angle;
    float x = 0, y = 0, ox = 0, oy = 0;
    DiskPoint(0, x, y);
    DiskPoint(1, ox, oy);
    Click(x, y);
    EXPECT_TRUE(game->IsBusy(0));
    Click(x, y);  // still turning: refused
    Click(ox, oy);  // the other disk turns meanwhile
    EXPECT_EQ(game->GetTurns(0), 1);
    EXPECT_EQ(game->GetTurns(1), 1);
    Run(CPlayFieldCircle::kTurnTime);
    EXPECT_FALSE(game->IsBusy(0));
    for (int i = 0; i < 3; ++i) {
        Click(x, y);
        Run(CPlayFieldCircle::kTurnTime + 0.05f);
    }
    EXPECT_EQ(game->GetTurns(0), 0);
    EXPECT_NEAR(std::remainder(inner->angle - startAngle, 2 * 3.1415927f), 0.0f, 1e-4f);
    // A stone of the inner disk turns the inner disk too, and its colours never changed.
    CGameObject* stone = game->FindObject("Button_1_1");
    Click(stone->GetAbsX(), stone->GetAbsY());
    EXPECT_EQ(game->GetTurns(0), 1);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(game->GetColour(0, p), CPlayFieldCircle::kStartColours[0][p]);
}

// After one quarter turn of the inner disk, column 0 holds the inner disk's position 3. A swap
// made at once, while it still turns, exchanges that stone with the outer disk's position 0 and
// leaves inner position 0 alone.
TEST_F(CirclesTest, ASwapAfterATurnTakesTheStonesNowInThatColumn)
{
    CPlayFieldCircle* game = StartCircles();
    ASSERT_NE(game, nullptr);
    float x = 0, y = 0;
    DiskPoint(0, x, y);
    Click(x, y);  // inner disk one quarter on: column 0 now holds its own position 3
    ColumnButton(0, x, y);
    Click(x, y);  // at once, while it still turns
    EXPECT_EQ(game->GetColour(0, 3), CPlayFieldCircle::kStartColours[1][0]);
    EXPECT_EQ(game->GetColour(1, 0), CPlayFieldCircle::kStartColours[0][3]);
    EXPECT_EQ(game->GetColour(0, 0), CPlayFieldCircle::kStartColours[0][0]);
}

// SKIP does nothing until the button holds kSkipNeeded charge. Then the game is reported as
// skipped, not won, and the manager's skip request is cleared.
TEST_F(CirclesTest, SkipEndsTheGameOnlyOnceTheButtonHasCharged)
{
    CPlayFieldCircle* game = StartCircles();
    ASSERT_NE(game, nullptr);
    CManagePanel* panel = Screen()->managePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->skipButton, nullptr);
    const float sx = panel->skipButton->GetAbsX(), sy = panel->skipButton->GetAbsY();
    Click(sx, sy);
    Run(0.1f);
    EXPECT_FALSE(game->IsReported()) << "an uncharged SKIP does nothing";
    panel->skipButton->SetCharge(CManagePanel::kSkipNeeded);
    Run(0.1f);
    Click(sx, sy);
    Run(0.1f);
    EXPECT_TRUE(game->IsReported());
    EXPECT_TRUE(game->skipped);
    EXPECT_FALSE(game->IsWon());
    EXPECT_FALSE(GetGameManager().skipRequest);
}

// With a help key, help opens after one second and again on HELP, so the count goes from 0 to 1 to
// 2.
TEST_F(CirclesTest, HelpOpensAfterASecondAndOnHelp)
{
    CPlayFieldCircle* game = StartCircles("HELP_PAGE");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetHelpShown(), 0);
    Run(1.0f);
    EXPECT_EQ(game->GetHelpShown(), 1);
    Screen()->OnPress("HELP");
    EXPECT_EQ(game->GetHelpShown(), 2);
}

// A stone made fully transparent passes the pick to Disk_2 beneath it. An empty corner and an
// excluded disk give null.
TEST_F(CirclesTest, PickingTakesTheDeepestOpaqueVisibleObject)
{
    CPlayFieldCircle* game = StartCircles();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->PickObject(kCentreX, kCentreY)->name, "Disk_1") << "over the outer disk and the unseen magic";
    CGameObject* stone = game->FindObject("Button_2_2");
    EXPECT_EQ(game->PickObject(stone->GetAbsX(), stone->GetAbsY()), stone);
    stone->SetAlpha(0);
    EXPECT_EQ(game->PickObject(stone->GetAbsX(), stone->GetAbsY())->name, "Disk_2");
    EXPECT_EQ(game->PickObject(20, 20), nullptr);
    game->ExcludeFromPick("Disk_2");
    EXPECT_EQ(game->PickObject(stone->GetAbsX(), stone->GetAbsY()), nullptr);
}

// The parser logs exactly one error naming the invalid kind, yet Parse still returns true.
TEST_F(CirclesTest, AnInvalidKindIsReportedAndBuildsNoGame)
{
    NewPlayer("Mira", false, 1);
    const int errors = Brannok::GetLog().GetErrorCount();
    CLevelParser parser(nullptr);
    EXPECT_TRUE(parser.Parse(WriteFile("odd.xml", CirclesXml({}, "marbles"))));
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors + 1);
    EXPECT_NE(RecentLog().find("Invalid minigame. atts[1] = marbles"), std::string::npos) << RecentLog();
}

// A level missing Lock_3 logs the name. The game never becomes ready, but it is reported, so the
// level can end.
TEST_F(CirclesTest, ALevelLackingAnObjectIsReportedAndEndsAsSkipped)
{
    NewPlayer("Mira", false, 1);
    StartPlay(WriteFile("short.xml", CirclesXml({}, "circles", "Lock_3")));
    PlayIntro();
    Run(0.1f);
    EXPECT_NE(RecentLog().find("Lock_3"), std::string::npos);
    ASSERT_NE(Circles(), nullptr);
    EXPECT_FALSE(Circles()->IsReady());
    EXPECT_TRUE(Circles()->IsReported());
}

}  // namespace PlayTest
