/** @file DrawnQuad.cpp The colour swap around one draw. */
#include "Engine/DrawnQuad.h"

#include "Engine/CEntity.h"
#include "Engine/RenderColour.h"

#include "hgeQuadSprite.h"

namespace Brannok {

void DrawInColour(hgeQuadSprite& sprite, uint32_t colour, const CEntity& entity, bool rotate)
{
    const float scaleX = entity.GetAbsScaleX();
    const float scaleY = entity.GetAbsScaleY();
    // A vertical scale of 0 would read as "same as horizontal"; the picture is flat anyway.
    if (scaleY == 0 || scaleX == 0)
        return;
    // Each corner is put back as it was, so sprites of the resource manager keep their gradients too.
    uint32_t saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = sprite.GetColour(i);
    sprite.SetColour(FadeColour(colour, entity.GetAbsAlpha()));
    sprite.DrawTransformed(entity.GetAbsX(), entity.GetAbsY(), rotate ? entity.GetAbsAngle() : 0.0f, scaleX, scaleY);
    for (int i = 0; i < 4; ++i)
        sprite.SetColour(saved[i], i);
}

}  // namespace Brannok
