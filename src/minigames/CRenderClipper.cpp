/** @file CRenderClipper.cpp Switching the renderer's clipping on for one draw and off again. */
#include "minigames/CRenderClipper.h"

#include "hge.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

void CRenderClipper::SetClipRect(float x, float y, float width, float height)
{
    clipX = x;
    clipY = y;
    clipWidth = width;
    clipHeight = height;
    clipEnabled = true;
}

void CRenderClipper::ApplyClip(HGE& hge) const
{
    // An empty rectangle would switch clipping off altogether: keep at least one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(clipWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(clipHeight)));
    hge.Gfx_SetClipping(static_cast<int>(std::lround(clipX)), static_cast<int>(std::lround(clipY)), w, h);
}

void CRenderClipper::ResetClip(HGE& hge) { hge.Gfx_SetClipping(); }

}  // namespace TarnFramework
