/** @file CNewFishScreen.h The announcement of a found fish: it flies in from where it was found, then OK. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include "Engine/Effectors/CTimerListener.h"

#include <functional>

namespace Brannok {
class CAnimEntity;
}

namespace TarnFramework {

class CNewFishScreen : public CDialogScreen, public Brannok::CTimerListener {
public:
    static constexpr const char* kName = "NFScreen";
    static constexpr float kHoldUntil = 0.8f;
    static constexpr float kArriveAt = 1.3f;

    CNewFishScreen(int fishIndex, float fromX, float fromY);
    ~CNewFishScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnPress(const std::string& button) override;
    void OnTimer(int timerId, int eventId) override;

    int fish;
    float startX, startY;
    float age = 0;
    Brannok::Handle<Brannok::CAnimEntity> animation;
    Brannok::Handle<CButtonEntityEx> okButton;
    // Called with the fish index when the window goes while a level is in play.
    std::function<void(int)> onGone;
};

}  // namespace TarnFramework
