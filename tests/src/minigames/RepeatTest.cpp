/** @file RepeatTest.cpp The repeat minigame played headless: three stages clicked back, ignored clicks, a wrong click and skip. */
#include "minigames/MinigameTestSupport.h"

#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldRepeat.h"
#include "play/PlayHelpers.h"

#include <string>

using namespace TarnFramework;

namespace PlayTest {

namespace {

using Repeat = CPlayFieldRepeat;

// Crystals on a row, symbols below, the centre on its own.
constexpr float kCrystalX = 160, kCrystalGap = 120, kCrystalY = 250;

}  // namespace

// Fixture for the repeat game: five crystals in a row at y 250, eight symbols at y 450 and a
// centre object, all reached through simulated clicks.
class RepeatTest : public MinigameFixture {
protected:
    static std::string RepeatXml()
    {
        std::string xml = "<level><minigame kind=\"repeat\">\n";
        // The lambda appends one object element to xml, captured by reference; every object gets z
        // 2 and scale 1.
        auto object = [&](const std::string& name, float x, float y) {
            xml += "<object name=\"" + name + "\" anim=\"Plain\" x=\"" + std::to_string(x) + "\" y=\"" +
                   std::to_string(y) + "\" z=\"2\" r=\"0\" sx=\"1\" sy=\"1\"/>\n";
        };
        // Crystal_k+1 sits at 160 + 120 k, so Crystal_5 is at x 640.
        for (int k = 0; k < 5; ++k)
            object("Crystal_" + std::to_string(k + 1), kCrystalX + kCrystalGap * static_cast<float>(k), kCrystalY);
        for (int s = 0; s < 8; ++s)
            object("Symbol_" + std::to_string(s + 1), 100 + 80 * static_cast<float>(s), 450);
        object("Center", 400, 120);
        return xml + "</minigame></level>\n";
    }
    Repeat* StartRepeat()
    {
        NewPlayer("Echo", false, 1);
        StartPlay(WriteFile("repeat.xml", RepeatXml()));
        PlayIntro();
        Run(0.1f);
        // nullptr when the running game is not a CPlayFieldRepeat.
        return dynamic_cast<Repeat*>(Game());
    }
    // The index is zero based: crystal 0 is Crystal_1 at x 160.
    void ClickCrystal(int crystal) { Click(kCrystalX + kCrystalGap * static_cast<float>(crystal), kCrystalY); }
    // Waits until the player may click, at most the playback of the longest stage.
    bool WaitForInput(Repeat& game)
    {
        // Steps 0.05 s at a time for up to 15 s of game time, stopping once input opens or the
        // game is won; true only when the player stands at the first click of the sequence.
        for (float t = 0; t < 15.0f && game.GetInputPosition() < 0 && !game.IsWon(); t += 0.05f)
            Run(0.05f);
        return game.GetInputPosition() == 0;
    }
};

TEST_F(RepeatTest, ThreeStagesOfFourFiveAndSixClickedBackWinTheLevel)
{
    Repeat* game = StartRepeat();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsReady());
    for (int stage = 0; stage < Repeat::kStagesToWin; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(WaitForInput(*game));
        const std::vector<int> sequence = game->GetSequence();
        // Stage s plays kFirstLength + s crystals, one more each stage.
        EXPECT_EQ(sequence.size(), static_cast<size_t>(Repeat::kFirstLength + stage));
        for (size_t i = 1; i < sequence.size(); ++i)
            EXPECT_NE(sequence[i], sequence[i - 1]) << "never the same crystal twice in a row";
        for (int crystal : sequence) {
            ClickCrystal(crystal);
            EXPECT_TRUE(game->IsLit(crystal));
        }
        EXPECT_EQ(game->GetStagesDone(), stage + 1);
        // A finished sequence closes input (-1) while the stage is celebrated.
        EXPECT_EQ(game->GetInputPosition(), -1);
        ClickCrystal(sequence[0]);  // the celebration takes no clicks
        EXPECT_EQ(game->GetStagesDone(), stage + 1);
    }
    // The level counts as won and reported only after kNextStageAt has passed.
    Run(Repeat::kNextStageAt + 0.1f);
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsReported());
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
}

TEST_F(RepeatTest, ClicksDuringPlaybackAreIgnoredAndAWrongClickReplaysANewSequenceOfTheSameLength)
{
    Repeat* game = StartRepeat();
    ASSERT_NE(game, nullptr);
    // kFirstDelay plus 0.2 s lands inside playback, where both clicks must leave input closed.
    Run(Repeat::kFirstDelay + 0.2f);  // the first crystal is lit
    ClickCrystal(0);
    ClickCrystal(1);
    EXPECT_EQ(game->GetInputPosition(), -1);
    ASSERT_TRUE(WaitForInput(*game));
    const std::vector<int> first = game->GetSequence();
    // Adding one modulo kCrystals always picks a crystal other than the sequence's first; with
    // five crystals, 4 becomes 0.
    ClickCrystal((first[0] + 1) % Repeat::kCrystals);
    EXPECT_EQ(game->GetInputPosition(), -1) << "a wrong click closes the input";
    // Once the wrong click has closed input, even the right crystal is refused.
    ClickCrystal(first[0]);
    EXPECT_EQ(game->GetInputPosition(), -1);
    // After kRetryAt a new sequence of the same length is ready and no stage has been counted.
    Run(Repeat::kRetryAt + 0.1f);
    EXPECT_EQ(game->GetStagesDone(), 0);
    EXPECT_EQ(game->GetSequence().size(), first.size());
    ASSERT_TRUE(WaitForInput(*game));
    // A skip while input is open wins and reports within one frame.
    GetGameManager().skipRequest = true;
    Run(0.05f);
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsReported());
}

}  // namespace PlayTest
