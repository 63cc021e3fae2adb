/** @file CGUIEntityEx.h A pointer-tracking widget that shares one hovered entity with every other widget of the game. */
#pragma once

#include "Engine/CGUIEntity.h"

namespace TarnFramework {

class CGUIEntityEx : public Brannok::CGUIEntity {
public:
    CGUIEntityEx() = default;
    // Drops the shared hovered pointer when it points here: dead entities are never updated, so
    // nothing else would clear it before the memory goes.
    ~CGUIEntityEx() override;

    void Update(float dt) override;

    // The one hovered entity of the game; null when the pointer is over none.
    static Brannok::CGUIEntity* GetHovered();
    // Forgets the hovered entity without telling it, for a board torn down at once.
    static void ForgetHovered();

private:
    // Steps that concern every widget, done once per frame whichever widget updates first.
    void TrackPointer();
};

}  // namespace TarnFramework
