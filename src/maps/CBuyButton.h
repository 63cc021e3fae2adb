/** @file CBuyButton.h One building's slot on the buy panel: its picture and the build button below it. */
#pragma once

#include "data/SLocalMapInfo.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <memory>
#include <string>

namespace Brannok {
class CButtonEntity;
class CButtonListener;
}  // namespace Brannok

namespace TarnFramework {

class CGameManager;
class CHoverGUIEntity;

class CBuyButton : public Brannok::CEntity {
public:
    enum State { kReady = 0, kCannotBuild = 1, kBuilt = 2 };
    static constexpr const char* kStateSprites[] = {"ButtonReadyBuild", "ButtonCantBuild", "ButtonBuilt"};
    static constexpr float kButtonY = 40;

    CBuyButton(std::shared_ptr<SBuildingInfo> buildingInfo, Brannok::CButtonListener* buttonListener);

    // The children are made once the slot has its parent and is with the entity manager.
    void OnAdded() override;
    void Pause() override;
    void Resume() override;

    // False, with an Error row, for a state outside 0 to 2.
    bool SetState(int newState);
    int GetState() const { return state; }
    // Built stays built; otherwise whether the temp resources cover the price.
    void Refresh(const CGameManager& manager);

    std::shared_ptr<SBuildingInfo> building;
    Brannok::CButtonListener* listener;
    Brannok::Handle<Brannok::CButtonEntity> button;
    Brannok::Handle<CHoverGUIEntity> hover;

private:
    int state = -1;
    bool made = false;
};

}  // namespace TarnFramework
