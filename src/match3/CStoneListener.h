/** @file CStoneListener.h The stones' link to their field; nothing is reported yet. */
#pragma once

namespace TarnFramework {

class CStoneListener {
public:
    virtual void OnStoneEvent(int, int) {}

protected:
    ~CStoneListener() = default;
};

}  // namespace TarnFramework
