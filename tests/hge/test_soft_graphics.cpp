/** @file test_soft_graphics.cpp The software back end as a whole: bands, fast paths, and the same pixels as OpenGL. */
#include "test_graphics_fixture.h"

#include "PngBytes.h"
#include "gfx/GlPresenter.h"
#include "gfx/SoftGraphics.h"
#include "gfx/SoftTiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Every window, every Open call and every read-back buffer uses this screen size.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Textures {
    HTEXTURE smooth = 0;  // 64 x 64, soft alpha, slowly changing colours
    HTEXTURE noise = 0;   // 64 x 64, opaque, every texel different
    HTEXTURE odd = 0;     // a render target of 100 x 60: not a power of two
    HTEXTURE picture = 0;  // a 50 x 30 file in a 64 x 32 texture: the padding is never stored
};

// The whole texture, or only the part given.
void Fill(Graphics& gfx, HTEXTURE tex, const std::function<DWORD(int, int)>& texel, ClipRect part = {})
{
    // A part of width 0 means the whole texture. The lock returns the part's top-left texel, and
    // its rows stay the texture's full width apart, so the index steps by w rather than by part.w.
    const int w = gfx.TextureGetWidth(tex, false), h = gfx.TextureGetHeight(tex, false);
    if (part.w == 0) {
        part = {0, 0, w, h};
    }
    DWORD* p = gfx.TextureLock(tex, false, part.x, part.y, part.w, part.h);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
            p[y * w + x] = texel(part.x + x, part.y + y);
        }
    }
    gfx.TextureUnlock(tex);
}

Textures MakeTextures(Graphics& gfx)
{
    Textures t;
    t.smooth = gfx.TextureCreate(64, 64);
    // Alpha falls from the centre to 0 at radius 32. For texel (31, 31), d = hypot(0.5, 0.5) / 32
    // = 0.022, which gives an alpha of 249. From radius 32 outwards the texel is fully
    // transparent.
    Fill(gfx, t.smooth, [](int x, int y) {
        const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
        return ARGB(d >= 1 ? 0 : DWORD((1 - d) * 255), 255 - x * 2, 64 + y * 2, 128 + x);
    });
    t.noise = gfx.TextureCreate(64, 64);
    std::mt19937 rng(17);
    // The fixed seed makes the noise the same in every MakeTextures call, so the two back ends get
    // identical texels. The top byte is forced to 255, which makes the texture opaque.
    Fill(gfx, t.noise, [&](int, int) { return DWORD(rng()) | 0xFF000000u; });
    std::vector<DWORD> image(50 * 30);
    for (size_t i = 0; i < image.size(); ++i) {
        const int x = int(i % 50), y = int(i / 50);
        image[i] = ARGB(255, x * 5, 255 - y * 8, (x * y) & 0xFF);
    }
    // Each image row becomes a string of red, green and blue bytes, which is the form
    // pngbytes::Make takes.
    std::vector<std::string> rows(30);
    for (size_t i = 0; i < image.size(); ++i)
        rows[i / 50] += {char(GETR(image[i])), char(GETG(image[i])), char(GETB(image[i]))};
    const std::vector<unsigned char> bytes = pngbytes::Make(50, 2, 8, rows);
    // The 50 by 30 picture is loaded into a 64 by 32 texture. The texel checks after the OpenGL
    // comparison show the padding reading as 0.
    t.picture = gfx.TextureLoad(reinterpret_cast<const char*>(bytes.data()), DWORD(bytes.size()), false);
    EXPECT_NE(t.picture, 0u);
    HTARGET target = gfx.TargetCreate(100, 60, false);
    t.odd = gfx.TargetGetTexture(target);
    // The target is cleared and given a smooth quad at a fractional position, so its texels vary
    // when scenes later draw it as a texture.
    gfx.BeginScene(target);
    gfx.Clear(0xFF202020);
    const hgeQuad q = MakeQuad(10.37f, 10.13f, 64, 40, 0xFFFFFFFF, t.smooth, BLEND_DEFAULT, 0, 0, 1, 1);
    gfx.RenderQuad(&q);
    gfx.EndScene();
    return t;
}

hgeQuad Spun(float cx, float cy, float half, float angle, DWORD col, HTEXTURE tex, int blend)
{
    hgeQuad q{};
    // Rotates the corners of a square of side 2 * half about (cx, cy). At angle 0, c is half and s
    // is 0, which gives (-h, -h), (h, -h), (h, h) and (-h, h): an upright square, clockwise from
    // top-left, with the texture coordinates in the same order.
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    const float corners[4][2] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        q.v[i] = {cx + corners[i][0], cy + corners[i][1], 0.5f, col, uv[i][0], uv[i][1]};
    }
    q.tex = tex;
    q.blend = blend;
    return q;
}

// Scenes with something of everything the game draws, the fast paths and the general ones.
struct Scene {
    const char* name;
    std::function<void(Graphics&, const Textures&)> draw;
};

// Each scene draws into a scene already begun and cleared by Render. The band, OpenGL,
// retained-picture and batch tests all reuse these scenes.
const Scene kScenes[] = {
    {"rotated sprites",
     [](Graphics& g, const Textures& t) {
         for (int i = 0; i < 6; ++i) {
             const hgeQuad q = Spun(100.0f + i * 120, 200, 50, 0.3f + i * 0.9f, 0xFFFFFFFF, t.smooth, BLEND_DEFAULT);
             g.RenderQuad(&q);
         }
         // Only the one quad between these two SetTransform calls is drawn under the scaled and
         // rotated transform.
         g.SetTransform(400, 400, 400, 450, 0.5f, 1.5f, 1.5f);
         const hgeQuad q = MakeQuad(350, 350, 100, 100, 0xFFFFFFFF, t.noise, BLEND_DEFAULT);
         g.RenderQuad(&q);
         g.SetTransform(0, 0, 0, 0, 0, 0, 0);
     }},
    {"scaled and tinted sprites",
     [](Graphics& g, const Textures& t) {
         const hgeQuad big = MakeQuad(20.37f, 30.63f, 400, 300, 0xC0FFA040, t.smooth, BLEND_DEFAULT);
         g.RenderQuad(&big);
         const hgeQuad small =
             MakeQuad(500.37f, 100.13f, 24, 24, ARGB(200, 255, 128, 64), t.smooth, BLEND_COLORMUL | BLEND_ALPHAADD);
         g.RenderQuad(&small);
         const hgeQuad added =
             MakeQuad(450.37f, 300.13f, 128, 128, 0x80402010, t.smooth, BLEND_COLORADD | BLEND_ALPHABLEND);
         g.RenderQuad(&added);
         // Texture coordinates from -1 to 2 span three widths of the texture, so the noise repeats
         // across the quad.
         const hgeQuad tiled = MakeQuad(600.37f, 400.13f, 150, 150, 0xFFFFFFFF, t.noise, BLEND_DEFAULT, -1, -1, 2, 2);
         g.RenderQuad(&tiled);
     }},
    {"gouraud triangles and lines",
     [](Graphics& g, const Textures& t) {
         hgeTriple tri{};
         tri.v[0] = {50, 50, 0.5f, 0xFFFF0000, 0, 0};
         tri.v[1] = {700, 120, 0.5f, 0xFF00FF00, 1, 0};
         tri.v[2] = {300, 550, 0.5f, 0x800000FF, 0, 1};
         // With texture 0 the triangle shows its vertex colours alone. The same triangle is then
         // drawn textured, with its first vertex moved.
         tri.tex = 0;
         tri.blend = BLEND_DEFAULT;
         g.RenderTriple(&tri);
         tri.tex = t.smooth;
         tri.v[0].x = 500;
         g.RenderTriple(&tri);
         for (int i = 0; i < 12; ++i) {
             const float a = i * 0.52f;
             // Twelve lines, 0.52 radians apart, spread out from the screen centre.
             g.RenderLine(400, 300, 400 + 250 * std::cos(a), 300 + 250 * std::sin(a), 0xFFFFFF00, 0.5f);
         }
     }},
    {"a target of odd size, stretched",
     [](Graphics& g, const Textures& t) {
         // The 100 by 60 target is stretched to 333 by 222. The second quad is clipped and wraps
         // the target half a width past each side.
         const hgeQuad q = MakeQuad(37.37f, 20.13f, 333, 222, 0xFFFFFFFF, t.odd, BLEND_DEFAULT, 0, 0, 1, 1);
         g.RenderQuad(&q);
         g.SetClipping(400, 50, 300, 500);
         const hgeQuad wrapped =
             MakeQuad(380.37f, 60.13f, 400, 240, 0xFFFFFFFF, t.odd, BLEND_DEFAULT, -0.5f, 0, 1.5f, 1);
         g.RenderQuad(&wrapped);
     }},
    {"a loaded picture, filtered into its padding and repeated",
     [](Graphics& g, const Textures& t) {
         const hgeQuad whole =
             MakeQuad(40.37f, 30.13f, 300, 180, 0xFFFFFFFF, t.picture, BLEND_DEFAULT, 0, 0, 50.f / 64, 30.f / 32);
         g.RenderQuad(&whole);
         const hgeQuad repeated =
             MakeQuad(380.37f, 260.13f, 390, 300, 0xC0FFFFFF, t.picture, BLEND_DEFAULT, -0.5f, -0.5f, 1.5f, 1.5f);
         g.RenderQuad(&repeated);
         const hgeQuad turned = Spun(200, 450, 90, 0.4f, 0xFFFFFFFF, t.picture, BLEND_DEFAULT);
         g.RenderQuad(&turned);
     }},
};

std::unique_ptr<Graphics> Open(FakeGraphicsHost& host, SDL_Window* window, Graphics::Backend backend, bool filter)
{
    // The preferred back end is a setting shared by all Create calls. It is put back to automatic
    // right away, so a later Open is not forced onto this choice.
    Graphics::SetPreferredBackend(backend);
    auto gfx = Graphics::Create(host, window, kWidth, kHeight, false, filter);
    Graphics::SetPreferredBackend(Graphics::Backend::kAuto);
    EXPECT_TRUE(gfx->Init());
    return gfx;
}

// Every render clears to the same colour and reads back the whole screen, so two results differ
// only where the scene drew differently.
std::vector<DWORD> Render(Graphics& gfx, const Scene& scene, const Textures& textures)
{
    gfx.BeginScene(0);
    gfx.Clear(0xFF102030);
    scene.draw(gfx, textures);
    gfx.EndScene();
    std::vector<DWORD> out(size_t(kWidth) * kHeight);
    EXPECT_TRUE(gfx.ReadPixels(0, 0, kWidth, kHeight, out.data()));
    return out;
}

class SoftGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        for (SDL_Window*& w : windows) {
            // Two hidden windows let two back ends exist side by side. The plain-window test opens
            // a third window without the OpenGL flag.
            w = SDL_CreateWindow("soft test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            ASSERT_NE(w, nullptr) << SDL_GetError();
        }
    }

    void TearDown() override
    {
        for (SDL_Window* w : windows) {
            if (w) {
                SDL_DestroyWindow(w);
            }
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    FakeGraphicsHost host;
    SDL_Window* windows[2] = {};
};

}  // namespace

TEST_F(SoftGraphicsTest, AnyNumberOfBandsGivesTheSamePixels)
{
    // Software rendering can split the screen into bands of rows. The picture must not depend on
    // where the band edges fall.
    auto gfx = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto* soft = dynamic_cast<SoftGraphics*>(gfx.get());
    ASSERT_NE(soft, nullptr);
    const Textures textures = MakeTextures(*gfx);
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        soft->SetBandCount(1);
        const std::vector<DWORD> one = Render(*gfx, scene, textures);
        // With 600 bands on a 600-row screen, every row is a band of its own.
        for (int bands : {2, 7, 600}) {
            soft->SetBandCount(bands);
            ASSERT_EQ(Render(*gfx, scene, textures), one) << bands << " bands";
        }
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SoftGraphicsTest, ClippingHoldsAcrossBandEdges)
{
    auto gfx = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto* soft = dynamic_cast<SoftGraphics*>(gfx.get());
    ASSERT_NE(soft, nullptr);
    soft->SetBandCount(7);  // bands of 86 rows: edges at 86, 172, 258, ...
    gfx->BeginScene(0);
    gfx->Clear(0xFF000000);
    // The clip covers rows 80 to 179 and columns 100 to 149. The screen-sized quad must fill
    // exactly that area.
    gfx->SetClipping(100, 80, 50, 100);  // rows 80 .. 179, across two band edges
    const hgeQuad all = MakeQuad(0, 0, 800, 600, 0xFFFFFFFF);
    gfx->RenderQuad(&all);
    gfx->SetClipping(300, 170, 20, 20);
    // Clear honours the current clipping, so only the 20 by 20 area at (300, 170) turns blue. That
    // area crosses the band edge at 172.
    gfx->Clear(0xFF0000FF);
    gfx->EndScene();
    std::vector<DWORD> px(size_t(kWidth) * kHeight);
    ASSERT_TRUE(gfx->ReadPixels(0, 0, kWidth, kHeight, px.data()));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The white and blue areas do not overlap, so each pixel expects exactly one of three
            // colours.
            const bool white = x >= 100 && x < 150 && y >= 80 && y < 180;
            const bool blue = x >= 300 && x < 320 && y >= 170 && y < 190;
            const DWORD want = white ? 0xFFFFFFFFu : blue ? 0xFF0000FFu : 0xFF000000u;
            ASSERT_EQ(px[size_t(y) * kWidth + x], want) << x << ", " << y;
        }
    }
}

TEST_F(SoftGraphicsTest, BilinearOnTexelCentresIsNearestAndOffThemIsNot)
{
    auto gfx = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    const Textures textures = MakeTextures(*gfx);
    auto draw = [&](float x, bool filter) {
        gfx->SetTextureFilter(filter);
        gfx->BeginScene(0);
        gfx->Clear(0xFF000000);
        const hgeQuad q = MakeQuad(x, 40, 64, 64, 0xFFFFFFFF, textures.noise);
        gfx->RenderQuad(&q);
        gfx->EndScene();
        std::vector<DWORD> px(64 * 64);
        EXPECT_TRUE(gfx->ReadPixels(40, 40, 64, 64, px.data()));
        return px;
    };
    // At x = 40, each pixel centre falls on a texel centre, so bilinear filtering must give the
    // nearest-texel result. At 40.5, the centres fall between texels, so the two filters must
    // differ.
    EXPECT_EQ(draw(40, true), draw(40, false));
    EXPECT_NE(draw(40.5f, true), draw(40.5f, false));
}

TEST_F(SoftGraphicsTest, LeavesThePixelsOfTheOpenGlBackEnd)
{
    for (bool filter : {true, false}) {
        // Both back ends use the same filter setting, each on its own window, and each has its own
        // texture handles.
        auto gl = Open(host, windows[0], Graphics::Backend::kOpenGl, filter);
        auto soft = Open(host, windows[1], Graphics::Backend::kSoftware, filter);
        const Textures glTextures = MakeTextures(*gl);
        const Textures softTextures = MakeTextures(*soft);
        for (const Scene& scene : kScenes) {
            SCOPED_TRACE(testing::Message() << scene.name << (filter ? ", bilinear" : ", nearest"));
            const std::vector<DWORD> want = Render(*gl, scene, glTextures);
            const std::vector<DWORD> got = Render(*soft, scene, softTextures);
            // Edges of slanted primitives may fall on the other side of a pixel centre
            // (the two sub-pixel grids differ), so a few pixels may differ; colours
            // elsewhere agree within the pixel tests' tolerance. The scenes avoid pixel
            // centres that fall exactly on a texel edge: those are decided by rounding noise.
            int off = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                // ColorNear decides per pixel, at a tolerance of 3, whether the two results count
                // as the same.
                off += !ColorNear(got[i], want[i], 3);
            }
            // Fewer than 100 of the 480000 pixels may differ.
            EXPECT_LT(off, 100) << off << " pixels differ";
        }
        // OpenGL keeps a loaded picture only in the driver, the software back end without
        // its padding: a lock hands out the same padded texels either way.
        const DWORD* glPicture = gl->TextureLock(glTextures.picture, true, 0, 0, 0, 0);
        const DWORD* softPicture = soft->TextureLock(softTextures.picture, true, 0, 0, 0, 0);
        ASSERT_TRUE(glPicture && softPicture);
        EXPECT_TRUE(std::equal(glPicture, glPicture + 64 * 32, softPicture));
        // Texel (49, 29) is the last stored texel of the picture and follows the image formula.
        // The texel just right of it, at (50, 29), is padding and reads 0.
        EXPECT_EQ(glPicture[29 * 64 + 49], ARGB(255, 49 * 5, 255 - 29 * 8, (49 * 29) & 0xFF));
        EXPECT_EQ(glPicture[29 * 64 + 50], 0u);
        gl->TextureUnlock(glTextures.picture);
        soft->TextureUnlock(softTextures.picture);
        soft->Shutdown();
        gl->Shutdown();
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SoftGraphicsTest, ChosenWhereOpenGlItselfRendersOnTheProcessor)
{
    // Renderer strings that name a processor rasteriser count as software. A hardware name, or an
    // empty string, does not.
    const struct {
        const char* renderer;
        bool software;
    } names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},          {"softpipe", true}, {"Software Rasterizer swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"", false},
    };
    for (const auto& n : names) {
        EXPECT_EQ(GlPresenter::IsSoftwareRenderer(n.renderer), n.software) << n.renderer;
    }
    auto gl = Open(host, windows[0], Graphics::Backend::kOpenGl, true);
    // What the OpenGL driver on this machine reports decides the expected choice. Automatic
    // selection must pick the software back end exactly when that renderer is itself software.
    const bool software = GlPresenter::IsSoftwareRenderer(gl->DeviceDescription());
    gl->Shutdown();
    auto chosen = Open(host, windows[1], Graphics::Backend::kAuto, true);
    EXPECT_EQ(chosen->DeviceDescription().find("software rasteriser") != std::string::npos, software)
        << chosen->DeviceDescription();
}

TEST_F(SoftGraphicsTest, AStillSceneIsShownOnceAndEveryChangeReachesTheScreen)
{
    auto gfx = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto* soft = dynamic_cast<SoftGraphics*>(gfx.get());
    ASSERT_NE(soft, nullptr);
    const Textures textures = MakeTextures(*gfx);
    const HTARGET target = gfx->TargetCreate(64, 64, false);
    auto paintTarget = [&](DWORD colour) {
        gfx->BeginScene(target);
        gfx->Clear(colour);
        gfx->EndScene();
    };
    auto frame = [&](float x) {
        gfx->BeginScene(0);
        gfx->Clear(0xFF000000);
        const hgeQuad noise = MakeQuad(x, 40, 64, 64, 0xFFFFFFFF, textures.noise);
        gfx->RenderQuad(&noise);
        const hgeQuad fromTarget = MakeQuad(200, 40, 64, 64, 0xFFFFFFFF, gfx->TargetGetTexture(target));
        gfx->RenderQuad(&fromTarget);
        gfx->EndScene();
        std::vector<DWORD> px(size_t(kWidth) * kHeight);
        EXPECT_TRUE(gfx->ReadPixels(0, 0, kWidth, kHeight, px.data()));
        return px;
    };
    auto at = [](const std::vector<DWORD>& px, int x, int y) { return px[size_t(y) * kWidth + x]; };

    paintTarget(0xFF00FF00);
    const std::vector<DWORD> first = frame(40);
    // ScreensShown counts the pictures sent to the window. An identical frame must leave the count
    // unchanged.
    uint64_t shown = soft->ScreensShown();
    EXPECT_EQ(frame(40), first);
    EXPECT_EQ(soft->ScreensShown(), shown) << "an unchanged scene was drawn again";

    // Moving the quad by one pixel must change the picture, and moving it back must restore the
    // first picture exactly.
    EXPECT_NE(frame(41), first) << "a moved quad";
    EXPECT_EQ(frame(40), first) << "moved back";
    shown = soft->ScreensShown();

    paintTarget(0xFFFF0000);
    // The target's contents changed with no change to any draw call. Pixel (232, 72) lies inside
    // the target quad at 200 to 264 by 40 to 104, so it must show the new red.
    EXPECT_EQ(at(frame(40), 232, 72), 0xFFFF0000u) << "a target drawn again";

    // Writing the texture through a lock must count as a change. Pixel (72, 72) lies inside the
    // noise quad.
    Fill(*gfx, textures.noise, [](int, int) { return 0xFFFFFFFFu; });
    EXPECT_EQ(at(frame(40), 72, 72), 0xFFFFFFFFu) << "a texture written";
    // Two frames have been shown since the count was taken: the one after the target was repainted
    // and the one after the texture was written.
    EXPECT_EQ(soft->ScreensShown(), shown + 2);

    // Invalidate forces the next frame to be shown, even though it is unchanged.
    gfx->Invalidate();  // the window was uncovered
    frame(40);
    EXPECT_EQ(soft->ScreensShown(), shown + 3);
    EXPECT_TRUE(host.errors.empty());
}

namespace {

// A menu: a movie stretched under a backdrop, a sprite moving over both.
struct Side {
    // Each back end gets its own Side, because texture handles belong to the Graphics object that
    // made them.
    Graphics& gfx;
    Textures textures;
    HTEXTURE movie = 0;     // opaque, written anew every frame
    HTEXTURE backdrop = 0;  // opaque on its left half, see-through on its right
};

Side MakeSide(Graphics& gfx)
{
    Side side{gfx, MakeTextures(gfx)};
    side.movie = gfx.TextureCreate(64, 48);
    side.backdrop = gfx.TextureCreate(64, 64);
    // Alpha is 255 for x below 32 and 90 from 32 on.
    Fill(gfx, side.backdrop, [](int x, int y) { return ARGB(x < 32 ? 255 : 90, 40 + y, 200 - x, 90); });
    return side;
}

// The menu's next picture: the movie written whole, or only in the part of it that changed.
std::function<void(Side&)> Menu(int step, ClipRect part = {}, int alpha = 255)
{
    // The returned closure writes the movie first and then draws the picture. A part of width 0
    // rewrites the whole movie, and alpha defaults to opaque.
    return [step, part, alpha](Side& side) {
        Fill(
            side.gfx, side.movie,
            [step, alpha](int x, int y) { return ARGB(alpha, x * 4 + step, y * 5, (x * y + step) & 0xFF); }, part);
        side.gfx.BeginScene(0);
        side.gfx.Clear(0xFF000000);
        const hgeQuad movie = MakeQuad(0, 0, 800, 600, 0xFFFFFFFF, side.movie);
        side.gfx.RenderQuad(&movie);
        // The sub-pixel offset keeps the backdrop's edges between pixel centres, so the filter
        // blends across them.
        const hgeQuad backdrop = MakeQuad(-0.3f, 0.2f, 800, 600, 0xFFFFFFFF, side.backdrop);
        side.gfx.RenderQuad(&backdrop);
        // The sprite moves 13.5 pixels per step, so every step changes its tiles.
        const hgeQuad sprite = MakeQuad(100.0f + step * 13.5f, 250, 64, 64, 0xFFFFFFFF, side.textures.smooth);
        side.gfx.RenderQuad(&sprite);
        side.gfx.EndScene();
    };
}

std::vector<std::pair<std::string, std::function<void(Side&)>>> MenuSteps()
{
    std::vector<std::pair<std::string, std::function<void(Side&)>>> steps;
    for (int i = 0; i < 3; ++i)
        steps.emplace_back("menu " + std::to_string(i), Menu(i));
    // The first part written makes it a texture written in parts (all of it counts as
    // changed); then the parts in the middle, at the texture's edge (the filter reaches the
    // padding there), and the first again.
    const ClipRect parts[] = {{0, 0, 64, 48}, {16, 16, 16, 16}, {48, 32, 16, 16}, {16, 16, 16, 16}};
    for (int i = 0; i < 4; ++i)
        steps.emplace_back("movie part " + std::to_string(i), Menu(3 + i, parts[i]));
    // A part turning see-through shows what lies under it again; opaque again, it hides it.
    steps.emplace_back("movie part see-through", Menu(7, {16, 16, 16, 16}, 90));
    steps.emplace_back("movie part opaque again", Menu(8, {16, 16, 16, 16}));
    steps.emplace_back("another movie part see-through", Menu(9, {32, 16, 16, 16}, 90));
    return steps;
}

}  // namespace

TEST_F(SoftGraphicsTest, APictureMadeFromTheLastOneIsTheOneDrawnAfresh)
{
    // The retained side may reuse tiles from the picture before. The reference side has that
    // turned off and draws every picture afresh, so the two must always match.
    auto retained = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto whole = Open(host, windows[1], Graphics::Backend::kSoftware, true);
    auto* soft = dynamic_cast<SoftGraphics*>(retained.get());
    auto* reference = dynamic_cast<SoftGraphics*>(whole.get());
    ASSERT_TRUE(soft && reference);
    reference->SetKeepAcrossPictures(false);
    Side sides[2] = {MakeSide(*retained), MakeSide(*whole)};
    std::vector<std::pair<std::string, std::function<void(Side&)>>> steps = MenuSteps();
    for (const Scene& scene : kScenes) {
        // Each scene is followed by a menu picture, so the retained side must rebuild both after
        // an unrelated picture. The lambdas refer to entries of kScenes, which live for the whole
        // program.
        steps.emplace_back(scene.name, [&scene](Side& side) { Render(side.gfx, scene, side.textures); });
        steps.emplace_back(std::string("menu after ") + scene.name, Menu(7));
    }
    // Tiles of 32 by 32 pixels, rounded up, cover the screen: 25 by 19 gives 475 tiles. The limits
    // below are a quarter of that (118) and seven tenths (332).
    const int tiles = ((kWidth + 31) / 32) * ((kHeight + 31) / 32);
    for (const auto& [name, draw] : steps) {
        SCOPED_TRACE(name);
        const uint64_t tilesBefore = soft->TilesDrawn();
        std::vector<DWORD> got(size_t(kWidth) * kHeight), want(got.size());
        draw(sides[0]);
        draw(sides[1]);
        ASSERT_TRUE(retained->ReadPixels(0, 0, kWidth, kHeight, got.data()));
        ASSERT_TRUE(whole->ReadPixels(0, 0, kWidth, kHeight, want.data()));
        ASSERT_EQ(got, want);
        // The call to rfind with position 0 tests whether the name starts with "movie part". Part
        // 0 is left out because it rewrites the whole movie.
        if (name.rfind("movie part", 0) == 0 && name != "movie part 0") {
            // A sixteenth of the movie changed: the tiles where it shows, and a few around them.
            EXPECT_LT(soft->TilesDrawn() - tilesBefore, uint64_t(tiles / 4));
        }
        if (name == "menu 2") {
            // The movie changed everywhere, but under the backdrop's opaque half it does not show
            // (less the tiles along its edges, where the filter may reach a see-through texel).
            EXPECT_LT(soft->TilesDrawn() - tilesBefore, uint64_t(tiles * 7 / 10));
        }
    }
    EXPECT_TRUE(host.errors.empty());
}

// On a plain window the picture is drawn straight into the window's own surface: what the window
// holds after every picture is the picture drawn afresh, also across a letterboxed size and back
// (a new surface, which holds nothing yet).
TEST_F(SoftGraphicsTest, DrawnStraightIntoTheWindowItHoldsThePictureDrawnAfresh)
{
    // Without the OpenGL flag, the software back end draws into the window's own surface, which
    // the description check on the next lines confirms.
    SDL_Window* plain = SDL_CreateWindow("soft surface test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr) << SDL_GetError();
    {
        auto shown = Open(host, plain, Graphics::Backend::kSoftware, true);
        auto whole = Open(host, windows[1], Graphics::Backend::kSoftware, true);
        ASSERT_NE(shown->DeviceDescription().find("window surface"), std::string::npos) << shown->DeviceDescription();
        dynamic_cast<SoftGraphics&>(*whole).SetKeepAcrossPictures(false);
        Side sides[2] = {MakeSide(*shown), MakeSide(*whole)};
        auto steps = MenuSteps();
        auto resize = [&](int w, int h) {
            // Only the shown side's window changes size. Both sides then draw the same Menu(8)
            // picture.
            return [&, w, h](Side& side) {
                if (&side.gfx == shown.get()) {
                    SDL_SetWindowSize(plain, w, h);
                    shown->SetOutputSize(w, h);  // as the window's size event does
                }
                Menu(8)(side);
            };
        };
        steps.emplace_back("letterboxed", resize(kWidth + 200, kHeight + 100));
        steps.emplace_back("back to its size", resize(kWidth, kHeight));
        steps.emplace_back("movie part after", Menu(9, {16, 16, 16, 16}));
        for (const auto& [name, draw] : steps) {
            SCOPED_TRACE(name);
            draw(sides[0]);
            draw(sides[1]);
            std::vector<DWORD> got(size_t(kWidth) * kHeight), want(got.size());
            ASSERT_TRUE(shown->ReadPixels(0, 0, kWidth, kHeight, got.data()));
            ASSERT_TRUE(whole->ReadPixels(0, 0, kWidth, kHeight, want.data()));
            ASSERT_EQ(got, want);
            const SDL_Surface* surface = SDL_GetWindowSurface(plain);
            ASSERT_NE(surface, nullptr);
            // A surface that differs from 800 by 600 means the picture is letterboxed into a
            // larger window and copied, not drawn straight into it.
            const bool letterboxed = surface->w != kWidth || surface->h != kHeight;
            EXPECT_EQ(dynamic_cast<SoftGraphics&>(*shown).DrawsIntoWindow(), !letterboxed);
            if (letterboxed)
                continue;  // copied and stretched as before
            size_t differing = 0;
            for (int y = 0; y < kHeight; ++y) {
                const auto* row = reinterpret_cast<const DWORD*>(static_cast<const char*>(surface->pixels) +
                                                                 ptrdiff_t(y) * surface->pitch);
                for (int x = 0; x < kWidth; ++x)
                    differing += (row[x] & 0xFFFFFFu) != (want[size_t(y) * kWidth + x] & 0xFFFFFFu);
            }
            EXPECT_EQ(differing, 0u);
        }
    }
    SDL_DestroyWindow(plain);
    EXPECT_TRUE(host.errors.empty());
}

// Batches are put together out of the order of drawing only where nothing drawn between
// covers the same pixels: a board of tiles, pieces over them, glyphs, turned sprites and
// lines gives exactly the picture of the same primitives handed over one by one.
TEST_F(SoftGraphicsTest, BatchesJoinedOutOfOrderLeaveThePicture)
{
    // The same comparison runs on both back ends, each with its own textures and stats.
    for (Graphics::Backend backend : {Graphics::Backend::kSoftware, Graphics::Backend::kOpenGl}) {
        SCOPED_TRACE(backend == Graphics::Backend::kSoftware ? "software" : "OpenGL");
        auto gfx = Open(host, windows[0], backend, true);
        const Textures t = MakeTextures(*gfx);
        const HTEXTURE sheets[3] = {t.smooth, t.noise, t.picture};
        std::mt19937 rng(5);
        std::vector<hgeQuad> quads;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 8; ++column) {
                const float x = 100.0f + column * 40, y = 80.0f + row * 40;
                // The board alternates the three textures by (row + column) % 3. About a third of
                // the cells get a smaller piece over them with a random texture and blend.
                quads.push_back(MakeQuad(x, y, 40, 40, 0xFFFFFFFF, sheets[(row + column) % 3]));
                if (rng() % 3 == 0) {
                    quads.push_back(MakeQuad(x + 4.5f, y + 4.5f, 31, 31, 0xE0FFFFFF, sheets[rng() % 3],
                                             rng() % 2 ? BLEND_DEFAULT : BLEND_COLORMUL | BLEND_ALPHAADD));
                }
            }
        }
        for (int i = 0; i < 200; ++i) {
            // The x position moves in quarter-pixel steps and y sits on half-pixel rows. Every
            // twentieth glyph also gets a turned sprite.
            const float x = float(rng() % 700) + float(rng() % 4) * 0.25f, y = float(rng() % 500) + 0.5f;
            quads.push_back(MakeQuad(x, y, 7, 11, ARGB(255, rng() % 256, 200, 90), sheets[rng() % 2]));
            if (i % 20 == 0) {
                quads.push_back(Spun(x, y, 12, 0.1f * i, 0xFFFFFFFF, sheets[2], BLEND_DEFAULT));
            }
        }
        auto draw = [&](bool oneByOne) {
            gfx->ResetStats();
            gfx->BeginScene(0);
            gfx->Clear(0xFF102030);
            for (size_t i = 0; i < quads.size(); ++i) {
                gfx->RenderQuad(&quads[i]);
                if (i % 50 == 0) {
                    const hgeVertex* v = quads[i].v;
                    // Every fiftieth quad is followed by a line across its top edge, which breaks
                    // a run of quads with a different primitive.
                    gfx->RenderLine(v[0].x, v[0].y, v[2].x, v[0].y, 0xFFFFFF00, 0.5f);
                }
                if (oneByOne) {
                    // Changing the clipping hands over everything queued, so each quad becomes a
                    // batch of its own.
                    gfx->SetClipping(0, 0, 0, 0);  // hands over whatever is queued
                }
            }
            gfx->EndScene();
            std::vector<DWORD> out(size_t(kWidth) * kHeight);
            EXPECT_TRUE(gfx->ReadPixels(0, 0, kWidth, kHeight, out.data()));
            // Stats are reset at the start of each draw, so the flush count covers this picture
            // only.
            return std::make_pair(out, gfx->Stats().flushes);
        };
        const auto [joined, joinedBatches] = draw(false);
        const auto [single, singleBatches] = draw(true);
        // Joining must cut the number of batches at least fourfold.
        EXPECT_LT(joinedBatches * 4, singleBatches);
        const auto differ = std::mismatch(joined.begin(), joined.end(), single.begin());
        EXPECT_TRUE(differ.first == joined.end())
            << "pixel " << (differ.first - joined.begin()) % kWidth << ", " << (differ.first - joined.begin()) / kWidth;
        gfx->Shutdown();
    }
    EXPECT_TRUE(host.errors.empty());
}

// A burst of particles is one batch of many quads, sorted into the rows of tiles it reaches:
// sprites of every size, over tile edges, off the screen, turned, and as wide as the screen.
TEST_F(SoftGraphicsTest, ABurstSortedIntoTileRowsGivesThePictureDrawnWhole)
{
    auto retained = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto whole = Open(host, windows[1], Graphics::Backend::kSoftware, true);
    auto* reference = dynamic_cast<SoftGraphics*>(whole.get());
    ASSERT_NE(reference, nullptr);
    // The reference side draws afresh every picture, so the burst's sorting into rows is the only
    // thing being tested.
    reference->SetKeepAcrossPictures(false);
    const Textures textures[2] = {MakeTextures(*retained), MakeTextures(*whole)};
    std::mt19937 rng(23);
    const float sizes[] = {1, 4, 8, 16, 31, 32, 64, 130};
    std::vector<std::pair<hgeQuad, hgeQuad>> quads;  // as each side's textures name them
    for (int i = 0; i < 700; ++i) {
        // Every 97th quad, starting at i = 0, is 820 pixels wide, which is wider than the screen.
        const float size = i % 97 == 0 ? 820 : sizes[rng() % std::size(sizes)];
        // x runs from -40 to 839 in quarter-pixel steps, so some quads start off the screen on
        // either side.
        const float x = float(int(rng() % 880) - 40) + float(rng() % 4) * 0.25f;
        // Every seventh quad has its y placed half its size above a multiple of 32, so it
        // straddles an edge between tile rows. The others have y from -60 to 659, offset by half a
        // pixel.
        const float y = i % 7 == 0 ? float(32 * int(rng() % 20)) - size / 2 : float(int(rng() % 720) - 60) + 0.5f;
        const DWORD col = ARGB(160 + rng() % 96, 255, rng() % 256, 64);
        const int blend = BLEND_COLORMUL | BLEND_ALPHAADD;
        // Both entries of each pair hold the same geometry. Only the texture handle differs, one
        // from each side.
        if (i % 11 == 0) {
            quads.emplace_back(Spun(x, y, size / 2, 0.1f * i, col, textures[0].smooth, blend),
                               Spun(x, y, size / 2, 0.1f * i, col, textures[1].smooth, blend));
        } else {
            quads.emplace_back(MakeQuad(x, y, size, size, col, textures[0].smooth, blend),
                               MakeQuad(x, y, size, size, col, textures[1].smooth, blend));
        }
    }
    Graphics* sides[2] = {retained.get(), whole.get()};
    std::vector<DWORD> pixels[2];
    for (int side = 0; side < 2; ++side) {
        Graphics& gfx = *sides[side];
        gfx.BeginScene(0);
        gfx.Clear(0xFF102030);
        for (const auto& pair : quads) {
            gfx.RenderQuad(side == 0 ? &pair.first : &pair.second);
        }
        gfx.EndScene();
        pixels[side].resize(size_t(kWidth) * kHeight);
        ASSERT_TRUE(gfx.ReadPixels(0, 0, kWidth, kHeight, pixels[side].data()));
    }
    // More than a quarter of the screen must differ from the clear colour, so the burst really
    // covers the picture.
    EXPECT_GT(std::count_if(pixels[0].begin(), pixels[0].end(), [](DWORD p) { return p != 0xFF102030; }),
              kWidth * kHeight / 4);
    ASSERT_EQ(pixels[0], pixels[1]);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SoftGraphicsTest, ABurstOfThousandsRedrawsItsTilesOnlyWhenItChanges)
{
    // A burst this large is compared with the one of the picture before instead of hashed.
    auto retained = Open(host, windows[0], Graphics::Backend::kSoftware, true);
    auto whole = Open(host, windows[1], Graphics::Backend::kSoftware, true);
    auto* soft = dynamic_cast<SoftGraphics*>(retained.get());
    auto* reference = dynamic_cast<SoftGraphics*>(whole.get());
    ASSERT_NE(soft, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->SetKeepAcrossPictures(false);
    const Textures textures[2] = {MakeTextures(*retained), MakeTextures(*whole)};
    struct Frame {
        float markerX;
        DWORD lastColour;  // of the burst's last particle
        bool extraFirst;   // a quad drawn before the burst, so that it is not the same command
    };
    auto draw = [&](int side, const Frame& f) {
        Graphics& gfx = side == 0 ? *retained : *whole;
        const Textures& t = textures[side];
        // The same seed on every call gives the same 1100 particles each time, except for the
        // colour of the last one.
        std::mt19937 rng(31);
        gfx.BeginScene(0);
        gfx.Clear(0xFF102030);
        if (f.extraFirst) {
            const hgeQuad extra = MakeQuad(700, 500, 40, 40, 0xFF808080);
            gfx.RenderQuad(&extra);
        }
        constexpr int kParticles = 1100;
        for (int i = 0; i < kParticles; ++i) {
            const DWORD col = i + 1 == kParticles ? f.lastColour : ARGB(160, 255, rng() % 256, 64);
            const hgeQuad q =
                MakeQuad(float(rng() % 300), float(rng() % 590), 8, 8, col, t.smooth, BLEND_COLORMUL | BLEND_ALPHAADD);
            gfx.RenderQuad(&q);
        }
        const hgeQuad marker = MakeQuad(f.markerX, 100, 64, 64, 0xFFFFFFFF, t.noise);
        gfx.RenderQuad(&marker);
        gfx.EndScene();
        std::vector<DWORD> px(size_t(kWidth) * kHeight);
        EXPECT_TRUE(gfx.ReadPixels(0, 0, kWidth, kHeight, px.data()));
        return px;
    };
    // Frame by frame: frame 1 moves only the marker. Frame 2 recolours the last particle. Frame 3
    // adds a quad before the burst. Frame 4 moves only the marker. Frame 5 removes the quad before
    // the burst.
    const Frame frames[] = {
        {500, 0xFFFFFFFF, false}, {600, 0xFFFFFFFF, false}, {600, 0xFF00FF00, false},
        {600, 0xFF00FF00, true},  {640, 0xFF00FF00, true},  {640, 0xFF00FF00, false},
    };
    // The marker alone reaches at most nine tiles where it was and nine where it is.
    const bool markerOnly[] = {false, true, false, false, true, false};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        const uint64_t before = soft->TilesDrawn();
        // Both sides must give the same pixels, and the tile count is read from the retained side
        // only.
        ASSERT_EQ(draw(0, frames[i]), draw(1, frames[i]));
        const uint64_t drawn = soft->TilesDrawn() - before;
        if (markerOnly[i]) {
            EXPECT_LE(drawn, 18u);
        } else {
            EXPECT_GT(drawn, 18u);
        }
    }
    EXPECT_TRUE(host.errors.empty());
}

// A tile is drawn again only when its commands' hash changes: a moved or swapped vertex must move it,
// whichever of the hash's lanes its words fall in.
TEST(SoftTileHashTest, AnyWordChangedOrMovedChangesTheHash)
{
    // The 37 words are all different and nonzero, and their products do not repeat.
    std::vector<uint64_t> words(37);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0x1234567890ABCDEFull * (i + 1);
    const auto hash = [](const std::vector<uint64_t>& w, size_t bytes) {
        // The third argument also enters the hash. Changing it from 7 to 8 must change the result.
        return SoftTileMap::Hash(w.data(), bytes, 7);
    };
    const uint64_t whole = hash(words, words.size() * 8);
    EXPECT_EQ(hash(words, words.size() * 8), whole);
    // Leaving off the last 3 bytes must change the hash.
    EXPECT_NE(hash(words, words.size() * 8 - 3), whole);
    EXPECT_NE(SoftTileMap::Hash(words.data(), words.size() * 8, 8), whole);
    // The swapped pairs include neighbours, words 4 apart and words 31 apart. The whole-length
    // hash must change for each swap.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 4}, std::pair{3, 34}, std::pair{35, 36}}) {
        auto swapped = words;
        std::swap(swapped[size_t(a)], swapped[size_t(b)]);
        EXPECT_NE(hash(swapped, words.size() * 8), whole) << a << " and " << b;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        auto changed = words;
        // Flips a single bit in each word in turn, at bit i % 64, so every bit position from 0 to
        // 36 is covered once.
        changed[i] ^= 1ull << (i % 64);
        EXPECT_NE(hash(changed, words.size() * 8), whole) << "word " << i;
    }
}
