/** @file CTimerListener.h What a timer calls when one of its events is reached. */
#pragma once

namespace Brannok {

class CTimerListener {
public:
    virtual void OnTimer(int timerId, int eventId) = 0;

protected:
    ~CTimerListener() = default;
};

}  // namespace Brannok
