/** @file CSkipButton.h The minigame's SKIP button, which fills up over two minutes before it can be pressed. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <string>

namespace Brannok {
class CButtonListener;
}

namespace TarnFramework {

class CSkipButton : public Brannok::CGUIEntity {
public:
    static constexpr float kDefaultNeeded = 120.0f;

    explicit CSkipButton(Brannok::CButtonListener* buttonListener);

    void Update(float dt) override;
    void Render() override;
    void OnAdded() override;
    void OnMoved() override;
    void OnHover(bool entered) override;
    void OnLeftButton(bool down) override;

    // A stored charge comes back with a level restored in relax mode.
    void SetCharge(float seconds);
    float GetCharge() const { return charged; }
    bool IsCharged() const { return ready; }

    Brannok::CButtonListener* listener;
    std::string filledSprite = "SkipFilled";
    std::string focusedSprite = "SkipFocused";
    std::string icon;
    float width = 64, height = 64;
    float charged = 0;
    float needed = kDefaultNeeded;
    bool ready = false;
    bool isHovered = false;
};

}  // namespace TarnFramework
