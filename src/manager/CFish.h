/** @file CFish.h Swims an aquarium fish: in from the side, back and forth inside its band, away from the cursor. */
#pragma once

#include "Engine/Effectors/CAMovEffector.h"

namespace TarnFramework {

class CFish : public Brannok::CAMovEffector {
public:
    void Update(float dt) override;

    float baseSpeed = 0;
    float panic = 0;
    float baseFps = 0;
    // Screen y: the fish turns up below the lower line and down above the upper one.
    float lowerLine = 0;
    float upperLine = 0;

    static constexpr float kScreenWidth = 800;

private:
    void Face(bool right);
    float Random(float low, float high) const;
    void CursorPosition(float& cx, float& cy) const;
};

}  // namespace TarnFramework
