/** @file TimerTest.cpp Timed events fired in order, one per update, through every run mode. */
#include "Engine/CEntity.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/Effectors/CTimerListener.h"

#include <gtest/gtest.h>

#include <string>

using Brannok::CEntity;
using Brannok::CTimer;

namespace {

// Appends "timer:event " for each firing, so the order of firings can be read back as one string.
class Journal : public Brannok::CTimerListener {
public:
    void OnTimer(int timerId, int eventId) override { fired += std::to_string(timerId) + ":" + std::to_string(eventId) + " "; }
    std::string fired;
};

// One character per update: the event fired in it, or "-" when none did.
std::string Trace(CTimer& timer, Journal& journal, float dt, int updates)
{
    std::string trace;
    for (int i = 0; i < updates; ++i) {
        journal.fired.clear();
        timer.Update(dt);
        // Index 2 is the event id after "N:". This works for single-digit ids, and if several
        // events fire in one update it shows only the first.
        trace += journal.fired.empty() ? "-" : journal.fired.substr(2, 1);
    }
    return trace;
}

TEST(TimerTest, AnEventAtTheSameTimeReplacesTheEarlierOne)
{
    Journal journal;
    CTimer timer(7, &journal);
    // Event 2 at the same time replaces event 1, events stay sorted by time, and length is the
    // latest event time.
    timer.AddEvent(1, 0.5f);
    timer.AddEvent(2, 0.5f);
    timer.AddEvent(3, 0.25f);
    ASSERT_EQ(timer.events.size(), 2u);
    EXPECT_EQ(timer.events[0].id, 3);
    EXPECT_EQ(timer.events[1].id, 2);
    EXPECT_EQ(timer.length, 0.5f);
}

TEST(TimerTest, EventsDueInOneLongFrameFireInSuccessiveUpdatesBeforeTheRunEnds)
{
    CEntity owner;
    Journal journal;
    CTimer timer(7, &journal);
    timer.SetParent(&owner);
    timer.AddEvent(1, 0.1f);
    timer.AddEvent(2, 0.2f);
    timer.Resume();
    // The 0.5 s update covers both 0.1 and 0.2, but only one event fires per update.
    timer.Update(0.5f);
    EXPECT_EQ(journal.fired, "7:1 ");
    EXPECT_FALSE(timer.paused) << "the run must not end while an event is still due";
    timer.Update(0.5f);
    EXPECT_EQ(journal.fired, "7:1 7:2 ");
    // The timer pauses only once the last event has fired, and after that further updates fire
    // nothing.
    EXPECT_TRUE(timer.paused);
    timer.Update(0.5f);
    EXPECT_EQ(journal.fired, "7:1 7:2 ");
}

TEST(TimerTest, RunModes)
{
    struct Case {
        uint32_t mode;
        // With updates of 0.25 s, each update reaches one event time. In mode 0, for example: 0.25
        // fires 1, 0.5 fires 2, and then nothing more.
        const char* trace;  // events 1 at 0.25 and 2 at 0.5, updates of 0.25 s
        const char* what;
    } cases[] = {
        {0, "12-----", "once forward stops after its last event"},
        {1, "21-----", "once backward starts at the end"},
        {4, "12-12-1", "loop starts again from the same end"},
        {5, "21-21-2", "loop backward"},
        {8, "12-21-1", "ping-pong turns at both ends"},
        {9, "21-12-2", "ping-pong started while backward restarts from its end"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh owner, journal and timer, so no state carries over between modes.
        CEntity owner;
        Journal journal;
        CTimer timer(3, &journal);
        timer.SetParent(&owner);
        timer.AddEvent(1, 0.25f);
        timer.AddEvent(2, 0.5f);
        timer.mode = c.mode;
        timer.Resume();
        EXPECT_EQ(Trace(timer, journal, 0.25f, 7), c.trace) << c.what;
    }
}

TEST(TimerTest, RestartingBeginsTheRunAgainAndAParentlessTimerStaysStill)
{
    Journal journal;
    CTimer loose(1, &journal);
    // Even an event at time 0 does not fire while the timer has no parent.
    loose.AddEvent(1, 0.0f);
    loose.Resume();
    EXPECT_TRUE(loose.paused) << "a timer without a parent cannot start";
    loose.Update(1.0f);
    EXPECT_EQ(journal.fired, "");

    CEntity owner;
    CTimer timer(2, &journal);
    timer.SetParent(&owner);
    timer.AddEvent(5, 0.25f);
    timer.AddEvent(6, 0.5f);
    timer.Resume();
    timer.Update(0.25f);
    // Pausing and then resuming resets time and nextEvent to 0, so the run starts over.
    timer.Pause();
    timer.Resume();
    EXPECT_EQ(timer.time, 0.0f);
    EXPECT_EQ(timer.nextEvent, 0);
}

}  // namespace
