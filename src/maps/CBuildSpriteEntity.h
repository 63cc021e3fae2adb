/** @file CBuildSpriteEntity.h One building on the local map: its built picture and a pulsing highlight over it. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/Effectors/CTimerListener.h"

#include <string>

namespace Brannok {
class CAnimationEffector;
class CSpriteEntity;
class CTimer;
}  // namespace Brannok

namespace TarnFramework {

class CBuildSpriteEntity : public Brannok::CEntity, public Brannok::CTimerListener {
public:
    static constexpr float kPulsePeak = 0.8f;
    static constexpr float kPulseLength = 1.6f;
    static constexpr float kHighlightDepth = 1.0f;
    static constexpr int kRemovalTimer = 0;
    static constexpr int kRemovalEvent = 101;

    CBuildSpriteEntity();

    // An empty name (or one the resource script lacks) removes the picture.
    void SetBuilt(const std::string& sprite);
    // With a sprite: a pulse every 1.6 s, removed after the seconds unless 0. Without: the pulse fades out
    // where it would have reached 0 anyway. Ignored while a removal is pending.
    void SetHighlight(const std::string& sprite, float seconds);

    void OnTimer(int timerId, int eventId) override;

    bool HasBuilt() const { return static_cast<bool>(built); }
    bool HasHighlight() const { return static_cast<bool>(highlight); }
    bool RemovalPending() const { return static_cast<bool>(removal); }

    Brannok::Handle<Brannok::CSpriteEntity> built;
    Brannok::Handle<Brannok::CSpriteEntity> highlight;
    Brannok::Handle<Brannok::CAnimationEffector> pulse;
    Brannok::Handle<Brannok::CTimer> removal;

private:
    Brannok::CSpriteEntity* MakeSprite(const std::string& sprite, float spriteDepth);
    void StartRemoval(float seconds);
    void RemoveHighlight();
};

}  // namespace TarnFramework
