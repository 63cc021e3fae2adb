/** @file BonusLevelTest.cpp A building's bonus scene is played once, and the campaign goes on where the map left it. */
#include "play/PlayTestSupport.h"

#include "manager/CGameManager.h"
#include "play/CFieldListener.h"
#include "play/CTheGameScreen.h"

using namespace TarnFramework;

namespace PlayTest {

namespace {

class BonusLevelTest : public PlayFixture {};

TEST_F(BonusLevelTest, AfterTheBonusSceneTheCurrentLevelIsPlayedNotTheBonusAgain)
{
    auto player = NewPlayer("Eve", true, 2);
    StartPlay(LevelFile(1));
    play->SetBonusLevel(true);
    PlayIntro();
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->name, "ReplaceField");
    play->GetLevelScreen()->OnLevelComplete();
    Run(8.0f);  // the time bonus, the closing and the next intro

    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->name, "ClickField") << "level 2's own file follows the bonus";
    EXPECT_FALSE(play->IsBonusLevel());
    EXPECT_EQ(player->level, 2) << "the bonus scene does not count as a campaign level";
}

}  // namespace

}  // namespace PlayTest
