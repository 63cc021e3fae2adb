/** @file InGameWindowsTest.cpp The in-game menu and its questions, the pause's silence and the help pages' bounds. */
#include "app/AppTestSupport.h"

#include "dialogs/CHelpScreen.h"
#include "dialogs/CPauseScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "entities/CButtonEntityEx.h"

#include "Engine/AudioManager.h"
#include "Engine/CQuestionListener.h"

#include <vector>

using namespace AppTest;
using namespace TarnFramework;

namespace {

struct Reports : Brannok::CQuestionListener {
    void OnReport(const std::string& key, const std::string&) override { heard.push_back(key); }
    std::vector<std::string> heard;
};

class InGameWindowsTest : public AppFixture {
protected:
    bool StartAtMenu()
    {
        if (!Start())
            return false;
        manager->SetCurrentPlayer(manager->CreatePlayer("Ann"));
        if (!ReachMenu())
            return false;
        Steps(12);
        return true;
    }
    CPlayMenuScreen* OpenMenu()
    {
        auto* menu = new CPlayMenuScreen(&reports);
        CDialogScreen::Open(menu, 100);
        Steps(12);
        return menu;
    }
    Reports reports;
};

TEST_F(InGameWindowsTest, EscapeResumesOrAnswersTheOpenQuestion)
{
    ASSERT_TRUE(StartAtMenu());
    manager->GetTempData().lives = 3;
    manager->fieldStarted = true;
    OpenMenu();
    PressKey(HGEK_ESCAPE);
    Steps(12);
    EXPECT_EQ(Find(CPlayMenuScreen::kName), nullptr);
    EXPECT_TRUE(reports.heard.empty());

    CPlayMenuScreen* menu = OpenMenu();
    menu->OnPress("RESTART");
    Steps(12);
    ASSERT_NE(Find("Q_RESTART"), nullptr);
    EXPECT_EQ(manager->questionOpen, 1);
    PressKey(HGEK_ESCAPE);  // NO: back to the menu
    Steps(12);
    EXPECT_EQ(Find("Q_RESTART"), nullptr);
    EXPECT_EQ(Find(CPlayMenuScreen::kName), menu);
    EXPECT_EQ(manager->questionOpen, 0);
    EXPECT_TRUE(reports.heard.empty());

    menu->OnPress("EXIT");
    Steps(12);
    ASSERT_NE(Find("Q_EXIT"), nullptr);
    PressKey(HGEK_ENTER);  // YES
    Steps(12);
    EXPECT_EQ(reports.heard, std::vector<std::string>{"EXIT"});
    EXPECT_EQ(Find(CPlayMenuScreen::kName), nullptr);
}

TEST_F(InGameWindowsTest, RestartCannotBePressedWithoutALife)
{
    ASSERT_TRUE(StartAtMenu());
    manager->GetTempData().lives = 0;
    CPlayMenuScreen* menu = OpenMenu();
    EXPECT_FALSE(menu->restartButton->IsEnabled());
}

TEST_F(InGameWindowsTest, HelpPagesStayWithinOneToNine)
{
    ASSERT_TRUE(StartAtMenu());
    auto* help = new CHelpScreen();
    CDialogScreen::Open(help, 105);
    Steps(12);
    help->TurnPage(-1);
    EXPECT_EQ(help->page, 1);
    EXPECT_FALSE(help->prevButton->IsEnabled());
    for (int i = 0; i < 12; ++i) {
        help->OnPress("NEXT");
        Step();
    }
    EXPECT_EQ(help->page, CHelpScreen::kPages);
    EXPECT_FALSE(help->nextButton->IsEnabled());
    EXPECT_TRUE(help->prevButton->IsEnabled());
    help->OnPress("PREV");
    EXPECT_EQ(help->page, 8);
    EXPECT_TRUE(help->nextButton->IsEnabled());
}

TEST_F(InGameWindowsTest, PauseSilencesEvenAcrossAFocusChangeAndRestoresTheVolumes)
{
    ASSERT_TRUE(StartAtMenu());
    app->audio->SetSoundVolume(0.6f);
    app->audio->SetMusicVolume(0.4f);
    CDialogScreen::Open(new CPauseScreen(), 256);
    Steps(3);
    EXPECT_EQ(app->audio->GetSoundVolume(), 0.0f);
    EXPECT_EQ(app->audio->GetMusicVolume(), 0.0f);
    app->OnFocusGain();  // puts the configured volumes back
    Step();
    EXPECT_EQ(app->audio->GetSoundVolume(), 0.0f);
    EXPECT_EQ(app->audio->GetMusicVolume(), 0.0f);
    PressKey(HGEK_SPACE);
    Steps(20);
    EXPECT_EQ(Find(CPauseScreen::kName), nullptr);
    EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(app->audio->GetMusicVolume(), 0.4f);
}

}  // namespace
