/** @file DrawnQuad.h Drawing a sprite that others may share in an entity's colour, leaving it as it was. */
#pragma once

#include <cstdint>

class hgeQuadSprite;

namespace Brannok {

class CEntity;

// Draws at the entity's absolute position and scale, rotated by its absolute angle when asked.
void DrawInColour(hgeQuadSprite& sprite, uint32_t colour, const CEntity& entity, bool rotate);

}  // namespace Brannok
