// The obstacles that cover board cells until a tool clears them: a rock, a boulder, a sunken anchor and a locked sea chest.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "BoardPieces.h"
#include "Match3Sheet.h"
#include "Stages.h"

namespace assetgen {

namespace {

// match3.res cuts the same rectangles (rock 50x50, boulder 100x100, anchor 50x100, chest 100x50).
constexpr int kCell = 50;

// Builds a unit circle under translate and scale, so the path is an ellipse of radii rx and ry.
// Cairo keeps the path in device space, so restoring before the fill keeps the ellipse.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, RadialGradient(cx, cy, 0, rx, {{0.0, Hex(0x001828, 0.45)}, {1.0, Hex(0x001828, 0.0)}}));
  cairo_fill(cr);
}

// A lumpy stone outline around (cx, cy); the bumps make each rock its own.
void RockPath(cairo_t* cr, double cx, double cy, double rx, double ry, int seed) {
  // The loop runs to i == points, so the twelfth vertex repeats angle 2π on top of the first. The
  // ripples scale the radius by at most 1 ± 0.13, and seed only shifts their phase, so the same
  // seed always rebuilds the same outline.
  const int points = 11;
  for (int i = 0; i <= points; ++i) {
    const double a = i * 2 * M_PI / points;
    const double bump = 1 + 0.08 * std::sin(a * 3 + seed) + 0.05 * std::cos(a * 5 + seed * 2);
    const double px = cx + std::cos(a) * rx * bump, py = cy + std::sin(a) * ry * bump;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void Rock(cairo_t* cr, double cx, double cy, double rx, double ry, int seed) {
  SoftShadow(cr, cx + 3, cy + ry * 0.75, rx * 1.05, ry * 0.35);
  RockPath(cr, cx, cy, rx, ry, seed);
  SetPattern(cr, RadialGradient(cx - rx * 0.35, cy - ry * 0.45, rx * 0.1, rx * 1.4,
                                {{0.0, Hex(0xB8C4C8)}, {0.5, Hex(0x728690)}, {1.0, Hex(0x34444E)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x1C2830, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Moss on the crown and a few cracks.
  cairo_save(cr);
  // Rebuilding with the same seed gives the same outline to clip to, so the moss circle centred at
  // cy - 1.1·ry stays on the rock. For the small rock (cy 26, ry 17, rx 20) that circle reaches
  // down to 7.3 + 16 = 23.3.
  RockPath(cr, cx, cy, rx, ry, seed);
  cairo_clip(cr);
  cairo_arc(cr, cx - rx * 0.2, cy - ry * 1.1, rx * 0.8, 0, 2 * M_PI);
  SetColour(cr, Hex(0x58B070, 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
  SetColour(cr, Hex(0x1C2830, 0.45));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx + rx * 0.1, cy - ry * 0.1);
  cairo_line_to(cr, cx + rx * 0.35, cy + ry * 0.25);
  cairo_line_to(cr, cx + rx * 0.3, cy + ry * 0.5);
  cairo_stroke(cr);
  cairo_arc(cr, cx - rx * 0.4, cy - ry * 0.35, rx * 0.14, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
}

// Fills a 50 x 100 cell at (x, y). shape rebuilds the outline each time because every stroke
// consumes the path, and new_path stops the ring's arc from joining a leftover current point.
void Anchor(cairo_t* cr, double x, double y) {
  const double cx = x + 25;
  SoftShadow(cr, cx + 3, y + 90, 22, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto shape = [&] {
    // Ring, shank, stock and the two curved arms with their flukes.
    cairo_new_path(cr);
    cairo_arc(cr, cx, y + 12, 6, 0, 2 * M_PI);
    cairo_move_to(cr, cx, y + 18);
    cairo_line_to(cr, cx, y + 84);
    cairo_move_to(cr, cx - 13, y + 26);
    cairo_line_to(cr, cx + 13, y + 26);
    cairo_move_to(cr, cx - 19, y + 62);
    cairo_curve_to(cr, cx - 18, y + 78, cx - 8, y + 86, cx, y + 86);
    cairo_curve_to(cr, cx + 8, y + 86, cx + 18, y + 78, cx + 19, y + 62);
  };
  cairo_save(cr);
  // Translating before the path is built shifts it 1.5 px right and 2 px down, leaving a dark copy
  // beneath the metal.
  cairo_translate(cr, 1.5, 2);
  shape();
  cairo_set_line_width(cr, 7);
  SetColour(cr, Hex(0x001020, 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
  shape();
  cairo_set_line_width(cr, 7);
  SetPattern(cr, LinearGradient(cx - 20, y, cx + 20, y + 90,
                                {{0.0, Hex(0x9AA8B0)}, {0.5, Hex(0x5A6A74)}, {1.0, Hex(0x2E3A42)}}));
  cairo_stroke(cr);
  // side is -1 then +1, which mirrors one fluke triangle onto each arm tip at cx ± 19, y + 62.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 23, y + 56);
    cairo_line_to(cr, cx + side * 15, y + 66);
    cairo_line_to(cr, cx + side * 24, y + 68);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x4A5A64));
    cairo_fill(cr);
  }
  // Rust and a light edge on the left.
  shape();
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0xFFFFFF, 0.25));
  cairo_save(cr);
  cairo_translate(cr, -1.5, -1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, cx + (i % 2 ? 2 : -2), y + 36 + i * 9, 2.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xB0602A, 0.6));
    cairo_fill(cr);
  }
  // Seaweed wound round the shank.
  cairo_move_to(cr, cx - 6, y + 84);
  cairo_curve_to(cr, cx + 10, y + 70, cx - 10, y + 55, cx + 6, y + 40);
  SetColour(cr, Hex(0x3AA060, 0.85));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Fills a 100 x 50 cell at (x, y). The lid (y + 4 to y + 20) is filled after the body (y + 16 to y
// + 46), so it covers the body's top 4 px.
void SeaChest(cairo_t* cr, double x, double y) {
  SoftShadow(cr, x + 52, y + 45, 44, 5);
  RoundedRect(cr, x + 8, y + 16, 84, 30, 4);
  SetPattern(cr, LinearGradient(x, y + 16, x, y + 46, {{0.0, Hex(0x8A5A30)}, {1.0, Hex(0x4A2A10)}}));
  cairo_fill(cr);
  RoundedRect(cr, x + 6, y + 4, 88, 16, 8);
  SetPattern(cr, LinearGradient(x, y + 4, x, y + 20, {{0.0, Hex(0xA87040)}, {1.0, Hex(0x603818)}}));
  cairo_fill(cr);
  // Iron bands, a heavy padlock and barnacles: this one stays shut.
  SetColour(cr, Hex(0x4A5660));
  for (double bx : {18.0, 78.0}) {
    cairo_rectangle(cr, x + bx, y + 4, 6, 42);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x + 6, y + 18, 88, 4);
  cairo_fill(cr);
  // Angles π to 2π give the upper half circle, because cairo's y runs downward; this is the
  // shackle above the lock body.
  cairo_arc(cr, x + 50, y + 24, 5, M_PI, 2 * M_PI);
  SetColour(cr, Hex(0x8A96A0));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundedRect(cr, x + 43, y + 24, 14, 12, 2);
  SetPattern(cr, LinearGradient(x + 43, y + 24, x + 57, y + 36, {{0.0, Hex(0xF0D060)}, {1.0, Hex(0xA07010)}}));
  cairo_fill(cr);
  cairo_arc(cr, x + 50, y + 29, 1.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0x302010));
  cairo_fill(cr);
  // i = 0..5 gives x + 30, 40, 44, 54, 58, 68 and y + 42, 39, 36, 42, 39, 36, so the barnacles
  // form a ragged row.
  for (int i = 0; i < 6; ++i) {
    const double bx = x + 30 + i * 7 + (i % 2) * 3, by = y + 42 - (i % 3) * 3;
    cairo_arc(cr, bx, by, 2.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xE8E0D0, 0.9));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x + 12, y + 7);
  cairo_line_to(cr, x + 40, y + 7);
  SetColour(cr, Hex(0xFFFFFF, 0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

// A fixed seed of 3 means every call draws the same outline, stretched to rx and ry.
void DrawRockObstacle(cairo_t* cr, double cx, double cy, double rx, double ry) { Rock(cr, cx, cy, rx, ry, 3); }

void DrawObstacles(cairo_t* cr) {
  // Rock at (0,0) 50x50, anchor at (50,0) 50x100, boulder at (100,0) 100x100, chest at (0,100) 100x50.
  Rock(cr, 25, 26, 20, 17, 1);
  Anchor(cr, 50, 0);
  // The boulder is two rocks. With bumps up to 1.13 times rx, the large one reaches 150 ± 49.7,
  // which stays inside the 100 to 200 cell. The small one, drawn second, sits in front.
  Rock(cr, 150, 52, 44, 38, 4);
  Rock(cr, 128, 76, 16, 13, 7);
  SeaChest(cr, 0, 100);
}

}  // namespace assetgen
