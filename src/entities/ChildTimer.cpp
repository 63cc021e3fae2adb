/** @file ChildTimer.cpp Making, filling and starting an entity's own timer. */
#include "entities/ChildTimer.h"

#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

// The timer is created by the owner's entity manager and parented to the owner. Events are added
// in the order given, and it is running when returned.
Brannok::CTimer* StartChildTimer(Brannok::CEntity& owner, Brannok::CTimerListener* listener, int timerId,
                                 std::initializer_list<TimerEvent> events)
{
    Brannok::EntityManager* entities = owner.GetManager();
    // Nothing is made or started when the owner is not in a manager.
    if (!entities)
        return nullptr;
    auto& timer = entities->Create<Brannok::CTimer>(timerId, listener);
    timer.SetParent(&owner);
    for (const TimerEvent& event : events)
        timer.AddEvent(event.id, event.time);
    timer.Resume();
    return &timer;
}

}  // namespace TarnFramework
