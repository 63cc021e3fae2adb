/** @file CAnimEntity.h A frame animation drawn at the entity's absolute transform, advanced every frame. */
#pragma once

#include "Engine/CEntity.h"

#include <cstdint>
#include <string>

class hgeFrameAnimation;

namespace Brannok {

class CAnimEntity : public CEntity {
public:
    CAnimEntity() = default;
    ~CAnimEntity() override;

    void Update(float dt) override;
    void Render() override;

    void SetAnimation(hgeFrameAnimation* shared);
    void CopyAnimation(const hgeFrameAnimation* original);
    // An empty texture name gives untextured frames; the hot spot is the centre of a frame.
    void CreateAnimation(const std::string& texture, int frames, float fps, float x, float y, float w, float h);

    hgeFrameAnimation* animation = nullptr;
    unsigned char ownsAnimation = 0;
    uint32_t colour = 0xFFFFFFFF;
    uint32_t animationColour = 0xFFFFFFFF;

private:
    void Replace(hgeFrameAnimation* next, bool owned);
};

}  // namespace Brannok
