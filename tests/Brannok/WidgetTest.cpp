/** @file WidgetTest.cpp Buttons, sliders, check boxes and list boxes driven by injected mouse and keys in a headless engine. */
#include "EngineTestSupport.h"

#include "Engine/CButtonEntity.h"
#include "Engine/CButtonListener.h"
#include "Engine/CCheckBoxEntity.h"
#include "Engine/CCheckBoxListener.h"
#include "Engine/CListboxEntity.h"
#include "Engine/CListboxListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/CSlCurEntity.h"
#include "Engine/CSliderEntity.h"
#include "Engine/CSliderListener.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Brannok;

namespace {

// Records every listener callback as one string, in the order the widgets report them, so a test
// can compare the whole sequence at once. Slider values go to their own list as floats. The slider
// name and the selected item's text are not kept.
class Journal : public CButtonListener, public CSliderListener, public CCheckBoxListener, public CListboxListener {
public:
    void OnPress(const std::string& n) override { calls.push_back("press " + n); }
    void OnRelease(const std::string& n) override { calls.push_back("release " + n); }
    void OnEnter(const std::string& n) override { calls.push_back("enter " + n); }
    void OnLeave(const std::string& n) override { calls.push_back("leave " + n); }
    void OnSliderChanged(const std::string&, float v) override { values.push_back(v); }
    void OnCheckChanged(const std::string& n, bool on) override { calls.push_back(n + (on ? " on" : " off")); }
    void OnListboxSelect(const std::string& n, const std::string&) override { calls.push_back("select " + n); }

    std::vector<std::string> calls;
    std::vector<float> values;
};

// Each test starts the engine in SetUp. Every input helper injects its events and then runs one
// 0.01 s frame, so the widgets have seen the input before the test checks them.
class WidgetTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        StartEngine();
        // If the engine does not start, the test ends here rather than driving widgets with no
        // engine behind them.
        ASSERT_TRUE(started);
    }

    // Hands the widget to the manager, at a position and rectangle, and lets it be adopted.
    template <class W>
    W* Place(W* widget, float px, float py, float w, float h, float layer = 0)
    {
        // The tests below treat the position as the rectangle's centre: at (100, 100) with 20 by
        // 10 the rectangle spans 90..110 across and 95..105 down.
        widget->SetPosition(px, py);
        widget->SetRect(w, h);
        widget->SetLayer(layer);
        // Everything is set before the manager receives the widget, and the tests run one Step
        // after placing before they send input.
        Entities().AddEntity(widget);
        return widget;
    }

    // Builds one hge input event from a type, a key and a cursor position, and hands it to the
    // engine's input queue.
    void Inject(int type, int key, float px, float py)
    {
        hgeInputEvent e;
        e.type = type;
        e.key = key;
        e.x = px;
        e.y = py;
        engine->hge->Input_InjectEvent(e);
    }
    void MoveTo(float px, float py)
    {
        // Moving before a press is what produces the enter entry; tests that press without moving
        // first get no enter entry.
        Inject(INPUT_MOUSEMOVE, 0, px, py);
        Step(0.01f);
    }
    void Press(float px, float py)
    {
        Inject(INPUT_MBUTTONDOWN, HGEK_LBUTTON, px, py);
        Step(0.01f);
    }
    void Release(float px, float py)
    {
        Inject(INPUT_MBUTTONUP, HGEK_LBUTTON, px, py);
        Step(0.01f);
    }
    // Down and up are both injected before a single frame; in the shortcut test the listener sees
    // only the press after this frame and the release one frame later.
    void Key(int key)
    {
        Inject(INPUT_KEYDOWN, key, 0, 0);
        Inject(INPUT_KEYUP, key, 0, 0);
        Step(0.01f);
    }

    // One listener for every widget of a test, so entries from all of them interleave in a single
    // list.
    Journal journal;
};

TEST_F(WidgetTest, ClickingAButtonPressesAndReleasesItOnce)
{
    auto* ok = Place(new CButtonEntity("OK", &journal), 400, 300, 100, 40);
    // One frame for the new button to be adopted before any input reaches it.
    Step(0.01f);
    MoveTo(400, 300);
    Press(400, 300);
    EXPECT_TRUE(ok->pressedShown);
    Release(400, 300);
    EXPECT_FALSE(ok->pressedShown);
    // Moving off the button is what records "leave OK", the last expected entry.
    MoveTo(10, 10);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"enter OK", "press OK", "release OK", "leave OK"}));
}

TEST_F(WidgetTest, HitRectangleIsHalfOpenAndFollowsTheEntity)
{
    auto* b = Place(new CButtonEntity("B", &journal), 100, 100, 20, 10);
    // (90, 95) is the top-left corner and counts as inside; the right edge at 110 and the bottom
    // edge at 105 do not.
    EXPECT_TRUE(b->HitTest(90, 95));
    EXPECT_FALSE(b->HitTest(110, 100)) << "right edge";
    EXPECT_FALSE(b->HitTest(100, 105)) << "bottom edge";
    // Moving the entity moves its edges: centre 200 with width 20 gives 190..210.
    b->SetX(200);
    EXPECT_EQ(b->left, 190.0f);
    EXPECT_EQ(b->right, 210.0f);
}

TEST_F(WidgetTest, OnlyTheUpperOfTwoOverlappingButtonsReacts)
{
    Place(new CButtonEntity("Low", &journal), 400, 300, 100, 40, 1);
    Place(new CButtonEntity("High", &journal), 420, 300, 100, 40, 2);
    Step(0.01f);
    MoveTo(410, 300);
    Press(410, 300);
    Release(410, 300);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"enter High", "press High", "release High"}));
    journal.calls.clear();
    MoveTo(355, 300);  // only the lower one is under the cursor here
    // The enter of the newly hovered button is recorded before the leave of the one hovered
    // before.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"enter Low", "leave High"}));
}

TEST_F(WidgetTest, AModalWindowTakesThePointerFromEverythingBeneathIt)
{
    // Buttons far from each other: nothing covers anything, only the screen stack decides.
    Place(new CButtonEntity("Behind", &journal), 100, 100, 40, 40, 5);
    auto* window = new CScreenEntity("Window", nullptr);
    window->SetLayer(50);
    Entities().AddEntity(window);
    auto* inside = new CButtonEntity("Inside", &journal);
    // The button belongs to the window through its parent and keeps the default layer 0, while the
    // other two buttons sit at layers 5 and 60.
    inside->SetParent(window);
    Place(inside, 300, 100, 40, 40);
    Place(new CButtonEntity("InFront", &journal), 500, 100, 40, 40, 60);
    Step(0.01f);
    Entities().PushScreen(window);

    struct Case {
        float x;
        bool reacts;
    };
    // Behind lies outside the window and stops reacting; Inside belongs to the window; InFront, at
    // layer 60, still reacts.
    const Case cases[] = {{100, false}, {300, true}, {500, true}};
    for (const Case& c : cases) {
        journal.calls.clear();
        MoveTo(c.x, 100);
        Press(c.x, 100);
        Release(c.x, 100);
        // Moving to an empty spot leaves the button, so the next case starts with nothing hovered.
        MoveTo(700, 500);
        EXPECT_EQ(!journal.calls.empty(), c.reacts) << "button at x = " << c.x;
    }

    // With the window removed from the stack, the button at layer 5 can be reached again.
    Entities().RemoveScreen(window);
    journal.calls.clear();
    MoveTo(100, 100);
    Press(100, 100);
    Release(100, 100);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"enter Behind", "press Behind", "release Behind"}))
        << "the window gone, the button beneath works again";
}

TEST_F(WidgetTest, EqualLayerAndDepthDoNotCoverEachOther)
{
    // A spans 350..450 and B 360..460, both at layer 0. x = 405 lies inside both, and both must
    // see the press, A first.
    Place(new CButtonEntity("A", &journal), 400, 300, 100, 40);
    Place(new CButtonEntity("B", &journal), 410, 300, 100, 40);
    Step(0.01f);
    Press(405, 300);
    std::vector<std::string> pressed;
    // Without a MoveTo the journal may also hold enter entries, so only entries that begin with
    // "press" are compared; rfind at position 0 is a prefix test.
    for (const auto& c : journal.calls)
        if (c.rfind("press", 0) == 0)
            pressed.push_back(c);
    EXPECT_EQ(pressed, (std::vector<std::string>{"press A", "press B"}));
}

TEST_F(WidgetTest, ReleaseIsReportedOutsideTheButtonButNotWhileCovered)
{
    Place(new CButtonEntity("Drag", &journal), 400, 300, 100, 40);
    // Cover has the same rectangle at layer 5 but is paused, so the first press reaches Drag
    // beneath it.
    auto* cover = Place(new CButtonEntity("Cover", &journal), 400, 300, 100, 40, 5);
    cover->Pause();
    Step(0.01f);
    Press(400, 300);
    MoveTo(700, 500);
    // A release far outside the button is still reported to the button that was pressed.
    Release(700, 500);
    EXPECT_EQ(journal.calls.back(), "release Drag") << "released away from the button";

    journal.calls.clear();
    Press(400, 300);
    cover->Resume();  // something appears in front while the button is held
    Step(0.01f);
    Release(400, 300);
    // Once a covering widget is active, releasing over it reports no release to the held button.
    EXPECT_EQ(std::count(journal.calls.begin(), journal.calls.end(), "release Drag"), 0);
}

TEST_F(WidgetTest, ShortcutKeyPressesTheButtonAndLetsGoAfterwards)
{
    auto* b = Place(new CButtonEntity("Esc", &journal), 400, 300, 100, 40);
    b->shortcut = HGEK_ESCAPE;
    Step(0.01f);
    Key(HGEK_ESCAPE);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"press Esc"});
    // The release arrives one frame after the key press, and by then the button is no longer drawn
    // pressed.
    Step(0.01f);
    EXPECT_FALSE(b->pressedShown) << "a keyboard press must not leave the button drawn pressed";
    EXPECT_EQ(journal.calls.back(), "release Esc");
}

TEST_F(WidgetTest, SliderReportsValuesOnlyWithinZeroToOne)
{
    // The bar spans 300..500; with a cursor 20 wide, the cursor's centre can travel from 310 to
    // 490, a range of 180.
    auto* s = Place(new CSliderEntity("Volume", &journal), 400, 300, 200, 20);
    s->SetCursorSize(20, 20);  // the track runs from 310 to 490
    s->SetValue(0.5f);
    // Value 0.5 puts the cursor centre at 310 + 0.5 * 180 = 400.
    EXPECT_EQ(s->cursor->GetAbsX(), 400.0f);
    EXPECT_TRUE(journal.values.empty()) << "setting the value does not tell the listener";
    Step(0.01f);
    Step(0.01f);  // the cursor was added during adoption: one more frame to adopt it

    struct Click {
        float x;
        float value;
    } clicks[] = {{300, 0.0f}, {305, 0.0f}, {355, 0.25f}, {499, 1.0f}, {495, 1.0f}};
    for (const Click& c : clicks) {
        Press(c.x, 290);
        Release(c.x, 290);
        ASSERT_FALSE(journal.values.empty());
        EXPECT_FLOAT_EQ(journal.values.back(), c.value) << "press at " << c.x;
        EXPECT_FLOAT_EQ(s->cursor->GetAbsX(), 310 + 180 * c.value);
    }

    // Drag the cursor (now at the right end) back to the middle and beyond the bar.
    journal.values.clear();
    // After the last click the cursor is centred at 490, so this press lands on it and starts a
    // drag.
    Press(490, 300);
    ASSERT_TRUE(s->cursor->dragging);
    MoveTo(400, 300);
    // Dragging to 400 reports (400 - 310) / 180 = 0.5, and dragging to 302, left of the track,
    // reports 0.
    EXPECT_FLOAT_EQ(journal.values.back(), 0.5f);
    MoveTo(302, 300);
    EXPECT_FLOAT_EQ(journal.values.back(), 0.0f);
    Release(302, 300);
    EXPECT_FALSE(s->cursor->dragging);
    for (float v : journal.values) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(WidgetTest, SliderWithoutRoomForItsCursorStaysAtZero)
{
    // The bar (95..105) is narrower than the 20 wide cursor, so there is no track. The cursor
    // stays at the centre 100 whatever value is set, and a press reports 0.
    auto* s = Place(new CSliderEntity("Tiny", &journal), 100, 100, 10, 10);
    s->SetCursorSize(20, 20);
    s->SetValue(0.7f);
    EXPECT_EQ(s->cursor->GetAbsX(), 100.0f);
    Step(0.01f);
    // Two frames: one to adopt the slider, and one for the cursor the slider adds during its
    // adoption.
    Step(0.01f);
    Press(96, 100);
    ASSERT_FALSE(journal.values.empty());
    EXPECT_EQ(journal.values.back(), 0.0f);
}

TEST_F(WidgetTest, CheckBoxTogglesOnPressesAndItsShortcut)
{
    auto* box = Place(new CCheckBoxEntity("Full", &journal), 200, 200, 30, 30);
    box->shortcut = HGEK_F1 + 1;
    Step(0.01f);
    Press(200, 200);
    Release(200, 200);
    Key(HGEK_F1 + 1);
    // A press and its release together toggle the box once, to on; the shortcut toggles it back to
    // off.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"Full on", "Full off"}));
    EXPECT_FALSE(box->checked);
}

TEST_F(WidgetTest, ListBoxSelectionRules)
{
    auto* list = Place(new CListboxEntity("Players", &journal), 400, 300, 300, 300);
    // The list spans 150..450 vertically, so row n starts at 150 + 15 n.
    ASSERT_EQ(list->rowHeight, 15.0f) << "no font: half of no line plus the padding";
    for (const char* n : {"Ann", "Bob", "", "Cid", "Dee"})
        list->AddItem(n, static_cast<int>(list->items.size()) + 10);
    ASSERT_EQ(list->GetItemCount(), 4) << "an empty text is not added";
    EXPECT_EQ(list->FindItem("Cid"), 2);
    // Id 13 is Dee, the fourth item, at index 3; a name that is not in the list gives -1.
    EXPECT_EQ(list->FindItemById(13), 3);
    EXPECT_EQ(list->FindItem("Zed"), -1);
    Step(0.01f);

    Press(400, 150 + 2 * 15 + 7);  // third row
    // (187 - 150) / 15 rounds down to row 2, and only the press reports the selection.
    EXPECT_EQ(list->selected, 2);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"select Players"});
    // y = 172 falls in row 1. The release changes the selection but reports nothing, so the
    // journal keeps its single entry.
    Release(400, 150 + 1 * 15 + 7);
    EXPECT_EQ(list->selected, 1) << "the release picks a row too, without a report";
    EXPECT_EQ(journal.calls.size(), 1u);
    Press(400, 440);  // below the last item
    // Row (440 - 150) / 15 = 19 holds no item, so the selection stays where it was.
    EXPECT_EQ(list->selected, 1);

    list->selected = 2;  // "Cid"
    // Removing an item above the selected one moves the index down from 2 to 1, so it still points
    // at Cid.
    list->RemoveItem(0);
    EXPECT_EQ(list->items[list->selected].text, "Cid") << "removing a row above keeps the selected item";
    // Indexes past the end or below zero remove nothing, so three items remain.
    list->RemoveItem(7);
    list->RemoveItem(-1);
    EXPECT_EQ(list->GetItemCount(), 3);
    list->RemoveItem(list->selected);
    EXPECT_EQ(list->selected, -1);
}

// A press that opens a window under the cursor: whatever is updated after the pressed button in
// the same frame is covered by the window at once, so one click never lands twice.
TEST_F(WidgetTest, AWindowOpenedByAPressCoversAtOnce)
{
    // Records the press, then adds a large button at layer 5 over both buttons from inside the
    // press callback.
    struct Opener : CButtonListener {
        Journal* journal = nullptr;
        EntityManager* entities = nullptr;
        void OnPress(const std::string& n) override
        {
            journal->OnPress(n);
            auto* window = new CButtonEntity("Window", journal);
            window->SetPosition(400, 300);
            window->SetRect(300, 200);
            window->SetLayer(5);
            entities->AddEntity(window);
        }
        void OnRelease(const std::string& n) override { journal->OnRelease(n); }
    } opener;
    opener.journal = &journal;
    opener.entities = &Entities();
    // Both buttons share a rectangle and layer 1, which on their own would both be pressed;
    // Beneath is placed after Open.
    Place(new CButtonEntity("Open", &opener), 400, 300, 100, 40, 1);
    Place(new CButtonEntity("Beneath", &journal), 400, 300, 100, 40, 1);
    Step(0.01f);
    Press(400, 300);
    EXPECT_EQ(std::count(journal.calls.begin(), journal.calls.end(), "press Open"), 1);
    EXPECT_EQ(std::count(journal.calls.begin(), journal.calls.end(), "press Beneath"), 0);
}

TEST_F(WidgetTest, DeadWidgetsLeaveTheSharedListAndCoverNothing)
{
    // Counted relative to the list's earlier size, since other GUI entities may already be in it.
    const size_t before = CGUIEntity::GetAll().size();
    auto* ghost = Place(new CButtonEntity("Ghost", &journal), 400, 300, 100, 40, 9);
    Place(new CButtonEntity("Real", &journal), 400, 300, 100, 40);
    EXPECT_EQ(CGUIEntity::GetAll().size(), before + 2);
    Step(0.01f);
    // Ghost, at layer 9, covers Real until it is killed; the frame after Kill removes it from the
    // shared list.
    ghost->Kill();
    Step(0.01f);  // purged
    EXPECT_EQ(CGUIEntity::GetAll().size(), before + 1);
    Press(400, 300);
    EXPECT_EQ(journal.calls.back(), "press Real");
}

}  // namespace
