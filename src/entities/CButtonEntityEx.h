/** @file CButtonEntityEx.h A button that is hit only where its current picture is opaque and that re-hovers when enabled. */
#pragma once

#include "Engine/CButtonEntity.h"

namespace TarnFramework {

class CButtonEntityEx : public Brannok::CButtonEntity {
public:
    CButtonEntityEx(const std::string& buttonName, Brannok::CButtonListener* buttonListener);
    ~CButtonEntityEx() override;

    bool HitTest(float px, float py) override;

    // A disabled button neither reacts nor is hit; its caption is dimmed.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return active != 0; }

private:
    hgeQuadSprite* ShownSprite() const;
};

}  // namespace TarnFramework
