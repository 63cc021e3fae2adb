/** @file MenuScreenTest.cpp The main menu: the players window without a player, the questions behind EXIT and PLAY. */
#include "app/AppTestSupport.h"

#include "dialogs/CDialogScreen.h"
#include "dialogs/CHintScreen.h"
#include "entities/CButtonEntityEx.h"
#include "entities/CTextEntityEx.h"
#include "menus/CMenuScreen.h"
#include "menus/CQuestionScreen.h"

#include "Engine/EntityManager.h"

#include "hgeTextTable.h"

#include <cstdlib>
#include <vector>

using namespace AppTest;
using TarnFramework::CMenuScreen;

namespace {

class MenuScreenTest : public AppFixture {
protected:
    // The menu is looked up by its entity name each time. This gives null once the menu is gone,
    // which the world-map test relies on.
    CMenuScreen* Menu() { return dynamic_cast<CMenuScreen*>(Find("MenuScreen")); }
};

TEST_F(MenuScreenTest, WithoutAPlayerThePlayersWindowOpensOnceAndPlayersIsDisabled)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ReachMenu());
    Steps(2);
    CMenuScreen* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Find("PlayersScreen"), nullptr);
    EXPECT_FALSE(menu->FindButton("PLAYERS")->IsEnabled());
    // Closed without choosing: it does not come back by itself.
    ASSERT_NE(Find("PNameScreen"), nullptr);
    // The name window sits over the players window, and both are closed without choosing a player.
    for (const char* window : {"PNameScreen", "PlayersScreen"})
        dynamic_cast<TarnFramework::CDialogScreen*>(Find(window))->CloseDialog();
    // Twenty frames give the menu a chance to reopen the players window; it must not.
    Steps(20);
    EXPECT_EQ(Find("PlayersScreen"), nullptr);
    EXPECT_FALSE(menu->FindButton("PLAYERS")->IsEnabled());

    auto ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    // One frame is enough for the menu to notice the new current player and enable PLAYERS.
    Step();
    EXPECT_TRUE(menu->FindButton("PLAYERS")->IsEnabled());
    EXPECT_EQ(menu->playerName->text, "Ann");
    // The More Games button is there but out of sight and reach.
    auto* more = menu->FindButton("MG");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->IsEnabled());
    EXPECT_EQ(more->visible, 0);
}

TEST_F(MenuScreenTest, ExitAsksFirstAndOnlyYesEndsTheGame)
{
    ASSERT_TRUE(Start());
    auto ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    ASSERT_TRUE(ReachMenu());
    Steps(12);
    // Escape on the menu opens the exit question, and the manager counts it as open.
    PressKey(HGEK_ESCAPE);
    Steps(12);
    ASSERT_NE(Find("Q_EXIT"), nullptr);
    EXPECT_EQ(manager->questionOpen, 1);
    PressKey(HGEK_ESCAPE);  // NO
    Steps(12);
    EXPECT_EQ(Find("Q_EXIT"), nullptr);
    EXPECT_EQ(manager->questionOpen, 0);
    EXPECT_EQ(app->quit, 0);

    PressKey(HGEK_ESCAPE);
    Steps(12);
    ASSERT_NE(Find("Q_EXIT"), nullptr);
    PressKey(HGEK_ENTER);  // YES, not PLAY: the menu is paused under the question
    // The quit flag is set at once, before any further frame is run.
    EXPECT_EQ(app->quit, 1);
    // Neither question behind PLAY appears, which shows the Enter went to the exit question.
    EXPECT_EQ(Find("Q_CONTINUE"), nullptr);
    EXPECT_EQ(Find("Q_RELAX"), nullptr);
}

TEST_F(MenuScreenTest, TheChosenModeSurvivesTheNewGameResetAndTheWorldMapTakesOver)
{
    ASSERT_TRUE(Start());
    auto ann = manager->CreatePlayer("Ann");
    manager->SetCurrentPlayer(ann);
    // Starting from untimed 1 shows that answering NO sets the mode, rather than it simply staying
    // at its old value.
    ann->untimed = 1;
    ASSERT_TRUE(ReachMenu());
    Steps(12);
    PressKey(HGEK_ENTER);  // PLAY
    Steps(12);
    auto* question = dynamic_cast<TarnFramework::CQuestionScreen*>(Find("Q_RELAX"));
    ASSERT_NE(question, nullptr);
    question->OnPress("NO");
    EXPECT_EQ(ann->untimed, 0) << "timed, although the reset makes every new game relaxed";
    // The map screen must appear within the given limit, and after 30 more frames the menu is
    // gone.
    EXPECT_TRUE(RunUntil("MapScreen", 2));
    Steps(30);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(MenuScreenTest, DamagedProfilesAreReportedOnceAfterADelay)
{
    ASSERT_TRUE(Start());
    // The flag is raised before the menu is reached. After the delay, exactly one hint with that
    // text must be shown, and the flag is cleared.
    manager->profileProblem = true;
    ASSERT_TRUE(ReachMenu());
    Steps(40);
    int hints = 0;
    for (Brannok::CEntity* entity : app->entities->GetEntities()) {
        if (auto* hint = dynamic_cast<TarnFramework::CHintScreen*>(entity)) {
            ++hints;
            EXPECT_EQ(hint->textKeys, std::vector<std::string>{"SOME_PROFILES_WERE_CORRUPTED"});
        }
    }
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(manager->profileProblem);
}

// The pixels of the welcome sign as the last frame drew them.
std::vector<DWORD> SignPixels(HGE* hge)
{
    // The rectangle is 180 × 60, so 10,800 pixels. If reading fails the vector comes back empty,
    // and Changed then reports 0.
    constexpr int kLeft = 30, kTop = 412, kWidth = 180, kHeight = 60;
    std::vector<DWORD> pixels(kWidth * kHeight);
    if (!hge->Gfx_ReadPixels(kLeft, kTop, kWidth, kHeight, pixels.data()))
        pixels.clear();
    return pixels;
}

// The share of pixels that differ clearly between two pictures of the same place.
double Changed(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    // Empty or mismatched pictures give 0, so every "greater than" check then fails rather than
    // reading out of range.
    if (a.empty() || a.size() != b.size())
        return 0;
    int changed = 0;
    // A pixel counts when its R, G and B differences add up to more than 48. For example, 20 per
    // channel gives 60 and counts, while 16 per channel gives exactly 48 and does not. The bool
    // adds 0 or 1.
    for (size_t i = 0; i < a.size(); ++i)
        changed += std::abs(int(GETR(a[i])) - int(GETR(b[i]))) + std::abs(int(GETG(a[i])) - int(GETG(b[i]))) +
                       std::abs(int(GETB(a[i])) - int(GETB(b[i]))) >
                   48;
    // The result is a share between 0 and 1 of the pixels read.
    return double(changed) / double(a.size());
}

TEST_F(MenuScreenTest, TheWelcomeSignSpeaksTheChosenLanguageAtOnce)
{
    // The frames must really be drawn, or there would be no pixels to read.
    headless = false;
    ASSERT_TRUE(Start());
    manager->SetCurrentPlayer(manager->CreatePlayer("Ann"));
    ASSERT_TRUE(ReachMenu());
    Steps(40);
    CMenuScreen* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->welcome, nullptr);
    // The sign picture is blank: without its text nothing is written on it.
    menu->welcome->SetVisible(false);
    Step();
    const std::vector<DWORD> blank = SignPixels(app->hge);
    menu->welcome->SetVisible(true);
    std::vector<std::vector<DWORD>> shown;
    const char* files[] = {"English", "German", "French", "Spanish"};
    // The loop index is the language number passed to SetLanguage, in the same order as files.
    for (int language = 0; language < 4; ++language) {
        SCOPED_TRACE(files[language]);
        ASSERT_TRUE(app->SetLanguage(language));
        Step();
        // The sign must show exactly the WELCOME entry of that language's text file, one frame
        // after switching.
        hgeTextTable table((std::string("data\\Text\\") + files[language] + ".txt").c_str());
        ASSERT_NE(table.Lookup("WELCOME"), nullptr);
        EXPECT_EQ(menu->welcome->text, table.Lookup("WELCOME"));
        shown.push_back(SignPixels(app->hge));
        // More than 4% of the sign, about 432 pixels, must differ from the blank picture.
        EXPECT_GT(Changed(blank, shown.back()), 0.04) << "the greeting is not drawn";
        // Each language must differ by more than 2% from every earlier one.
        for (int earlier = 0; earlier < language; ++earlier)
            EXPECT_GT(Changed(shown[earlier], shown.back()), 0.02) << "the same as " << files[earlier];
    }
    // Back in English, the sign reads as it did.
    ASSERT_TRUE(app->SetLanguage(0));
    Step();
    // Back in English, fewer than 0.5%, about 54 pixels, may differ from the first English
    // picture.
    EXPECT_LT(Changed(shown.front(), SignPixels(app->hge)), 0.005);
}

}  // namespace
