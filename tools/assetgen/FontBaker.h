// Renders a TrueType face into a bitmap font: a glyph picture plus its "[HGEFONT]" description.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct FontStyle {
  std::string stem;      // file stem under data/Fonts
  std::string typeface;  // a .ttf path
  double pixelSize;
  Rgba fillTop, fillBottom;
  Rgba outline;
  double outlineWidth;   // 0 = no outline
  Rgba shadow;
  double shadowOffset;   // down and right, away from the light
  int shadowBlur;
  double gloss;          // 0..1, strength of the sheen over the upper half
  int extraAdvance;      // added to every advance, for fonts read at a glance
  double slant = 0;      // a sheared upright face: its letters keep their upright shapes
};

// One glyph's cell in the font's own picture and its offsets, as a Char line gives them.
struct GlyphCell {
  int byte;
  int x, y, w, h;
  int pre, post;
};

// A font rendered into a picture of its own, not yet written anywhere.
struct BakedFont {
  std::unique_ptr<Canvas> atlas;
  int usedWidth = 0, usedHeight = 0;  // the part holding the cells and the gaps around them
  std::vector<GlyphCell> cells;
};

BakedFont RenderFont(const FontStyle& style);

// Writes an "[HGEFONT]" description whose Bitmap line names bitmap, with every cell moved by
// (dx, dy): where the font's picture was pasted on a sheet. Throws std::runtime_error on failure.
void WriteFontDescription(const BakedFont& font, const std::string& path, const std::string& bitmap, int dx, int dy);

// Writes <folder>/<stem>.fnt and <folder>/<stem>.png. Throws std::runtime_error on failure.
void BakeFont(const FontStyle& style, const std::string& folder);

// The game's seven fonts, and whether one is drawn on the play HUD: those are pasted onto the
// HUD's sheet by its stage (HudArt.cpp), so the HUD's text joins its pictures' batch.
std::vector<FontStyle> GameFonts();
bool DrawnOnHud(const FontStyle& style);

}  // namespace assetgen
