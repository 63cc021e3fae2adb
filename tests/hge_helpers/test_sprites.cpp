/** @file test_sprites.cpp Quad sprites and frame animations: geometry, flips, frame layout and stepping. */
#include "ResTestSupport.h"
#include "hgeFrameAnimation.h"

#include <cmath>
#include <vector>

namespace {

using restest::LayerTest;
using restest::Picture;

// The fixture's Load writes a picture of the given size filled with 0xFFFFFFFF and loads it
// through the fixture's engine. A failed load is only recorded, not fatal: the handle is still
// returned and the test goes on with it.
class SpriteTest : public LayerTest {
protected:
    HTEXTURE Load(const char* name, int w, int h)
    {
        WritePng(name, Picture(w, h, 0xFFFFFFFF));
        const HTEXTURE t = hge->Texture_Load(name);
        EXPECT_NE(t, 0u);
        return t;
    }
};

// Trace: the rectangle is (20, 10, 100, 50) with its hot spot at (20, 10), drawn at (300, 200).
// The top-left corner lands at (300-20, 200-10) = (280, 190), and the opposite corner at (280+100,
// 190+50) = (380, 240). UVs divide texel edges by the size the loaded texture reports rather than
// by 200x100: 20/tw, (20+100)/tw and (10+50)/th.
TEST_F(SpriteTest, CornersFollowHotSpotAndUVsTheTextureSize)
{
    const HTEXTURE tex = Load("pic.png", 200, 100);
    const float tw = float(hge->Texture_GetWidth(tex)), th = float(hge->Texture_GetHeight(tex));
    hgeQuadSprite s(tex, 20, 10, 100, 50);
    s.SetHotSpot(20, 10);
    s.Draw(300, 200);
    const hgeQuad& q = s.GetQuad();
    EXPECT_FLOAT_EQ(q.v[0].x, 280);
    EXPECT_FLOAT_EQ(q.v[0].y, 190);
    EXPECT_FLOAT_EQ(q.v[2].x, 380);
    EXPECT_FLOAT_EQ(q.v[2].y, 240);
    EXPECT_FLOAT_EQ(q.v[0].tx, 20 / tw);
    EXPECT_FLOAT_EQ(q.v[2].tx, 120 / tw);
    EXPECT_FLOAT_EQ(q.v[2].ty, 60 / th);
    EXPECT_FLOAT_EQ(q.v[1].z, 0.5f);
    EXPECT_EQ(q.v[3].col, 0xFFFFFFFFu);
    EXPECT_EQ(q.blend, BLEND_DEFAULT);

    // With no texture the UVs stay in texels. The right edge is 2+4 = 6.
    hgeQuadSprite untextured(0, 2, 3, 4, 5);
    EXPECT_FLOAT_EQ(untextured.GetQuad().v[2].tx, 6.0f) << "untextured divides by 1";
}

// The sprite is untextured, so the expected UVs are plain texels of the rectangle (0, 0, 100, 50).
TEST_F(SpriteTest, FlipMirrorsThePictureNotTheHotSpot)
{
    hgeQuadSprite s(0, 0, 0, 100, 50);
    s.SetHotSpot(20, 10);
    s.SetFlip(true, false);
    s.Draw(100, 100);
    const hgeQuad& q = s.GetQuad();
    EXPECT_FLOAT_EQ(q.v[0].x, 80) << "corners stay where the hot spot puts them";
    EXPECT_FLOAT_EQ(q.v[0].tx, 100) << "left edge shows the rectangle's right edge";
    EXPECT_FLOAT_EQ(q.v[1].tx, 0);
    EXPECT_FLOAT_EQ(q.v[0].ty, 0);

    // Changing the rectangle keeps the flip.
    s.SetTextureRect(10, 0, 30, 20);
    // With the horizontal flip kept, rectangle (10, 0, 30, 20) puts its right edge 10+30 = 40 on
    // the left corner and its left edge 10 on the next one. Adding the vertical flip puts the
    // bottom edge 0+20 = 20 at the top.
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx, 40);
    EXPECT_FLOAT_EQ(s.GetQuad().v[1].tx, 10);
    s.SetFlip(true, true);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].ty, 20);
    s.SetFlip(false, false);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx, 10);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].ty, 0);
}

// The hot spot (5, 10) sits in the middle of the 10x20 rectangle, so the corners start at (-5,
// -10) and (5, 10). Doubled and moved to (100, 100), they become (90, 80) and (110, 120).
TEST_F(SpriteTest, TransformedScalesAndRotatesAroundHotSpot)
{
    hgeQuadSprite s(0, 0, 0, 10, 20);
    s.SetHotSpot(5, 10);
    s.DrawTransformed(100, 100, 0, 2);  // scale y 0: both axes by 2
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].x, 90);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].y, 80);
    EXPECT_FLOAT_EQ(s.GetQuad().v[2].x, 110);
    EXPECT_FLOAT_EQ(s.GetQuad().v[2].y, 120);

    s.DrawTransformed(0, 0, float(M_PI / 2), 1, 1);
    // (-5, -10) turned a quarter: (10, -5)
    EXPECT_NEAR(s.GetQuad().v[0].x, 10, 1e-4);
    EXPECT_NEAR(s.GetQuad().v[0].y, -5, 1e-4);

    // The stretched quad's fourth corner is the bottom-left one: x from the first pair, y from the
    // second.
    s.DrawStretched(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(s.GetQuad().v[3].x, 1);
    EXPECT_FLOAT_EQ(s.GetQuad().v[3].y, 4);
}

// Rectangle (16, 8, 16, 8) on a 64x64 texture keeps its texel edges on the 128x32 one. Left is 16,
// and bottom is 8+8 = 16. Clearing the texture leaves the UVs as raw texels.
TEST_F(SpriteTest, SetTextureKeepsTheTexelsWhenSizesDiffer)
{
    const HTEXTURE a = Load("a.png", 64, 64);
    const HTEXTURE b = Load("b.png", 128, 32);
    hgeQuadSprite s(a, 16, 8, 16, 8);
    s.SetTexture(b);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx * hge->Texture_GetWidth(b), 16);
    EXPECT_FLOAT_EQ(s.GetQuad().v[2].ty * hge->Texture_GetHeight(b), 16);
    s.SetTexture(0);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx, 16);
}

// The frames are 100x40 and start at (0, 30) on a 256-wide texture. Two fit across, so frame n
// sits at column n%2, row n/2. Frame 4 is at (0, 30+2*40 = 110). Frame 7 wraps to 1 and lands at
// (100, 30). Frame -1 wraps to 5 and lands at (100, 110).
TEST_F(SpriteTest, FramesWrapOntoFollowingRows)
{
    const HTEXTURE tex = Load("strip.png", 256, 256);
    const float tw = float(hge->Texture_GetWidth(tex)), th = float(hge->Texture_GetHeight(tex));
    hgeFrameAnimation a(tex, 6, 10, 0, 30, 100, 40);
    struct Expect {
        int frame;
        float x, y;
    } table[] = {{0, 0, 30}, {1, 100, 30}, {2, 0, 70}, {3, 100, 70}, {4, 0, 110}, {7, 100, 30}, {-1, 100, 110}};
    for (const Expect& e : table) {
        a.SetFrame(e.frame);
        EXPECT_FLOAT_EQ(a.GetQuad().v[0].tx * tw, e.x) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(a.GetQuad().v[0].ty * th, e.y) << "frame " << e.frame;
    }
    // Frame 2 sits at x 0, so with the flip its left corner shows the frame's right edge, 100.
    a.SetFlip(true, false);
    a.SetFrame(2);
    EXPECT_FLOAT_EQ(a.GetQuad().v[0].tx * tw, 100) << "a new frame keeps the flip";
}

// The animation runs untextured at 10 fps. Each step is a little over one 0.1 s period, so float
// rounding cannot leave a step short of a frame. The loop ends as soon as playing stops, so the
// length of the result shows when the animation stopped. The last playing state goes out through
// stillPlaying.
std::vector<int> PlayThrough(int mode, int frames, int steps, bool* stillPlaying)
{
    hgeFrameAnimation a(0, frames, 10, 0, 0, 8, 8);
    a.SetMode(mode);
    a.Play();
    a.Update(0.0f);  // the first update only starts the clock
    std::vector<int> seen{a.GetFrame()};
    for (int i = 0; i < steps && a.IsPlaying(); ++i) {
        a.Update(0.1f + 1e-4f);
        seen.push_back(a.GetFrame());
    }
    *stillPlaying = a.IsPlaying();
    return seen;
}

// The table shows the mode numbers as combinations. Odd modes start at the last frame and run
// backwards. Modes 2, 3, 6 and 7 bounce at the ends. Modes 4 to 7 keep playing through all eight
// steps. One-shot modes repeat their final frame once, on the update that stops them.
TEST_F(SpriteTest, ModesStepAndStopAsTheyShould)
{
    struct Case {
        int mode;
        std::vector<int> frames;
        bool playing;
    } table[] = {
        {0, {0, 1, 2, 3, 3}, false},
        {1, {3, 2, 1, 0, 0}, false},
        {2, {0, 1, 2, 3, 2, 1, 0, 0}, false},
        {3, {3, 2, 1, 0, 1, 2, 3, 3}, false},
        {4, {0, 1, 2, 3, 0, 1, 2, 3, 0}, true},
        {5, {3, 2, 1, 0, 3, 2, 1, 0, 3}, true},
        {6, {0, 1, 2, 3, 2, 1, 0, 1, 2}, true},
        {7, {3, 2, 1, 0, 1, 2, 3, 2, 1}, true},
    };
    for (const Case& c : table) {
        bool playing = false;
        EXPECT_EQ(PlayThrough(c.mode, 4, 8, &playing), c.frames) << "mode " << c.mode;
        EXPECT_EQ(playing, c.playing) << "mode " << c.mode;
    }
}

TEST_F(SpriteTest, LongUpdateAdvancesWholePeriodsAndKeepsTheRest)
{
    // At 4 fps a period is 0.25 s. 0.875 s is 3.5 periods, giving frame 3 with 0.125 s left over.
    // That remainder plus the next 0.125 s makes a full period.
    hgeFrameAnimation a(0, 8, 4, 0, 0, 8, 8);  // 0.25 s a frame
    a.Play();
    a.Update(123.0f);  // only starts the clock
    EXPECT_EQ(a.GetFrame(), 0);
    a.Update(0.875f);
    EXPECT_EQ(a.GetFrame(), 3);
    a.Update(0.125f);
    EXPECT_EQ(a.GetFrame(), 4) << "the half period kept counts toward the next frame";

    // A day-long stall must neither hang nor lose the loop's phase.
    a.Update(86400.0f);
    // 86400*4 frames is a multiple of 8, so the loop must come back to frame 4.
    EXPECT_EQ(a.GetFrame(), (4 + 86400 * 4) % 8);
}

// Each row must survive ten 0.5 s updates and SetFrame values from -20 to 43, negative ones
// included. The frame must stay in range afterwards.
TEST_F(SpriteTest, DegenerateAnimationsNeitherTrapNorHang)
{
    const HTEXTURE tex = Load("small.png", 32, 32);
    struct Case {
        HTEXTURE tex;
        int frames;
        float fps, w;
    } table[] = {
        {0, 4, 12, 0},           // zero-width frames on a missing texture
        {tex, 4, 12, 0.5f},      // frame narrower than a pixel
        {tex, 4, 12, 64},        // frame wider than its image
        {tex, 0, 12, 16},        // no frames
        {tex, 4, 0, 16},         // no speed
        {tex, 4, INFINITY, 16},  // endless speed
        {tex, 4, -5, 16},
    };
    for (const Case& c : table) {
        hgeFrameAnimation a(c.tex, c.frames, c.fps, 0, 0, c.w, 16);
        a.Play();
        for (int i = 0; i < 10; ++i) {
            a.Update(0.5f);
            a.SetFrame(i * 7 - 20);
        }
        EXPECT_GE(a.GetFrame(), 0);
        // With zero frames the only allowed answer is frame 0, hence the minimum of one.
        EXPECT_LT(a.GetFrame(), std::max(1, c.frames));
    }
}

} // namespace
