/** @file SoftPixel.h Per-pixel colour arithmetic of the software rasteriser on packed ARGB words. */
#pragma once

#include "hge.h"

#include <cstdint>

// Two channels ride in one 32-bit word (0x00RR00BB and 0x00AA00GG) so that a pixel
// costs two multiplies per operation; every lane stays below 16 bits.
namespace SoftPixel {

constexpr uint32_t kLanes = 0x00FF00FFu;

// a * b / 255, rounded.
inline uint32_t Mul255(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Lanes of 16 bits each holding x = product + 128 (<= 65153): x / 255 rounded, per lane.
inline uint32_t LanesDiv255(uint32_t x)
{
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Texture times colour, channel by channel (the COLORMUL rule).
inline DWORD Modulate(DWORD t, DWORD c)
{
    return (Mul255(t >> 24, c >> 24) << 24) | (Mul255((t >> 16) & 0xFF, (c >> 16) & 0xFF) << 16) |
           (Mul255((t >> 8) & 0xFF, (c >> 8) & 0xFF) << 8) | Mul255(t & 0xFF, c & 0xFF);
}

// Colour added to the texture, alphas multiplied (the COLORADD rule).
inline DWORD AddColour(DWORD t, DWORD c)
{
    uint32_t rb = (t & kLanes) + (c & kLanes);
    uint32_t g = (t & 0xFF00u) + (c & 0xFF00u);
    // Lanes that passed 255 carry into bit 8 of the lane: turn those into 255.
    rb |= ((rb & 0x01000100u) >> 8) * 0xFF;
    g |= ((g & 0x10000u) >> 8) * 0xFF;
    return (Mul255(t >> 24, c >> 24) << 24) | (rb & kLanes) | (g & 0xFF00u);
}

// Source over destination with the source's alpha: (s * a + d * (255 - a)) / 255 on
// every channel, alpha included, as the OpenGL back end's blend function does it.
// The same sums, rounded the same way, as the vector loops of SoftSpan.
inline DWORD BlendOver(DWORD s, DWORD d)
{
    const uint32_t a = s >> 24, ia = 255 - a;
    const uint32_t rb = LanesDiv255((s & kLanes) * a + (d & kLanes) * ia + 0x00800080u);
    const uint32_t ag = LanesDiv255(((s >> 8) & kLanes) * a + ((d >> 8) & kLanes) * ia + 0x00800080u);
    return rb | (ag << 8);
}

// Destination plus source times the source's alpha, saturating.
inline DWORD BlendAdd(DWORD s, DWORD d)
{
    const uint32_t a = s >> 24;
    uint32_t rb = LanesDiv255((s & kLanes) * a + 0x00800080u) + (d & kLanes);
    uint32_t ag = LanesDiv255(((s >> 8) & kLanes) * a + 0x00800080u) + ((d >> 8) & kLanes);
    rb |= ((rb & 0x01000100u) >> 8) * 0xFF;
    ag |= ((ag & 0x01000100u) >> 8) * 0xFF;
    return (rb & kLanes) | ((ag & kLanes) << 8);
}

// a towards b by f / 256 (f in 0..255).
inline DWORD Lerp(DWORD a, DWORD b, uint32_t f)
{
    const uint32_t g = 256 - f;
    const uint32_t rb = ((a & kLanes) * g + (b & kLanes) * f + 0x00800080u) >> 8;
    const uint32_t ag = ((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f + 0x00800080u;
    return (rb & kLanes) | (ag & ~kLanes);
}

// The four texels around a sample point, weighted by its position between them (0..255 each way).
inline DWORD Bilinear(DWORD t00, DWORD t10, DWORD t01, DWORD t11, uint32_t fx, uint32_t fy)
{
    return Lerp(Lerp(t00, t10, fx), Lerp(t01, t11, fx), fy);
}

// Texture addressing repeats the picture, as the OpenGL back end does.
inline int WrapIndex(int64_t i, int size, bool pow2)
{
    if (pow2) {
        return static_cast<int>(i & (size - 1));
    }
    const int64_t m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
}

// Channels from 8.16 fixed point, clamped: interpolation may overshoot by a rounding step.
inline DWORD PackFixed(int64_t a, int64_t r, int64_t g, int64_t b)
{
    auto channel = [](int64_t v) -> uint32_t {
        v >>= 16;
        return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace SoftPixel
