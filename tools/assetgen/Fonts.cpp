// The seven bitmap fonts of the game and how each one looks; the fonts stage bakes those the HUD does not draw.
#include <string>
#include <vector>

#include "FontBaker.h"
#include "Stages.h"
#include "TextPath.h"

namespace assetgen {

namespace {

const std::string kFaces = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

// Light fills keep the fonts tintable: the game colours some texts through the font colour.
std::vector<FontStyle> GameFonts() {
  const Rgba navy = Hex(0x0A2748, 0.95);
  return {
      {"Main", kFaces + "DejaVuSans-Bold.ttf", 20, Hex(0xFFFFFF), Hex(0xD6F4FF), navy, 2.0,
       Hex(0x001028, 0.55), 2, 2, 0.0, 0},
      {"Small", kFaces + "DejaVuSans-Bold.ttf", 13, Hex(0xFFFFFF), Hex(0xE6F6FF), navy, 1.3,
       Hex(0x001028, 0.4), 1, 1, 0.0, 0},
      {"Huge", kFaces + "DejaVuSans-Bold.ttf", 46, Hex(0xFFF7C2), Hex(0xFFB52E), Hex(0x5A2A06), 3.2,
       Hex(0x001028, 0.55), 3, 4, 0.6, 1},
      // Leaning like a script, but from the upright face: the italic's one-storey 'a' closes up into
      // an 'o' at this size under the outline and the tight tracking the HUD draws it with; the extra
      // advance keeps the outlines of neighbours apart under that tracking.
      {"HOFont", kFaces + "DejaVuSerif-Bold.ttf", 21, Hex(0xFFFBEA), Hex(0xFFE08A), Hex(0x3A1C06), 1.8,
       Hex(0x001028, 0.5), 2, 2, 0.0, 2, 0.2},
      {"Orange", kFaces + "DejaVuSans-Bold.ttf", 28, Hex(0xFFE79A), Hex(0xFF7A12), Hex(0x4A1E04), 2.6,
       Hex(0x001028, 0.5), 2, 3, 0.45, 0},
      {"DigitsFont", Typeface(kSansCondensedBold, kSansBold), 24, Hex(0xFFFFFF), Hex(0xBFEFFF), navy,
       2.2, Hex(0x001028, 0.5), 2, 2, 0.35, 1},
      {"LevelScoreFont", kFaces + "DejaVuSans-Bold.ttf", 30, Hex(0xFFFBD0), Hex(0xFFC21A),
       Hex(0x7A1E08), 2.8, Hex(0x001028, 0.45), 2, 3, 0.55, 1},
  };
}

bool DrawnOnHud(const FontStyle& style) {
  return style.stem == "Main" || style.stem == "HOFont" || style.stem == "DigitsFont" ||
         style.stem == "LevelScoreFont";
}

void MakeFonts(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Fonts");
  for (const FontStyle& style : GameFonts())
    if (!DrawnOnHud(style)) BakeFont(style, folder);
}

}  // namespace assetgen
