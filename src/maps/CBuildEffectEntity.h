/** @file CBuildEffectEntity.h The sparkle trails that gather on a building being bought, and their final burst. */
#pragma once

#include "data/SLocalMapInfo.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/Effectors/CTimerListener.h"

#include <array>

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CParticleSystemEntity;

class CBuildEffectEntity : public Brannok::CEntity, public Brannok::CTimerListener {
public:
    static constexpr const char* kName = "BuildEffect";
    static constexpr const char* kTrailSprite = "ZoneHighlightParticle";
    static constexpr const char* kTrailFile = "data/Particle/ObjectMoveTail.psi";
    static constexpr const char* kBurstSprite = "Part03";
    static constexpr const char* kBurstFile = "data\\Particle\\mapbonus.psi";
    static constexpr float kEffectLayer = 100.0f;
    static constexpr float kEffectDepth = 10.0f;
    static constexpr float kGatherTime = 0.5f;
    static constexpr int kTimerGroup = 0;
    static constexpr int kBurstEvent = 101;
    // The burst is a puff, not a fountain: it stops, and the effect goes once its sparks have faded.
    static constexpr int kStopEvent = 102, kEndEvent = 103;
    static constexpr float kBurstTime = 0.6f, kFadeTime = 1.2f;

    // Coordinates are those of the building's parent (the map background).
    explicit CBuildEffectEntity(const SBuildingInfo& building);

    void OnAdded() override;
    void OnTimer(int timerId, int eventId) override;

    // The eight corners and edge middles of the built picture around the building, and where they meet.
    struct Points {
        std::array<hgeVector, 8> starts;
        hgeVector end;
    };
    static Points ComputePoints(const SBuildingInfo& building, float spriteLeft, float spriteTop, float spriteWidth,
                                float spriteHeight);

    Points points;
    std::array<Brannok::Handle<CParticleSystemEntity>, 8> trails;
    Brannok::Handle<CParticleSystemEntity> burst;
    Brannok::Handle<Brannok::CTimer> timer;

private:
    bool made = false;
};

}  // namespace TarnFramework
