/** @file test_font.cpp Bitmap fonts: reading descriptions, measuring, aligning and wrapping against known glyph widths. */
#include "ResTestSupport.h"
#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeSystemFont.h"

#include <memory>
#include <string>

namespace {

using restest::LayerTest;
using restest::Picture;

// Advances: A 1+10+2 = 13, B 20, ? 5, space 4, é (E9) 8; every glyph 20 high.
const char kFont[] = "[HGEFONT]\r\n"
                     "\r\n"
                     "Bitmap = glyphs.png\r\n"
                     "Char=\"A\",0,0,10,20,1,2\r\n"
                     "Char=\"B\",10,0,20,20,0,0\r\n"
                     "Char=\"?\",30,0,5,20,0,0\r\n"
                     "Char=\" \",35,0,4,20,0,0\r\n"
                     "Char=E9,40,0,8,20,0,0\r\n";

// The fixture writes a 64x32 opaque white sheet and kFont beside it under fonts/, then loads the
// font through a backslash-separated name. It asserts the load worked, so every test starts with
// the five glyphs of kFont.
class FontTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        WritePng("fonts/glyphs.png", Picture(64, 32, 0xFFFFFFFF));
        Write("fonts/test.fnt", kFont);
        font = std::make_unique<hgeFont>("fonts\\test.fnt");
        ASSERT_TRUE(font->IsLoaded());
    }
    // Vertex 0 of a glyph's sprite quad holds the top-left of the last place that glyph was drawn.
    // When a glyph appears twice in a string, X and Y report its final occurrence.
    float X(unsigned char c) const { return font->GetSprite(c)->GetQuad().v[0].x; }
    float Y(unsigned char c) const { return font->GetSprite(c)->GetQuad().v[0].y; }

    std::unique_ptr<hgeFont> font;
};

TEST_F(FontTest, MeasuresWithGlyphWidthsOffsetsAndSettings)
{
    struct Case {
        const char* text;
        bool multiline;
        float width;
    } table[] = {
        {"A", false, 13},         {"AB", false, 33},       {"A\nBB", false, 13}, {"A\nBB", true, 40},
        {"BB\n\r\nA", true, 40}, {"\x80", false, 5},      {"\xE9", false, 8},   {"A B", false, 37},
        {"", true, 0},
    };
    // "AB" is 13+20=33, and "A B" is 13+4+20=37. Without multiline, "A\nBB" measures only its
    // first line (13); with it, the widest line wins (40). "\x80" has no glyph and measures as "?"
    // (5).
    for (const Case& c : table) EXPECT_FLOAT_EQ(font->MeasureWidth(c.text, c.multiline), c.width) << c.text;
    EXPECT_FLOAT_EQ(font->GetHeight(), 20);

    font->SetTracking(1);
    // 35 is 33 plus 1 for each of the two glyphs.
    EXPECT_FLOAT_EQ(font->MeasureWidth("AB"), 35);
    font->SetTracking(0);
    font->SetScale(2);
    font->SetProportion(1.5f);
    // 13 times scale 2 times proportion 1.5 is 39.
    EXPECT_FLOAT_EQ(font->MeasureWidth("A"), 39);
}

TEST_F(FontTest, DrawAlignsEachLineOnItsOwnWidth)
{
    font->DrawText(100, 10, HGETEXT_RIGHT, "A\nBB");
    // Right alignment: line "A" is 13 wide, so it starts at 87, and A's pre offset of 1 moves its
    // quad to 88.
    EXPECT_FLOAT_EQ(X('A'), 88) << "100 - 13, then the pre offset";
    EXPECT_FLOAT_EQ(Y('A'), 10);
    // Line two is 20 down, and "BB" is 40 wide, so it spans 60..100 and its second B starts at 80.
    EXPECT_FLOAT_EQ(X('B'), 80) << "second B of a 40-wide line ending at 100";
    EXPECT_FLOAT_EQ(Y('B'), 30);

    font->DrawText(101, 0, HGETEXT_CENTER, "AB");
    // 33/2 truncates to 16, so the line starts at 85, A sits at 85+1 and B at 85+13.
    EXPECT_FLOAT_EQ(X('A'), 86) << "101 - int(33 / 2), then the pre offset";
    EXPECT_FLOAT_EQ(X('B'), 98);

    font->DrawText(0, 0, HGETEXT_LEFT, "\x80");
    EXPECT_FLOAT_EQ(X('?'), 0) << "a byte without a glyph draws as ?";
}

TEST_F(FontTest, BoxWrapsWordsAndAlignsVertically)
{
    // Three lines of "A" in a 100-high box, middle: starts 20 down.
    font->DrawInBox(0, 0, 14, 100, HGETEXT_LEFT | HGETEXT_MIDDLE, "%s", "A A A");
    // "A A" would need 13+4+13=30 > 14, so each A takes its own line. 60 high in a 100-high box
    // puts the first line at 20 and the third at 20+40=60.
    EXPECT_FLOAT_EQ(Y('A'), 60) << "last of three lines";
    EXPECT_FLOAT_EQ(X('A'), 1);

    // A single word wider than the box stays alone and counts as one line.
    font->DrawInBox(0, 0, 30, 100, HGETEXT_LEFT | HGETEXT_MIDDLE, "%s", "BB");
    // One 20-high line centred in 100 starts at 40. The second B follows the first at 0+20.
    EXPECT_FLOAT_EQ(Y('B'), 40);
    EXPECT_FLOAT_EQ(X('B'), 20) << "no line break inside the word";

    // An over-wide first word followed by another: two lines, not three.
    font->DrawInBox(0, 0, 30, 100, HGETEXT_LEFT | HGETEXT_MIDDLE, "%s", "BB A");
    // Two lines are 40 high, so the first starts at 30 and A's line at 50.
    EXPECT_FLOAT_EQ(Y('B'), 30);
    EXPECT_FLOAT_EQ(Y('A'), 50);

    // Words that fit share a line; the break goes at the last space that fits.
    font->DrawInBox(0, 0, 31, 100, HGETEXT_RIGHT | HGETEXT_BOTTOM, "%s", "A A B");
    // "A A" is 30 wide and fits in 31, while adding " B" makes 54. Two lines sit on the bottom:
    // the first at 60 and "B" at 80. The first line ends at 31, so the second A starts at 31-13
    // and gains its pre offset of 1.
    EXPECT_FLOAT_EQ(Y('A'), 60);
    EXPECT_FLOAT_EQ(X('A'), 31 - 13 + 1) << "second A ends the first line at the box's right edge";
    EXPECT_FLOAT_EQ(Y('B'), 80);

    font->DrawInBox(10, 0, 40, 100, HGETEXT_CENTER, "%s", "B");
    // Centring a 20-wide B in the 40-wide box at 10 gives 10 + (40-20)/2 = 20. With no vertical
    // flag the text starts at the top.
    EXPECT_FLOAT_EQ(X('B'), 20);
    EXPECT_FLOAT_EQ(Y('B'), 0);
}

TEST_F(FontTest, FormattedTextIsCutAt1023Characters)
{
    const std::string longText(1100, 'A');
    font->DrawFormatted(0, 0, HGETEXT_LEFT, "%s", longText.c_str());
    // Only 1023 of the 1100 A's are kept, so the last one drawn is number 1022 at 1022*13 plus its
    // pre offset.
    EXPECT_FLOAT_EQ(X('A'), 1022 * 13 + 1);
    font->DrawInBox(0, 0, 1e9f, 100, HGETEXT_LEFT, "%s", longText.c_str());
    // A box this wide keeps everything on one line, so the same cut shows through DrawInBox.
    EXPECT_FLOAT_EQ(X('A'), 1022 * 13 + 1);
}

TEST_F(FontTest, SettingsReachEveryGlyph)
{
    font->SetColor(0x80FF0000);
    font->SetZ(0.1f);
    font->SetBlendMode(BLEND_COLORADD);
    for (unsigned char c : {0x41, 0x42, 0x3F, 0x20, 0xE9}) {
        // Each of the five glyphs in kFont is checked, so a setting reaching only some sprites
        // would fail here.
        EXPECT_EQ(font->GetSprite(c)->GetColour(3), 0x80FF0000u);
        EXPECT_FLOAT_EQ(font->GetSprite(c)->GetZ(2), 0.1f);
        EXPECT_EQ(font->GetSprite(c)->GetBlendMode(), BLEND_COLORADD);
    }

    // Main sets every font option through the script. Broken names a description that does not
    // exist.
    Write("data/Resource/main.res", "Font Main { filename = \"fonts\\test.fnt\" color = FF00FF00 tracking = 2 "
                                    "scale = 0.5 spacing = 1.5 zorder = 0.3 }\n"
                                    "Font Broken { filename = fonts\\none.fnt }\n");
    ResourceManager rm("data\\Resource\\main.res");
    hgeFont* f = rm.GetFont("Main");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetSprite('A')->GetColour(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(f->GetTracking(), 2);
    EXPECT_FLOAT_EQ(f->GetScale(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetSpacing(), 1.5f);
    EXPECT_FLOAT_EQ(f->GetSprite('B')->GetZ(), 0.3f);
    EXPECT_EQ(rm.GetFont("Broken"), nullptr);
    // The test expects Precache to report failure while Broken is among the declared fonts.
    EXPECT_FALSE(rm.Precache(0));
}

TEST_F(FontTest, DamagedDescriptionsGiveEmptyFontsOrSkipLines)
{
    struct Case {
        std::string text;
        bool loaded;
        const char* message;
    } table[] = {
        {"[HGEFONT] \nBitmap=glyphs.png\nChar=\"A\",0,0,10,20,0,0", false, "has incorrect format."},
        {"[HGEFONT]\nBitmap=nothere.png\nChar=\"A\",0,0,10,20,0,0", false, "Can't load resource"},
        {"[HGEFONT]\nChar=\"A\",0,0,10,20,0,0", false, nullptr},
        {"", false, nullptr},
        {"[HGEFONT]\nBitmap=glyphs.png\nChar=FFFFFFFF,0,0,10,20,0,0\nChar=-1,0,0,1,1,0,0\nChar=100,0,0,1,1,0,0\n"
         "Char=\"\nChar=\"A\nChar=\nChar=\"B\",1,2\nChar=zz,1,1,1,1,1,1\nBitmap=other.png\nfoo\n",
         true, nullptr},
    };
    for (const Case& c : table) {
        Write("fonts/bad.fnt", c.text);
        // Reading the log first leaves only this font's messages for the check below.
        NewLog();
        hgeFont f("fonts/bad.fnt");
        EXPECT_EQ(f.IsLoaded(), c.loaded) << c.text;
        if (c.message) {
            EXPECT_NE(NewLog().find(c.message), std::string::npos) << c.text;
        }
        // Drawing must cope with any of these fonts, including a byte with no glyph, double spaces
        // and empty lines in a 5x5 box.
        f.DrawText(0, 0, HGETEXT_LEFT, "AB\xFF?");
        f.DrawInBox(0, 0, 5, 5, HGETEXT_CENTER | HGETEXT_MIDDLE, "%s", "A B  C\n\nD");
        if (c.loaded) {
            for (int i = 0; i < 256; ++i)
                if (i != 'B') {
                    EXPECT_EQ(f.GetSprite((unsigned char)i), nullptr) << i;
                }
            ASSERT_NE(f.GetSprite('B'), nullptr) << "numbers that cannot be read count as 0";
            EXPECT_FLOAT_EQ(f.GetSprite('B')->GetWidth(), 0);
        } else {
            // A font that did not load measures every string as 0.
            EXPECT_FLOAT_EQ(f.MeasureWidth("AB"), 0);
        }
    }
}

TEST_F(FontTest, InMemoryFormIgnoresBitmapAndOwnsTheTexture)
{
    const HTEXTURE tex = hge->Texture_Load("fonts/glyphs.png");
    ASSERT_NE(tex, 0u);
    const std::string text = "[HGEFONT]\nBitmap=whatever.png\nChar=\"A\",0,0,7,9,0,0\n";
    {
        // The in-memory form takes its bitmap from tex and ignores the Bitmap line.
        hgeFont f(text.data(), text.size(), "SystemFont", tex);
        ASSERT_NE(f.GetSprite('A'), nullptr);
        // Three 7-wide A's with no offsets measure 21.
        EXPECT_FLOAT_EQ(f.MeasureWidth("AAA"), 21);
        EXPECT_EQ(f.GetSprite('A')->GetTexture(), tex);
    }
    // A width of 0 for tex after the font leaves scope is taken as the texture being gone.
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 0) << "the font freed the texture it was given";
}

} // namespace

namespace {

TEST_F(FontTest, SystemFontCoversTheCodePageWithInkedGlyphs)
{
    std::unique_ptr<hgeFont> sys(hgeCreateSystemFont());
    ASSERT_NE(sys, nullptr);
    EXPECT_FLOAT_EQ(sys->GetHeight(), 32);
    for (int c = 0; c < 256; ++c) {
        // Only codes 32 through 255 have glyphs; control codes have none.
        EXPECT_EQ(sys->GetSprite((unsigned char)c) != nullptr, c >= 32) << c;
        if (c >= 32) {
            EXPECT_FLOAT_EQ(sys->GetPreWidth((unsigned char)c), -1) << c;
            EXPECT_FLOAT_EQ(sys->GetPostWidth((unsigned char)c), -1) << c;
        }
    }
    // Each printable glyph's rectangle holds ink; the space holds none.
    const HTEXTURE tex = sys->GetTexture();
    const int pitch = hge->Texture_GetWidth(tex);
    DWORD* px = hge->Texture_Lock(tex, true);
    ASSERT_NE(px, nullptr);
    auto ink = [&](unsigned char c) {
        float x, y, w, h;
        sys->GetSprite(c)->GetTextureRect(&x, &y, &w, &h);
        int n = 0;
        for (int j = int(y); j < int(y + h); ++j)
            for (int i = int(x); i < int(x + w); ++i) n += px[j * pitch + i] > 0x00FFFFFF;
        return n;
    };
    EXPECT_EQ(ink(' '), 0);
    // A spread of letters, a digit, a tilde and an accented code must each leave ink.
    for (int c : {0x41, 0x67, 0x57, 0x30, 0x7E, 0xE9}) EXPECT_GT(ink((unsigned char)c), 0) << c;
    hge->Texture_Unlock(tex);
    EXPECT_GT(sys->MeasureWidth("Hello"), sys->MeasureWidth("Hi"));
}

} // namespace
