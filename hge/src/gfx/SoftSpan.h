/** @file SoftSpan.h The software rasteriser's vector loops over a run of pixels. */
#pragma once

#include "hge.h"

#include <cstdint>

// What the vertex colour does to a texel.
enum class SoftColour {
    kPlain,  // nothing (white times, or black plus)
    kMul,    // COLORMUL
    kAdd,    // COLORADD
};

// How the result meets the picture.
enum class SoftBlend {
    kCopy,  // ALPHABLEND where every source alpha is 255
    kOver,  // ALPHABLEND
    kAdd,   // ALPHAADD
};

// The vector loops of SoftVector.h (the compiler's generic vectors, four pixels a
// step, a channel in each 16-bit lane) behind plain calls, for code built without
// the rasteriser's own options. They give exactly the pixels of the scalar rules
// in SoftPixel.
class SoftSpan {
public:
    // dst[i] = blend(colour(src[i], c), dst[i]).
    static void Blend(DWORD* dst, const DWORD* src, int n, SoftColour colour, SoftBlend blend, DWORD c);
    // out[i] = Lerp(a[i], b[i], weight), the weight 0..255 repeated in each byte of weights[i].
    static void Lerp(DWORD* out, const DWORD* a, const DWORD* b, const DWORD* weights, int n);
    // The same with one weight (0..255) for the whole run.
    static void Lerp(DWORD* out, const DWORD* a, const DWORD* b, uint32_t weight, int n);
};
