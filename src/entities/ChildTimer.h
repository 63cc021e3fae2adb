/** @file ChildTimer.h A running timer that belongs to an entity and goes with it. */
#pragma once

#include <initializer_list>

namespace Brannok {
class CEntity;
class CTimer;
class CTimerListener;
}  // namespace Brannok

namespace TarnFramework {

struct TimerEvent {
    int id;
    float time;
};

// Started at once; null when the owner has no entity manager to take it.
Brannok::CTimer* StartChildTimer(Brannok::CEntity& owner, Brannok::CTimerListener* listener, int timerId,
                                 std::initializer_list<TimerEvent> events);

}  // namespace TarnFramework
