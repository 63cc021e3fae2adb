/** @file test_soft_raster.cpp The software rasteriser's pixel rules, fast paths and thread pool, without a window. */
#include "gfx/RenderCore.h"
#include "gfx/SoftPixel.h"
#include "gfx/SoftRaster.h"
#include "gfx/SoftRectFill.h"
#include "gfx/SoftSpan.h"
#include "gfx/SoftThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kW = 96;
constexpr int kH = 64;
constexpr DWORD kBackdrop = ARGB(255, 30, 60, 90);

int MaxChannelDifference(DWORD a, DWORD b)
{
    int worst = 0;
    for (int shift : {24, 16, 8, 0}) {
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return worst;
}

// A picture of its own with a backdrop that no drawing here produces by chance.
struct Picture {
    std::vector<DWORD> pixels = std::vector<DWORD>(size_t(kW) * kH, kBackdrop);
    SoftSurface Surface() { return {pixels.data(), nullptr, kW, kH}; }
};

// Texels that differ from their neighbours, with alphas of every kind unless opaque.
TextureRecord NoiseTexture(int w, int h, bool opaque, unsigned seed)
{
    std::mt19937 rng(seed);
    TextureRecord tex;
    tex.width = w;
    tex.height = h;
    tex.pixels.resize(size_t(w) * h);
    for (DWORD& p : tex.pixels) {
        p = rng();
        if (opaque) {
            p |= 0xFF000000u;
        }
    }
    tex.opaque = opaque;
    return tex;
}

hgeQuad Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, DWORD col)
{
    hgeQuad q{};
    q.v[0] = {x0, y0, 0.5f, col, u0, v0};
    q.v[1] = {x1, y0, 0.5f, col, u1, v0};
    q.v[2] = {x1, y1, 0.5f, col, u1, v1};
    q.v[3] = {x0, y1, 0.5f, col, u0, v1};
    return q;
}

}  // namespace

TEST(SoftPixelRules, BlendsAgreeWithTheRealNumberFormulas)
{
    std::mt19937 rng(3);
    for (int i = 0; i < 20000; ++i) {
        const DWORD s = rng(), d = rng(), c = rng();
        const double a = (s >> 24) / 255.0;
        for (int shift : {24, 16, 8, 0}) {
            const double sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF, cc = (c >> shift) & 0xFF;
            const double over = sc * a + dc * (1 - a);
            const double add = std::min(255.0, dc + sc * a);
            ASSERT_LE(std::fabs(((SoftPixel::BlendOver(s, d) >> shift) & 0xFF) - over), 0.5 + 1e-9) << i;
            ASSERT_LE(std::fabs(((SoftPixel::BlendAdd(s, d) >> shift) & 0xFF) - add), 1.0) << i;
            ASSERT_LE(std::fabs(((SoftPixel::Modulate(s, c) >> shift) & 0xFF) - sc * cc / 255.0), 0.5 + 1e-9);
            const double added = shift == 24 ? sc * cc / 255.0 : std::min(255.0, sc + cc);
            ASSERT_LE(std::fabs(((SoftPixel::AddColour(s, c) >> shift) & 0xFF) - added), 0.5 + 1e-9);
        }
    }
    // The ends are exact: opaque replaces, clear leaves alone.
    EXPECT_EQ(SoftPixel::BlendOver(0xFF123456u, 0xFFABCDEFu), 0xFF123456u);
    EXPECT_EQ(SoftPixel::BlendOver(0x00123456u, 0xFFABCDEFu), 0xFFABCDEFu);
    EXPECT_EQ(SoftPixel::BlendAdd(0xFFF0F0F0u, 0xFF202020u), 0xFFFFFFFFu);
}

TEST(SoftSpanLoops, GiveExactlyThePixelsOfTheScalarRules)
{
    std::mt19937 rng(5);
    const SoftColour colours[] = {SoftColour::kPlain, SoftColour::kMul, SoftColour::kAdd};
    const SoftBlend blends[] = {SoftBlend::kCopy, SoftBlend::kOver, SoftBlend::kAdd};
    // Lengths around the vector width, so that the scalar tails are crossed too.
    for (int n : {1, 3, 4, 5, 8, 13, 64}) {
        std::vector<DWORD> src(n), dst(n), weights(n);
        for (SoftColour colour : colours) {
            for (SoftBlend blend : blends) {
                SCOPED_TRACE(testing::Message() << "n " << n << " colour " << int(colour) << " blend " << int(blend));
                const DWORD c = rng();
                for (int i = 0; i < n; ++i) {
                    src[i] = rng();
                    dst[i] = rng();
                }
                std::vector<DWORD> got = dst;
                SoftSpan::Blend(got.data(), src.data(), n, colour, blend, c);
                for (int i = 0; i < n; ++i) {
                    DWORD s = src[i];
                    s = colour == SoftColour::kMul   ? SoftPixel::Modulate(s, c)
                        : colour == SoftColour::kAdd ? SoftPixel::AddColour(s, c)
                                                     : s;
                    const DWORD want = blend == SoftBlend::kCopy   ? s
                                       : blend == SoftBlend::kOver ? SoftPixel::BlendOver(s, dst[i])
                                                                   : SoftPixel::BlendAdd(s, dst[i]);
                    ASSERT_EQ(got[i], want) << "pixel " << i;
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            weights[i] = (rng() & 0xFF) * 0x01010101u;
        }
        std::vector<DWORD> perPixel(n), single(n);
        SoftSpan::Lerp(perPixel.data(), src.data(), dst.data(), weights.data(), n);
        SoftSpan::Lerp(single.data(), src.data(), dst.data(), 77u, n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(perPixel[i], SoftPixel::Lerp(src[i], dst[i], weights[i] & 0xFF));
            ASSERT_EQ(single[i], SoftPixel::Lerp(src[i], dst[i], 77));
        }
    }
}

// Each case is drawn by the rectangle fill and again as the two triangles it stands for.
struct RectCase {
    const char* name;
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    DWORD color;
    int blend;
    bool bilinear;
    bool opaque;
    int texW, texH;
};

const RectCase kRectCases[] = {
    {"opaque copy, one to one", 10, 8, 42, 40, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, false, true, 32, 32},
    {"opaque, bilinear on but one to one", 10, 8, 42, 40, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, true, true, 32, 32},
    {"tinted sprite over", 5, 5, 37, 21, 0, 0, 1, 0.5f, 0xC080FF40, BLEND_DEFAULT, false, false, 32, 32},
    {"additive particle", 20, 10, 28, 18, 0, 0, 1, 1, ARGB(160, 255, 90, 64), BLEND_COLORMUL | BLEND_ALPHAADD, true,
     false, 16, 16},
    {"colour added", 3, 30, 40, 60, 0.25f, 0.25f, 0.75f, 0.75f, 0x80204060, BLEND_COLORADD | BLEND_ALPHABLEND, true,
     false, 16, 16},
    {"mirrored and magnified", 60, 40, 12, 4, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, true, false, 8, 8},
    {"fractional position", 10.3f, 7.6f, 50.3f, 27.6f, 0, 0, 1, 0.5f, 0xFFFFFFFF, BLEND_DEFAULT, true, false, 64, 64},
    // Rows wider than a chunk, each texture row read by one or two screen rows, or skipped.
    {"backdrop at 1.25x", 0, 0, 95, 64, 0, 0, 0.59375f, 0.8f, 0xFFFFFFFF, BLEND_DEFAULT, true, true, 128, 64},
    {"shrunk and upside down", 2, 60, 90, 3, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, true, false, 128, 128},
    {"repeating texture", 0, 0, 90, 60, -0.5f, -1, 2.5f, 2, 0xFFFFFFFF, BLEND_DEFAULT, true, true, 16, 8},
    {"repeating and filtered, odd size", 1, 2, 93, 61, -0.7f, -0.4f, 1.6f, 1.3f, 0xFFFFFFFF, BLEND_DEFAULT, true, false,
     20, 15},
    // Narrow enough to be filtered texel by texel, wrapping, with rows that end off the vector width.
    {"small, repeating and filtered", 3, 3, 50, 41, -0.3f, -0.6f, 1.8f, 1.1f, 0xC0FFC080, BLEND_DEFAULT, true, false,
     20, 15},
    {"small, repeating, nearest", 6, 2, 37, 23, -1.2f, 0.4f, 2.1f, 2.9f, ARGB(200, 90, 255, 30),
     BLEND_COLORMUL | BLEND_ALPHAADD, false, false, 8, 16},
    {"target of odd size", 4, 4, 44, 34, 0, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, false, false, 20, 15},
    {"untextured", 7, 9, 70, 33, 0, 0, 0, 0, 0x90FF8000, BLEND_DEFAULT, false, false, 0, 0},
};

// Each case drawn by the rectangle fill and again as its two triangles: no channel of any
// pixel may differ by more than `tolerance`.
template <size_t kCount>
void ExpectTheTrianglesPixels(const RectCase (&cases)[kCount], unsigned seed, int tolerance)
{
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureRecord tex = c.texW ? NoiseTexture(c.texW, c.texH, c.opaque, seed++) : TextureRecord{};
        SoftBatchState state;
        state.blend = c.blend;
        state.bilinear = c.bilinear;
        state.texture = c.texW ? &tex : nullptr;
        const hgeQuad q = Quad(c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1, c.color);
        const ClipRect all{0, 0, kW, kH};

        Picture fast, general;
        ASSERT_TRUE(SoftRectFill::Draw(fast.Surface(), all, SoftPipe::From(state), q.v));
        SoftRaster::Triangle(general.Surface(), all, SoftPipe::From(state), q.v[0], q.v[1], q.v[2]);
        SoftRaster::Triangle(general.Surface(), all, SoftPipe::From(state), q.v[2], q.v[3], q.v[0]);
        int changed = 0;
        for (size_t i = 0; i < fast.pixels.size(); ++i) {
            ASSERT_LE(MaxChannelDifference(fast.pixels[i], general.pixels[i]), tolerance)
                << "pixel " << i % kW << ", " << i / kW;
            changed += fast.pixels[i] != kBackdrop;
        }
        EXPECT_GT(changed, 0);
    }
}

TEST(SoftRectFill, GivesThePixelsOfTheGeneralPath)
{
    // The two paths step through the texture with different roundings: a bilinear weight
    // may differ in its last bit (on this noise, a level or two after two filtering steps
    // and the blend), never which pixels are drawn.
    ExpectTheTrianglesPixels(kRectCases, 1, 2);
}

// Mappings that the fixed-point steps of both paths hold exactly: steps of one or two whole
// texels a pixel, whose texels are read as vectors, must give the triangles' very pixels.
const RectCase kWholeStepCases[] = {
    {"particle halved, every sample an average", 20, 10, 28, 18, 0, 0, 1, 1, ARGB(160, 255, 90, 64),
     BLEND_COLORMUL | BLEND_ALPHAADD, true, false, 16, 16},
    {"halved, a quarter texel down", 4, 10.125f, 11, 17.125f, 0, 0, 0.875f, 0.875f, 0xC080FF40, BLEND_DEFAULT, true,
     false, 16, 16},
    {"halved and flipped", 40, 30, 33, 23, 0.0625f, 0.0625f, 0.9375f, 0.9375f, 0xFFFFFFFF, BLEND_DEFAULT, true, false,
     16, 16},
    {"one to one, a quarter texel across", 30.25f, 20, 43.25f, 33, 0.125f, 0.125f, 0.9375f, 0.9375f, 0x80204060,
     BLEND_COLORADD | BLEND_ALPHABLEND, true, false, 16, 16},
    {"one to one, half a texel off", 50.5f, 5.5f, 63.5f, 12.5f, 0.0625f, 0.0625f, 0.875f, 0.5f, ARGB(200, 90, 255, 30),
     BLEND_COLORMUL | BLEND_ALPHAADD, true, false, 16, 16},
    {"one to one, past the last column", 60.75f, 40, 75.75f, 56, 0.0625f, 0, 1, 1, 0xFFFFFFFF, BLEND_DEFAULT, true,
     false, 16, 16},
    {"halved, odd texture", 80, 30, 86, 38, 0.25f, 0, 0.75f, 1, 0xFFFFFFFF, BLEND_DEFAULT, true, false, 24, 16},
    {"halved, odd texture, starting off its left", 70, 2, 76, 10, -0.125f, 0, 0.375f, 1, 0xFFFFFFFF, BLEND_DEFAULT,
     true, false, 24, 16},
};

TEST(SoftRectFill, WholeTexelStepsGiveExactlyTheTrianglesPixels)
{
    ExpectTheTrianglesPixels(kWholeStepCases, 40, 0);
}

TEST(SoftRectFill, SpritesOfOneMappingDrawnAgainGiveThePixelsFilteredAfresh)
{
    // A texture with a stamp may have a sprite's filtered texels kept between sprites of the
    // same mapping; an unstamped copy of it never does. Every sprite is drawn whole pixels
    // away from the last, some cut by a clip or the picture's edge, and the texture is then
    // written again under a new stamp at the same address.
    const RectCase mappings[] = {
        {"particle halved", 0, 0, 8, 8, 0, 0, 1, 1, ARGB(160, 255, 90, 64), BLEND_COLORMUL | BLEND_ALPHAADD, true,
         false, 16, 16},
        {"scaled down by an odd step", 0.25f, 0.5f, 11.25f, 13.5f, 0, 0, 1, 1, 0xC080FF40, BLEND_DEFAULT, true, false,
         16, 16},
        {"flipped and repeating", 12, 9, 0, 0, -0.3f, 1.4f, 1.4f, -0.2f, 0xFFFFFFFF, BLEND_DEFAULT, true, false, 16, 8},
        {"odd texture, repeating", 0, 0, 10, 7, -0.5f, 0, 1.5f, 1, 0x80204060, BLEND_COLORADD | BLEND_ALPHABLEND, true,
         false, 20, 15},
    };
    struct Placement {
        int dx, dy;
        ClipRect clip;
    };
    const ClipRect all{0, 0, kW, kH};
    const Placement placements[] = {
        {10, 10, all},
        {27, 5, all},
        {30, 20, {0, 22, kW, 4}},
        {-3, -2, all},
        {40, 30, {42, 0, 5, kH}},
        {88, 58, all},
        {50, 40, {0, 41, kW, 32}},
        {10, 10, all},
    };
    for (const RectCase& c : mappings) {
        SCOPED_TRACE(c.name);
        TextureRecord stamped = NoiseTexture(c.texW, c.texH, false, 61);
        stamped.softStamp = 1000;
        Picture kept, fresh;
        for (unsigned writes = 0; writes < 2; ++writes) {
            if (writes > 0) {
                const TextureRecord written = NoiseTexture(c.texW, c.texH, false, 62);
                std::copy(written.pixels.begin(), written.pixels.end(), stamped.pixels.begin());
                stamped.softStamp = 1001;
            }
            TextureRecord unstamped = stamped;
            unstamped.softStamp = 0;
            SoftBatchState state;
            state.blend = c.blend;
            state.bilinear = true;
            for (const Placement& at : placements) {
                const hgeQuad q =
                    Quad(c.x0 + at.dx, c.y0 + at.dy, c.x1 + at.dx, c.y1 + at.dy, c.u0, c.v0, c.u1, c.v1, c.color);
                state.texture = &stamped;
                ASSERT_TRUE(SoftRectFill::Draw(kept.Surface(), at.clip, SoftPipe::From(state), q.v));
                state.texture = &unstamped;
                ASSERT_TRUE(SoftRectFill::Draw(fresh.Surface(), at.clip, SoftPipe::From(state), q.v));
            }
            for (size_t i = 0; i < kept.pixels.size(); ++i) {
                ASSERT_EQ(kept.pixels[i], fresh.pixels[i]) << "pixel " << i % kW << ", " << i / kW;
            }
        }
    }
}

TEST(SoftRectFill, RectanglesMovedByWholePixelsGiveThePixelsWorkedOutAfresh)
{
    // A rectangle like the one before, moved by whole pixels, takes its mapping from that one.
    // Drawn again with another rectangle between each two, every one is worked out afresh.
    const RectCase mappings[] = {
        {"particle on half pixels", 0.5f, 0.5f, 8.5f, 8.5f, 0, 0, 1, 1, ARGB(160, 255, 90, 64),
         BLEND_COLORMUL | BLEND_ALPHAADD, true, false, 16, 16},
        {"quarter pixels, scaled", 0.25f, 0.75f, 11.5f, 13.25f, 0.1f, 0, 0.9f, 1, 0xC080FF40, BLEND_DEFAULT, true,
         false, 16, 16},
        {"flipped, on halves of the rounding grid", 12.53125f, 9.53125f, 0.53125f, 0.53125f, -0.3f, 1.4f, 1.4f, -0.2f,
         0xFFFFFFFF, BLEND_DEFAULT, true, false, 16, 8},
        {"odd texture, nearest", 0.5f, 0, 30.5f, 21, 0, 0, 1, 1, 0x80204060, BLEND_COLORADD | BLEND_ALPHABLEND, false,
         false, 20, 15},
    };
    // Some at the picture's edge or past it, cut there.
    const int moves[][2] = {{10, 10}, {0, 0}, {27, 5}, {-1, 3}, {30, 20}, {31, 20}, {50, -2}, {80, 50}, {5, 40}};
    const ClipRect all{0, 0, kW, kH};
    for (const RectCase& c : mappings) {
        SCOPED_TRACE(c.name);
        const TextureRecord tex = NoiseTexture(c.texW, c.texH, false, 71);
        SoftBatchState state;
        state.blend = c.blend;
        state.bilinear = c.bilinear;
        state.texture = &tex;
        const SoftPipe pipe = SoftPipe::From(state);
        const hgeQuad between = Quad(1, 1, 7, 5, 0, 0, 1, 1, 0xFFFFFFFF);
        Picture moved, afresh, elsewhere;
        for (const auto& d : moves) {
            const float dx = float(d[0]), dy = float(d[1]);
            const hgeQuad q = Quad(c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy, c.u0, c.v0, c.u1, c.v1, c.color);
            ASSERT_TRUE(SoftRectFill::Draw(moved.Surface(), all, pipe, q.v));
        }
        for (const auto& d : moves) {
            const float dx = float(d[0]), dy = float(d[1]);
            const hgeQuad q = Quad(c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy, c.u0, c.v0, c.u1, c.v1, c.color);
            ASSERT_TRUE(SoftRectFill::Draw(elsewhere.Surface(), all, pipe, between.v));
            ASSERT_TRUE(SoftRectFill::Draw(afresh.Surface(), all, pipe, q.v));
        }
        for (size_t i = 0; i < moved.pixels.size(); ++i) {
            ASSERT_EQ(moved.pixels[i], afresh.pixels[i]) << "pixel " << i % kW << ", " << i / kW;
        }
    }
}

TEST(SoftRectFill, ClearAndOpaqueRunsGiveExactlyTheBlendOfEachTexel)
{
    // One to one, so every pixel's texel is known: rows whose chunks are wholly transparent,
    // wholly opaque or mixed, drawn under each colour and blend rule.
    TextureRecord tex = NoiseTexture(kW, 8, false, 41);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < kW; ++x) {
            DWORD& t = tex.pixels[size_t(y) * kW + x];
            if (y < 3) {
                t = x < 64 ? t & 0x00FFFFFFu : t | 0xFF000000u;
            } else if (y < 6) {
                t = x < 64 ? t | 0xFF000000u : t & 0x00FFFFFFu;
            }
        }
    }
    struct Case {
        const char* name;
        int blend;
        DWORD color;
    } cases[] = {
        {"plain over", BLEND_DEFAULT, 0xFFFFFFFF},
        {"tinted over", BLEND_DEFAULT, 0xC080FF40},
        {"additive", BLEND_COLORMUL | BLEND_ALPHAADD, 0xFFFFFFFF},
        {"colour added", BLEND_COLORADD | BLEND_ALPHABLEND, 0x80204060},
    };
    // By every build of the wide loops this processor runs.
    for (bool wide : {true, false}) {
        if (SoftRectFill::UseWideVectors(wide) != wide) {
            continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (wide ? ", wide loops" : ", baseline loops"));
            SoftBatchState state;
            state.blend = c.blend;
            state.bilinear = false;
            state.texture = &tex;
            Picture p;
            const hgeQuad q = Quad(0, 0, kW, 8, 0, 0, 1, 1, c.color);
            ASSERT_TRUE(SoftRectFill::Draw(p.Surface(), {0, 0, kW, kH}, SoftPipe::From(state), q.v));
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < kW; ++x) {
                    DWORD s = tex.pixels[size_t(y) * kW + x];
                    s = (c.blend & BLEND_COLORADD) ? SoftPixel::AddColour(s, c.color) : SoftPixel::Modulate(s, c.color);
                    const DWORD want = (c.blend & BLEND_ALPHABLEND) ? SoftPixel::BlendOver(s, kBackdrop)
                                                                    : SoftPixel::BlendAdd(s, kBackdrop);
                    ASSERT_EQ(p.pixels[size_t(y) * kW + x], want) << "pixel " << x << ", " << y;
                }
            }
        }
    }
    SoftRectFill::UseWideVectors(true);
}

// A movie's picture in its padded texture: opaque noise, transparent past the picture.
TextureRecord MovieTexture(int w, int h, int imageW, int imageH, unsigned seed)
{
    TextureRecord tex = NoiseTexture(w, h, true, seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x >= imageW || y >= imageH) {
                tex.pixels[size_t(y) * w + x] = 0;
            }
        }
    }
    tex.opaque = false;
    return tex;
}

// One axis of a filtered rectangle as the rectangle fill steps it: 16.16 samples, less half a
// texel, from the quad's first covered pixel, and the texel pair and weight of each pixel.
struct FilterAxis {
    int64_t start, step;
    int first;

    FilterAxis(double lo, double hi, double tlo, double thi, int size)
    {
        first = int(SoftCoveredRange(lo, hi).first);
        const double perPixel = (thi - tlo) * size / (hi - lo);
        start = SoftRound((tlo * size + (first + 0.5 - lo) * perPixel) * 65536.0) - 0x8000;
        step = SoftRound(perPixel * 65536.0);
    }
    void At(int pixel, int size, int kept, int& a, int& b, uint32_t& weight) const
    {
        const int64_t s = start + (pixel - first) * step;
        const auto wrap = [&](int64_t i) { return std::min(SoftPixel::WrapIndex(i, size, true), kept - 1); };
        a = wrap(s >> 16);
        b = wrap((s >> 16) + 1);
        weight = uint32_t(s >> 8) & 0xFF;
    }
};

TEST(SoftRectFill, WideFilteringGivesExactlyEachPixelsBilinearSample)
{
    // Magnified rows, whose texels across are filtered once a texture row, by every build of
    // those loops this processor runs: pixel for pixel the texel pair, weights and blend rules
    // of a single sample, nothing rounded apart.
    const TextureRecord movie = MovieTexture(64, 32, 50, 28, 51);
    const TextureRecord noise = NoiseTexture(64, 32, false, 52);
    const TextureRecord opaque = NoiseTexture(64, 32, true, 53);
    // Only the picture and the transparent column and row past it, as a loaded picture is kept.
    TextureRecord compact = MovieTexture(64, 32, 50, 28, 54);
    compact.stride = 51;
    compact.rows = 29;
    std::vector<DWORD> kept;
    for (int y = 0; y < compact.rows; ++y) {
        kept.insert(kept.end(), compact.pixels.begin() + y * 64, compact.pixels.begin() + y * 64 + compact.stride);
    }
    compact.pixels = kept;
    struct Case {
        const char* name;
        const TextureRecord* tex;
        float x0, y0, x1, y1;  // pixels
        float u, du, v, dv;    // texels: at the left and top edges, and a pixel
        DWORD color;
        int blend;
    };
    const float kX0 = 1, kY0 = 2, kX1 = 94, kY1 = 62;  // 93 columns: eleven groups of eight and five more
    const Case cases[] = {
        {"movie at 1.25x", &movie, kX0, kY0, kX1, kY1, 0, 0.8f, 0, 0.8f, 0xFFFFFFFF, BLEND_DEFAULT},
        {"movie at 1.25x, a third of a texel on", &movie, kX0, kY0, kX1, kY1, 0.33f, 0.8f, 0.7f, 0.8f, 0xFFFFFFFF,
         BLEND_DEFAULT},
        {"opaque picture, copied", &opaque, kX0, kY0, kX1, kY1, 0.1f, 0.8f, 0.2f, 0.75f, 0xFFFFFFFF, BLEND_DEFAULT},
        {"half a texel a pixel, alphas of every kind", &noise, kX0, kY0, kX1, kY1, 0.25f, 0.5f, 0.4f, 0.5f, 0xFFFFFFFF,
         BLEND_DEFAULT},
        {"nearly one to one, wrapping in from the left", &movie, kX0, kY0, kX1, kY1, -3.7f, 0.9375f, -1.2f, 0.45f,
         0xFFFFFFFF, BLEND_DEFAULT},
        {"shrunk", &noise, kX0, kY0, kX1, kY1, 0.1f, 1.5f, 0.3f, 1.3f, 0xFFFFFFFF, BLEND_DEFAULT},
        {"mirrored", &movie, kX1, kY0, kX0, kY1, 2.5f, 0.8f, 0, 0.8f, 0xFFFFFFFF, BLEND_DEFAULT},
        {"tinted", &movie, kX0, kY0, kX1, kY1, 0.6f, 0.8f, 0.1f, 0.8f, 0xC080FF40, BLEND_DEFAULT},
        {"additive", &noise, kX0, kY0, kX1, kY1, 0.6f, 0.8f, 0.1f, 0.8f, ARGB(160, 255, 90, 64),
         BLEND_COLORMUL | BLEND_ALPHAADD},
        {"kept without padding, reaching past its last column", &compact, kX0, kY0, kX1, kY1, 0, 0.55f, 0, 0.5f,
         0xFFFFFFFF, BLEND_DEFAULT},
        // About a tile of the movie: two groups of eight and five more.
        {"narrow", &movie, 10, 3, 31, 35, 0.3f, 0.8f, 0.1f, 0.8f, 0xFFFFFFFF, BLEND_DEFAULT},
    };
    for (bool wide : {true, false}) {
        if (SoftRectFill::UseWideVectors(wide) != wide) {
            continue;  // no wider loops on this processor: the baseline below is all there is
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (wide ? ", wide loops" : ", baseline loops"));
            const TextureRecord& tex = *c.tex;
            const float columns = std::fabs(c.x1 - c.x0), rows = c.y1 - c.y0;
            const hgeQuad q = Quad(c.x0, c.y0, c.x1, c.y1, c.u / tex.width, c.v / tex.height,
                                   (c.u + columns * c.du) / tex.width, (c.v + rows * c.dv) / tex.height, c.color);
            SoftBatchState state;
            state.blend = c.blend;
            state.bilinear = true;
            state.texture = &tex;
            Picture got;
            ASSERT_TRUE(SoftRectFill::Draw(got.Surface(), {0, 0, kW, kH}, SoftPipe::From(state), q.v));

            // The edges sorted left to right, as the fill takes them.
            const bool mirrored = c.x0 > c.x1;
            const FilterAxis across(std::min(c.x0, c.x1), std::max(c.x0, c.x1), mirrored ? q.v[1].tx : q.v[0].tx,
                                    mirrored ? q.v[0].tx : q.v[1].tx, tex.width);
            const FilterAxis down(c.y0, c.y1, q.v[0].ty, q.v[3].ty, tex.height);
            const int stride = tex.RowLength(), keptRows = tex.RowCount();
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    DWORD want = kBackdrop;
                    if (x >= across.first && x < across.first + int(columns) && y >= down.first &&
                        y < down.first + int(rows)) {
                        int l, r, t, b;
                        uint32_t fx, fy;
                        across.At(x, tex.width, stride, l, r, fx);
                        down.At(y, tex.height, keptRows, t, b, fy);
                        const DWORD* top = &tex.pixels[size_t(t) * stride];
                        const DWORD* bottom = &tex.pixels[size_t(b) * stride];
                        DWORD s = SoftPixel::Bilinear(top[l], top[r], bottom[l], bottom[r], fx, fy);
                        s = SoftPixel::Modulate(s, c.color);
                        want = (c.blend & BLEND_ALPHABLEND) ? SoftPixel::BlendOver(s, kBackdrop)
                                                            : SoftPixel::BlendAdd(s, kBackdrop);
                    }
                    ASSERT_EQ(got.pixels[size_t(y) * kW + x], want) << "pixel " << x << ", " << y;
                }
            }
        }
    }
    SoftRectFill::UseWideVectors(true);
}

TEST(SoftRaster, PictureKeptWithoutItsPaddingDrawsAsThePaddedOne)
{
    // A 13 x 7 picture in a 16 x 8 texture: once with every padding texel stored, once
    // with only the transparent column and row past the picture.
    constexpr int kImageW = 13, kImageH = 7;
    TextureRecord padded = NoiseTexture(16, 8, false, 21);
    std::vector<DWORD> image;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            DWORD& texel = padded.pixels[size_t(y) * 16 + x];
            if (x >= kImageW || y >= kImageH) {
                texel = 0;
            } else {
                image.push_back(texel);
            }
        }
    }
    TextureRecord compact;
    compact.width = 16;
    compact.height = 8;
    compact.stride = kImageW + 1;
    compact.rows = kImageH + 1;
    compact.pixels = image;
    RenderCore::AddTransparentEdge(compact.pixels, kImageW, kImageH, compact.stride, compact.rows);
    ASSERT_EQ(RenderCore::PaddedPixels(compact), padded.pixels);

    struct Case {
        const char* name;
        hgeQuad quad;
        bool bilinear;
    };
    hgeQuad turned = Quad(10, 10, 70, 50, -0.2f, -0.3f, 1.1f, 1.2f, 0xFFFFFFFF);
    turned.v[1].x += 9;
    turned.v[3].y -= 6;
    const Case cases[] = {
        {"whole picture, filtered edges", Quad(4, 4, 56, 32, 0, 0, 13.f / 16, 7.f / 8, 0xFFFFFFFF), true},
        {"one to one, nearest", Quad(2, 2, 18, 10, 0, 0, 1, 1, 0xFFFFFFFF), false},
        {"repeating into the padding", Quad(0, 0, 90, 60, -1.5f, -2, 2.5f, 2, 0xC0FFFFFF), true},
        {"repeating, nearest", Quad(0, 0, 90, 60, -1.5f, -2, 2.5f, 2, 0xFFFFFFFF), false},
        {"turned and stretched", turned, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture a, b;
        SoftBatchState state;
        state.bilinear = c.bilinear;
        state.texture = &padded;
        SoftRaster::Draw(a.Surface(), {0, 0, kW, kH}, state, c.quad.v, 1);
        state.texture = &compact;
        SoftRaster::Draw(b.Surface(), {0, 0, kW, kH}, state, c.quad.v, 1);
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            // The rectangle fill and the triangles may round a bilinear weight apart.
            ASSERT_LE(MaxChannelDifference(a.pixels[i], b.pixels[i]), 2) << "pixel " << i % kW << ", " << i / kW;
        }
    }
}

TEST(SoftRaster, TopLeftRuleGivesEveryPixelOfATilingToOneTriangle)
{
    // A fan of triangles around an inner point, plus quads sharing edges: additive
    // drawing shows any pixel drawn twice or not at all.
    Picture p;
    std::fill(p.pixels.begin(), p.pixels.end(), 0xFF000000u);
    SoftBatchState state;
    state.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
    const SoftPipe pipe = SoftPipe::From(state);
    const ClipRect all{0, 0, kW, kH};
    const DWORD col = ARGB(255, 40, 40, 40);
    const float cx = 33.3f, cy = 29.7f;
    const float ring[][2] = {{3.5f, 2.25f}, {61.f, 4.f}, {70.2f, 50.6f}, {20.f, 60.f}, {1.f, 40.f}};
    for (int i = 0; i < 5; ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % 5];
        SoftRaster::Triangle(p.Surface(), all, pipe, {cx, cy, 0.5f, col, 0, 0}, {a[0], a[1], 0.5f, col, 0, 0},
                             {b[0], b[1], 0.5f, col, 0, 0});
    }
    for (DWORD px : p.pixels) {
        ASSERT_TRUE(px == 0xFF000000u || px == ARGB(255, 40, 40, 40)) << std::hex << px;
    }
}

TEST(SoftRaster, DamagedVerticesDrawNothingAndNeverCrash)
{
    const float nan = std::nanf(""), inf = INFINITY;
    const hgeQuad cases[] = {
        Quad(nan, 0, 10, 10, 0, 0, 1, 1, 0xFFFFFFFF),
        Quad(0, 0, inf, 10, 0, 0, 1, 1, 0xFFFFFFFF),
        Quad(-1e30f, -1e30f, 1e30f, 1e30f, 0, 0, 1, 1, 0xFFFFFFFF),
    };
    const TextureRecord tex = NoiseTexture(8, 8, true, 9);
    for (int prim : {HGEPRIM_QUADS, HGEPRIM_TRIPLES, HGEPRIM_LINES}) {
        for (const hgeQuad& q : cases) {
            SoftBatchState state;
            state.primType = prim;
            state.texture = &tex;
            Picture p;
            SoftRaster::Draw(p.Surface(), {0, 0, kW, kH}, state, q.v, 1);
            for (DWORD px : p.pixels) {
                ASSERT_EQ(px, kBackdrop);
            }
        }
    }
    // Damaged texture coordinates still sample something inside the texture.
    SoftBatchState state;
    state.texture = &tex;
    state.bilinear = true;
    Picture p;
    hgeQuad q = Quad(0, 0, 20, 20, 0, 0, 1, 1, 0xFFFFFFFF);
    q.v[1].tx = nan;
    q.v[2].ty = inf;
    SoftRaster::Draw(p.Surface(), {0, 0, kW, kH}, state, q.v, 1);
}

TEST(SoftThreadPool, RunsEveryJobOnceRoundAfterRound)
{
    SoftThreadPool pool(3);
    EXPECT_EQ(pool.Threads(), 3);
    for (int round = 0; round < 200; ++round) {
        const int count = round % 9;  // 0 and 1 included
        std::vector<std::atomic<int>> runs(count);
        pool.Run(count, [&](int i) { runs[i].fetch_add(1); });
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(runs[i].load(), 1) << "round " << round << " job " << i;
        }
    }
}
