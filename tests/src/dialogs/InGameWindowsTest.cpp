/** @file InGameWindowsTest.cpp The in-game menu and its questions, the pause's silence, the help pages' bounds and
 * the windows' buttons inside their windows. */
#include "app/AppTestSupport.h"

#include "dialogs/CCreditsScreen.h"
#include "dialogs/CHelpScreen.h"
#include "dialogs/CMermaidScreen.h"
#include "dialogs/CPauseScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "dialogs/CScoresScreen.h"
#include "entities/CButtonEntityEx.h"
#include "menus/CModeQuestionScreen.h"

#include "Engine/AudioManager.h"
#include "Engine/CQuestionListener.h"
#include "Engine/CSpriteEntity.h"

#include "hgeQuadSprite.h"

#include <functional>
#include <vector>

using namespace AppTest;
using namespace TarnFramework;

namespace {

// Records the key of each OnReport call in arrival order and ignores the second argument, so an
// empty heard list means the menu reported nothing.
struct Reports : Brannok::CQuestionListener {
    void OnReport(const std::string& key, const std::string&) override { heard.push_back(key); }
    std::vector<std::string> heard;
};

// Each test first calls StartAtMenu and then opens windows on top of the menu. Reports from those
// windows are collected in the shared reports member.
class InGameWindowsTest : public AppFixture {
protected:
    // Returns false as soon as Start or ReachMenu fails, so the callers can ASSERT on the result
    // and stop there.
    bool StartAtMenu()
    {
        if (!Start())
            return false;
        // The new player "Ann" is made the current player before ReachMenu is tried.
        manager->SetCurrentPlayer(manager->CreatePlayer("Ann"));
        if (!ReachMenu())
            return false;
        // Twelve more frames run after the menu is reached, before the test acts.
        Steps(12);
        return true;
    }
    CPlayMenuScreen* OpenMenu()
    {
        // The menu reports to the fixture's reports member. The pointer is returned so that tests
        // can press its buttons directly and compare it with what Find returns.
        auto* menu = new CPlayMenuScreen(&reports);
        CDialogScreen::Open(menu, 100);
        Steps(12);
        return menu;
    }
    Reports reports;
};

// Escape closes the menu when no question is open, and nothing is reported. When a question is
// open, Escape answers no and goes back to the same menu. Enter answers yes, sends one report and
// closes the menu.
TEST_F(InGameWindowsTest, EscapeResumesOrAnswersTheOpenQuestion)
{
    ASSERT_TRUE(StartAtMenu());
    // Three lives and a started field make the game state the menu is opened over; another test
    // shows that restart depends on having a life.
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
    // While the restart question is shown, it can be found as "Q_RESTART" and the manager's
    // questionOpen is 1.
    ASSERT_NE(Find("Q_RESTART"), nullptr);
    EXPECT_EQ(manager->questionOpen, 1);
    PressKey(HGEK_ESCAPE);  // NO: back to the menu
    Steps(12);
    EXPECT_EQ(Find("Q_RESTART"), nullptr);
    // Find must return the same menu object, not a new menu.
    EXPECT_EQ(Find(CPlayMenuScreen::kName), menu);
    EXPECT_EQ(manager->questionOpen, 0);
    EXPECT_TRUE(reports.heard.empty());

    menu->OnPress("EXIT");
    Steps(12);
    ASSERT_NE(Find("Q_EXIT"), nullptr);
    PressKey(HGEK_ENTER);  // YES
    Steps(12);
    // Only "EXIT" is heard, because the restart question answered no earlier never reported.
    EXPECT_EQ(reports.heard, std::vector<std::string>{"EXIT"});
    EXPECT_EQ(Find(CPlayMenuScreen::kName), nullptr);
}

// With zero lives, the menu's restart button is created disabled.
TEST_F(InGameWindowsTest, RestartCannotBePressedWithoutALife)
{
    ASSERT_TRUE(StartAtMenu());
    manager->GetTempData().lives = 0;
    CPlayMenuScreen* menu = OpenMenu();
    EXPECT_FALSE(menu->restartButton->IsEnabled());
}

// TurnPage(-1) on page 1 stays on page 1. Twelve NEXT presses, more than the pages, stop at
// kPages. PREV from there gives 8, which shows that kPages is nine.
TEST_F(InGameWindowsTest, HelpPagesStayWithinOneToNine)
{
    ASSERT_TRUE(StartAtMenu());
    auto* help = new CHelpScreen();
    CDialogScreen::Open(help, 105);
    Steps(12);
    help->TurnPage(-1);
    EXPECT_EQ(help->page, 1);
    EXPECT_FALSE(help->prevButton->IsEnabled());
    // One Step after each press lets the screen update between presses.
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

// Opening the pause sets both volumes to zero. A focus gain, which would restore them, leaves them
// at zero while the pause is open. Closing the pause with Space restores 0.6 and 0.4.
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
    // The float comparison allows for rounding in the restored volumes, while the silenced values
    // must be exactly zero.
    EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(app->audio->GetMusicVolume(), 0.4f);
}

// Screen rectangle with top above bottom. Holds accepts edges that touch. Meets needs a strict
// overlap, so two boxes that only share an edge do not meet.
struct Box {
    float left, top, right, bottom;
    bool Holds(const Box& o) const { return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom; }
    bool Meets(const Box& o) const { return o.left < right && left < o.right && o.top < bottom && top < o.bottom; }
};

// Places the sprite's hotspot at (x, y) after scaling, then moves every edge inward by inset.
// Example: width 100, hotspot x 50, x 400, scale 1, inset 5 gives left 355 and right 445.
Box SpriteBox(const hgeQuadSprite& sprite, float x, float y, float scale, float inset)
{
    float hx, hy;
    sprite.GetHotSpot(&hx, &hy);
    const float left = x - hx * scale, top = y - hy * scale;
    return {left + inset, top + inset, left + sprite.GetWidth() * scale - inset,
            top + sprite.GetHeight() * scale - inset};
}

TEST_F(InGameWindowsTest, EveryButtonStaysInsideItsWindowAndClearOfTheOthers)
{
    ASSERT_TRUE(StartAtMenu());
    // The window pictures carry a shadow and a rim of about this width inside their rectangles.
    constexpr float kWindowEdge = 25;
    // Each factory builds a new window, so each window is opened without anything left over from
    // the previous one.
    const std::vector<std::function<Brannok::CEntity*()>> windows = {
        [] { return new CHelpScreen(); },
        [] { return new CMermaidScreen("Q_EXIT"); },
        [] { return new CCreditsScreen(); },
        [] { return new CScoresScreen(-1, nullptr); },
        [this] { return new CModeQuestionScreen(&reports); },
    };
    // Each window is opened and runs 30 frames. Then its widest sprite child is taken as the
    // window picture, and every child button that has a normal sprite is checked against that
    // picture and against the buttons already checked.
    for (const auto& make : windows) {
        Brannok::CEntity* screen = make();
        SCOPED_TRACE(screen->name);
        CDialogScreen::Open(screen, 105);
        Steps(30);
        const Brannok::CSpriteEntity* window = nullptr;
        std::vector<const Brannok::CButtonEntity*> buttons;
        for (const Brannok::CEntity* child : screen->children) {
            // Keeping only the widest sprite stops smaller decorations from being taken as the
            // window.
            if (auto* sprite = dynamic_cast<const Brannok::CSpriteEntity*>(child); sprite && sprite->sprite &&
                (!window || sprite->sprite->GetWidth() > window->sprite->GetWidth()))
                window = sprite;
            if (auto* button = dynamic_cast<const Brannok::CButtonEntity*>(child); button && button->normalSprite)
                buttons.push_back(button);
        }
        ASSERT_NE(window, nullptr);
        // The window picture is shrunk by kWindowEdge on every side, so a button must clear the
        // rim, not just the outer rectangle.
        const Box inside = SpriteBox(*window->sprite, window->GetAbsX(), window->GetAbsY(), 1, kWindowEdge);
        std::vector<Box> taken;
        for (const Brannok::CButtonEntity* button : buttons) {
            // The hit box, 0.9 of the frame, is what the eye takes for the button.
            const float scale = button->GetAbsScaleX();
            const hgeQuadSprite& frame = *button->normalSprite;
            // The inset is 5% of the frame's shorter side, scaled. Example: a 200×60 frame at
            // scale 1 loses 3 on every side.
            const Box box = SpriteBox(frame, button->GetAbsX(), button->GetAbsY(), scale,
                                      0.05f * std::min(frame.GetWidth(), frame.GetHeight()) * scale);
            EXPECT_TRUE(inside.Holds(box)) << button->name << " reaches out of the window";
            // Each box is compared only with the boxes before it, so each pair is tested once.
            for (const Box& other : taken)
                EXPECT_FALSE(box.Meets(other)) << button->name << " lies over another button";
            taken.push_back(box);
        }
        // The window is killed and two frames run, so the next window opens alone.
        screen->Kill();
        Steps(2);
    }
}

}  // namespace
