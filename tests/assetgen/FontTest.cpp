// The seven bitmap fonts parse, cover the code page's printable characters, and stay inside their pictures.
#include <gtest/gtest.h>

#include <set>

#include "DataFolder.h"

namespace {

const char* const kFonts[] = {"Main", "Small", "Huge", "HOFont", "Orange", "DigitsFont", "LevelScoreFont"};

// Windows-1252 leaves these bytes unassigned; everything else from the space up has a glyph.
const std::set<int> kUnassigned = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};

TEST(Fonts, EveryFontParsesAndItsGlyphsLieInsideThePicture) {
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    const std::string file = datatest::Resolve(std::string("data\\Fonts\\") + name + ".fnt");
    ASSERT_FALSE(file.empty()) << "font file missing";
    const datatest::FontFile font = datatest::ParseFont(file);
    ASSERT_TRUE(font.error.empty()) << font.error;
    const std::string picture = datatest::Resolve(std::string("data\\Fonts\\") + font.bitmap);
    ASSERT_FALSE(picture.empty()) << "glyph picture missing: " << font.bitmap;
    const auto [width, height] = datatest::PngSize(picture);
    ASSERT_GT(width, 0);

    int lineHeight = -1;
    for (int code = 0x20; code <= 0xFF; ++code) {
      if (kUnassigned.count(code)) continue;
      EXPECT_TRUE(font.glyphs.count(code)) << "no glyph for byte " << code;
    }
    for (const auto& [code, r] : font.glyphs) {
      EXPECT_GE(r.x, 0) << code;
      EXPECT_GE(r.y, 0) << code;
      EXPECT_GT(r.w, 0) << code;
      EXPECT_LE(r.x + r.w, width) << "glyph " << code << " runs off the picture";
      EXPECT_LE(r.y + r.h, height) << "glyph " << code << " runs off the picture";
      // One cell height for all glyphs: it is the font's line height.
      if (lineHeight < 0) lineHeight = r.h;
      EXPECT_EQ(r.h, lineHeight) << code;
      // Advance = pre + width + post; it must move the pen forward.
      const auto [pre, post] = font.offsets.at(code);
      EXPECT_GT(pre + r.w + post, 0) << "glyph " << code << " does not advance";
    }
  }
}

}  // namespace
