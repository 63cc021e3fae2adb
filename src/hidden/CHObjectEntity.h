/** @file CHObjectEntity.h One picture object of a hidden-object scene: it fades in, is clicked, swells and flies to its list line. */
#pragma once

#include "match3/CGUIEntityEx.h"

#include "Engine/EntityHandle.h"

#include <string>

class hgeQuadSprite;

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CHObjectListener;
class CParticleSystemEntity;

class CHObjectEntity : public CGUIEntityEx {
public:
    static constexpr float kLinger = 0.7f;
    static constexpr float kFlightTime = 2.3f;
    static constexpr float kFlightLayer = 15.0f;
    static constexpr float kFadeOutTime = 0.5f;
    // A fade of no length would leave the object clickable but never seen.
    static constexpr float kShortestFade = 0.05f;

    CHObjectEntity(CHObjectListener* objectListener, int unit, const std::string& unitName,
                   const std::string& spriteName);

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;
    bool HitTest(float px, float py) override;

    void FadeIn(float seconds);
    // Swells and flies to the point; ignored once taken.
    void FlyTo(float targetX, float targetY);
    // Closing: fades away and then finishes like a flight would.
    void FadeOut();
    bool IsTaken() const { return taken; }
    bool IsFinished() const { return stage == Stage::kFinished; }

    CHObjectListener* listener;
    int unitId;
    std::string sprite;
    std::string objectName;

private:
    enum class Stage { kFadingIn, kIdle, kFlying, kLingering, kFadingOut, kFinished };
    hgeQuadSprite* Sprite() const;
    void Finish();

    Stage stage = Stage::kIdle;
    bool taken = false;
    float fadeTime = 0;
    float elapsed = 0;
    Brannok::Handle<Brannok::CAnimationEffector> flight;
    Brannok::Handle<CParticleSystemEntity> tail;
};

}  // namespace TarnFramework
