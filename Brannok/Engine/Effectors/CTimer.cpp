/** @file CTimer.cpp Firing timed events in order, one per update, and the three ways a run ends. */
#include "Engine/Effectors/CTimer.h"

#include "Engine/Effectors/CTimerListener.h"

#include <algorithm>

namespace Brannok {

CTimer::CTimer(int id, CTimerListener* timerListener) : timerId(id), listener(timerListener)
{
    paused = 1;
    visible = 0;
}

void CTimer::AddEvent(int eventId, float eventTime)
{
    std::erase_if(events, [eventTime](const Event& e) { return e.time == eventTime; });
    events.push_back({eventId, eventTime});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    length = std::max(length, eventTime);
}

void CTimer::RemoveEvent(int eventId)
{
    auto it = std::find_if(events.begin(), events.end(), [eventId](const Event& e) { return e.id == eventId; });
    if (it != events.end())
        events.erase(it);
}

void CTimer::Resume()
{
    if (!parent)
        return;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    if (IsBackward()) {
        time = length;
        nextEvent = static_cast<int>(events.size()) - 1;
    } else {
        time = 0;
        nextEvent = 0;
    }
    paused = 0;
}

bool CTimer::EventDue() const
{
    if (!HasEvent(nextEvent))
        return false;
    const float at = events[nextEvent].time;
    return IsBackward() ? at >= time : at <= time;
}

void CTimer::Fire()
{
    const int eventId = events[nextEvent].id;
    nextEvent += IsBackward() ? -1 : 1;
    // Stepped before the call: the listener may restart or reshape the timer.
    if (listener)
        listener->OnTimer(timerId, eventId);
}

void CTimer::Update(float dt)
{
    if (!parent)
        return;
    const bool backward = IsBackward();
    time += backward ? -dt : dt;
    if (EventDue())
        Fire();
    if (paused || dead || IsBackward() != backward)
        return;  // the listener took over
    // The run ends only when nothing due is left, or a long frame would swallow events.
    if (EventDue())
        return;
    const int last = static_cast<int>(events.size()) - 1;
    if (!backward && time > length) {
        if (mode & kRunPingPong) {
            mode |= kRunBackward;
            time = length;
            nextEvent = last;
        } else if (mode & kRunLoop) {
            time = 0;
            nextEvent = 0;
        } else {
            Pause();
        }
    } else if (backward && time < 0) {
        if (mode & kRunPingPong) {
            mode &= ~kRunBackward;
            time = 0;
            nextEvent = 0;
        } else if (mode & kRunLoop) {
            time = length;
            nextEvent = last;
        } else {
            Pause();
        }
    }
}

}  // namespace Brannok
