/** @file CBuyPanel.h The bottom panel of the local map with one slot per building, slid in and out of view. */
#pragma once

#include "data/SLocalMapInfo.h"
#include "Engine/EntityHandle.h"

#include "Engine/CEntity.h"

#include <memory>
#include <vector>

namespace Brannok {
class CAnimationEffector;
class CButtonListener;
}  // namespace Brannok

namespace TarnFramework {

class CBuyButton;
class CGameManager;

class CBuyPanel : public Brannok::CEntity {
public:
    static constexpr const char* kCanvas = "BuyCanvas";
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kButtonDepth = 5.0f;
    // The slots share the room between the bottom bar's MENU canvas and its HIDE canvas.
    static constexpr float kSpanLeft = 160, kSpanRight = 580;

    CBuyPanel(std::vector<std::shared_ptr<SBuildingInfo>> buildings, Brannok::CButtonListener* listener);

    void Update(float dt) override;
    void Render() override;
    void OnAdded() override;

    // Each refuses (false) while a slide runs. The slots wake once a slide in has ended.
    bool SlideIn();
    bool SlideOut();
    bool IsSliding() const;

    void RefreshButtons(const CGameManager& manager);
    CBuyButton* FindButton(int number) const;
    float CanvasHeight() const;
    // Where slot i of n stands, relative to the panel.
    static float SlotX(int index, int count);

    std::vector<std::shared_ptr<SBuildingInfo>> buildingList;
    Brannok::CButtonListener* listener;
    std::vector<Brannok::Handle<CBuyButton>> buttons;
    Brannok::Handle<Brannok::CAnimationEffector> slide;
    // Cleared while a window lies over the map: the slots then wait to be woken.
    bool awake = true;

private:
    bool StartSlide(float distance);

    bool slidingIn = false;
    bool made = false;
};

}  // namespace TarnFramework
