/** @file test_render_pixels.cpp Sprites, a frame, a flipped sprite and a line of text drawn for real and read back. */
#include "ResTestSupport.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using restest::LayerTest;
using restest::Picture;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class RenderTest : public LayerTest {
protected:
    void SetUp() override
    {
        // Both settings come before LayerTest::SetUp so they are already in place when the base
        // set-up runs. The third argument 0 keeps a video driver already named in the environment;
        // otherwise the offscreen driver is used.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rendering = true;
        LayerTest::SetUp();
        // A fatal failure in the base set-up ends SetUp here, so nothing below touches a missing
        // hge.
        if (HasFatalFailure()) return;
        // Sheet columns: red 0..15, green 16..31, red 32..39, blue 40..47, white 48..55, and clear
        // 56..63. The red/blue pair shows a flip: unflipped it reads red then blue, flipped it
        // reads blue then red.
        Picture p(64, 16, 0x00000000);
        p.Fill(0, 0, 16, 16, kRed);
        p.Fill(16, 0, 16, 16, kGreen);
        p.Fill(32, 0, 8, 16, kRed);
        p.Fill(40, 0, 8, 16, kBlue);
        p.Fill(48, 0, 8, 16, kWhite);  // glyph "I"; 56..63 stays clear for the space
        WritePng("sheet.png", p);
        tex = hge->Texture_Load("sheet.png");
        ASSERT_NE(tex, 0u);
    }

    // Near enough to the colour, allowing for filtering and rounding.
    static bool Looks(uint32_t got, uint32_t want)
    {
        // Only red, green and blue (shifts 16, 8, 0) are compared, and alpha is ignored. For
        // example, 0xFFE01010 against kRed differs by 31, 16 and 16, all within 40, so it passes.
        for (int shift : {16, 8, 0})
            if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 40) return false;
        return true;
    }

    HTEXTURE tex = 0;
};

TEST_F(RenderTest, DrawnPicturesReadBackInPlace)
{
    hgeQuadSprite red(tex, 0, 0, 16, 16);
    // Frames are 16 wide, so frame 1 is cut from x 16, the green column.
    hgeFrameAnimation anim(tex, 2, 10, 0, 0, 16, 16);
    anim.SetFrame(1);
    hgeQuadSprite flipped(tex, 32, 0, 16, 16);
    flipped.SetFlip(true, false);
    const std::string fontText = "[HGEFONT]\nChar=\"I\",48,0,8,16,0,0\nChar=\" \",56,0,8,16,0,0\n";
    const HTEXTURE fontTex = hge->Texture_Load("sheet.png");
    hgeFont font(fontText.data(), fontText.size(), "inline", fontTex);

    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF000000);
    red.Draw(10, 10);
    anim.Draw(50, 10);
    flipped.Draw(100, 10);
    font.DrawText(10, 100, HGETEXT_LEFT, "I I");
    font.DrawText(300, 100, HGETEXT_RIGHT, "I");
    hge->Gfx_EndScene();

    // Pixels are read row-major from an 800 x 600 area, so (x, y) is at y * 800 + x.
    std::vector<DWORD> px(800 * 600);
    ASSERT_TRUE(hge->Gfx_ReadPixels(0, 0, 800, 600, px.data()));
    auto at = [&](int x, int y) { return px[size_t(y) * 800 + size_t(x)]; };
    struct Probe {
        int x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {17, 17, kRed, "sprite"},
        {5, 5, 0xFF000000, "background"},
        {57, 17, kGreen, "animation frame 1"},
        {103, 17, kBlue, "flipped sprite, left half"},
        {113, 17, kRed, "flipped sprite, right half"},
        {13, 105, kWhite, "first I"},
        {21, 105, 0xFF000000, "space"},
        {29, 105, kWhite, "second I"},
        {296, 105, kWhite, "right-aligned I ends at 300"},
        {303, 105, 0xFF000000, "nothing right of the right edge"},
    };
    // The flipped sprite drawn at 100 covers 100..115. Its left half shows blue from 40..47 and
    // its right half shows red from 32..39.
    for (const Probe& p : probes)
        EXPECT_TRUE(Looks(at(p.x, p.y), p.colour)) << p.what << ": got " << std::hex << at(p.x, p.y);
}

} // namespace
