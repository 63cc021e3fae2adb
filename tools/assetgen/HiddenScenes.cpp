// The later hidden-object scenes: a ship's hold, a coral garden, a mermaid's grotto and a sunken temple,
// each a backdrop plus a foreground of scenery that half hides some objects, and the second object atlas.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "HiddenObjects2.h"
#include "HiddenPaint.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"

namespace assetgen {

namespace {

using namespace hidden;

enum class Piece { kPlank, kCrate, kRope, kTuft, kRock, kCoral, kCrystal, kBlock };

// A piece of foreground in front of the object resting at (x, y); the level files put objects there.
struct Cover {
  Piece piece;
  double x, y;
};

const std::vector<Cover> kHoldCovers = {
    {Piece::kPlank, 693, 398}, {Piece::kCrate, 521, 222}, {Piece::kRope, 703, 206}, {Piece::kPlank, 288, 183},
    {Piece::kCrate, 461, 389}, {Piece::kRope, 229, 442}, {Piece::kPlank, 298, 340}, {Piece::kCrate, 82, 438},
    {Piece::kRope, 105, 271}, {Piece::kPlank, 582, 338}};
const std::vector<Cover> kGardenCovers = {
    {Piece::kTuft, 264, 373}, {Piece::kRock, 439, 222}, {Piece::kCoral, 700, 420}, {Piece::kTuft, 75, 301},
    {Piece::kRock, 613, 282}, {Piece::kCoral, 154, 156}, {Piece::kTuft, 734, 288}, {Piece::kRock, 666, 146},
    {Piece::kCoral, 420, 397}, {Piece::kTuft, 271, 227}};
const std::vector<Cover> kGrottoCovers = {
    {Piece::kRock, 248, 201}, {Piece::kCrystal, 582, 381}, {Piece::kTuft, 729, 409}, {Piece::kRock, 567, 255},
    {Piece::kCrystal, 173, 351}, {Piece::kTuft, 344, 445}, {Piece::kRock, 62, 413}, {Piece::kCrystal, 412, 150},
    {Piece::kTuft, 403, 339}, {Piece::kRock, 62, 184}};
const std::vector<Cover> kTempleCovers = {
    {Piece::kBlock, 397, 295}, {Piece::kTuft, 78, 201}, {Piece::kRock, 497, 369}, {Piece::kBlock, 349, 132},
    {Piece::kTuft, 178, 273}, {Piece::kRock, 734, 401}, {Piece::kBlock, 598, 237}, {Piece::kTuft, 226, 421},
    {Piece::kRock, 482, 201}, {Piece::kBlock, 734, 140}};

void Fill(cairo_t* cr, Rgba c) {
  SetColour(cr, c);
  cairo_fill(cr);
}

// Lighter and darker versions of a colour for the lit and shaded sides.
Rgba Lift(Rgba c, double by) { return {std::fmin(1, c.r + by), std::fmin(1, c.g + by), std::fmin(1, c.b + by), c.a}; }
Rgba Shade(Rgba c, double by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A rounded rock lit from the top left.
void Rock(cairo_t* cr, double x, double y, double rx, double ry, Rgba colour) {
  cairo_move_to(cr, x - rx, y + ry * 0.6);
  cairo_curve_to(cr, x - rx * 1.05, y - ry * 0.6, x - rx * 0.4, y - ry * 1.1, x + rx * 0.1, y - ry);
  cairo_curve_to(cr, x + rx * 0.8, y - ry * 0.9, x + rx * 1.1, y - ry * 0.1, x + rx, y + ry * 0.6);
  cairo_close_path(cr);
  SetPattern(cr, RadialGradient(x - rx * 0.4, y - ry * 0.6, rx * 0.1, rx * 1.4, {{0, Lift(colour, 0.25)}, {1, Shade(colour, 0.45)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x081818, 0.5));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Shine(cr, x - rx * 0.35, y - ry * 0.55, rx * 0.25, ry * 0.12);
}

// A wooden board with grain and two nails.
void Plank(cairo_t* cr, double x, double y, double w, double h, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundedRect(cr, -w / 2, -h / 2, w, h, 3);
  SetPattern(cr, LinearGradient(0, -h / 2, 0, h / 2, {{0, kWoodL}, {0.5, Hex(0xA06A3A)}, {1, kWoodD}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x2A1404, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (double gy : {-h * 0.2, h * 0.15}) Line(cr, -w * 0.4, gy, w * 0.3, gy + 1, 1, Hex(0x4A2408, 0.4));
  for (double nx : {-w * 0.42, w * 0.42}) { Circle(cr, nx, 0, 2); Fill(cr, Hex(0x303438)); }
  cairo_restore(cr);
}

void Crate(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0, Hex(0xC89058)}, {1, Hex(0x6A4018)}}));
  cairo_fill(cr);
  for (double t : {0.0, 1.0}) {
    Line(cr, x, y + t * h, x + w, y + t * h, 6, Hex(0x5A3412));
    Line(cr, x + t * w, y, x + t * w, y + h, 6, Hex(0x5A3412));
  }
  Line(cr, x + 3, y + 3, x + w - 3, y + h - 3, 5, Hex(0x7A4A1E));
  Line(cr, x + 2, y + 2, x + w - 2, y + 2, 1.5, Hex(0xF0C080, 0.6));
}

void RopeCoil(cairo_t* cr, double x, double y, double rx, double ry) {
  for (int i = 0; i < 3; ++i) {
    Ellipse(cr, x, y - i * 5, rx - i * 4, ry - i * 2);
    SetColour(cr, Hex(0x6A4A20));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xE0C080));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

// A few blades of seaweed from one foot, swaying.
void Tuft(cairo_t* cr, double x, double y, double height, Rgba colour, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 3; ++i) {
    const double foot = x + (i - 1) * 15;
    const double h = height * rng.range(0.75, 1.05);
    const double sway = rng.range(-18, 18);
    const double w = 4;
    cairo_move_to(cr, foot - w, y);
    cairo_curve_to(cr, foot - w + sway, y - h * 0.4, foot - sway, y - h * 0.7, foot + sway * 0.5, y - h);
    cairo_curve_to(cr, foot - sway + w, y - h * 0.7, foot + sway + w, y - h * 0.4, foot + w, y);
    cairo_close_path(cr);
    SetPattern(cr, LinearGradient(foot - w, 0, foot + w, 0, {{0, Lift(colour, 0.2)}, {1, Shade(colour, 0.6)}}));
    cairo_fill(cr);
  }
}

void Crystal(cairo_t* cr, double x, double y, double height, double tilt, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  const double w = height * 0.22;
  cairo_move_to(cr, -w, 0); cairo_line_to(cr, -w, -height * 0.75); cairo_line_to(cr, 0, -height);
  cairo_line_to(cr, w, -height * 0.75); cairo_line_to(cr, w, 0); cairo_close_path(cr);
  SetPattern(cr, LinearGradient(-w, 0, w, 0, {{0, Lift(colour, 0.35)}, {0.5, colour}, {1, Shade(colour, 0.55)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Line(cr, -w * 0.5, -height * 0.1, -w * 0.5, -height * 0.7, 1.5, Hex(0xFFFFFF, 0.7));
  cairo_restore(cr);
}

void StoneBlock(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 4);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0, Hex(0xC8CDB0)}, {1, Hex(0x5A6650)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x202818, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Line(cr, x + w * 0.3, y + 4, x + w * 0.4, y + h * 0.5, 1, Hex(0x303828, 0.5));
  Line(cr, x + 3, y + 2, x + w - 6, y + 2, 1.5, Hex(0xFFFFF0, 0.5));
  // Moss along the top edge.
  for (int i = 0; i < 5; ++i) { Circle(cr, x + 6 + i * (w - 12) / 4, y + 1, 3.5); Fill(cr, Hex(0x5AAA48, 0.85)); }
}

void DrawCover(cairo_t* cr, const Cover& c, int index, Rgba tint, Rgba stone) {
  const double x = c.x, y = c.y;
  switch (c.piece) {
    case Piece::kPlank: Plank(cr, x, y + 22, 110, 18, index % 2 ? 0.08 : -0.1); break;
    case Piece::kCrate: Crate(cr, x - 8, y + 10, 56, 40); break;
    case Piece::kRope: RopeCoil(cr, x + 12, y + 20, 30, 12); break;
    case Piece::kTuft: Tuft(cr, x, y + 42, 78, tint, 900 + index); break;
    case Piece::kRock: Rock(cr, x + 8, y + 30, 36, 17, stone); break;
    case Piece::kCoral: Coral(cr, x + 10, y + 50, 95, index % 2 ? Hex(0xFF7A9A) : Hex(0xFFA040), 700 + index); break;
    case Piece::kCrystal:
      Crystal(cr, x + 2, y + 36, 32, -0.3, tint);
      Crystal(cr, x + 16, y + 38, 42, 0.1, tint);
      Crystal(cr, x + 30, y + 38, 26, 0.45, Lift(tint, 0.15));
      break;
    case Piece::kBlock: StoneBlock(cr, x - 46, y + 10, 60, 38); break;
  }
}

// A shelf or outcrop behind each cover, so the piece and its object rest on something.
enum class Ledge { kShelf, kOutcrop, kSlab };

void DrawLedges(cairo_t* cr, const std::vector<Cover>& covers, Rgba colour, Ledge kind) {
  for (const Cover& c : covers) {
    switch (kind) {
      case Ledge::kShelf: Plank(cr, c.x + 4, c.y + 56, 150, 12, 0); break;
      case Ledge::kOutcrop: Rock(cr, c.x + 4, c.y + 62, 80, 22, colour); break;
      case Ledge::kSlab: StoneBlock(cr, c.x - 66, c.y + 48, 140, 16); break;
    }
  }
}

void Foreground(const std::string& path, const std::vector<Cover>& covers, Rgba tint, Rgba stone) {
  Canvas c(800, 600);
  for (size_t i = 0; i < covers.size(); ++i) {
    // Each piece sits on a soft shadow of itself so it reads as standing in front.
    DropShadow(c, 3, 4, 3, Hex(0x000000, 0.35), [&](cairo_t* cr) { DrawCover(cr, covers[i], static_cast<int>(i), tint, stone); });
    DrawCover(c.cr(), covers[i], static_cast<int>(i), tint, stone);
  }
  c.savePng(path);
}

void WaterTint(cairo_t* cr, Rgba colour, std::uint32_t seed, double rays) {
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetColour(cr, colour);
  cairo_fill(cr);
  LightRays(cr, 800, 600, seed, rays);
  Rng rng(seed);
  for (int i = 0; i < 18; ++i) Bubble(cr, rng.range(10, 790), rng.range(10, 480), rng.range(3, 8), 0.7);
}

void Hold(const std::string& path) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  // Hull planks behind everything, darker towards the bottom.
  for (int i = 0; i < 16; ++i) {
    cairo_rectangle(cr, i * 50, 0, 50, 600);
    const Rgba tone = i % 3 == 0 ? Hex(0x8A5A30) : (i % 3 == 1 ? Hex(0x7A4E28) : Hex(0x946436));
    SetPattern(cr, LinearGradient(0, 0, 0, 600, {{0, Lift(tone, 0.12)}, {1, Shade(tone, 0.6)}}));
    cairo_fill(cr);
    Line(cr, i * 50, 0, i * 50, 600, 2, Hex(0x2A1408, 0.6));
    for (int k = 0; k < 3; ++k) { Circle(cr, i * 50 + 25, 60 + k * 190 + (i % 2) * 60, 2.2); Fill(cr, Hex(0x2A1E14)); }
  }
  // Curved ribs of the hull.
  for (double x : {40.0, 400.0, 760.0}) {
    cairo_move_to(cr, x - 30, 0); cairo_curve_to(cr, x - 10, 200, x - 10, 400, x - 40, 600);
    cairo_line_to(cr, x + 10, 600); cairo_curve_to(cr, x + 30, 400, x + 30, 200, x + 20, 0); cairo_close_path(cr);
    SetPattern(cr, LinearGradient(x - 30, 0, x + 30, 0, {{0, Hex(0xB07840)}, {1, Hex(0x4A2810)}}));
    cairo_fill(cr);
  }
  // A porthole with the bright sea outside.
  Circle(cr, 600, 130, 52); Gloss(cr, 600, 130, 52, kGoldL, kGoldD);
  Circle(cr, 600, 130, 40);
  SetPattern(cr, RadialGradient(585, 110, 4, 48, {{0, Hex(0xD8FFFF)}, {0.5, Hex(0x48C8E0)}, {1, Hex(0x1878A8)}}));
  cairo_fill(cr);
  Fish(cr, 610, 138, 34, Hex(0xFFA726), Hex(0xFF7A1A), -1);
  for (int i = 0; i < 8; ++i) { const double a = i * kPi / 4; Circle(cr, 600 + 46 * std::cos(a), 130 + 46 * std::sin(a), 2.5); Fill(cr, Hex(0x7A5010)); }
  // Light from the porthole falling across the hold.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_move_to(cr, 565, 110); cairo_line_to(cr, 640, 150); cairo_line_to(cr, 420, 600); cairo_line_to(cr, 180, 600); cairo_close_path(cr);
  SetPattern(cr, LinearGradient(600, 130, 300, 600, {{0, Hex(0xBFF4FF, 0.35)}, {1, Hex(0xBFF4FF, 0.0)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  // Floor boards.
  cairo_rectangle(cr, 0, 470, 800, 130);
  SetPattern(cr, LinearGradient(0, 470, 0, 600, {{0, Hex(0x6A4220)}, {1, Hex(0x3A2210)}}));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) Line(cr, 0, 480 + i * 30, 800, 480 + i * 30, 2, Hex(0x1A0C04, 0.6));
  // Barrels and sacks at the back.
  for (int i = 0; i < 3; ++i) {
    const double bx = 640 + i * 48, by = 420;
    cairo_move_to(cr, bx - 18, by - 40); cairo_curve_to(cr, bx - 28, by - 10, bx - 28, by + 20, bx - 18, by + 50);
    cairo_line_to(cr, bx + 18, by + 50); cairo_curve_to(cr, bx + 28, by + 20, bx + 28, by - 10, bx + 18, by - 40); cairo_close_path(cr);
    Gloss(cr, bx - 4, by, 30, Shade(kWoodL, 0.85), Shade(kWoodD, 0.8));
    for (double hy : {by - 28.0, by + 38.0}) Line(cr, bx - 22, hy, bx + 22, hy, 4, kIronD);
  }
  for (int i = 0; i < 2; ++i) {
    const double sx = 150 + i * 60;
    cairo_move_to(cr, sx - 28, 500); cairo_curve_to(cr, sx - 34, 440, sx - 10, 410, sx, 412);
    cairo_curve_to(cr, sx + 10, 410, sx + 34, 440, sx + 28, 500); cairo_close_path(cr);
    Gloss(cr, sx - 6, 450, 34, Hex(0xE8D0A0), Hex(0x8A6A40));
  }
  // A fishing net hanging in a loop from the beams.
  cairo_save(cr);
  for (int i = 0; i <= 10; ++i) {
    cairo_move_to(cr, 110 + i * 28, 20); cairo_curve_to(cr, 120 + i * 26, 100, 140 + i * 22, 110, 150 + i * 20, 60);
  }
  SetColour(cr, Hex(0xE8D8B0, 0.45)); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
  cairo_restore(cr);
  DrawLedges(cr, kHoldCovers, Hex(0), Ledge::kShelf);
  WaterTint(cr, Hex(0x0A6A80, 0.14), 0x401D, 0.22);
  c.savePng(path);
}

void Garden(const std::string& path) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  UnderseaScene(cr, 800, 600, 0x6A2D);
  // Reef walls rising at the sides, with brain corals, sea fans and sponges on them.
  Rock(cr, 90, 330, 140, 170, Hex(0x4A7A8A));
  Rock(cr, 720, 300, 130, 200, Hex(0x5A6A9A));
  Rng rng(0x6A2E);
  for (int i = 0; i < 6; ++i) {
    const double fx = 200 + i * 90 + rng.range(-20, 20), fy = 470;
    for (int k = 0; k < 9; ++k) {
      const double a = -kPi / 2 + (k - 4) * 0.17;
      cairo_move_to(cr, fx, fy);
      cairo_curve_to(cr, fx + 30 * std::cos(a), fy - 50, fx + 70 * std::cos(a), fy - 90, fx + 110 * std::cos(a), fy + 110 * std::sin(a));
    }
    SetColour(cr, i % 2 ? Hex(0xB04AD0, 0.55) : Hex(0xE85A7A, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  for (double x : {300.0, 520.0}) {
    Ellipse(cr, x, 470, 60, 34); Gloss(cr, x, 470, 60, Hex(0xF8E090), Hex(0xA87830));
    for (int k = 0; k < 6; ++k) {
      cairo_move_to(cr, x - 50 + k * 4, 460 - k * 5);
      cairo_curve_to(cr, x - 20, 440 - k * 4, x + 20, 480 - k * 5, x + 50 - k * 4, 455 - k * 4);
    }
    SetColour(cr, Hex(0x8A5A20, 0.45)); cairo_set_line_width(cr, 2); cairo_stroke(cr);
  }
  for (int i = 0; i < 5; ++i) {
    const double tx = 40 + i * 18;
    RoundedRect(cr, tx, 380 - i * 14, 14, 90 + i * 14, 7);
    Gloss(cr, tx + 7, 420, 20, Hex(0xFFB870), Hex(0xC05A10));
  }
  DrawLedges(cr, kGardenCovers, Hex(0x3A8A8A), Ledge::kOutcrop);
  WaterTint(cr, Hex(0x20C0B0, 0.06), 0x6A2F, 0.25);
  c.savePng(path);
}

void Grotto(const std::string& path) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetPattern(cr, LinearGradient(0, 0, 0, 600, {{0, Hex(0x2AA8C8)}, {0.5, Hex(0x186A98)}, {1, Hex(0x10304A)}}));
  cairo_fill(cr);
  LightRays(cr, 800, 600, 0x5A1, 0.6);
  // The cave: walls left and right, a ceiling with hanging rock, an opening of light in the middle.
  cairo_move_to(cr, 0, 0); cairo_line_to(cr, 800, 0); cairo_line_to(cr, 800, 600); cairo_line_to(cr, 690, 600);
  cairo_curve_to(cr, 760, 420, 700, 200, 640, 120); cairo_curve_to(cr, 560, 60, 480, 110, 400, 70);
  cairo_curve_to(cr, 320, 110, 220, 60, 150, 140); cairo_curve_to(cr, 90, 240, 60, 420, 120, 600);
  cairo_line_to(cr, 0, 600); cairo_close_path(cr);
  SetPattern(cr, RadialGradient(400, 260, 200, 560, {{0, Hex(0x5A4A8A)}, {0.6, Hex(0x3A2A62)}, {1, Hex(0x1A1434)}}));
  cairo_fill(cr);
  Rng rng(0x5A2);
  for (int i = 0; i < 9; ++i) {
    const double sx = 180 + i * 55 + rng.range(-10, 10), top = 70 + std::fabs(4 - i) * 10, len = rng.range(30, 70);
    cairo_move_to(cr, sx - 12, top); cairo_line_to(cr, sx, top + len); cairo_line_to(cr, sx + 12, top); cairo_close_path(cr);
    SetPattern(cr, LinearGradient(sx - 12, 0, sx + 12, 0, {{0, Hex(0x7A6AAA)}, {1, Hex(0x2A1E4A)}}));
    cairo_fill(cr);
  }
  // Glow worms and pearly dots on the walls.
  for (int i = 0; i < 40; ++i) {
    const double gx = rng.unit() < 0.5 ? rng.range(10, 150) : rng.range(650, 790);
    Circle(cr, gx, rng.range(40, 560), rng.range(1.5, 3.5)); Fill(cr, Hex(0xB8FFF0, 0.6));
  }
  // Sandy floor with a pool of light and the mermaid's shell seat.
  cairo_move_to(cr, 80, 600); cairo_curve_to(cr, 200, 470, 600, 470, 720, 600); cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, 470, 0, 600, {{0, Hex(0xE8D0A8)}, {1, Hex(0x8A7058)}}));
  cairo_fill(cr);
  Ellipse(cr, 400, 520, 160, 28); SetColour(cr, Hex(0xFFFFE0, 0.3)); cairo_fill(cr);
  cairo_move_to(cr, 400, 470);
  for (int i = 0; i <= 10; ++i) {
    const double a = kPi * (1.0 + i / 10.0);
    cairo_line_to(cr, 400 + 120 * std::cos(a), 470 + 150 * std::sin(a));
  }
  cairo_close_path(cr);
  Gloss(cr, 400, 380, 120, Hex(0xFFE8F0), Hex(0xD07898));
  for (int i = 1; i < 10; ++i) {
    const double a = kPi * (1.0 + i / 10.0);
    Line(cr, 400, 466, 400 + 112 * std::cos(a), 470 + 140 * std::sin(a), 2, Hex(0xA04870, 0.5));
  }
  DrawLedges(cr, kGrottoCovers, Hex(0x6A5A9A), Ledge::kOutcrop);
  for (double x : {60.0, 740.0}) Seaweed(cr, x, 600, 260, Hex(0x3FBF8A), static_cast<std::uint32_t>(x));
  WaterTint(cr, Hex(0x4020A0, 0.08), 0x5A3, 0.2);
  c.savePng(path);
}

void Temple(const std::string& path) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  SeaGradient(cr, 800, 600);
  LightRays(cr, 800, 600, 0x7E1, 0.7);
  // Back wall of stone courses with a great arch open onto the sea.
  cairo_rectangle(cr, 0, 60, 800, 540);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 300, 470); cairo_line_to(cr, 300, 250); cairo_arc_negative(cr, 400, 250, 100, kPi, 0);
  cairo_line_to(cr, 500, 470); cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetPattern(cr, LinearGradient(0, 60, 0, 600, {{0, Hex(0x8AA8A0)}, {1, Hex(0x3A5450)}}));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int row = 0; row < 12; ++row) {
    const double y = 60 + row * 36;
    Line(cr, 0, y, 290, y, 1.5, Hex(0x203430, 0.45));
    Line(cr, 510, y, 800, y, 1.5, Hex(0x203430, 0.45));
    for (int k = 0; k < 10; ++k) {
      const double x = k * 80 + (row % 2) * 40;
      if (x < 290 || x > 510) Line(cr, x, y, x, y + 36, 1.5, Hex(0x203430, 0.45));
    }
  }
  // Shelves of the old library between the columns, books in many colours.
  Rng rng(0x7E2);
  for (double sx : {110.0, 560.0}) {
    for (int shelf = 0; shelf < 3; ++shelf) {
      const double sy = 150 + shelf * 95;
      double bx = sx;
      while (bx < sx + 130) {
        const double w = rng.range(8, 14), h = rng.range(40, 62);
        const Rgba spine = std::vector<Rgba>{Hex(0xC84040), Hex(0x3A70C0), Hex(0x40A060), Hex(0xD0A030), Hex(0x8A4AB0)}[rng.below(5)];
        cairo_rectangle(cr, bx, sy - h, w, h);
        SetPattern(cr, LinearGradient(bx, 0, bx + w, 0, {{0, Lift(spine, 0.15)}, {1, Shade(spine, 0.6)}}));
        cairo_fill(cr);
        Line(cr, bx + 1, sy - h + 8, bx + w - 1, sy - h + 8, 1.5, Hex(0xF0D080, 0.7));
        bx += w + 1;
      }
      Plank(cr, sx + 65, sy + 5, 150, 10, 0);
    }
  }
  // Columns with capitals; the right one broken.
  for (double x : {60.0, 280.0, 520.0, 740.0}) {
    const double top = x == 740.0 ? 200.0 : 70.0;
    cairo_rectangle(cr, x - 22, top, 44, 470 - top);
    SetPattern(cr, LinearGradient(x - 22, 0, x + 22, 0, {{0, Hex(0xF0F0E0)}, {0.4, Hex(0xC8C8B0)}, {1, Hex(0x6A6A58)}}));
    cairo_fill(cr);
    for (double fx : {-12.0, 0.0, 12.0}) Line(cr, x + fx, top + 10, x + fx, 466, 1.5, Hex(0x505040, 0.4));
    if (x != 740.0) { RoundedRect(cr, x - 32, top - 16, 64, 18, 4); Gloss(cr, x, top - 8, 30, Hex(0xF8F8E8), Hex(0x8A8A70)); }
    else { cairo_move_to(cr, x - 22, top); cairo_line_to(cr, x - 8, top - 14); cairo_line_to(cr, x + 6, top + 4); cairo_line_to(cr, x + 22, top - 10);
      cairo_line_to(cr, x + 22, top + 2); cairo_line_to(cr, x - 22, top + 2); cairo_close_path(cr); Fill(cr, Hex(0xA8A890)); }
  }
  // Steps and the sandy floor.
  for (int s = 0; s < 3; ++s) {
    cairo_rectangle(cr, 0, 470 + s * 22, 800, 22);
    SetPattern(cr, LinearGradient(0, 470 + s * 22, 0, 492 + s * 22, {{0, Hex(0xB8C0A8)}, {1, Hex(0x6A7460)}}));
    cairo_fill(cr);
  }
  SandFloor(cr, 800, 600, 540, 0x7E3);
  // A statue's head lying in the arch.
  Ellipse(cr, 400, 440, 44, 36); Gloss(cr, 400, 440, 44, Hex(0xE0E4D0), Hex(0x707860));
  for (int s : {-1, 1}) Line(cr, 400 + s * 16, 432, 400 + s * 8, 432, 3, Hex(0x40483A));
  Line(cr, 392, 458, 408, 458, 3, Hex(0x40483A));
  DrawLedges(cr, kTempleCovers, Hex(0x7A8A70), Ledge::kSlab);
  for (double x : {20.0, 780.0, 430.0}) Seaweed(cr, x, 600, 200, Hex(0x4FCF7A), static_cast<std::uint32_t>(x) + 7);
  WaterTint(cr, Hex(0x107A70, 0.12), 0x7E4, 0.3);
  c.savePng(path);
}

}  // namespace

void MakeHiddenScenes(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Hidden");
  SaveAtlas(MoreObjects(), folder + "/objects2.png");
  Hold(folder + "/hold.png");
  Foreground(folder + "/hold_front.png", kHoldCovers, Hex(0x8A5A30), Hex(0x7A7A70));
  Garden(folder + "/garden.png");
  Foreground(folder + "/garden_front.png", kGardenCovers, Hex(0x4FBF6A), Hex(0x6A9AA8));
  Grotto(folder + "/grotto.png");
  Foreground(folder + "/grotto_front.png", kGrottoCovers, Hex(0x8AE0F0), Hex(0x7A6AB0));
  Temple(folder + "/temple.png");
  Foreground(folder + "/temple_front.png", kTempleCovers, Hex(0x4FBF6A), Hex(0x8A9A80));
}

}  // namespace assetgen
