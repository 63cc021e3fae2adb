/** @file CHintButton.h The recharging hint button of hidden-object scenes: it fills over its fill time and fires only when full. */
#pragma once

#include "match3/CGUIEntityEx.h"

#include <string>

namespace Brannok {
class CButtonListener;
}

namespace TarnFramework {

class CHintButton : public CGUIEntityEx {
public:
    static constexpr float kFillTime = 30.0f;
    static constexpr float kSize = 64.0f;

    explicit CHintButton(Brannok::CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void OnHover(bool entered) override;
    void OnLeftButton(bool down) override;

    // Sets the charge; full at once when it reaches the fill time.
    void SetCharge(float seconds);
    // Gives a press's charge back when the hint found nothing to show.
    void Refill() { SetCharge(fillTime); }
    bool IsFull() const { return full; }

    Brannok::CButtonListener* listener;
    float chargeTime = 0;
    float fillTime = kFillTime;
    bool full = false;
    bool focus = false;

private:
    float glow = 0;
};

}  // namespace TarnFramework
