/** @file ListenerHandleTest.cpp A window's answer reaches a caller that is still there, and nobody once it has gone. */
#include "menus/CQuestionScreen.h"

#include "Engine/CEntity.h"
#include "Engine/CQuestionListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TarnFramework;

namespace {

struct Answers : Brannok::CQuestionListener {
    void OnAnswer(const std::string& key, bool yes) override { heard.push_back(key + (yes ? " yes" : " no")); }
    std::vector<std::string> heard;
};

// A screen that asks and may be gone before the player answers.
struct CallerScreen : Brannok::CEntity, Answers {};

TEST(ListenerHandleTest, AnAnswerReachesOnlyACallerThatIsStillThere)
{
    auto* caller = new CallerScreen();
    CQuestionScreen kept("Q", "Q_KEPT", caller, true);
    CQuestionScreen orphaned("Q", "Q_ORPHANED", caller, true);
    kept.OnPress(CQuestionScreen::kYes);
    EXPECT_EQ(caller->heard, std::vector<std::string>{"Q_KEPT yes"});

    delete caller;
    EXPECT_EQ(orphaned.answerListener.Get(), nullptr);
    orphaned.OnPress(CQuestionScreen::kNo);  // would call into the freed screen
    EXPECT_TRUE(orphaned.closing);
}

TEST(ListenerHandleTest, ACallerThatIsNoEntityIsHeldAsGiven)
{
    Answers application;
    CQuestionScreen question("Q", "Q_EXIT", &application, true);
    question.OnPress(CQuestionScreen::kNo);
    EXPECT_EQ(application.heard, std::vector<std::string>{"Q_EXIT no"});

    ListenerHandle<Brannok::CQuestionListener> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
