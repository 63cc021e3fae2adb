/** @file SoftRaster.h The software rasteriser: clears, quads, triangles and lines into an ARGB picture. */
#pragma once

#include "gfx/RenderRecords.h"

#include <cstdint>
#include <utility>
#include <vector>

// Where drawing lands: the screen picture or a render target's texture, rows top first.
struct SoftSurface {
    DWORD* pixels = nullptr;
    uint16_t* depth = nullptr;  // null without a depth buffer
    int width = 0;
    int height = 0;
};

// How a batch is drawn.
struct SoftBatchState {
    int primType = HGEPRIM_QUADS;
    int blend = BLEND_DEFAULT;
    bool bilinear = false;
    const TextureRecord* texture = nullptr;
    // The texture had not changed since the picture before: likely a still backdrop, whose
    // filtered texels are worth keeping for the next picture. Decides no pixel.
    bool stillTexture = false;
};

// A batch's state resolved into what the pixel loops test.
struct SoftPipe {
    const DWORD* texels = nullptr;  // null = untextured: the vertex colour alone
    int texWidth = 0;
    int texHeight = 0;
    int texStride = 0;  // texels kept a row, and rows kept: past them the padding is transparent
    int texRows = 0;
    bool texPow2 = true;
    bool texOpaque = false;
    uint64_t texStamp = 0;  // changes with the texels
    bool stillTexture = false;
    bool colorAdd = false;
    bool alphaBlend = true;
    bool zWrite = false;
    bool bilinear = false;

    static SoftPipe From(const SoftBatchState& state);
};

// Coordinates beyond this many pixels are treated as damaged and the primitive dropped,
// so that the fixed-point sums below can never overflow.
inline constexpr float kSoftMaxCoordinate = 1.0e6f;

// Every function draws only inside `clip`, which the caller has put inside the surface.
// Vertices are in the surface's pixels (the transform already applied); pixel (x, y)
// is covered when its centre (x + 0.5, y + 0.5) is, with the top-left fill rule.
class SoftRaster {
public:
    // Fills the area with the colour, and its depth with the farthest value.
    static void Clear(const SoftSurface& surface, const ClipRect& clip, DWORD color);
    static void Draw(const SoftSurface& surface, const ClipRect& clip, const SoftBatchState& state,
                     const hgeVertex* vertices, int nprim);
    // The same for quads, only those listed (in drawing order): the pixels Draw gives when
    // the list holds at least every quad that reaches the clip's rows.
    static void DrawQuads(const SoftSurface& surface, const ClipRect& clip, const SoftBatchState& state,
                          const hgeVertex* vertices, const int* listed, int count);

    static void Triangle(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex& a,
                         const hgeVertex& b, const hgeVertex& c);
    // One pixel wide; the end point is left out so that joined lines do not blend twice.
    static void Line(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex& a,
                     const hgeVertex& b);
};

// Ten thousand particles in one batch, drawn tile row by tile row: each row would walk
// all of them to find its few. They are sorted into the rows once a picture instead.
class SoftQuadBins {
public:
    // Every quad that may reach the rows of each band of `bandRows` rows, in drawing order.
    void Build(const hgeVertex* quads, int nprim, int bandRows, int bands);
    const std::vector<int>& Band(int band) const { return lists[static_cast<size_t>(band)]; }

private:
    std::vector<std::vector<int>> lists;
};

// Rounding divisions for the fixed-point coverage sums (divisor > 0).
inline int64_t SoftFloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

inline int64_t SoftCeilDiv(int64_t a, int64_t b)
{
    return -SoftFloorDiv(-a, b);
}

// Rounds half away from zero, like llround, without the library call (|v| < 2^62).
inline int64_t SoftRound(double v)
{
    return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// The sub-pixel grid of the coverage sums: 16 steps a pixel, a power of two so that
// the divisions by it are shifts.
inline constexpr int kSoftSubShift = 4;
inline constexpr int kSoftSub = 1 << kSoftSubShift;

inline int64_t SoftFloorSub(int64_t a)
{
    return a >> kSoftSubShift;  // arithmetic shift: rounds towards minus infinity
}

inline int64_t SoftCeilSub(int64_t a)
{
    return (a + kSoftSub - 1) >> kSoftSubShift;
}

// The pixels whose centres lie in [lo, hi) on the triangles' sub-pixel grid, hi exclusive:
// what an upright rectangle covers, whichever path draws it. Asked twice of every sprite.
[[gnu::always_inline]] inline std::pair<int64_t, int64_t> SoftCoveredRange(double lo, double hi)
{
    constexpr int kHalf = kSoftSub / 2;
    return {SoftCeilSub(SoftRound(lo * kSoftSub) - kHalf), SoftCeilSub(SoftRound(hi * kSoftSub) - kHalf)};
}

// A quad that is an upright rectangle of one colour (with upright texture coordinates when
// textured), corners sorted left to right and top to bottom.
struct SoftUprightRect {
    double xa, xb, ya, yb;  // pixels
    double ua, ub, va, vb;  // texture coordinates at those edges
    DWORD col;

    // False for any other quad, and for corners not numbers or absurdly far.
    static bool Of(const hgeVertex* quad, bool textured, SoftUprightRect& out);
};
