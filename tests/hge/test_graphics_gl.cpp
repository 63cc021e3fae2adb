/** @file test_graphics_gl.cpp Both rasterising back ends, proved by the pixels they leave in the picture. */
#include "test_graphics_fixture.h"

#include "PngBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Opaque (40, 80, 120). Every expected blend result below is worked out against this colour.
constexpr DWORD kBackground = ARGB(255, 40, 80, 120);

// What a pixel must come out as, worked out by hand from the blend-mode rules.
struct BlendCase {
    const char* name;
    // False means the quad gets texture handle 0, so only the vertex colour reaches the pixel.
    bool textured;
    int blend;
    DWORD texel;
    DWORD vertex;
    // Checked against the drawn pixel with ColorNear, within 3 per channel and ignoring alpha.
    DWORD expected;
};

// texel (128, 200, 100, 50); vertex (128, 255, 128, 0) unless noted; background (40, 80, 120).
const BlendCase kBlendCases[] = {
    // colour multiplied: (200, 50, 0), alpha 64/255; blended over the background
    {"mul+blend", true, BLEND_COLORMUL | BLEND_ALPHABLEND, ARGB(128, 200, 100, 50), ARGB(128, 255, 128, 0),
     ARGB(255, 80, 72, 90)},
    // the same source added on top of the background instead
    {"mul+add", true, BLEND_COLORMUL | BLEND_ALPHAADD, ARGB(128, 200, 100, 50), ARGB(128, 255, 128, 0),
     ARGB(255, 90, 93, 120)},
    // colour added: (255, 228, 50), alpha still 64/255
    {"add+blend", true, BLEND_COLORADD | BLEND_ALPHABLEND, ARGB(128, 200, 100, 50), ARGB(128, 255, 128, 0),
     ARGB(255, 94, 117, 102)},
    {"add+add", true, BLEND_COLORADD | BLEND_ALPHAADD, ARGB(128, 200, 100, 50), ARGB(128, 255, 128, 0),
     ARGB(255, 104, 137, 132)},
    // no texture: the vertex colour alone, whatever the colour bit says
    {"untextured mul", false, BLEND_COLORMUL | BLEND_ALPHABLEND, 0, ARGB(128, 255, 128, 0),
     ARGB(255, 148, 104, 60)},
    {"untextured add", false, BLEND_COLORADD | BLEND_ALPHABLEND, 0, ARGB(128, 255, 128, 0),
     ARGB(255, 148, 104, 60)},
    {"opaque", true, BLEND_DEFAULT, ARGB(255, 200, 100, 50), ARGB(255, 255, 255, 255), ARGB(255, 200, 100, 50)},
};

}  // namespace

// A fresh texture, scene and clear for each case, so no case sees what an earlier one left behind.
TEST_P(RasterGraphicsTest, BlendModesGiveTheExpectedPixels)
{
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        HTEXTURE tex = c.textured ? SolidTexture(c.texel) : 0;
        ASSERT_TRUE(gfx->BeginScene(0));
        gfx->Clear(kBackground);
        Draw(MakeQuad(10, 10, 40, 40, c.vertex, tex, c.blend));
        gfx->EndScene();
        // (30, 30) lies inside the quad, which covers 10 to 50. For mul+blend the texel times the
        // vertex colour gives (200, 50, 0) with alpha 128·128/255 = 64. Blending that over the
        // background gives red 200·64/255 + 40·191/255 ≈ 80. With alpha add the background stays
        // whole instead: 50 + 40 = 90.
        EXPECT_TRUE(ColorNear(Pixel(30, 30), c.expected));
        // (60, 60) is outside the quad and must still be exactly the background.
        EXPECT_TRUE(ColorNear(Pixel(60, 60), kBackground));
        gfx->TextureFree(tex);
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_P(RasterGraphicsTest, QuadCoversExactlyItsPixels)
{
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(100, 50, 8, 8, 0xFFFFFFFF));
    gfx->EndScene();
    // Tolerance 0: an 8 x 8 quad at (100, 50) fills exactly columns 100 to 107 and rows 50 to 57.
    // Its right and bottom edges, at 108 and 58, belong to the next pixels.
    EXPECT_TRUE(ColorNear(Pixel(100, 50), 0xFFFFFF, 0));
    EXPECT_TRUE(ColorNear(Pixel(107, 57), 0xFFFFFF, 0));
    EXPECT_TRUE(ColorNear(Pixel(99, 50), 0, 0));
    EXPECT_TRUE(ColorNear(Pixel(108, 50), 0, 0));
    EXPECT_TRUE(ColorNear(Pixel(100, 58), 0, 0));
}

TEST_P(RasterGraphicsTest, LinesTrianglesAndQuadsLandWhereAsked)
{
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    gfx->RenderLine(10, 20, 60, 20, 0xFFFF0000, 0.5f);
    hgeTriple t{};
    t.v[0] = {200, 200, 0.5f, 0xFF00FF00, 0, 0};
    t.v[1] = {300, 200, 0.5f, 0xFF00FF00, 0, 0};
    t.v[2] = {200, 300, 0.5f, 0xFF00FF00, 0, 0};
    t.blend = BLEND_DEFAULT;
    gfx->RenderTriple(&t);
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(30, 20), 0xFF0000));
    // Two rows below the line must still be black, so the line is thin rather than widened.
    EXPECT_TRUE(ColorNear(Pixel(30, 22), 0));
    EXPECT_TRUE(ColorNear(Pixel(210, 210), 0x00FF00));
    // The right angle is at (200, 200), so the long edge runs along x + y = 500. (290, 290) sums
    // to 580, which is outside the triangle.
    EXPECT_TRUE(ColorNear(Pixel(290, 290), 0));  // beyond the diagonal
}

TEST_P(RasterGraphicsTest, ClippingLimitsDrawingAndClear)
{
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    gfx->SetClipping(100, 100, 50, 50);
    Draw(MakeQuad(0, 0, 800, 600, 0xFFFFFFFF));
    // Clear obeys the clipping too, and fills only 300 to 319 square. That is why (325, 310) stays
    // black.
    gfx->SetClipping(300, 300, 20, 20);
    gfx->Clear(0xFF0000FF);
    // An all-zero rectangle switches clipping off again, so the quad at (700, 500) is drawn in
    // full.
    gfx->SetClipping(0, 0, 0, 0);
    Draw(MakeQuad(700, 500, 10, 10, 0xFF00FF00));
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(99, 99), 0));
    EXPECT_TRUE(ColorNear(Pixel(100, 100), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(Pixel(149, 149), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(Pixel(150, 150), 0));
    EXPECT_TRUE(ColorNear(Pixel(310, 310), 0x0000FF));
    EXPECT_TRUE(ColorNear(Pixel(325, 310), 0));
    EXPECT_TRUE(ColorNear(Pixel(705, 505), 0x00FF00));  // whole screen again
}

TEST_P(RasterGraphicsTest, TransformMovesScalesAndRotates)
{
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    gfx->SetTransform(0, 0, 100, 50, 0, 2, 2);
    Draw(MakeQuad(0, 0, 10, 10, 0xFFFFFFFF));  // lands on 100..120 x 50..70
    // A bar pointing right, turned a quarter clockwise about (10, 10) and put at (400, 300).
    gfx->SetTransform(10, 10, 400, 300, static_cast<float>(M_PI / 2), 1, 1);
    Draw(MakeQuad(10, 8, 40, 4, 0xFFFF0000));
    // All zeros restore the identity: the last quad must land unmoved at (600, 10), scale 0
    // notwithstanding.
    gfx->SetTransform(0, 0, 0, 0, 0, 0, 0);
    Draw(MakeQuad(600, 10, 4, 4, 0xFF00FF00));
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(101, 51), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(Pixel(118, 68), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(Pixel(121, 71), 0));
    EXPECT_TRUE(ColorNear(Pixel(99, 49), 0));
    EXPECT_TRUE(ColorNear(Pixel(400, 330), 0xFF0000));  // below the pivot: it turned clockwise
    EXPECT_TRUE(ColorNear(Pixel(430, 300), 0));
    EXPECT_TRUE(ColorNear(Pixel(601, 11), 0x00FF00));
}

TEST_P(RasterGraphicsTest, RenderTargetIsDrawnThenUsedAsTexture)
{
    HTARGET target = gfx->TargetCreate(64, 64, true);
    ASSERT_NE(target, 0u);
    HTEXTURE tex = gfx->TargetGetTexture(target);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 64);
    // The same texture reports 64 when asked with false and 0 when asked with true. Both answers
    // are pinned here.
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 0);

    ASSERT_TRUE(gfx->BeginScene(target));
    gfx->Clear(0xFFFF0000);
    Draw(MakeQuad(0, 0, 32, 32, 0xFF00FF00));
    DWORD inside = 0;
    ASSERT_TRUE(gfx->ReadPixels(5, 5, 1, 1, &inside));  // reads the bound target
    EXPECT_TRUE(ColorNear(inside, 0x00FF00));
    gfx->EndScene();
    // Frames count only scenes drawn to the screen, and this one went to a target.
    EXPECT_EQ(gfx->Stats().frames, 0u);  // a target scene is not a frame

    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(200, 100, 64, 64, 0xFFFFFFFF, tex));
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(205, 105), 0x00FF00));  // the target's top-left stays top-left
    EXPECT_TRUE(ColorNear(Pixel(255, 155), 0xFF0000));
    // x 55 is past the 32-pixel green square, so this pixel shows the red clear.
    EXPECT_TRUE(ColorNear(Pixel(255, 105), 0xFF0000));

    // Its pixels can be read through a lock as well.
    const DWORD* p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ColorNear(p[0], 0x00FF00));
    EXPECT_TRUE(ColorNear(p[63 * 64 + 63], 0xFF0000));
    gfx->TextureUnlock(tex);

    gfx->TargetFree(target);
    // Freeing the target takes its texture with it: the handle now reports no size and no texture.
    EXPECT_EQ(gfx->TargetGetTexture(target), 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 0);
    EXPECT_FALSE(gfx->BeginScene(target));
    EXPECT_TRUE(gfx->BeginScene(0));  // the failed call left no scene open
    gfx->EndScene();
}

TEST_P(RasterGraphicsTest, LockedPixelsReachTheScreenAfterUnlock)
{
    HTEXTURE tex = SolidTexture(0xFF0000FF, 16);
    // Only columns 8 to 15 are locked, yet the pointer's rows are still 16 texels apart.
    DWORD* p = gfx->TextureLock(tex, false, 8, 0, 8, 16);  // right half
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            p[y * 16 + x] = 0xFFFFFF00;  // rows are the texture's width apart
        }
    }
    gfx->TextureUnlock(tex);
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(0, 0, 160, 160, 0xFFFFFFFF, tex));
    gfx->EndScene();
    // Drawn at 160 px, each texel becomes 10 px. x 40 is texel 4 (blue, left half) and x 120 is
    // texel 12 (yellow).
    EXPECT_TRUE(ColorNear(Pixel(40, 80), 0x0000FF));
    EXPECT_TRUE(ColorNear(Pixel(120, 80), 0xFFFF00));

    // The region starts at texel (6, 3). r[0] is texel 6 (blue), r[3] is texel 9 (yellow), and
    // r[18] is texel 8 of the next row (yellow).
    const DWORD* r = gfx->TextureLock(tex, true, 6, 3, 4, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], 0xFF0000FFu);
    EXPECT_EQ(r[3], 0xFFFFFF00u);
    EXPECT_EQ(r[16 + 2], 0xFFFFFF00u);
    gfx->TextureUnlock(tex);
}

TEST_P(RasterGraphicsTest, DrawingQueuedBeforeALockShowsTheOldPixels)
{
    HTEXTURE tex = SolidTexture(0xFF0000FF);
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(0, 0, 20, 20, 0xFFFFFFFF, tex));
    Draw(MakeQuad(0, 30, 20, 20, 0xFFFF0000));       // ends the first batch
    Draw(MakeQuad(0, 60, 20, 20, 0xFFFFFFFF, tex));  // still queued when the lock comes
    // The quad at y 60 is still queued here. It must be drawn with the old blue, as (10, 70)
    // checks, while the quad drawn after the unlock shows the new green.
    DWORD* p = gfx->TextureLock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    std::fill(p, p + 64, 0xFF00FF00);
    gfx->TextureUnlock(tex);
    Draw(MakeQuad(40, 0, 20, 20, 0xFFFFFFFF, tex));
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0x0000FF));
    EXPECT_TRUE(ColorNear(Pixel(10, 40), 0xFF0000));
    EXPECT_TRUE(ColorNear(Pixel(10, 70), 0x0000FF));
    EXPECT_TRUE(ColorNear(Pixel(50, 10), 0x00FF00));
}

TEST_P(RasterGraphicsTest, FilterSwitchesBetweenNearestAndBilinear)
{
    HTEXTURE tex = gfx->TextureCreate(2, 1);
    DWORD* p = gfx->TextureLock(tex, false, 0, 0, 0, 0);
    p[0] = 0xFF000000;
    p[1] = 0xFFFFFFFF;
    gfx->TextureUnlock(tex);
    auto middle = [&](bool filter) {
        gfx->SetTextureFilter(filter);
        gfx->BeginScene(0);
        Draw(MakeQuad(0, 0, 200, 10, 0xFFFFFFFF, tex, BLEND_DEFAULT, 0, 0, 1, 1));
        gfx->EndScene();
        // Pixel 90's centre is at u ≈ 0.45, inside the black texel. Nearest sampling gives pure
        // black. Bilinear sampling mixes in about 40 % of the white texel, roughly 103, which lies
        // within the 60 to 200 checked.
        return Pixel(90, 5);
    };
    EXPECT_TRUE(ColorNear(middle(false), 0, 0));
    const DWORD blended = middle(true);
    EXPECT_GT(GETR(blended), 60u);
    EXPECT_LT(GETR(blended), 200u);
}

TEST_P(RasterGraphicsTest, DepthWriteKeepsNearerPixels)
{
    auto drawPair = [&](int blend) {
        gfx->BeginScene(0);
        gfx->Clear(0xFF000000);
        hgeQuad near = MakeQuad(0, 0, 20, 20, 0xFFFF0000, 0, blend);
        hgeQuad far = MakeQuad(0, 0, 20, 20, 0xFF0000FF, 0, blend);
        for (int i = 0; i < 4; ++i) {
            // A smaller z is nearer. The red quad is drawn first but sits at 0.2.
            near.v[i].z = 0.2f;
            far.v[i].z = 0.8f;
        }
        Draw(near);
        Draw(far);
        gfx->EndScene();
        return Pixel(10, 10);
    };
    EXPECT_TRUE(ColorNear(drawPair(BLEND_DEFAULT_Z), 0xFF0000));
    // Without depth writes the later blue quad simply covers the red one.
    EXPECT_TRUE(ColorNear(drawPair(BLEND_DEFAULT), 0x0000FF));
}

TEST_P(RasterGraphicsTest, LoadedImageSitsInTheTopLeftCorner)
{
    // 3 x 2: top row red, green, blue; bottom row white.
    const std::vector<unsigned char> png = pngbytes::Make(
        3, 2, 8, {std::string("\xFF\0\0\0\xFF\0\0\0\xFF", 9), std::string(9, '\xFF')});
    HTEXTURE tex = gfx->TextureLoad(reinterpret_cast<const char*>(png.data()), DWORD(png.size()), false);
    ASSERT_NE(tex, 0u);
    // The loaded 3-pixel-wide image sits in a texture 4 wide. That is why the quad stops at u =
    // 3/4.
    ASSERT_EQ(gfx->TextureGetWidth(tex, false), 4);
    // The whole picture, u up to 3/4: each image pixel becomes a 10 x 10 block.
    gfx->BeginScene(0);
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(0, 0, 30, 20, 0xFFFFFFFF, tex, BLEND_DEFAULT, 0, 0, 3.0f / 4, 1));
    gfx->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(5, 5), 0xFF0000));
    EXPECT_TRUE(ColorNear(Pixel(15, 5), 0x00FF00));
    EXPECT_TRUE(ColorNear(Pixel(25, 5), 0x0000FF));
    EXPECT_TRUE(ColorNear(Pixel(25, 15), 0xFFFFFF));
}

TEST_P(RasterGraphicsTest, SnapshotIsBottomUpBmpOfTheLastPicture)
{
    gfx->BeginScene(0);
    gfx->Clear(0xFF000000);
    Draw(MakeQuad(0, 0, 1, 1, 0xFF102030));      // top-left pixel
    Draw(MakeQuad(799, 599, 1, 1, 0xFFA0B0C0));  // bottom-right pixel
    gfx->EndScene();
    // Parallel test processes share the temp folder, so each writes its own file.
    const std::string path = testing::TempDir() + "gfx_snapshot_" + std::to_string(getpid()) + ".bmp";
    ASSERT_TRUE(gfx->SaveSnapshot(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    // The file is removed before any check, so a failing assertion leaves nothing behind in the
    // shared folder.
    std::remove(path.c_str());
    // 54 bytes of header, then 800 · 3 = 2400 bytes per row. 2400 is a multiple of four, so rows
    // carry no padding.
    ASSERT_EQ(file.size(), 54u + 800u * 600u * 3u);
    EXPECT_EQ(file[28], 24);  // bits per pixel
    // The first row stored is the picture's bottom row; pixels are BGR.
    const size_t bottomRight = 54 + 799 * 3;
    EXPECT_NEAR(file[bottomRight], 0xC0, 2);
    EXPECT_NEAR(file[bottomRight + 2], 0xA0, 2);
    // The picture's top row is stored last, 599 rows in. Byte 0 is blue and byte 2 is red, the
    // pixel drawn as (0x10, 0x20, 0x30).
    const size_t topLeft = 54 + 599u * 800u * 3u;
    EXPECT_NEAR(file[topLeft], 0x30, 2);
    EXPECT_NEAR(file[topLeft + 2], 0x10, 2);
}

TEST_P(RasterGraphicsTest, DescribesTheDevice)
{
    const std::string text = gfx->DeviceDescription();
    EXPECT_NE(text.find("("), std::string::npos) << text;
    EXPECT_NE(text.find(", "), std::string::npos) << text;
    const bool software = GetParam() == Graphics::Backend::kSoftware;
    // Only the software back end may, and must, name itself a software rasteriser.
    EXPECT_EQ(text.find("software rasteriser") != std::string::npos, software) << text;
}

// Runs every test above once per rasterising back end, and BackendName gives each run a readable
// suffix.
INSTANTIATE_TEST_SUITE_P(Backends, RasterGraphicsTest,
                         ::testing::Values(Graphics::Backend::kOpenGl, Graphics::Backend::kSoftware), BackendName);
