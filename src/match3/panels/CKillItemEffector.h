/** @file CKillItemEffector.h Destroys the board item it is attached to a moment later, so a magic's flash is seen first. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace TarnFramework {

class CKillItemEffector : public Brannok::CEffector {
public:
    static constexpr float kMagicDelay = 0.3f;

    void Update(float dt) override;

    float delay = kMagicDelay;
    float elapsed = 0;
};

}  // namespace TarnFramework
