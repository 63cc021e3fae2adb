// Creatures and landforms of the undersea pictures.
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace assetgen {

// Everything is drawn in a frame whose origin is the fish centre, with body height h at 0.62 of
// the length. For example, length 80 gives h 49.6, and the body ellipse then spans 80 by 49.6. The
// outer save and restore keep the translation and any mirroring from reaching the caller.
void Fish(cairo_t* cr, double x, double y, double length, Rgba body, Rgba fins, double facing) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Only the sign of facing is read. Zero or any positive value draws the fish facing right. A
  // negative value mirrors x, so every path below, written for a right-facing fish, turns to face
  // left.
  if (facing < 0) cairo_scale(cr, -1, 1);
  const double h = length * 0.62;
  // Tail, then the dorsal fin, then the body over them.
  cairo_move_to(cr, -length * 0.38, 0);
  // The tail is one closed loop of three curves. It leaves the body edge at -0.38 of the length,
  // swings out to about -0.68, and comes back to the same point, so the body drawn later hides its
  // root.
  cairo_curve_to(cr, -length * 0.55, -h * 0.2, -length * 0.68, -h * 0.55, -length * 0.62, -h * 0.5);
  cairo_curve_to(cr, -length * 0.58, -h * 0.1, -length * 0.58, h * 0.1, -length * 0.62, h * 0.5);
  cairo_curve_to(cr, -length * 0.68, h * 0.55, -length * 0.55, h * 0.2, -length * 0.38, 0);
  SetColour(cr, fins);
  cairo_fill(cr);
  // No new source is set, so the dorsal fin is filled with the same source as the tail. Its path
  // is left open, and cairo_fill closes it with a straight line along the fin base.
  cairo_move_to(cr, -length * 0.15, -h * 0.42);
  cairo_curve_to(cr, -length * 0.05, -h * 0.85, length * 0.12, -h * 0.75, length * 0.15, -h * 0.4);
  cairo_fill(cr);
  // The unit circle is built under a temporary scale, which turns it into the body ellipse.
  // Restoring drops the scale but keeps the path, so the gradient below and the later line widths
  // are measured in the unscaled fish frame.
  cairo_save(cr);
  cairo_scale(cr, length * 0.5, h * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // The highlight is offset up and to the left. Its inner stop brightens each channel with a clamp
  // at 1, and the rim stop darkens it: body.r 0.8 becomes 1.0 at the centre and 0.48 at the edge.
  SetPattern(cr, RadialGradient(-length * 0.12, -h * 0.2, length * 0.05, length * 0.55,
                                {{0.0, Rgba{std::min(1.0, body.r + 0.35), std::min(1.0, body.g + 0.35),
                                            std::min(1.0, body.b + 0.3), body.a}},
                                 {0.6, body},
                                 {1.0, Rgba{body.r * 0.6, body.g * 0.55, body.b * 0.6, body.a}}}));
  cairo_fill(cr);
  // A stripe, the eye and its glint.
  cairo_move_to(cr, -length * 0.05, -h * 0.47);
  cairo_curve_to(cr, length * 0.05, -h * 0.2, length * 0.05, h * 0.2, -length * 0.05, h * 0.47);
  cairo_set_line_width(cr, length * 0.06);
  SetColour(cr, Hex(0xFFFFFF, 0.75 * body.a));
  cairo_stroke(cr);
  // The eye is built in three steps: a white disc, a dark pupil shifted 0.015 of the length
  // towards the front, and a tiny glint above the eye centre. All three take body.a as their
  // alpha.
  cairo_arc(cr, length * 0.26, -h * 0.1, length * 0.075, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, body.a));
  cairo_fill(cr);
  cairo_arc(cr, length * 0.275, -h * 0.1, length * 0.045, 0, 2 * M_PI);
  SetColour(cr, Hex(0x102030, body.a));
  cairo_fill(cr);
  cairo_arc(cr, length * 0.26, -h * 0.125, length * 0.016, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, body.a));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The star outline has ten vertices, 36 degrees apart, starting straight up in the rotated frame.
// Even vertices are tips at the full radius and odd ones are valleys at 0.45 of it; radius 20 puts
// the tips at 20 and the valleys at 9.
void Starfish(cairo_t* cr, double x, double y, double radius, double angle, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 ? radius * 0.45 : radius;
    const double px = std::cos(a) * r, py = std::sin(a) * r;
    if (i == 0) cairo_move_to(cr, px, py);
    else cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  // The outline is stroked with round joins at a quarter of the radius and then filled, both with
  // the same gradient. The stroke thickens the arms and rounds the tips; stroke_preserve keeps the
  // path so the fill can use it.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, radius * 0.25);
  SetPattern(cr, RadialGradient(-radius * 0.3, -radius * 0.3, 0, radius * 1.2,
                                {{0.0, Rgba{std::min(1.0, colour.r + 0.3), std::min(1.0, colour.g + 0.3),
                                            std::min(1.0, colour.b + 0.2), colour.a}},
                                 {1.0, Rgba{colour.r * 0.7, colour.g * 0.6, colour.b * 0.6, colour.a}}}));
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // Every second vertex angle, 72 degrees apart, points along an arm. Each arm gets two bumps, at
  // 0.3 and 0.6 of the radius out from the centre.
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    for (int k = 1; k <= 2; ++k) {
      cairo_arc(cr, std::cos(a) * radius * 0.3 * k, std::sin(a) * radius * 0.3 * k, radius * 0.06, 0, 2 * M_PI);
      SetColour(cr, Hex(0xFFF2D0, 0.8 * colour.a));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// Two layers are drawn, the back one first. The back layer tops out at baseline - height and the
// front one at baseline - 0.65*height. With baseline 480 and height 132 that gives 348 and 394.2,
// so the nearer ridges sit lower and overlap the far ones.
void RockRidges(cairo_t* cr, double width, double baseline, double height, std::uint32_t seed) {
  Rng rng(seed);
  for (int layer = 0; layer < 2; ++layer) {
    const double top = baseline - height * (1.0 - 0.35 * layer);
    // The shape starts 40 below the baseline and also closes there. This lets the fill run past
    // the baseline, where later layers such as the sand can cover it.
    cairo_move_to(cr, 0, baseline + 40);
    double x = 0;
    cairo_line_to(cr, 0, top + rng.range(0, height * 0.5));
    // Each step moves x by rng.range(60, 140) and ends a curve at a random peak between top and
    // top + 0.6*height. The last step may pass width; the closing line back to (width, baseline +
    // 40) still seals the shape.
    while (x < width) {
      x += rng.range(60, 140);
      const double peak = top + rng.range(0, height * 0.6);
      cairo_curve_to(cr, x - 40, peak - 10, x - 20, peak, x, peak);
    }
    cairo_line_to(cr, width, baseline + 40);
    cairo_close_path(cr);
    // The back layer gets the lower alpha: 0.35 at its top and 0.55 at the baseline. The front
    // layer gets 0.55 and 0.75.
    const double fade = layer == 0 ? 0.35 : 0.55;
    SetPattern(cr, LinearGradient(0, top, 0, baseline,
                                  {{0.0, Hex(layer == 0 ? 0x2A7FA0 : 0x1D6A84, fade)},
                                   {1.0, Hex(0x0D4466, fade + 0.2)}}));
    cairo_fill(cr);
  }
}

// The scene is painted back to front, and each later call covers earlier ones. Each helper gets
// its own offset of seed, while this local rng places the plants and the bubbles.
void UnderseaScene(cairo_t* cr, double width, double height, std::uint32_t seed) {
  Rng rng(seed);
  SeaGradient(cr, width, height);
  LightRays(cr, width, height, seed + 1, 0.75);
  // The ridges sit on 0.8 of the height and rise 0.22 of it. On a 600-high scene that is a
  // baseline of 480 and a height of 132.
  RockRidges(cr, width, height * 0.8, height * 0.22, seed + 2);
  // Plants along the floor: seaweed behind, corals in front, left and right, the middle kept clear.
  for (int i = 0; i < 9; ++i) {
    // Even i goes to the left band and odd i to the right, so five stalks land in [0, 0.3w] and
    // four in [0.7w, w]. Stalks with i = 0, 3 and 6 take the second colour.
    const bool left = i % 2 == 0;
    const double x = left ? rng.range(0, width * 0.3) : rng.range(width * 0.7, width);
    Seaweed(cr, x, height * 0.9, rng.range(height * 0.2, height * 0.42), Hex(i % 3 ? 0x3FBF6A : 0x6ED37A), seed + 10 + i);
  }
  // The sand is drawn after the seaweed, with its top at 0.82 of the height, so it covers the
  // stalk roots placed at 0.9 of the height. The corals and starfish come after the sand and sit
  // on top of it.
  SandFloor(cr, width, height, height * 0.82, seed + 3);
  Coral(cr, width * 0.08, height * 0.93, height * 0.3, Hex(0xFF6F7F), seed + 20);
  Coral(cr, width * 0.2, height * 0.96, height * 0.2, Hex(0xFFA040), seed + 21);
  Coral(cr, width * 0.88, height * 0.94, height * 0.32, Hex(0xC86FE0), seed + 22);
  Coral(cr, width * 0.76, height * 0.97, height * 0.18, Hex(0xFF6F7F), seed + 23);
  Starfish(cr, width * 0.3, height * 0.95, height * 0.035, 0.3, Hex(0xFF8A3C));
  Starfish(cr, width * 0.66, height * 0.93, height * 0.028, -0.2, Hex(0xF25C8A));
  // Each fish is sized as a fraction of the scene height. The right-side fish get facing -1, so
  // every fish points towards the middle.
  Fish(cr, width * 0.15, height * 0.3, height * 0.08, Hex(0xFFA726), Hex(0xFF7A1A), 1);
  Fish(cr, width * 0.85, height * 0.2, height * 0.06, Hex(0xFFE14A), Hex(0x3FA9F5), -1);
  Fish(cr, width * 0.9, height * 0.55, height * 0.05, Hex(0x55D7FF), Hex(0x2E7DD6), -1);
  // Columns of bubbles rising from the plants.
  for (int column = 0; column < 4; ++column) {
    double x = column < 2 ? rng.range(width * 0.05, width * 0.25) : rng.range(width * 0.75, width * 0.95);
    double y = height * 0.85;
    for (int i = 0; i < 9; ++i) {
      const double r = rng.range(3, 9) * height / 600.0;
      Bubble(cr, x, y, r, 0.9);
      y -= rng.range(25, 55) * height / 600.0;
      x += rng.range(-8, 8);
    }
  }
}

}  // namespace assetgen
