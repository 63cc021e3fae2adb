/** @file CTimer.h A clock over a sorted list of timed events that runs once, loops or goes back and forth. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/Effectors/RunMode.h"

#include <cstdint>
#include <vector>

namespace Brannok {

class CTimerListener;

class CTimer : public CEntity {
public:
    struct Event {
        int id;
        float time;
    };

    CTimer(int id, CTimerListener* timerListener);

    void Update(float dt) override;
    // Also the way to start: every start begins again at the start of the run direction.
    void Resume() override;

    void AddEvent(int eventId, float eventTime);
    void RemoveEvent(int eventId);

    bool IsBackward() const { return (mode & kRunBackward) != 0; }

    int timerId;
    CTimerListener* listener;
    std::vector<Event> events;  // sorted by time
    int nextEvent = -1;
    float length = 0;
    float time = 0;
    uint32_t mode = kRunInert;

private:
    bool HasEvent(int index) const { return index >= 0 && index < static_cast<int>(events.size()); }
    bool EventDue() const;
    void Fire();
};

}  // namespace Brannok
