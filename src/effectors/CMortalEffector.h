/** @file CMortalEffector.h Removes its parent once a lifetime has passed. */
#pragma once

#include "Engine/Effectors/CEffector.h"

namespace TarnFramework {

class CMortalEffector : public Brannok::CEffector {
public:
    // A lifetime of 0 never removes anything.
    explicit CMortalEffector(float seconds);

    void Update(float dt) override;

    float lifetime;
    float elapsed = 0;
};

}  // namespace TarnFramework
