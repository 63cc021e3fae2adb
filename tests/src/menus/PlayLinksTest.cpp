/** @file PlayLinksTest.cpp The play flow's windows as the game opens them: the in-game menu, the pause overlay, the way out. */
#include "play/PlayTestSupport.h"

#include "dialogs/CPauseScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "menus/CMenuScreen.h"
#include "menus/PlayLinks.h"

#include "Engine/AudioManager.h"
#include "Engine/EntityManager.h"
#include "hge.h"

using namespace TarnFramework;

namespace PlayTest {

namespace {

class PlayLinksTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Play links are registered after the base setup, so the play screen opens its windows
        // through them.
        RegisterPlayLinks();
    }

    bool Exists(const std::string& name) const
    {
        // Entities marked dead are ignored, so a closed window does not count as existing.
        for (Brannok::CEntity* entity : engine->entities->GetEntities())
            if (entity->name == name && !entity->dead)
                return true;
        return false;
    }
};

// A second menu request keeps the same menu. An EXIT report takes the game to the main menu while
// the player's field kind stays nonzero.
TEST_F(PlayLinksTest, TheInGameMenuOpensOnceAndItsExitLeadsToTheMainMenuWithTheLevelKept)
{
    auto player = NewPlayer("Ada", true, 1);
    StartPlay();
    PlayIntro();
    play->OnMenuRequested();
    auto* menu = dynamic_cast<CPlayMenuScreen*>(play->GetPlayMenu());
    ASSERT_NE(menu, nullptr);
    play->OnMenuRequested();
    EXPECT_EQ(play->GetPlayMenu(), menu) << "one menu at a time";

    // The confirmed EXIT reaches the play screen through the menu's report.
    menu->reportListener->OnReport("EXIT", {});
    Run(2.0f);
    EXPECT_TRUE(Exists("MenuScreen"));
    EXPECT_NE(player->fieldKind, 0) << "the level left in the middle is kept for Continue";
}

// Pausing silences sound and music and freezes the level's time used. A space ends the pause. The
// overlay fades before the level resumes, so one second of running adds more than 0.3 s but not
// necessarily the full second.
TEST_F(PlayLinksTest, PauseSilencesUntilAKeyThenPlayAndTheVolumesComeBack)
{
    ASSERT_NE(engine->audio, nullptr);
    engine->audio->SetSoundVolume(0.6f);
    engine->audio->SetMusicVolume(0.4f);
    NewPlayer("Bo", true, 1);
    StartPlay();
    PlayIntro();
    Key(CPlayScreen::kKeyP);
    ASSERT_NE(dynamic_cast<CPauseScreen*>(play->GetPauseScreen()), nullptr);
    EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 0);
    EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), 0);
    const float used = Field()->GetTimeUsed();
    Run(1.0f);
    EXPECT_FLOAT_EQ(Field()->GetTimeUsed(), used);

    Key(HGEK_SPACE);
    Run(1.0f);
    EXPECT_FALSE(play->IsGamePaused());
    EXPECT_EQ(play->GetPauseScreen(), nullptr);
    // The overlay fades out before the level takes up again.
    EXPECT_GT(Field()->GetTimeUsed(), used + 0.3f) << "the level runs again";
    EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), 0.4f);
}

// A pause from focus loss ignores the space key. Only ResumeOnFocusGain ends it, and the sound
// volume comes back to 0.5.
TEST_F(PlayLinksTest, APauseFromFocusLossIgnoresKeysAndEndsWhenTheFocusReturns)
{
    ASSERT_NE(engine->audio, nullptr);
    engine->audio->SetSoundVolume(0.5f);
    NewPlayer("Cy", true, 1);
    StartPlay();
    PlayIntro();
    play->PauseOnFocusLoss();
    ASSERT_TRUE(play->IsGamePaused());
    Key(HGEK_SPACE);
    EXPECT_TRUE(play->IsGamePaused()) << "keys do not end a pause the window cannot see";
    play->ResumeOnFocusGain();
    Run(1.0f);
    EXPECT_FALSE(play->IsGamePaused());
    EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 0.5f);
}

}  // namespace

}  // namespace PlayTest
