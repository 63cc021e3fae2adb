/** @file CSpriteEntity.h One quad drawn at the entity's absolute transform, in the entity's colour. */
#pragma once

#include "Engine/CEntity.h"

#include <cstdint>
#include <string>

class hgeQuadSprite;

namespace Brannok {

class CSpriteEntity : public CEntity {
public:
    CSpriteEntity();
    ~CSpriteEntity() override;

    void Render() override;

    // A sprite owned elsewhere, typically by the resource manager.
    void SetSprite(hgeQuadSprite* shared);
    void CopySprite(const hgeQuadSprite* original);
    // An empty texture name gives an untextured quad.
    void CreateSprite(const std::string& texture, float u, float v, float w, float h);
    // The whole picture, at the image's own size rather than the padded texture's.
    void CreateSpriteFromTexture(const std::string& texture);

    hgeQuadSprite* sprite = nullptr;
    uint32_t colour = 0xFFFFFFFF;
    uint32_t spriteColour = 0xFFFFFFFF;
    unsigned char ownsSprite = 0;

private:
    void Replace(hgeQuadSprite* next, bool owned);
};

}  // namespace Brannok
