/** @file CParticleEntity.h A particle system that follows the entity, optionally fired after a delay. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

class hgeEmitter;

namespace Brannok {

class CParticleEntity : public CEntity {
public:
    // One long frame must not emit a burst.
    static constexpr float kMaxStep = 0.03f;

    CParticleEntity() = default;
    ~CParticleEntity() override;

    void Update(float dt) override;
    void Render() override;
    void OnMoved() override;
    void OnScaled() override;

    // A ".psi" file and a sprite of the resource manager; an unreadable file gives an inert system.
    void SetSystem(const std::string& particleFile, const std::string& spriteName);
    // Takes ownership of a system made elsewhere.
    void AdoptSystem(hgeEmitter* made);
    void Fire();

    hgeEmitter* system = nullptr;
    float elapsed = 0;
    float fireDelay = 0;
    unsigned char moveParticles = 0;

private:
    void FireNow();
};

}  // namespace Brannok
