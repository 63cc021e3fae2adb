/** @file SoftVector.h The vector arithmetic under the software rasteriser's pixel loops (for its own sources). */
#pragma once

#include "gfx/SoftPixel.h"
#include "gfx/SoftSpan.h"

#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

// Inline so that the row loops of the fast paths carry no call per row. Only the
// rasteriser's sources include this: they are built with vector-friendly options.
// Each source keeps its own copies (internal linkage): one built for wider vectors must
// never lend its copy of a function to code that runs on any processor.
namespace SoftVector {
namespace {

// Four pixels as bytes, and the same with a 16-bit lane per channel.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Wide __attribute__((vector_size(32)));

constexpr int kStep = 4;

inline Wide Load(const DWORD* p)
{
    Bytes b;
    std::memcpy(&b, p, sizeof(b));
    return __builtin_convertvector(b, Wide);
}

inline void Store(DWORD* p, Wide w)
{
    const Bytes b = __builtin_convertvector(w, Bytes);
    std::memcpy(p, &b, sizeof(b));
}

inline Wide Splat(uint16_t v)
{
    return Wide{} + v;
}

// x = product + 128 in every lane: x / 255, rounded as SoftPixel::Mul255 does.
inline Wide Div255(Wide x)
{
    return (x + (x >> 8)) >> 8;
}

typedef int16_t SignedWide __attribute__((vector_size(32)));

// Sums here stay below 511: compared as signed lanes, which SSE2 has, unlike unsigned.
inline Wide Clamp255(Wide x)
{
    const SignedWide s = reinterpret_cast<SignedWide>(x);
    return reinterpret_cast<Wide>(s > 255 ? SignedWide{} + 255 : s);
}

typedef uint64_t Quads __attribute__((vector_size(32)));

// Each pixel's alpha (its top lane) in all four of its lanes. Written as a lane shuffle the
// compiler builds it lane by lane through memory for plain x86-64; as shifts of each pixel's
// 64 bits it stays in registers.
inline Wide Alphas(Wide v)
{
    Quads q = reinterpret_cast<Quads>(v) >> 48;
    q |= q << 16;
    q |= q << 32;
    return reinterpret_cast<Wide>(q);
}

inline Wide ColourLanes(DWORD c)
{
    const DWORD four[kStep] = {c, c, c, c};
    return Load(four);
}

inline Wide LerpLanes(Wide a, Wide b, Wide f)
{
#if defined(__AVX2__)
    // a + ((b - a) * f + 128) / 256 rounded down is the same sum: 256 * a leaves the rounding
    // alone. With f scaled by 128 the rounded high half of the signed product gives it at once.
    return a + reinterpret_cast<Wide>(
                   _mm256_mulhrs_epi16(reinterpret_cast<__m256i>(b - a), reinterpret_cast<__m256i>(f << 7)));
#else
    return (a * (256 - f) + b * f + 128) >> 8;
#endif
}

// Four pixels' texels, each one fetched on its own, built in registers: written to a
// buffer and read back as a vector they would stall on the stores not yet done.
typedef uint32_t Words __attribute__((vector_size(16)));

inline Wide Gather(DWORD t0, DWORD t1, DWORD t2, DWORD t3)
{
    const Words w = {t0, t1, t2, t3};
    return __builtin_convertvector(reinterpret_cast<Bytes>(w), Wide);
}

// Four source pixels coloured by c (its lanes in cw) and blended into dst.
template <SoftColour kColour, SoftBlend kBlend>
inline void BlendFour(DWORD* dst, Wide s, Wide cw)
{
    const Wide alphaLanes = Wide{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    if constexpr (kColour == SoftColour::kMul) {
        s = Div255(s * cw + 128);
    } else if constexpr (kColour == SoftColour::kAdd) {
        s = (Clamp255(s + cw) & ~alphaLanes) | (Div255(s * cw + 128) & alphaLanes);
    }
    if constexpr (kBlend == SoftBlend::kCopy) {
        Store(dst, s);
        return;
    }
    const Wide d = Load(dst);
    const Wide a = Alphas(s);
    if constexpr (kBlend == SoftBlend::kOver) {
        Store(dst, Div255(s * a + d * (255 - a) + 128));
    } else {
        Store(dst, Clamp255(d + Div255(s * a + 128)));
    }
}

// The same rules for one pixel, with the scalar arithmetic that gives the same result.
template <SoftColour kColour, SoftBlend kBlend>
inline void BlendOne(DWORD* dst, DWORD s, DWORD c)
{
    if constexpr (kColour == SoftColour::kMul) {
        s = SoftPixel::Modulate(s, c);
    } else if constexpr (kColour == SoftColour::kAdd) {
        s = SoftPixel::AddColour(s, c);
    }
    if constexpr (kBlend == SoftBlend::kCopy) {
        *dst = s;
    } else if constexpr (kBlend == SoftBlend::kOver) {
        *dst = SoftPixel::BlendOver(s, *dst);
    } else {
        *dst = SoftPixel::BlendAdd(s, *dst);
    }
}

template <SoftColour kColour, SoftBlend kBlend>
inline void BlendRun(DWORD* dst, const DWORD* src, int n, DWORD c)
{
    const Wide cw = ColourLanes(c);
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        BlendFour<kColour, kBlend>(dst + i, Load(src + i), cw);
    }
    for (; i < n; ++i) {
        BlendOne<kColour, kBlend>(dst + i, src[i], c);
    }
}

template <SoftColour kColour>
inline void BlendWithColour(DWORD* dst, const DWORD* src, int n, SoftBlend blend, DWORD c)
{
    switch (blend) {
        case SoftBlend::kCopy:
            BlendRun<kColour, SoftBlend::kCopy>(dst, src, n, c);
            break;
        case SoftBlend::kOver:
            BlendRun<kColour, SoftBlend::kOver>(dst, src, n, c);
            break;
        case SoftBlend::kAdd:
            BlendRun<kColour, SoftBlend::kAdd>(dst, src, n, c);
            break;
    }
}

// dst[i] = blend(colour(src[i], c), dst[i]), the kinds chosen at run time.
inline void BlendAny(DWORD* dst, const DWORD* src, int n, SoftColour colour, SoftBlend blend, DWORD c)
{
    if (colour == SoftColour::kPlain && blend == SoftBlend::kCopy) {
        std::memmove(dst, src, sizeof(DWORD) * static_cast<size_t>(n > 0 ? n : 0));
        return;
    }
    switch (colour) {
        case SoftColour::kPlain:
            BlendWithColour<SoftColour::kPlain>(dst, src, n, blend, c);
            break;
        case SoftColour::kMul:
            BlendWithColour<SoftColour::kMul>(dst, src, n, blend, c);
            break;
        case SoftColour::kAdd:
            BlendWithColour<SoftColour::kAdd>(dst, src, n, blend, c);
            break;
    }
}
// out[i] = Lerp(a[i], b[i], weight of i), the weight repeated in each byte of weights[i].
inline void LerpRun(DWORD* out, const DWORD* a, const DWORD* b, const DWORD* weights, int n)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        Store(out + i, LerpLanes(Load(a + i), Load(b + i), Load(weights + i)));
    }
    for (; i < n; ++i) {
        out[i] = SoftPixel::Lerp(a[i], b[i], weights[i] & 0xFF);
    }
}
// The same with one weight (0..255) for the whole run.
inline void LerpRun(DWORD* out, const DWORD* a, const DWORD* b, uint32_t weight, int n)
{
    const Wide f = Splat(static_cast<uint16_t>(weight));
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        Store(out + i, LerpLanes(Load(a + i), Load(b + i), f));
    }
    for (; i < n; ++i) {
        out[i] = SoftPixel::Lerp(a[i], b[i], weight);
    }
}
}  // namespace
}  // namespace SoftVector
