/** @file CNewPowerupScreen.h The announcement of a new power-up: its animation and what it does. */
#pragma once

#include "dialogs/CDialogScreen.h"

namespace Brannok {
class CAnimEntity;
}

namespace TarnFramework {

class CNewPowerupScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "NPScreen";

    explicit CNewPowerupScreen(int powerupIndex);

    void Render() override;
    void OnPress(const std::string& button) override;

    int powerup;
    std::string textKey;
    Brannok::Handle<Brannok::CAnimEntity> animation;
};

}  // namespace TarnFramework
