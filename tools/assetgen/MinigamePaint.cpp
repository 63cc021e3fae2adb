// The minigame pictures' shapes, each lit from the top left like the rest of the game.
#include "MinigamePaint.h"

#include <algorithm>
#include <cmath>

namespace assetgen::minigame {

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// The mark of a colour: a pearl dot, a starfish, a leaf-like diamond, a wave drop.
void Mark(cairo_t* cr, int colour, double cx, double cy, double r) {
  cairo_new_path(cr);
  switch (colour) {
    case 0:
      Circle(cr, cx, cy, r * 0.55);
      break;
    case 1:
      for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.42 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      }
      cairo_close_path(cr);
      break;
    case 2:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.8, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.8, cy);
      cairo_close_path(cr);
      break;
    default:
      cairo_move_to(cr, cx, cy - r);
      cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.1, cx + r * 0.8, cy + r, cx, cy + r);
      cairo_curve_to(cr, cx - r * 0.8, cy + r, cx - r * 0.9, cy - r * 0.1, cx, cy - r);
      cairo_close_path(cr);
      break;
  }
}

// A round polished gem with its mark, lit from the top left, with a soft shadow.
void Gem(Canvas& c, int colour, double cx, double cy, double r) {
  cairo_t* cr = c.cr();
  const GemColour& g = kGems[colour];
  DropShadow(c, r * 0.08, r * 0.12, static_cast<int>(r * 0.12) + 1, Hex(0x001020, 0.55),
             [&](cairo_t* s) { Circle(s, cx, cy, r * 0.94); cairo_fill(s); });
  SetPattern(cr, RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, r * 1.35,
                                {{0, g.light}, {0.45, g.mid}, {1, g.dark}}));
  Circle(cr, cx, cy, r * 0.92);
  cairo_fill(cr);
  // A thin golden setting.
  cairo_set_line_width(cr, r * 0.08);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                {{0, Hex(0xFFF4C8)}, {0.5, Hex(0xD9A441)}, {1, Hex(0x7A4E12)}}));
  Circle(cr, cx, cy, r * 0.92);
  cairo_stroke(cr);
  // The mark, pale and slightly sunk in.
  Mark(cr, colour, cx + r * 0.03, cy + r * 0.05, r * 0.42);
  SetColour(cr, Hex(0x000000, 0.25));
  cairo_fill(cr);
  Mark(cr, colour, cx, cy, r * 0.42);
  SetColour(cr, {g.light.r, g.light.g, g.light.b, 0.9});
  cairo_fill(cr);
  // Gloss.
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.3, cy - r * 0.42);
  cairo_scale(cr, 1.0, 0.6);
  SetPattern(cr, RadialGradient(0, 0, 0, r * 0.45, {{0, Hex(0xFFFFFF, 0.85)}, {1, Hex(0xFFFFFF, 0)}}));
  Circle(cr, 0, 0, r * 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A carved stone disk: sand-stone body, a rim, engraved rings and spokes to the four stone seats.
void Disk(Canvas& c, double cx, double cy, double r, Rgba light, Rgba dark, double seatRadius, double seatSize) {
  cairo_t* cr = c.cr();
  DropShadow(c, r * 0.03, r * 0.05, static_cast<int>(r * 0.06), Hex(0x001018, 0.6),
             [&](cairo_t* s) { Circle(s, cx, cy, r * 0.97); cairo_fill(s); });
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.3, {{0, light}, {1, dark}}));
  Circle(cr, cx, cy, r * 0.97);
  cairo_fill(cr);
  // Rim: light on the top left, shade on the bottom right.
  cairo_set_line_width(cr, r * 0.06);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                {{0, Hex(0xFFFFFF, 0.55)}, {0.5, Hex(0xFFFFFF, 0.05)}, {1, Hex(0x000000, 0.4)}}));
  Circle(cr, cx, cy, r * 0.93);
  cairo_stroke(cr);
  // Engraved ring through the seats, and spokes.
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0x000000, 0.18));
  Circle(cr, cx + 1, cy + 1.5, seatRadius);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.22));
  Circle(cr, cx - 0.5, cy - 0.5, seatRadius);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    const double a = -kPi / 2 + k * kPi / 2;
    // Seats: shallow hollows the gems rest in.
    const double sx = cx + seatRadius * std::cos(a), sy = cy + seatRadius * std::sin(a);
    SetPattern(cr, RadialGradient(sx + seatSize * 0.15, sy + seatSize * 0.2, seatSize * 0.2, seatSize,
                                  {{0, Hex(0x000000, 0.05)}, {0.8, Hex(0x000000, 0.35)}, {1, Hex(0x000000, 0)}}));
    Circle(cr, sx, sy, seatSize);
    cairo_fill(cr);
    // Small notches between the seats.
    const double na = a + kPi / 4;
    SetColour(cr, Hex(0x000000, 0.2));
    Circle(cr, cx + r * 0.8 * std::cos(na), cy + r * 0.8 * std::sin(na), r * 0.035);
    cairo_fill(cr);
  }
}

// A scallop shell emblem for the hub of the inner disk.
void Shell(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, r * 0.75);
  cairo_arc(cr, 0, 0, r, kPi * 1.05, kPi * 1.95);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, -r, 0, r, {{0, Hex(0xFFF3E0)}, {1, Hex(0xE8A878)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x8A4A2A, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = -3; i <= 3; ++i) {
    const double a = -kPi / 2 + i * 0.26;
    cairo_move_to(cr, 0, r * 0.75);
    cairo_line_to(cr, r * 0.95 * std::cos(a), r * 0.95 * std::sin(a) + r * 0.05);
  }
  SetColour(cr, Hex(0x8A4A2A, 0.55));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A halo ring: a soft glowing band, white at its heart.
void Halo(Canvas& c, double cx, double cy, double r, double band, Rgba colour) {
  cairo_t* cr = c.cr();
  SetPattern(cr, RadialGradient(cx, cy, r - band, r + band,
                                {{0, {colour.r, colour.g, colour.b, 0}},
                                 {0.45, colour},
                                 {0.55, Hex(0xFFFFFF, colour.a)},
                                 {1, {colour.r, colour.g, colour.b, 0}}}));
  Circle(cr, cx, cy, r + band);
  cairo_fill(cr);
}

// A column button: a shell-framed bubble holding its colour's gem; normal, hovered and pressed stacked.
void ColumnButton(Canvas& c, int colour, double y0, double size, int look) {
  cairo_t* cr = c.cr();
  const double cx = size / 2, cy = y0 + size / 2 + (look == 2 ? 2 : 0), r = size * 0.42;
  DropShadow(c, 2, look == 2 ? 1 : 3, 3, Hex(0x001020, 0.5), [&](cairo_t* s) { Circle(s, cx, cy, r); cairo_fill(s); });
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.2,
                                {{0, look == 1 ? Hex(0x8FE8FF) : Hex(0x5CC4E8)},
                                 {1, look == 2 ? Hex(0x0A3050) : Hex(0x124A78)}}));
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_set_line_width(cr, size * 0.05);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                {{0, Hex(0xFFF4C8)}, {0.5, Hex(0xD9A441)}, {1, Hex(0x7A4E12)}}));
  Circle(cr, cx, cy, r);
  cairo_stroke(cr);
  Gem(c, colour, cx, cy, r * 0.62);
  if (look == 1) {
    SetColour(cr, Hex(0xFFFFFF, 0.18));
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
  }
}

// A round friendly fish facing left, light from the top left.
void Fish(Canvas& c, double x, double y, double size, Rgba body, Rgba stripe) {
  cairo_t* cr = c.cr();
  DropShadow(c, size * 0.05, size * 0.08, static_cast<int>(size * 0.06) + 1, Hex(0x001020, 0.35), [&](cairo_t* s) {
    cairo_save(s);
    cairo_translate(s, x, y);
    cairo_scale(s, 1.0, 0.7);
    Circle(s, 0, 0, size * 0.5);
    cairo_restore(s);
    cairo_fill(s);
  });
  // Tail.
  cairo_move_to(cr, x + size * 0.42, y);
  cairo_line_to(cr, x + size * 0.8, y - size * 0.3);
  cairo_curve_to(cr, x + size * 0.7, y, x + size * 0.7, y, x + size * 0.8, y + size * 0.3);
  cairo_close_path(cr);
  SetColour(cr, stripe);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.0, 0.7);
  SetPattern(cr, RadialGradient(-size * 0.2, -size * 0.25, size * 0.05, size * 0.6,
                                {{0, Hex(0xFFFFFF, 0.9)}, {0.25, body}, {1, stripe}}));
  Circle(cr, 0, 0, size * 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  // Stripes and the eye.
  cairo_set_line_width(cr, size * 0.07);
  SetColour(cr, Hex(0xFFFFFF, 0.85));
  for (double dx : {0.02, 0.2}) {
    cairo_move_to(cr, x + size * dx, y - size * 0.32);
    cairo_curve_to(cr, x + size * (dx + 0.06), y - size * 0.1, x + size * (dx + 0.06), y + size * 0.1,
                   x + size * dx, y + size * 0.32);
    cairo_stroke(cr);
  }
  SetColour(cr, Hex(0xFFFFFF));
  Circle(cr, x - size * 0.27, y - size * 0.06, size * 0.09);
  cairo_fill(cr);
  SetColour(cr, Hex(0x102030));
  Circle(cr, x - size * 0.29, y - size * 0.06, size * 0.05);
  cairo_fill(cr);
}

// The picture to put together: a bright reef with fish, corals and the sun above.
void ReefPicture(Canvas& c, double size) {
  cairo_t* cr = c.cr();
  SeaGradient(cr, size, size);
  SetPattern(cr, RadialGradient(size * 0.7, -size * 0.05, size * 0.02, size * 0.5,
                                {{0, Hex(0xFFFDE0, 0.9)}, {1, Hex(0xFFFDE0, 0)}}));
  cairo_paint(cr);
  LightRays(cr, size, size, 11, 0.6);
  // A far reef ridge.
  cairo_move_to(cr, 0, size * 0.62);
  for (int i = 0; i <= 8; ++i)
    cairo_line_to(cr, size * i / 8.0, size * (0.6 - 0.05 * std::sin(i * 1.7)));
  cairo_line_to(cr, size, size);
  cairo_line_to(cr, 0, size);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1A5C7A, 0.6));
  cairo_fill(cr);
  SandFloor(cr, size, size, size * 0.78, 5);
  Seaweed(cr, size * 0.08, size * 0.95, size * 0.45, Hex(0x3FAF5A), 3);
  Seaweed(cr, size * 0.9, size * 0.97, size * 0.4, Hex(0x2E9F66), 4);
  Coral(cr, size * 0.22, size * 0.92, size * 0.3, Hex(0xFF6F7F), 21);
  Coral(cr, size * 0.5, size * 0.95, size * 0.22, Hex(0xFFB347), 22);
  Coral(cr, size * 0.76, size * 0.93, size * 0.32, Hex(0xB36BFF), 23);
  Fish(c, size * 0.3, size * 0.3, size * 0.22, Hex(0xFFB02E), Hex(0xE0621A));
  Fish(c, size * 0.72, size * 0.48, size * 0.16, Hex(0x7FE3FF), Hex(0x2A7FD0));
  Fish(c, size * 0.55, size * 0.18, size * 0.1, Hex(0xFFF07A), Hex(0xD4A514));
  for (int i = 0; i < 18; ++i)
    Bubble(cr, size * (0.05 + 0.9 * std::fmod(i * 0.37, 1.0)), size * (0.08 + 0.6 * std::fmod(i * 0.61, 1.0)),
           2.5 + i % 4, 0.8);
}

// A tilted ellipse path about (cx, cy): the planets' orbit as the game computes it.
void Orbit(cairo_t* cr, double cx, double cy, double a, double b, double tilt) {
  cairo_new_path(cr);
  for (int i = 0; i <= 180; ++i) {
    const double t = i * 2 * kPi / 180;
    const double x = cx + a * std::cos(t) * std::cos(tilt) + b * std::sin(t) * std::sin(tilt);
    const double y = cy + b * std::sin(t) * std::cos(tilt) - a * std::cos(t) * std::sin(tilt);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// A sea planet: a glossy sphere with bands, lit from the top left.
void Planet(Canvas& c, double cx, double cy, double r, Rgba light, Rgba mid, Rgba dark, Rgba band) {
  cairo_t* cr = c.cr();
  DropShadow(c, r * 0.08, r * 0.12, static_cast<int>(r * 0.15) + 1, Hex(0x000818, 0.5),
             [&](cairo_t* s) { Circle(s, cx, cy, r); cairo_fill(s); });
  SetPattern(cr, RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, r * 1.4, {{0, light}, {0.45, mid}, {1, dark}}));
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  cairo_set_line_width(cr, r * 0.16);
  SetColour(cr, band);
  for (double k : {-0.45, 0.1, 0.55}) {
    cairo_move_to(cr, cx - r, cy + r * k);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * (k - 0.15), cx + r * 0.3, cy + r * (k + 0.1), cx + r, cy + r * (k - 0.05));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.35, cy - r * 0.45);
  cairo_scale(cr, 1.0, 0.6);
  SetPattern(cr, RadialGradient(0, 0, 0, r * 0.5, {{0, Hex(0xFFFFFF, 0.8)}, {1, Hex(0xFFFFFF, 0)}}));
  Circle(cr, 0, 0, r * 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The round button that turns the planets back: a curled arrow on a bubble; three looks stacked.
void ResetButton(Canvas& c, double y0, double size, int look) {
  cairo_t* cr = c.cr();
  const double cx = size / 2, cy = y0 + size / 2 + (look == 2 ? 2 : 0), r = size * 0.42;
  DropShadow(c, 2, look == 2 ? 1 : 3, 3, Hex(0x001020, 0.5), [&](cairo_t* s) { Circle(s, cx, cy, r); cairo_fill(s); });
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.2,
                                {{0, look == 1 ? Hex(0xFFE9A0) : Hex(0xFFD35C)},
                                 {1, look == 2 ? Hex(0x8A4E00) : Hex(0xC9780A)}}));
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_set_line_width(cr, size * 0.04);
  SetColour(cr, Hex(0xFFF4D0, 0.9));
  Circle(cr, cx, cy, r);
  cairo_stroke(cr);
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.5, -kPi * 0.35, kPi * 1.35);
  cairo_stroke(cr);
  const double ax = cx + r * 0.5 * std::cos(-kPi * 0.35), ay = cy + r * 0.5 * std::sin(-kPi * 0.35);
  cairo_move_to(cr, ax + r * 0.28, ay - r * 0.05);
  cairo_line_to(cr, ax - r * 0.05, ay - r * 0.25);
  cairo_line_to(cr, ax - r * 0.02, ay + r * 0.18);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The jigsaw's picture, 400 x 320: a sunken chest on the sand, a school of fish, corals and kelp.
void ChestPicture(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = 400, h = 320;
  SeaGradient(cr, w, h);
  LightRays(cr, w, h, 29, 0.7);
  SandFloor(cr, w, h, h * 0.7, 9);
  Seaweed(cr, 30, h, 190, Hex(0x3FAF5A), 8);
  Seaweed(cr, 372, h, 170, Hex(0x2E9F66), 9);
  Coral(cr, 80, h * 0.97, 110, Hex(0xFF7F50), 31);
  Coral(cr, 330, h * 0.96, 120, Hex(0xE05AC8), 32);
  // The chest: wood, gold bands, a spill of coins and a pearl.
  DropShadow(c, 4, 6, 6, Hex(0x001018, 0.5), [&](cairo_t* s) { RoundedRect(s, 150, 200, 110, 76, 8); cairo_fill(s); });
  SetPattern(cr, LinearGradient(0, 200, 0, 276, {{0, Hex(0xB5773A)}, {1, Hex(0x6A3A14)}}));
  RoundedRect(cr, 150, 222, 110, 54, 6);
  cairo_fill(cr);
  SetPattern(cr, LinearGradient(0, 196, 0, 226, {{0, Hex(0xD4944E)}, {1, Hex(0x8A4E1E)}}));
  cairo_move_to(cr, 150, 226);
  cairo_curve_to(cr, 150, 196, 260, 196, 260, 226);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetPattern(cr, LinearGradient(0, 196, 0, 276, {{0, Hex(0xFFF1A8)}, {1, Hex(0xB07810)}}));
  for (double x : {168.0, 236.0}) {
    cairo_rectangle(cr, x, 204, 8, 72);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 196, 228, 18, 16);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    const double x = 262 + i * 9 + (i % 3) * 2, y = 274 - (i % 3) * 4;
    SetPattern(cr, RadialGradient(x - 2, y - 2, 1, 6, {{0, Hex(0xFFF6C0)}, {1, Hex(0xD9A020)}}));
    Circle(cr, x, y, 5);
    cairo_fill(cr);
  }
  // A school of small fish across the water.
  for (int i = 0; i < 7; ++i)
    Fish(c, 120 + i * 32 + (i % 2) * 10, 70 + (i % 3) * 22, 26, Hex(0xFFF07A), Hex(0x2A7FD0));
  Fish(c, 300, 150, 60, Hex(0xFF9FB0), Hex(0xD0406A));
  for (int i = 0; i < 14; ++i)
    Bubble(cr, 20 + std::fmod(i * 53.0, 360.0), 20 + std::fmod(i * 41.0, 170.0), 2 + i % 3, 0.8);
}

// One side of a jigsaw piece from the current point along +x for `length` in a frame turned to the side;
// `bump` +1 puts the knob outside the piece, -1 a hollow, 0 a straight edge.
void JigsawEdge(cairo_t* cr, double length, int bump) {
  if (bump == 0) {
    cairo_line_to(cr, length, 0);
    return;
  }
  const double r = length * 0.13, cy = -bump * length * 0.15;
  cairo_line_to(cr, length * 0.38, 0);
  if (bump > 0)
    cairo_arc(cr, length / 2, cy, r, kPi / 2 + 0.75, kPi / 2 - 0.75 + 2 * kPi);
  else
    cairo_arc_negative(cr, length / 2, cy, r, -kPi / 2 - 0.75, -kPi / 2 + 0.75 - 2 * kPi);
  cairo_line_to(cr, length, 0);
}

// The outline of the piece at (col, row) of a cols x rows cut, cells `cell` wide, its cell's top left at (x, y).
void JigsawPath(cairo_t* cr, int col, int row, int cols, int rows, double cell, double x, double y) {
  // Which way each inner edge's knob points, fixed so that neighbours fit.
  auto down = [](int c, int r) { return ((c * 7 + r * 3) % 2) ? 1 : -1; };   // edge under (c, r)
  auto right = [](int c, int r) { return ((c * 5 + r * 11) % 2) ? -1 : 1; };  // edge right of (c, r)
  const int bumps[4] = {
      row > 0 ? -down(col, row - 1) : 0,
      col < cols - 1 ? right(col, row) : 0,
      row < rows - 1 ? down(col, row) : 0,
      col > 0 ? -right(col - 1, row) : 0,
  };
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  for (int side = 0; side < 4; ++side) {
    const double cornerX[4] = {x, x + cell, x + cell, x}, cornerY[4] = {y, y, y + cell, y + cell};
    cairo_save(cr);
    cairo_translate(cr, cornerX[side], cornerY[side]);
    cairo_rotate(cr, side * kPi / 2);
    // In the turned frame the current point is the origin; the path keeps absolute coordinates.
    JigsawEdge(cr, cell, bumps[side]);
    cairo_restore(cr);
  }
  cairo_close_path(cr);
}

// A standing crystal: a tall hexagonal prism with a pointed top, facets lit from the top left.
void CrystalPath(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy - h / 2 + w * 0.55);
  cairo_line_to(cr, cx + w / 2, cy + h / 2 - w * 0.2);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_line_to(cr, cx - w / 2, cy + h / 2 - w * 0.2);
  cairo_line_to(cr, cx - w / 2, cy - h / 2 + w * 0.55);
  cairo_close_path(cr);
}

void Crystal(Canvas& c, double cx, double cy, double w, double h, const GemColour& g, bool lit) {
  cairo_t* cr = c.cr();
  if (lit) {
    // The glow stays inside the picture's cell, or its edge would show as a straight cut.
    const double glow = std::min(h * 0.62, w - 2);
    SetPattern(cr, RadialGradient(cx, cy, w * 0.2, glow, {{0, {g.light.r, g.light.g, g.light.b, 0.9}},
                                                         {1, {g.mid.r, g.mid.g, g.mid.b, 0}}}));
    Circle(cr, cx, cy, glow);
    cairo_fill(cr);
  } else {
    DropShadow(c, 3, 5, 4, Hex(0x000810, 0.5), [&](cairo_t* s) { CrystalPath(s, cx, cy, w, h); cairo_fill(s); });
  }
  const Rgba top = lit ? Hex(0xFFFFFF) : g.mid, bottom = lit ? g.mid : g.dark;
  CrystalPath(cr, cx, cy, w, h);
  SetPattern(cr, LinearGradient(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, {{0, top}, {1, bottom}}));
  cairo_fill(cr);
  // The facets: a bright left face, a shaded right face.
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx - w / 2, cy - h / 2 + w * 0.55);
  cairo_line_to(cr, cx - w / 2, cy + h / 2 - w * 0.2);
  cairo_line_to(cr, cx - w * 0.1, cy + h / 2 - w * 0.05);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFFF, lit ? 0.45 : 0.18));
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy - h / 2 + w * 0.55);
  cairo_line_to(cr, cx + w / 2, cy + h / 2 - w * 0.2);
  cairo_line_to(cr, cx + w * 0.1, cy + h / 2 - w * 0.05);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x000000, lit ? 0.1 : 0.28));
  cairo_fill(cr);
  CrystalPath(cr, cx, cy, w, h);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0xFFFFFF, lit ? 0.9 : 0.35));
  cairo_stroke(cr);
}

// A small golden starfish, one of the progress marks.
void Starfish(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.3, 1, r * 1.2, {{0, Hex(0xFFF8D0)}, {1, Hex(0xE09A20)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x8A5208, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace assetgen::minigame
