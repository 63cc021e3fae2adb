/** @file SoftRaster.cpp The software rasteriser's general paths: clears, triangles, lines and the shading of spans. */
#include "gfx/SoftRaster.h"

#include "gfx/SoftPixel.h"
#include "gfx/SoftRectFill.h"
#include "gfx/SoftVector.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace SoftPixel;

namespace {

constexpr int kSub = kSoftSub;
constexpr int kHalf = kSub / 2;

bool Finite(const hgeVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < kSoftMaxCoordinate &&
           std::fabs(v.y) < kSoftMaxCoordinate;
}

// Interpolated values at the first pixel of a span and their steps to the next pixel.
struct SpanValues {
    int64_t u = 0, du = 0, v = 0, dv = 0;  // texels, 16.16
    int64_t c[4] = {}, dc[4] = {};         // a, r, g, b in 8.16 (a tiny triangle has steep steps)
    int64_t z = 0, dz = 0;                 // 0..65535 in 16.16
};

template <bool kBilinear>
inline DWORD Sample(const SoftPipe& p, int64_t u, int64_t v)
{
    const int w = p.texWidth, h = p.texHeight;
    // Texels past the kept ones all read the transparent last column or row.
    const auto column = [&](int64_t i) { return std::min(WrapIndex(i, w, p.texPow2), p.texStride - 1); };
    const auto row = [&](int64_t i) {
        return p.texels + static_cast<size_t>(std::min(WrapIndex(i, h, p.texPow2), p.texRows - 1)) * p.texStride;
    };
    if constexpr (!kBilinear) {
        return row(v >> 16)[column(u >> 16)];
    } else {
        // Texel centres lie on the halves: the four around the point share its weight.
        u -= 0x8000;
        v -= 0x8000;
        const int x0 = column(u >> 16), x1 = column((u >> 16) + 1);
        const DWORD* r0 = row(v >> 16);
        const DWORD* r1 = row((v >> 16) + 1);
        return Bilinear(r0[x0], r0[x1], r1[x0], r1[x1], static_cast<uint32_t>(u >> 8) & 0xFF,
                        static_cast<uint32_t>(v >> 8) & 0xFF);
    }
}

// With a depth buffer every pixel is tested on its own.
template <bool kTextured, bool kBilinear, bool kGouraud>
void ShadeSpanWithDepth(const SoftSurface& s, const SoftPipe& p, int x, int y, int n, const SpanValues& start,
                        DWORD flat)
{
    SpanValues a = start;
    DWORD* dst = s.pixels + static_cast<size_t>(y) * s.width + x;
    uint16_t* depth = s.depth + static_cast<size_t>(y) * s.width + x;
    for (int i = 0; i < n; ++i) {
        DWORD color = flat;
        if constexpr (kGouraud) {
            color = PackFixed(a.c[0], a.c[1], a.c[2], a.c[3]);
            for (int k = 0; k < 4; ++k) {
                a.c[k] += a.dc[k];
            }
        }
        DWORD src = color;
        if constexpr (kTextured) {
            const DWORD texel = Sample<kBilinear>(p, a.u, a.v);
            src = p.colorAdd ? AddColour(texel, color) : Modulate(texel, color);
            a.u += a.du;
            a.v += a.dv;
        }
        const int64_t zz = std::clamp<int64_t>(a.z >> 16, 0, 0xFFFF);
        a.z += a.dz;
        if (zz > depth[i]) {
            continue;
        }
        if (p.zWrite) {
            depth[i] = static_cast<uint16_t>(zz);
        }
        dst[i] = p.alphaBlend ? BlendOver(src, dst[i]) : BlendAdd(src, dst[i]);
    }
}

// The path for whatever the rectangle fill does not take: texels (and interpolated
// colours) are worked out pixel by pixel into a buffer, then blended by the vector loops.
template <bool kTextured, bool kBilinear, bool kGouraud>
void ShadeSpan(const SoftSurface& s, const SoftPipe& p, int x, int y, int n, const SpanValues& start, DWORD flat)
{
    if (s.depth) {
        ShadeSpanWithDepth<kTextured, kBilinear, kGouraud>(s, p, x, y, n, start, flat);
        return;
    }
    SpanValues a = start;
    constexpr int kChunk = 64;
    DWORD buffer[kChunk];
    DWORD* dst = s.pixels + static_cast<size_t>(y) * s.width + x;
    // A flat colour is applied by the vector loop; an interpolated one here.
    SoftColour colour = SoftColour::kPlain;
    if (kTextured && !kGouraud) {
        colour = p.colorAdd ? SoftColour::kAdd : SoftColour::kMul;
    }
    const bool solid = !kGouraud && (flat >> 24) == 0xFF && (!kTextured || p.texOpaque);
    const SoftBlend blend = !p.alphaBlend ? SoftBlend::kAdd : solid ? SoftBlend::kCopy : SoftBlend::kOver;
    for (int start = 0; start < n; start += kChunk) {
        const int m = std::min(kChunk, n - start);
        for (int i = 0; i < m; ++i) {
            DWORD color = flat;
            if constexpr (kGouraud) {
                color = PackFixed(a.c[0], a.c[1], a.c[2], a.c[3]);
                for (int k = 0; k < 4; ++k) {
                    a.c[k] += a.dc[k];
                }
            }
            if constexpr (kTextured) {
                const DWORD texel = Sample<kBilinear>(p, a.u, a.v);
                a.u += a.du;
                a.v += a.dv;
                if constexpr (kGouraud) {
                    color = p.colorAdd ? AddColour(texel, color) : Modulate(texel, color);
                } else {
                    color = texel;
                }
            }
            buffer[i] = color;
        }
        SoftVector::BlendAny(dst + start, buffer, m, colour, blend, flat);
    }
}

// The span's first values go by reference: copied whole into every call, they cost a turned
// particle's short rows more than their pixels.
using SpanFunction = void (*)(const SoftSurface&, const SoftPipe&, int, int, int, const SpanValues&, DWORD);

SpanFunction PickSpan(bool textured, bool bilinear, bool gouraud)
{
    if (!textured) {
        return gouraud ? ShadeSpan<false, false, true> : ShadeSpan<false, false, false>;
    }
    if (bilinear) {
        return gouraud ? ShadeSpan<true, true, true> : ShadeSpan<true, true, false>;
    }
    return gouraud ? ShadeSpan<true, false, true> : ShadeSpan<true, false, false>;
}

// A value that varies linearly over the screen: f(x, y) = at0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    double at0 = 0, dx = 0, dy = 0;
    double At(double x, double y, double x0, double y0) const { return at0 + dx * (x - x0) + dy * (y - y0); }
};

Plane MakePlane(const hgeVertex& a, const hgeVertex& b, const hgeVertex& c, double fa, double fb, double fc)
{
    const double bx = double(b.x) - a.x, by = double(b.y) - a.y;
    const double cx = double(c.x) - a.x, cy = double(c.y) - a.y;
    const double det = bx * cy - cx * by;
    Plane p;
    p.at0 = fa;
    if (det != 0) {
        p.dx = ((fb - fa) * cy - (fc - fa) * by) / det;
        p.dy = ((fc - fa) * bx - (fb - fa) * cx) / det;
    }
    return p;
}

double Channel(DWORD c, int k)
{
    return double((c >> (24 - 8 * k)) & 0xFF);
}

// Values beyond 2^32 (or not numbers at all) come only from damaged vertices: they are
// cut down so that stepping across a whole surface cannot overflow 64 bits.
int64_t Fixed16(double v)
{
    constexpr double kLimit = 281474976710656.0;  // 2^48
    v *= 65536.0;
    if (!(std::fabs(v) < kLimit)) {
        return std::isnan(v) ? 0 : v < 0 ? -int64_t(kLimit) : int64_t(kLimit);
    }
    return SoftRound(v);
}

// Small sprites land all over the picture, and blending reads every pixel first: the rows
// of a quad a few ahead are asked for early, so that they are in the cache when it is drawn.
constexpr int kPrefetchAhead = 2;
constexpr int kPrefetchRows = 16;
constexpr int kPrefetchVertices = 8;

void PrefetchRows(const SoftSurface& s, const ClipRect& clip, const hgeVertex* q)
{
    const float x = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    const float y = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
    const float bottom = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    if (!(x >= float(clip.x) && x < float(clip.x + clip.w) && bottom >= float(clip.y) &&
          y < float(clip.y + clip.h))) {
        return;  // partly outside or not a number: not worth the care
    }
    const int first = std::max(static_cast<int>(y), clip.y);
    const int last = std::min({static_cast<int>(bottom), clip.y + clip.h - 1, first + kPrefetchRows - 1});
    const DWORD* p = s.pixels + static_cast<size_t>(first) * s.width + static_cast<int>(x);
    for (int row = first; row <= last; ++row, p += s.width) {
        __builtin_prefetch(p, 1);
    }
}

// Whether the quad's rows meet [top, bottom]; a corner not a number may leave it out.
inline bool QuadInRows(const hgeVertex* q, float top, float bottom)
{
    const float lo = std::min(std::min(q[0].y, q[1].y), std::min(q[2].y, q[3].y));
    const float hi = std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y));
    return (hi >= top) & (lo <= bottom);
}

void DrawPicked(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex* v,
                const int* picked, int count)
{
    for (int k = 0; k < count; ++k) {
        if (k + kPrefetchVertices < count) {
            // A tile row's quads lie far apart in the batch: their corners are fetched well ahead.
            const char* corners =
                reinterpret_cast<const char*>(v + static_cast<size_t>(picked[k + kPrefetchVertices]) * 4);
            __builtin_prefetch(corners);
            __builtin_prefetch(corners + 4 * sizeof(hgeVertex) - 1);
        }
        if (k + kPrefetchAhead < count) {
            PrefetchRows(surface, clip, v + static_cast<size_t>(picked[k + kPrefetchAhead]) * 4);
        }
        const hgeVertex* q = v + static_cast<size_t>(picked[k]) * 4;
        if (!SoftRectFill::Draw(surface, clip, pipe, q)) {
            SoftRaster::Triangle(surface, clip, pipe, q[0], q[1], q[2]);
            SoftRaster::Triangle(surface, clip, pipe, q[2], q[3], q[0]);
        }
    }
}

}  // namespace

void SoftQuadBins::Build(const hgeVertex* quads, int nprim, int bandRows, int bands)
{
    lists.resize(static_cast<size_t>(std::max(bands, 0)));
    for (std::vector<int>& list : lists) {
        list.clear();
    }
    if (bands <= 0 || bandRows <= 0) {
        return;
    }
    // A quad's pixels are rows whose centres lie within its corners' rows (snapped to a
    // sixteenth of a pixel): none lies outside the bands of its top and bottom corners.
    const float last = float(bands) * float(bandRows);
    const float perRow = 1.0f / float(bandRows);
    for (int i = 0; i < nprim; ++i) {
        const hgeVertex* q = quads + static_cast<size_t>(i) * 4;
        const float lo = std::min(std::min(q[0].y, q[1].y), std::min(q[2].y, q[3].y));
        const float hi = std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y));
        if (!(hi >= 0.0f && lo < last)) {
            continue;  // above, below, or not a number: Draw leaves it out too
        }
        const int from = static_cast<int>(std::max(lo, 0.0f) * perRow);
        const int to = std::min(bands - 1, static_cast<int>(std::min(hi, last) * perRow));
        for (int band = from; band <= to; ++band) {
            lists[static_cast<size_t>(band)].push_back(i);
        }
    }
}

SoftPipe SoftPipe::From(const SoftBatchState& state)
{
    SoftPipe p;
    const TextureRecord* tex = state.texture;
    if (tex && tex->width > 0 && tex->height > 0 && tex->RowLength() > 0 && tex->RowLength() <= tex->width &&
        tex->RowCount() > 0 && tex->RowCount() <= tex->height &&
        tex->pixels.size() >= static_cast<size_t>(tex->RowLength()) * tex->RowCount()) {
        p.texels = tex->pixels.data();
        p.texWidth = tex->width;
        p.texHeight = tex->height;
        p.texStride = tex->RowLength();
        p.texRows = tex->RowCount();
        p.texPow2 = (tex->width & (tex->width - 1)) == 0 && (tex->height & (tex->height - 1)) == 0;
        p.texOpaque = tex->opaque;
        p.texStamp = tex->softStamp;
        p.stillTexture = state.stillTexture;
    }
    p.colorAdd = (state.blend & BLEND_COLORADD) != 0;
    p.alphaBlend = (state.blend & BLEND_ALPHABLEND) != 0;
    p.zWrite = (state.blend & BLEND_ZWRITE) != 0;
    p.bilinear = state.bilinear;
    return p;
}

void SoftRaster::Clear(const SoftSurface& surface, const ClipRect& clip, DWORD color)
{
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const size_t row = static_cast<size_t>(y) * surface.width + clip.x;
        std::fill_n(surface.pixels + row, clip.w, color);
        if (surface.depth) {
            std::fill_n(surface.depth + row, clip.w, uint16_t(0xFFFF));
        }
    }
}

void SoftRaster::Draw(const SoftSurface& surface, const ClipRect& clip, const SoftBatchState& state, const hgeVertex* v,
                      int nprim)
{
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    const SoftPipe pipe = SoftPipe::From(state);
    const int kind = state.primType;
    // Rows of the clip with a pixel's margin: primitives wholly outside are skipped cheaply.
    const float top = float(clip.y) - 1.0f, bottom = float(clip.y + clip.h) + 1.0f;
    if (kind == HGEPRIM_QUADS) {
        // The quads in the clip's rows are picked out first, without a branch each, then drawn.
        constexpr int kPicked = 256;
        int picked[kPicked];
        for (int first = 0; first < nprim; first += kPicked) {
            const int end = std::min(nprim, first + kPicked);
            int count = 0;
            for (int i = first; i < end; ++i) {
                picked[count] = i;
                count += QuadInRows(v + static_cast<size_t>(i) * 4, top, bottom);
            }
            DrawPicked(surface, clip, pipe, v, picked, count);
        }
        return;
    }
    for (int i = 0; i < nprim; ++i, v += kind) {
        float minY = v[0].y, maxY = v[0].y;
        for (int k = 1; k < kind; ++k) {
            minY = std::min(minY, v[k].y);
            maxY = std::max(maxY, v[k].y);
        }
        if (!(maxY >= top && minY <= bottom)) {
            continue;  // outside the band, or not a number
        }
        if (kind == HGEPRIM_TRIPLES) {
            Triangle(surface, clip, pipe, v[0], v[1], v[2]);
        } else {
            Line(surface, clip, pipe, v[0], v[1]);
        }
    }
}

void SoftRaster::DrawQuads(const SoftSurface& surface, const ClipRect& clip, const SoftBatchState& state,
                           const hgeVertex* v, const int* listed, int count)
{
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    // A listed quad outside the clip's rows costs a look and draws nothing: no test first.
    DrawPicked(surface, clip, SoftPipe::From(state), v, listed, count);
}

void SoftRaster::Triangle(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex& a,
                          const hgeVertex& b0, const hgeVertex& c0)
{
    if (!Finite(a) || !Finite(b0) || !Finite(c0)) {
        return;
    }
    const hgeVertex* vb = &b0;
    const hgeVertex* vc = &c0;
    int64_t X[3] = {SoftRound(a.x * double(kSub)), SoftRound(vb->x * double(kSub)), SoftRound(vc->x * double(kSub))};
    int64_t Y[3] = {SoftRound(a.y * double(kSub)), SoftRound(vb->y * double(kSub)), SoftRound(vc->y * double(kSub))};
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) {
        return;
    }
    if (area < 0) {
        // Either winding draws; turning it one way keeps the inside where the sums are positive.
        std::swap(vb, vc);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }

    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t x0 = std::max<int64_t>(SoftCeilSub(minX - kHalf), clip.x);
    const int64_t x1 = std::min<int64_t>(SoftFloorSub(maxX - kHalf), clip.x + clip.w - 1);
    const int64_t y0 = std::max<int64_t>(SoftCeilSub(minY - kHalf), clip.y);
    const int64_t y1 = std::min<int64_t>(SoftFloorSub(maxY - kHalf), clip.y + clip.h - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }

    // Edge i runs from vertex i to vertex i + 1. At pixel (x, y) its sum is ea * x + eb,
    // eb growing by eStep a row; the pixel is inside when every sum is >= 0. Edges that
    // are not top or left edges lose one step so that a pixel on them belongs to the neighbour.
    int64_t ea[3], eb[3], eStep[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        ea[i] = -kSub * dy;
        eb[i] = dx * (kSub * y0 + kHalf - Y[i]) + dy * (X[i] - kHalf) - (topLeft ? 0 : 1);
        eStep[i] = kSub * dx;
    }

    const hgeVertex& b = *vb;
    const hgeVertex& c = *vc;
    const bool textured = pipe.texels != nullptr;
    const bool gouraud = !(a.col == b.col && a.col == c.col);
    const SpanFunction span = PickSpan(textured, pipe.bilinear, gouraud);
    Plane pu, pv, pz, pc[4];
    if (textured) {
        pu = MakePlane(a, b, c, double(a.tx) * pipe.texWidth, double(b.tx) * pipe.texWidth,
                       double(c.tx) * pipe.texWidth);
        pv = MakePlane(a, b, c, double(a.ty) * pipe.texHeight, double(b.ty) * pipe.texHeight,
                       double(c.ty) * pipe.texHeight);
    }
    if (gouraud) {
        for (int k = 0; k < 4; ++k) {
            pc[k] = MakePlane(a, b, c, Channel(a.col, k), Channel(b.col, k), Channel(c.col, k));
        }
    }
    if (surface.depth) {
        auto depth = [](float z) { return double(std::clamp(std::isfinite(z) ? z : 1.0f, 0.0f, 1.0f)) * 65535.0; };
        pz = MakePlane(a, b, c, depth(a.z), depth(b.z), depth(c.z));
    }

    // Every row sets the same values of it: cleared once, not once a row.
    SpanValues s;
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t lo = x0, hi = x1;
        for (int i = 0; i < 3; ++i) {
            if (ea[i] > 0) {
                lo = std::max(lo, SoftCeilDiv(-eb[i], ea[i]));
            } else if (ea[i] < 0) {
                hi = std::min(hi, SoftFloorDiv(eb[i], -ea[i]));
            } else if (eb[i] < 0) {
                hi = lo - 1;
            }
            eb[i] += eStep[i];
        }
        if (lo > hi) {
            continue;
        }
        const double px = double(lo) + 0.5, py = double(y) + 0.5;
        if (textured) {
            s.u = Fixed16(pu.At(px, py, a.x, a.y));
            s.du = Fixed16(pu.dx);
            s.v = Fixed16(pv.At(px, py, a.x, a.y));
            s.dv = Fixed16(pv.dx);
        }
        if (gouraud) {
            for (int k = 0; k < 4; ++k) {
                s.c[k] = Fixed16(pc[k].At(px, py, a.x, a.y));
                s.dc[k] = Fixed16(pc[k].dx);
            }
        }
        if (surface.depth) {
            s.z = Fixed16(pz.At(px, py, a.x, a.y));
            s.dz = Fixed16(pz.dx);
        }
        span(surface, pipe, static_cast<int>(lo), static_cast<int>(y), static_cast<int>(hi - lo + 1), s, a.col);
    }
}

void SoftRaster::Line(const SoftSurface& surface, const ClipRect& clip, const SoftPipe& pipe, const hgeVertex& a,
                      const hgeVertex& b)
{
    if (!Finite(a) || !Finite(b)) {
        return;
    }
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const double along = xMajor ? dx : dy;
    if (along == 0) {
        return;
    }
    // Pixels whose centre lies on [start, end) along the major axis, walked from the start.
    const double start = xMajor ? a.x : a.y, end = xMajor ? b.x : b.y;
    int64_t first, last;
    if (along > 0) {
        first = static_cast<int64_t>(std::ceil(start - 0.5));
        last = static_cast<int64_t>(std::ceil(end - 0.5)) - 1;
    } else {
        first = static_cast<int64_t>(std::floor(end - 0.5)) + 1;
        last = static_cast<int64_t>(std::floor(start - 0.5));
    }
    // A damaged line may be a million pixels long: only the part over the clip is walked.
    first = std::max<int64_t>(first, xMajor ? clip.x : clip.y);
    last = std::min<int64_t>(last, xMajor ? clip.x + clip.w - 1 : clip.y + clip.h - 1);
    const bool textured = pipe.texels != nullptr;
    const SpanFunction span = PickSpan(textured, pipe.bilinear, true);
    for (int64_t m = first; m <= last; ++m) {
        const double t = (double(m) + 0.5 - start) / along;
        const double minor = xMajor ? a.y + t * dy : a.x + t * dx;
        const int64_t n = static_cast<int64_t>(std::floor(minor));
        const int64_t x = xMajor ? m : n, y = xMajor ? n : m;
        if (x < clip.x || x >= clip.x + clip.w || y < clip.y || y >= clip.y + clip.h) {
            continue;
        }
        auto mix = [t](double p, double q) { return p + (q - p) * t; };
        SpanValues s;
        if (textured) {
            s.u = Fixed16(mix(a.tx, b.tx) * pipe.texWidth);
            s.v = Fixed16(mix(a.ty, b.ty) * pipe.texHeight);
        }
        for (int k = 0; k < 4; ++k) {
            s.c[k] = Fixed16(mix(Channel(a.col, k), Channel(b.col, k)));
        }
        if (surface.depth) {
            const double z = mix(std::isfinite(a.z) ? a.z : 1.0, std::isfinite(b.z) ? b.z : 1.0);
            s.z = Fixed16(std::clamp(z, 0.0, 1.0) * 65535.0);
        }
        span(surface, pipe, static_cast<int>(x), static_cast<int>(y), 1, s, a.col);
    }
}
