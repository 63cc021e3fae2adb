// Renders a TrueType face into a bitmap font: a glyph picture plus its "[HGEFONT]" description.
#pragma once

#include <string>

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

// Writes <folder>/<stem>.fnt and <folder>/<stem>.png. Throws std::runtime_error on failure.
void BakeFont(const FontStyle& style, const std::string& folder);

}  // namespace assetgen
