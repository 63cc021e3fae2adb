/** @file CBuyingScreen.h The window that confirms a purchase and shows what the building gives. */
#pragma once

#include "data/SLocalMapInfo.h"
#include "dialogs/CDialogScreen.h"

#include "Engine/EntityHandle.h"

#include <memory>
#include <string>

namespace Brannok {
class CAnimEntity;
}

namespace TarnFramework {

class CGameManager;

class CBuyingScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "BuyingScreen";
    static constexpr float kCentreX = 400, kCentreY = 300;

    // The caller hears OnPress("BuyingButton" n) once BUILD has closed the window.
    CBuyingScreen(std::shared_ptr<SBuildingInfo> buildingInfo, Brannok::CButtonListener* caller);

    void Render() override;
    void OnPress(const std::string& button) override;

    // The congratulation with the two texts put in place of its "%s" marks; other percent signs stay as written.
    static std::string Compose(const std::string& format, const std::string& first, const std::string& second);
    // The text key that names the prize; empty, with an Error row, for an unknown resource type.
    static std::string PrizeKey(const SBuildingInfo& building);
    CGameManager& Manager() const;

    std::shared_ptr<SBuildingInfo> building;
    Brannok::CButtonListener* caller;
    Brannok::Handle<Brannok::CAnimEntity> prize;
};

}  // namespace TarnFramework
