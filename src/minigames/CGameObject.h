/** @file CGameObject.h One named picture of a minigame: a private copy of an animation, placed, turned, scaled and clipped. */
#pragma once

#include "minigames/CRenderClipper.h"

#include "Engine/CEntity.h"

#include <cstdint>
#include <memory>
#include <string>

class hgeFrameAnimation;

namespace TarnFramework {

class CParticleSystemEntity;

class CGameObject : public Brannok::CEntity, public CRenderClipper {
public:
    static constexpr float kInvisibleAlpha = 0.01f;

    // Rotation in radians. An unknown animation leaves the object without a picture (and an Error row).
    CGameObject(const std::string& objectName, const std::string& animationName, float x, float y, float depth,
                float rotation, float scaleX, float scaleY);
    ~CGameObject() override;

    void Update(float dt) override;
    void Render() override;

    hgeFrameAnimation* GetAnimation() const { return animation.get(); }
    // The picture's tint; its alpha is multiplied with the object's.
    void SetTint(uint32_t argb) { tint = argb; }
    uint32_t GetTint() const { return tint; }
    const std::string& GetAnimationName() const { return animationName; }
    // Swaps the picture's texture, keeping its frame rectangle.
    void SetTexture(const std::string& textureName);
    // Size of one frame, unscaled; 0 without a picture.
    float FrameWidth() const;
    float FrameHeight() const;
    // A particle system that moves with the object.
    CParticleSystemEntity* AttachParticles(const std::string& spriteName, const std::string& file);

private:
    // The nearest clip rectangle: this object's own, else an ancestor object's.
    const CRenderClipper* ActiveClipper() const;

    std::string animationName;
    std::unique_ptr<hgeFrameAnimation> animation;
    uint32_t tint = 0xFFFFFFFFu;
};

}  // namespace TarnFramework
