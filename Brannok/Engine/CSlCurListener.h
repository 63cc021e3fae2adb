/** @file CSlCurListener.h How a slider's cursor reports that it is being dragged. */
#pragma once

namespace Brannok {

class CSlCurListener {
public:
    virtual void OnCursorDragged() {}

protected:
    ~CSlCurListener() = default;
};

}  // namespace Brannok
