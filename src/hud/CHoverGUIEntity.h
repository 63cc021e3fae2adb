/** @file CHoverGUIEntity.h An invisible (or pictured) zone that tells its listener when the pointer enters and leaves. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <string>

namespace Brannok {
class CButtonListener;
}

namespace TarnFramework {

class CHoverGUIEntity : public Brannok::CGUIEntity {
public:
    // The zone is width x height centred on the entity.
    CHoverGUIEntity(const std::string& zoneName, Brannok::CButtonListener* zoneListener, float width, float height);

    void Render() override;
    void OnMoved() override;
    void OnAttached() override;
    void OnHover(bool entered) override;

    Brannok::CButtonListener* listener;
    std::string sprite;  // optional
    float width, height;
};

}  // namespace TarnFramework
