/** @file CParticleSystemEntity.h A particle system that emits without end once started, follows the entity and fades with it. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

class hgeEmitter;

namespace TarnFramework {

class CParticleSystemEntity : public Brannok::CEntity {
public:
    // One long frame must not emit a burst.
    static constexpr float kMaxStep = 0.03f;

    CParticleSystemEntity() = default;
    ~CParticleSystemEntity() override;

    void Update(float dt) override;
    void Render() override;

    // Builds the system from a ".psi" file and a sprite of the resource script; an unreadable
    // file or a missing sprite gives an inert system.
    void CreateSystem(const std::string& spriteName, const std::string& particleFile);
    void StartEmitting(float delay);
    void StopEmitting();
    void Move(float newX, float newY) { SetPosition(newX, newY); }

    hgeEmitter* system = nullptr;
    unsigned char scalePosition = 0;  // divide the position by the world scale
    unsigned char rotateWithParent = 0;
    unsigned char emitting = 0;
    float startDelay = 0;
    unsigned char drawWithAlpha = 0;

private:
    void PlaceSystem();
};

// Made, given its system and handed to the entity manager; the caller attaches and places it.
CParticleSystemEntity* MakeParticleEntity(const std::string& spriteName, const std::string& particleFile);

}  // namespace TarnFramework
