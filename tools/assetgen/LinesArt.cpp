// The marks of the lines field: the footsteps of a shown walk, its end, and the halo under an announced tile.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Stages.h"

namespace assetgen {

namespace {

// lines.res cuts three 50 x 50 pictures side by side; the cells under them are pale sand ("Cell3").
constexpr int kSide = 50;

// A trail of two small bubbles, deep teal so they read on the sand, lit from the top left like the tiles.
void Step(cairo_t* cr, double x) {
  const double cx = x + kSide / 2.0, cy = kSide / 2.0;
  SetPattern(cr, RadialGradient(cx, cy, 0, 17, {{0.0, Hex(0x1C7F9A, 0.32)}, {1.0, Hex(0x1C7F9A, 0.0)}}));
  cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
  cairo_fill(cr);
  const double spots[][3] = {{cx - 4, cy + 3, 6.5}, {cx + 6, cy - 5, 4.0}};
  for (const auto& spot : spots) {
    SetPattern(cr, RadialGradient(spot[0] - spot[2] * 0.35, spot[1] - spot[2] * 0.35, 0, spot[2],
                                  {{0.0, Hex(0xE8FFFF)}, {0.45, Hex(0x53C4D8)}, {1.0, Hex(0x0E5C7A)}}));
    cairo_arc(cr, spot[0], spot[1], spot[2], 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Where the walk ends: a ring of eight short dashes around a glowing centre.
void Target(cairo_t* cr, double x) {
  const double cx = x + kSide / 2.0, cy = kSide / 2.0;
  SetPattern(cr, RadialGradient(cx, cy, 0, 20, {{0.0, Hex(0xFFF6C0, 0.85)}, {0.5, Hex(0x3FB7D0, 0.35)},
                                                 {1.0, Hex(0x3FB7D0, 0.0)}}));
  cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double from = i * M_PI / 4 + 0.12, to = from + M_PI / 4 - 0.3;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 19, from, to);
    SetColour(cr, Hex(i % 2 ? 0x0E5C7A : 0x1C9AB8));
    cairo_stroke(cr);
  }
}

// A faint dashed halo: the cell is spoken for, and the small tile drawn over it says by what.
void Preview(cairo_t* cr, double x) {
  const double cx = x + kSide / 2.0, cy = kSide / 2.0;
  SetPattern(cr, RadialGradient(cx, cy, 8, 22, {{0.0, Hex(0xFFFFFF, 0.0)}, {0.7, Hex(0xFFFFFF, 0.35)},
                                                 {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_arc(cr, cx, cy, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  const double dashes[] = {4.0, 4.0};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x7A5C2E, 0.7));
  cairo_arc(cr, cx, cy, 18, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

void MakeLinesArt(const std::string& dataDir) {
  const std::string images = EnsureFolder(dataDir, "Images/Lines");
  Canvas canvas(3 * kSide, kSide);
  cairo_t* cr = canvas.cr();
  Step(cr, 0);
  Target(cr, kSide);
  Preview(cr, 2 * kSide);
  canvas.savePng(images + "/lines.png");
}

}  // namespace assetgen
