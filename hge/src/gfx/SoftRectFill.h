/** @file SoftRectFill.h The software rasteriser's fast path for upright rectangles of one colour. */
#pragma once

#include "gfx/SoftRaster.h"

// Sprites, particles and backgrounds are nearly always upright rectangles with one
// colour and a texture mapped straight onto them: those are filled row by row with
// loops that step through the texture without any per-pixel division, copy where
// nothing can show through and sample one texel where the mapping is one to one.
class SoftRectFill {
public:
    // False when the quad is not such a rectangle (or the surface has a depth buffer);
    // the caller then draws it as two triangles. Same pixels as the triangles would give.
    static bool Draw(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex* v);
    // For tests: false keeps to the loops any x86-64 runs, whatever this processor offers.
    // True when the wider loops will be used.
    static bool UseWideVectors(bool use);
};
