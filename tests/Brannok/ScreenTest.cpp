/** @file ScreenTest.cpp Screen fades, closing with its listener, modality through the stack, and a question's answer. */
#include "EngineTestSupport.h"

#include "Engine/CQuestionListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/CScreenListener.h"
#include "Engine/EntityManager.h"

using namespace EngineTest;
using Brannok::CScreenEntity;

namespace {

// Records the screens the listener is told about, in order, so a test can check both which screen
// closed and that it was reported only once.
class ClosedCounter : public Brannok::CScreenListener {
public:
    void OnScreenClosed(CScreenEntity* screen) override { closed.push_back(screen); }
    std::vector<CScreenEntity*> closed;
};

// Keeps each answer as "key=YES" or "key=NO" so a whole series of answers can be compared against
// one vector.
class AnswerRecorder : public Brannok::CQuestionListener {
public:
    void OnAnswer(const std::string& key, bool yes) override { answers.push_back(key + (yes ? "=YES" : "=NO")); }
    std::vector<std::string> answers;
};

// A dialog as the game builds them: pauses its control while another dialog is on top.
class Dialog : public CScreenEntity {
public:
    // The button is parented to the dialog, so it takes the dialog's alpha and dies with it. It
    // still has to be added to the entity manager on its own, which Open does.
    Dialog(const std::string& dialogName, Brannok::CScreenListener* screenListener)
        : CScreenEntity(dialogName, screenListener), button(new ProbeEntity("button", nullptr))
    {
        button->SetParent(this);
    }
    // The modal test counts the button's updates to see these two hooks take effect: they resume
    // the button on activation and pause it on deactivation.
    void OnActivate() override { button->Resume(); }
    void OnDeactivate() override { button->Pause(); }
    // The dialog's own name is the answer key, so a dialog opened as "Q_EXIT" reports "Q_EXIT=NO".
    bool Answer(Brannok::CQuestionListener* target, bool yes) { return DeliverAnswer(target, name, yes); }
    ProbeEntity* button;
};

class ScreenTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        StartEngine();
        // Every test needs a running engine, so a failed start stops the test here.
        ASSERT_TRUE(started);
    }

    // Alpha and fade direction are set directly before the dialog is added. Only modal dialogs go
    // onto the screen stack, which is what pauses the dialogs below them.
    Dialog* Open(const std::string& screenName, float startAlpha, bool fadeIn, bool modal)
    {
        auto* dialog = new Dialog(screenName, &listener);
        dialog->SetLayer(10);
        dialog->alpha = startAlpha;
        dialog->fadingIn = fadeIn;
        Entities().AddEntity(dialog);
        Entities().AddEntity(dialog->button);
        if (modal)
            Entities().PushScreen(dialog);
        return dialog;
    }

    ClosedCounter listener;
};

}  // namespace

TEST_F(ScreenTest, ClosingAtFullAlphaWithFifthOfASecondFrames)
{
    Dialog* dialog = Open("d", 1, false, false);
    // A short first step lets the manager take in the dialog before Close is called.
    Step(0.01f);
    dialog->Close();
    // Fading out runs at two units a second: 1 - 0.4 = 0.6, then 0.2, then clamped at 0. The
    // dialog is dead only on the frame that reaches 0.
    const float expected[] = {0.6f, 0.2f, 0.0f};
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.2f);
        EXPECT_NEAR(dialog->alpha, expected[frame], 1e-5) << "frame " << frame;
        EXPECT_EQ(dialog->dead != 0, frame == 2) << "frame " << frame;
    }
    EXPECT_EQ(listener.closed, std::vector<CScreenEntity*>{dialog});
    EXPECT_TRUE(dialog->button->dead) << "the subtree dies with it";
    // One more frame clears the dead entities, and the listener count stays at 1, so it is not
    // told again.
    Step(0.2f);
    EXPECT_TRUE(Entities().GetEntities().empty());
    EXPECT_EQ(listener.closed.size(), 1u);
}

TEST_F(ScreenTest, ClosedAtZeroAlphaDiesAtOnceAndStillTellsTheListener)
{
    Dialog* dialog = Open("d", 0, false, false);
    Step(0.01f);
    dialog->Close();
    Step(0.01f);
    EXPECT_TRUE(dialog->dead);
    EXPECT_EQ(listener.closed.size(), 1u);
}

TEST_F(ScreenTest, FadesInFromAStartAlphaAndEnds)
{
    // 0.2 to 1 takes 0.4 s at two units a second.
    Dialog* dialog = Open("d", 0.2f, true, false);
    // This first step adds no fade. The next three steps add 0.2 each, giving 0.2 + 0.6 = 0.8.
    Step(0.1f);  // adoption frame
    for (int i = 0; i < 3; ++i)
        Step(0.1f);
    EXPECT_NEAR(dialog->alpha, 0.8f, 1e-5);
    EXPECT_TRUE(dialog->fadingIn);
    Step(0.1f);
    EXPECT_NEAR(dialog->alpha, 1.0f, 1e-5);
    EXPECT_FALSE(dialog->fadingIn);
    EXPECT_NEAR(dialog->button->GetAbsAlpha(), 1.0f, 1e-5) << "children fade with the screen";
}

TEST_F(ScreenTest, ShowOnAFullyShownScreenDoesNotLeaveItFadingForever)
{
    Dialog* dialog = Open("d", 1, false, false);
    Step(0.01f);
    dialog->Show();
    Step(0.01f);
    EXPECT_FALSE(dialog->IsFading());
}

// The holder is at 0.5. If the fade used the absolute alpha it could never reach 1, so reaching
// 1.0 after five 0.1 s steps shows the screen's own alpha is used.
TEST_F(ScreenTest, FadeUnderATranslucentParentUsesTheScreensOwnAlpha)
{
    auto* holder = new ProbeEntity("holder", nullptr);
    holder->alpha = 0.5f;
    Entities().AddEntity(holder);
    auto* dialog = new Dialog("inner", nullptr);
    dialog->alpha = 0;
    dialog->fadingIn = 1;
    dialog->SetParent(holder);
    Entities().AddEntity(dialog);
    Entities().AddEntity(dialog->button);
    Step(0.1f);
    for (int i = 0; i < 5; ++i)
        Step(0.1f);
    EXPECT_NEAR(dialog->alpha, 1.0f, 1e-5);
    EXPECT_FALSE(dialog->fadingIn);
}

TEST_F(ScreenTest, HideThenShowReversesTheFade)
{
    Dialog* dialog = Open("d", 1, false, false);
    Step(0.01f);
    dialog->Hide();
    Step(0.1f);
    // Hiding from 1 for 0.1 s gives 0.8. Show reverses the fade at the same rate, so 0.05 s brings
    // it back up to 0.9.
    EXPECT_NEAR(dialog->alpha, 0.8f, 1e-5);
    dialog->Show();
    Step(0.05f);
    EXPECT_NEAR(dialog->alpha, 0.9f, 1e-5);
    for (int i = 0; i < 6; ++i)
        Step(0.2f);
    EXPECT_FALSE(dialog->dead) << "hiding is not closing";
    dialog->Hide();
    for (int i = 0; i < 6; ++i)
        Step(0.2f);
    // A full hide leaves the screen hidden and unregistered, but it is not killed.
    EXPECT_TRUE(dialog->hidden);
    EXPECT_FALSE(dialog->registered);
    EXPECT_FALSE(dialog->dead);
}

TEST_F(ScreenTest, DialogOverDialogPausesTheLowerControlsUntilItCloses)
{
    Dialog* lower = Open("lower", 1, false, true);
    // Two steps let the lower dialog activate and its button record updates.
    Step(0.01f);
    Step(0.01f);
    const int lowerUpdates = lower->button->updates;
    ASSERT_GT(lowerUpdates, 0);

    Dialog* upper = Open("upper", 1, false, true);
    Step(0.01f);
    Step(0.01f);
    EXPECT_EQ(lower->button->updates, lowerUpdates) << "paused while covered";
    EXPECT_GT(upper->button->updates, 0);

    // The screen is taken off the stack before Close, and the very next frame resumes the lower
    // button.
    Entities().RemoveScreen(upper);
    upper->Close();
    Step(0.01f);
    EXPECT_GT(lower->button->updates, lowerUpdates);
}

TEST_F(ScreenTest, QuestionAnswerIsIgnoredWhileFadingAndDeliveredOnceShown)
{
    AnswerRecorder recorder;
    Dialog* lower = Open("lower", 1, false, true);
    Dialog* question = Open("Q_EXIT", 0, true, true);
    // The question starts at alpha 0 fading in. It needs 0.5 s to be fully shown, and only 0.1 s
    // has passed here.
    Step(0.1f);

    EXPECT_FALSE(question->Answer(&recorder, true)) << "still fading in";
    for (int i = 0; i < 3; ++i)
        Step(0.2f);
    ASSERT_FALSE(question->IsFading());
    EXPECT_TRUE(question->Answer(&recorder, false));
    // After the first answer the dialog is closing, it is off the stack, and later answers are
    // refused.
    EXPECT_FALSE(question->Answer(&recorder, true)) << "a closing dialog takes no second answer";
    EXPECT_EQ(recorder.answers, std::vector<std::string>{"Q_EXIT=NO"});
    EXPECT_EQ(Entities().GetTopScreen(), lower);
    EXPECT_TRUE(question->closing);
}
