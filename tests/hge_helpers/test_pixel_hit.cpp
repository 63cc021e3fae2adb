/** @file test_pixel_hit.cpp Pixel hit tests: placement, flips, frames, texture edges and compressed pictures. */
#include "ResTestSupport.h"
#include "hgeFrameAnimation.h"
#include "hgePixelHit.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using restest::LayerTest;
using restest::Picture;

// Left half opaque, right half fully transparent white (0x00FFFFFF must not count as a hit).
class PixelHitTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        Picture p(8, 8, 0x00FFFFFF);
        p.Fill(0, 0, 4, 8, 0xFF000000);
        WritePng("half.png", p);
        tex = hge->Texture_Load("half.png");
        ASSERT_NE(tex, 0u);
    }
    HTEXTURE tex = 0;
};

TEST_F(PixelHitTest, PlacementAnglesScalesAndFlips)
{
    hgeQuadSprite s(tex, 0, 0, 8, 8);
    s.SetHotSpot(4, 4);
    struct Case {
        hgeHitPlacement at;
        bool flipX;
        float px, py;
        bool hit;
    } table[] = {
        {{100, 100}, false, 97, 97, true},
        {{100, 100}, false, 101, 97, false},       // transparent half
        {{100, 100}, false, 95.9f, 97, false},     // left of the picture
        {{100, 100}, false, 103.99f, 97, false},   // last column, transparent
        {{100, 100}, false, 104, 97, false},       // right of the picture
        {{100, 100}, true, 97, 97, false},         // flipped: the left shows the transparent half
        {{100, 100}, true, 101, 97, true},
        {{100, 100, float(M_PI)}, false, 101, 101, true},  // turned half round: right side shows the left
        {{100, 100, 0, 2, 2}, false, 93, 97, true},        // local 0.5
        {{100, 100, 0, 2, 2}, false, 101, 97, false},      // local 4.5
        {{100, 100, 0, 0, 1}, false, 100, 100, false},     // zero scale
    };
    for (const Case& c : table) {
        s.SetFlip(c.flipX, false);
        EXPECT_EQ(SpritePixelHit(c.at, s, c.px, c.py), c.hit)
            << c.px << "," << c.py << " angle " << c.at.angle << " flip " << c.flipX;
    }
}

TEST_F(PixelHitTest, RectangleAtTheTextureEdgeNeverReadsPastIt)
{
    hgeQuadSprite right(tex, 4, 0, 4, 8);
    hgeQuadSprite left(tex, 0, 0, 4, 8);
    const hgeHitPlacement at{0, 0};
    for (float x : {0.0f, 3.5f, 3.99f}) {
        EXPECT_FALSE(SpritePixelHit(at, right, x, 7.9f)) << x;
        EXPECT_TRUE(SpritePixelHit(at, left, x, 7.9f)) << x;
    }
    hgeQuadSprite beyond(tex, 6, 6, 8, 8);  // a rectangle running off the texture
    EXPECT_FALSE(SpritePixelHit(at, beyond, 7, 7));
    hgeQuadSprite untextured(0, 0, 0, 8, 8);
    EXPECT_FALSE(SpritePixelHit(at, untextured, 1, 1));
}

TEST_F(PixelHitTest, FrameTestUsesTheFrameShown)
{
    hgeFrameAnimation a(tex, 2, 10, 0, 0, 4, 8);
    const hgeHitPlacement at{10, 10};
    EXPECT_TRUE(FramePixelHit(at, a, 11, 11));
    a.SetFrame(1);
    EXPECT_FALSE(FramePixelHit(at, a, 11, 11));
    a.SetFlip(true, false);
    EXPECT_FALSE(FramePixelHit(at, a, 11, 11)) << "a flipped frame still starts at its own rectangle";
    a.SetFrame(0);
    EXPECT_TRUE(FramePixelHit(at, a, 13.5f, 11));

    const HTEXTURE blank = hge->Texture_Create(8, 8);
    hgeFrameAnimation created(blank, 2, 10, 0, 0, 4, 8);
    EXPECT_FALSE(FramePixelHit(at, created, 11, 11)) << "no image size, no frame inside it";
}

TEST_F(PixelHitTest, CompressedPicturesAlwaysMiss)
{
    // A 4 x 4 DXT1 picture, one opaque white block.
    std::string dds(128 + 8, '\0');
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&dds[at], &v, 4); };
    std::memcpy(&dds[0], "DDS ", 4);
    put(4, 124);
    put(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);
    put(12, 4);
    put(16, 4);
    put(20, 8);
    put(76, 32);
    put(80, 0x4);
    std::memcpy(&dds[84], "DXT1", 4);
    put(108, 0x1000);
    put(128, 0x0000FFFF);  // colour 0 white, colour 1 black, every index 0
    Write("block.dds", dds);
    const HTEXTURE dxt = hge->Texture_Load("block.dds");
    ASSERT_NE(dxt, 0u);
    EXPECT_EQ(hge->Texture_Lock(dxt, true, 0, 0, 1, 1), nullptr);
    hgeQuadSprite s(dxt, 0, 0, 4, 4);
    EXPECT_FALSE(SpritePixelHit(hgeHitPlacement{}, s, 1, 1));
}

} // namespace
