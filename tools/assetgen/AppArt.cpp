// Pictures of the game application: the new-game mode buttons and the program's icon.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Scenery.h"
#include "Stages.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// Mode buttons: three frames stacked, Timed in the left column, Relax in the right; app.res
// declares the same cells. The caption is written by the game over the lower band.
constexpr int kModeW = 180, kModeH = 120;
// Side of the master icon canvas. Icon draws everything at this size once; every smaller size is
// scaled from it.
constexpr int kIconSize = 256;
// Each side here becomes its own PNG named marelune3_<side>.png. For example, 48 gives a scale of
// 48 / 256 = 0.1875.
constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128};

// Centred on (cx, cy) with case radius r. The crown's top reaches cy - 1.32 r, so callers must
// leave that much room above the centre.
void Stopwatch(cairo_t* cr, double cx, double cy, double r) {
  // Crown and side button.
  RoundedRect(cr, cx - r * 0.18, cy - r * 1.32, r * 0.36, r * 0.26, 3);
  SetColour(cr, Hex(0x7A4A12));
  cairo_fill(cr);
  // The side button's outline is built in a frame turned 0.8 radians about the centre. The fill
  // comes after the restore, so the rotation shapes only the outline, and the button keeps the
  // brown source set before the save.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 0.8);
  RoundedRect(cr, -r * 0.12, -r * 1.22, r * 0.24, r * 0.22, 2);
  cairo_restore(cr);
  cairo_fill(cr);
  // Case and face.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r, {{0.0, Hex(0xFFE9A0)}, {1.0, Hex(0xC9731A)}}));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.1,
                                {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0xDDEFF8)}}));
  cairo_fill(cr);
  // Ticks at the quarters, then the hands at ten past ten.
  SetColour(cr, Hex(0x27466A));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.5);
  // Ticks sit at angles 0, π/2, π and 3π/2, running from 0.62 r to 0.74 r. All four are sub-paths
  // of one path, so the single stroke after the loop draws them together.
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.74, cy + std::sin(a) * r * 0.74);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3.5);
  cairo_move_to(cr, cx, cy);
  // Cairo's y grows downward, so negative y offsets point up. The shorter hand leans up-left and
  // the longer one up-right.
  cairo_line_to(cr, cx - r * 0.32, cy - r * 0.3);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.45, cy - r * 0.38);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xE0442C));
  cairo_arc(cr, cx, cy, r * 0.09, 0, 2 * M_PI);
  cairo_fill(cr);
  // Glass sheen from the top left.
  cairo_arc(cr, cx - r * 0.22, cy - r * 0.3, r * 0.42, M_PI * 1.05, M_PI * 1.6);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xFFFFFF, 0.8));
  cairo_stroke(cr);
}

void Seashell(cairo_t* cr, double cx, double cy, double r) {
  // A scallop: a fan of ribs over a small hinge, warm pink with a pearly light.
  auto fan = [&]() {
    cairo_move_to(cr, cx, cy + r * 0.75);
    // Nine rim points spread from 1.1π to 1.9π. Odd ones sit at full radius and even ones at 0.93
    // r, which scallops the edge. For example, i = 4 gives 1.5π, straight up, pulled in to 0.93 r.
    for (int i = 0; i <= 8; ++i) {
      const double a = M_PI * (1.1 + 0.8 * i / 8.0);
      const double bump = (i % 2) ? 1.0 : 0.93;
      cairo_line_to(cr, cx + std::cos(a) * r * bump, cy + r * 0.2 + std::sin(a) * r * bump);
    }
    cairo_close_path(cr);
  };
  fan();
  SetPattern(cr, LinearGradient(cx, cy - r, cx, cy + r, {{0.0, Hex(0xFFE3EC)}, {1.0, Hex(0xF08AA8)}}));
  // fill_preserve keeps the fan's outline so the dark stroke can trace the same path.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0xA8405E));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  // Only the inner angles i = 1..7 get ribs, each from the hinge point at 0.72 r below the centre,
  // so no rib lies on the fan's two outer edges.
  for (int i = 1; i < 8; ++i) {
    const double a = M_PI * (1.1 + 0.8 * i / 8.0);
    cairo_move_to(cr, cx, cy + r * 0.72);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + r * 0.2 + std::sin(a) * r * 0.85);
  }
  SetColour(cr, Hex(0xC85C7C, 0.8));
  cairo_stroke(cr);
  RoundedRect(cr, cx - r * 0.3, cy + r * 0.62, r * 0.6, r * 0.26, 4);
  SetColour(cr, Hex(0xE2738F));
  cairo_fill(cr);
  // Bubbles rising lazily beside it.
  Bubble(cr, cx + r * 1.15, cy - r * 0.35, r * 0.2);
  Bubble(cr, cx + r * 1.35, cy - r * 0.85, r * 0.13);
  Bubble(cr, cx - r * 1.2, cy - r * 0.6, r * 0.15);
}

// The sheet is 512 square, but the three rows of two 180 x 120 cells fill only 360 x 360. The rest
// stays transparent.
void ModeButtons(const std::string& folder) {
  Canvas c(512, 512);
  cairo_t* cr = c.cr();
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
  for (int f = 0; f < 3; ++f) {
    const double y = f * kModeH;
    // In the pressed frame the picture moves down 2 px along with the button body.
    const double press = states[f] == ButtonState::Pressed ? 2 : 0;
    ButtonBody(cr, 0, y, kModeW, kModeH, Hex(0xFFD98A), Hex(0xD9661C), states[f], false);
    // With radius 27 the crown's top lands at about y + 10.4, inside the 120-pixel cell.
    Stopwatch(cr, kModeW / 2.0, y + 46 + press, 27);
    ButtonBody(cr, kModeW, y, kModeW, kModeH, Hex(0x9CF3E4), Hex(0x138A9C), states[f], false);
    Seashell(cr, kModeW * 1.5, y + 44 + press, 30);
  }
  c.savePng(folder + "/gamemode.png");
}

void Icon(const std::string& folder) {
  Canvas c(kIconSize, kIconSize);
  cairo_t* cr = c.cr();
  // size = 256 - 2 * 12 = 232, the side of the rounded tile. The 12-pixel margin around it is
  // where the drop shadow can spread.
  const double inset = 12, size = kIconSize - 2 * inset, radius = 48;
  DropShadow(c, 3, 5, 6, Hex(0x001028, 0.5), [&](cairo_t* s) {
    RoundedRect(s, inset, inset, size, size, radius);
    cairo_fill(s);
  });
  // The clip keeps the scenery inside the rounded tile. The translate lets the scene helpers draw
  // from (0, 0) across a 232 square.
  cairo_save(cr);
  RoundedRect(cr, inset, inset, size, size, radius);
  cairo_clip(cr);
  cairo_translate(cr, inset, inset);
  SeaGradient(cr, size, size);
  LightRays(cr, size, size, 31, 0.8);
  SandFloor(cr, size, size, size * 0.8, 5);
  Coral(cr, size * 0.16, size * 0.86, size * 0.3, Hex(0xFF6F61), 8);
  Seaweed(cr, size * 0.88, size * 0.9, size * 0.38, Hex(0x3FBF6A), 12);
  Fish(cr, size * 0.5, size * 0.45, size * 0.55, Hex(0xFFB020), Hex(0xFF7A2A), 1);
  Bubble(cr, size * 0.8, size * 0.22, 12);
  Bubble(cr, size * 0.7, size * 0.1, 7);
  Bubble(cr, size * 0.18, size * 0.25, 9);
  // Restoring drops both the clip and the translation, so the border below is drawn in canvas
  // coordinates.
  cairo_restore(cr);
  // Insetting by half the 3-pixel line width keeps the border stroke inside the tile's edge
  // instead of spilling over it.
  RoundedRect(cr, inset + 1.5, inset + 1.5, size - 3, size - 3, radius - 1.5);
  cairo_set_line_width(cr, 3);
  SetPattern(cr, LinearGradient(inset, inset, inset + size, inset + size,
                                {{0.0, Hex(0xFFFFFF, 0.9)}, {1.0, Hex(0x5E9DC0, 0.6)}}));
  cairo_stroke(cr);
  GlossHighlight(cr, inset + 6, inset + 5, size - 12, size * 0.45, radius - 6, 0.35);
  c.savePng(folder + "/marelune3.png");
  // The desktop's smaller sizes are the big one filtered down, so every size shows the same picture.
  for (const int side : kDesktopIconSizes) {
    Canvas small(side, side);
    cairo_t* s = small.cr();
    cairo_scale(s, double(side) / kIconSize, double(side) / kIconSize);
    cairo_set_source_surface(s, c.surface(), 0, 0);
    // The filter applies to the current source pattern, so it has to be set after
    // cairo_set_source_surface creates that pattern.
    cairo_pattern_set_filter(cairo_get_source(s), CAIRO_FILTER_BEST);
    cairo_paint(s);
    small.savePng(folder + "/marelune3_" + std::to_string(side) + ".png");
  }
}

}  // namespace

// Each picture goes into the folder path that EnsureFolder returns for its subfolder of dataDir.
void MakeAppArt(const std::string& dataDir) {
  ModeButtons(EnsureFolder(dataDir, "Images/Menu"));
  Icon(EnsureFolder(dataDir, "Images/Icon"));
}

}  // namespace assetgen
