// Lettering for pictures: text set in a typeface file (not a system font lookup), as a cairo path.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

extern const char* const kSansBold;
extern const char* const kSerifBoldItalic;
extern const char* const kSansCondensedBold;

// The typeface file if it is installed, else the fallback from fonts-dejavu-core (with a note on
// standard error), so a machine without the extra faces still builds its data.
std::string Typeface(const std::string& preferred, const std::string& fallback);

// Selects the typeface file at the given pixel size on `cr`.
void UseTypeface(cairo_t* cr, const std::string& file, double size);

// Width of `text` (UTF-8) in the current typeface.
double TextWidth(cairo_t* cr, const std::string& text);

// Adds the outline of `text` to the path, centred on x, baseline at y.
void CentredTextPath(cairo_t* cr, const std::string& text, double x, double y);

// Glossy lettering: soft shadow, outline, vertical gradient fill, sheen on the upper half.
struct Lettering {
  std::string typeface;
  double size;
  unsigned top, bottom, outline;  // 0xRRGGBB
  double outlineWidth;
  double gloss;
};
void DrawLettering(cairo_t* cr, const Lettering& style, const std::string& text, double x, double y);

}  // namespace assetgen
