/** @file CHintBuildingScreen.h The tooltip over a build button: the building, its price and its prize. */
#pragma once

#include "data/SLocalMapInfo.h"

#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"

#include <memory>
#include <string>

namespace Brannok {
class CAnimEntity;
}

namespace TarnFramework {

class CGameManager;

class CHintBuildingScreen : public Brannok::CScreenEntity {
public:
    static constexpr float kCentreX = 400, kCentreY = 280;

    // Named "Buy" followed by the building number; not on the screen stack, so the map keeps a handle.
    explicit CHintBuildingScreen(std::shared_ptr<SBuildingInfo> buildingInfo);

    void Render() override;

    // The text key of what the building gives; empty, with an Error row, for an unknown resource type.
    static std::string PrizeKey(const SBuildingInfo& building);
    // The animation that pictures the prize; empty when there is none to show.
    static std::string PrizeAnimation(const SBuildingInfo& building, const CGameManager& manager);

    std::shared_ptr<SBuildingInfo> building;
    Brannok::Handle<Brannok::CAnimEntity> prize;
};

}  // namespace TarnFramework
