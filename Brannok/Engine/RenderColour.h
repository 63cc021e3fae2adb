/** @file RenderColour.h The colour a render entity hands to its drawable: its own, with the alpha byte faded. */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Brannok {

inline uint32_t FadeColour(uint32_t colour, float absoluteAlpha)
{
    const float a = static_cast<float>(colour >> 24) * std::clamp(absoluteAlpha, 0.0f, 1.0f);
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

// White at an alpha of 0..1, for fonts and shared sprites.
inline uint32_t WhiteAt(float absoluteAlpha) { return FadeColour(0xFFFFFFFFu, absoluteAlpha); }

}  // namespace Brannok
