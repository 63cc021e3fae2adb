// The collectable tokens by value: coins, corals and jewels of three worths, the life, and six power-ups with their upgrades.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Match3Sheet.h"
#include "Stages.h"

namespace assetgen {

namespace {

// match3.res cuts the same rectangles; change both together.
constexpr int kSize = 50;
// Each animation has eight frames laid left to right 50 px apart. BeatOf divides by this count, so
// a frame 8 would repeat frame 0.
constexpr int kFrames = 8;
// Sizes the kLight and kDark tables in PowerupToken, so power must stay below 6 there.
constexpr int kPowerups = 6;
constexpr int kUpgrades = 7;  // the plain power-up and Up1 to Up6

// A token's loop: a small bob and a twinkle that flares in the middle of it.
struct Beat {
  // Vertical offset in pixels, between -1.2 and 1.2.
  double bob;
  // Glint strength from 0 to 1, passed to Twinkle.
  double twinkle;
};

// t = frame / 8. bob = 1.2·sin(2πt) gives 0, 0.85, 1.2, 0.85, 0, -0.85, -1.2, -0.85 over frames 0
// to 7. twinkle = sin³(πt) gives 0 at frame 0, about 0.056 at frames 1 and 7, 0.354 at 2 and 6,
// 0.79 at 3 and 5, and 1 at frame 4.
Beat BeatOf(int frame) {
  const double t = frame / double(kFrames);
  return {1.2 * std::sin(t * 2 * M_PI), std::pow(std::sin(t * M_PI), 3)};
}

void Twinkle(cairo_t* cr, double cx, double cy, double size, double strength) {
  // Below 0.02 nothing is drawn. Of the eight frames, only frame 0 (strength 0) falls under this
  // limit.
  if (strength <= 0.02) return;
  cairo_save(cr);
  // A soft disc of radius size whose alpha scales with strength, drawn under the star.
  SetPattern(cr, RadialGradient(cx, cy, 0, size, {{0.0, Hex(0xFFFFFF, 0.9 * strength)}, {1.0, Hex(0xFFFFFF, 0)}}));
  cairo_arc(cr, cx, cy, size, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  // A four-pointed glint.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Eight points: tips at 1.2·size on the four axes and inner corners at 0.18·size on the
  // diagonals, which keeps the star thin and sharp.
  cairo_move_to(cr, 0, -size * 1.2);
  cairo_line_to(cr, size * 0.18, -size * 0.18);
  cairo_line_to(cr, size * 1.2, 0);
  cairo_line_to(cr, size * 0.18, size * 0.18);
  cairo_line_to(cr, 0, size * 1.2);
  cairo_line_to(cr, -size * 0.18, size * 0.18);
  cairo_line_to(cr, -size * 1.2, 0);
  cairo_line_to(cr, -size * 0.18, -size * 0.18);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFFF, strength));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Uses the same ellipse-by-scaling trick as a unit circle. Callers pass a fixed y, so the token
// bobs over a shadow that stays still.
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0x001830, 0.3));
  cairo_fill(cr);
}

// ---- coins ----

void Coin(cairo_t* cr, double cx, double cy, double r) {
  // A dark disc offset 1 px right and 2 px down serves as the coin's drop shadow, and the face is
  // then drawn over it.
  cairo_arc(cr, cx + 1, cy + 2, r, 0, 2 * M_PI);
  SetColour(cr, Hex(0x5A3000, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(cx - r * 0.4, cy - r * 0.45, r * 0.1, r * 1.5,
                                {{0.0, Hex(0xFFF6B8)}, {0.5, Hex(0xF2C040)}, {1.0, Hex(0xA86808)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x8A5000, 0.8));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // An inner ring at 0.7·r whose line width grows with the coin, for example 1.7 px for r = 17.
  cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFF0A0, 0.7));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  // A scallop shell stamped in the middle.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + r * 0.15);
  // s = 0.42·r, which is 7.14 px for a 17-px coin. The fan starts at the hinge (0, 0.7·s) below
  // the centre and sweeps seven points from angle π to 2π. In cairo's downward y that is the upper
  // half, so the shell opens upward.
  const double s = r * 0.42;
  cairo_move_to(cr, 0, s * 0.7);
  for (int i = 0; i <= 6; ++i) {
    const double a = M_PI + i * M_PI / 6;
    cairo_line_to(cr, std::cos(a) * s, std::sin(a) * s * 1.05);
  }
  cairo_close_path(cr);
  SetColour(cr, Hex(0xB07810, 0.75));
  cairo_fill(cr);
  cairo_set_line_width(cr, r * 0.05);
  SetColour(cr, Hex(0xFFE890, 0.8));
  // Five ribs, i = 1 to 5, radiate from just above the hinge. The fan's end angles π and 2π are
  // left out because they lie on the outline.
  for (int i = 1; i < 6; ++i) {
    const double a = M_PI + i * M_PI / 6;
    cairo_move_to(cr, 0, s * 0.6);
    cairo_line_to(cr, std::cos(a) * s * 0.9, std::sin(a) * s * 0.95);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_arc(cr, cx - r * 0.38, cy - r * 0.42, r * 0.2, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.75));
  cairo_fill(cr);
}

// worth 1 draws one coin, 2 draws two, and any other value draws three. The smaller, higher coins
// come first, so the largest, lowest coin overlaps them. The glint grows with worth: size 6, 7 or
// 8.
void CoinToken(cairo_t* cr, int worth, double x, double y, int frame) {
  const Beat beat = BeatOf(frame);
  const double cx = x + 25, cy = y + 25 + beat.bob;
  Shadow(cr, x + 26, y + 44, 16, 3.5);
  if (worth == 1) {
    Coin(cr, cx, cy, 17);
  } else if (worth == 2) {
    Coin(cr, cx + 7, cy - 6, 13);
    Coin(cr, cx - 5, cy + 4, 15);
  } else {
    Coin(cr, cx + 9, cy - 8, 11.5);
    Coin(cr, cx - 10, cy - 4, 12);
    Coin(cr, cx + 1, cy + 6, 15);
  }
  Twinkle(cr, x + 14, y + 12, 5 + worth, beat.twinkle);
}

// ---- corals ----

void Branch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth) {
  // Strokes one segment. At depth > 0 it then recurses into two children turned -0.55 and +0.5
  // rad, each about 0.7 as long and 0.78 as wide; at depth 0 it caps the tip with a blob of radius
  // 0.62·width. Depth d gives 2^(d+1) - 1 segments and 2^d tips, so depth 2 gives 7 and 4. Both
  // stroke and fill use the source the caller set, and each stroke clears the path, so the tip arc
  // starts fresh.
  const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, ex, ey);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  if (depth <= 0) {
    cairo_arc(cr, ex, ey, width * 0.62, 0, 2 * M_PI);
    cairo_fill(cr);
    return;
  }
  Branch(cr, ex, ey, angle - 0.55, length * 0.68, width * 0.78, depth - 1);
  Branch(cr, ex, ey, angle + 0.5, length * 0.7, width * 0.78, depth - 1);
}

// Draws the same bush three times from the base (bx, by), growing straight up at -π/2. The three
// passes are a dark copy shifted 1.2 and 1.8, the gradient body, and a thin highlight of width
// 0.12·size shifted up and left. The round cap is set outside save/restore, so it stays on cr
// afterwards.
void CoralPiece(cairo_t* cr, double bx, double by, double size, int depth, Rgba light, Rgba dark) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_save(cr);
  cairo_translate(cr, 1.2, 1.8);
  SetColour(cr, Hex(0x400010, 0.3));
  Branch(cr, bx, by, -M_PI / 2, size, size * 0.42, depth);
  cairo_restore(cr);
  SetPattern(cr, LinearGradient(bx - size, by - size * 2, bx + size, by, {{0.0, light}, {1.0, dark}}));
  Branch(cr, bx, by, -M_PI / 2, size, size * 0.42, depth);
  // Light on the left of each stem.
  cairo_save(cr);
  cairo_translate(cr, -size * 0.08, -size * 0.06);
  SetColour(cr, Hex(0xFFFFFF, 0.35));
  Branch(cr, bx, by, -M_PI / 2, size * 0.95, size * 0.12, depth);
  cairo_restore(cr);
}

void CoralToken(cairo_t* cr, int worth, double x, double y, int frame) {
  const Beat beat = BeatOf(frame);
  // sway is at most 0.03 rad (about 1.7°) and peaks at frame 2. The translate, rotate and
  // translate back pivot the bush about its base point (x + 25, y + 44), so it rocks without
  // sliding.
  const double sway = 0.03 * std::sin(frame * 2 * M_PI / kFrames);
  // The shadow is drawn before the rotation and the glint after the restore, so neither one sways.
  Shadow(cr, x + 26, y + 45, 15, 3.5);
  cairo_save(cr);
  cairo_translate(cr, x + 25, y + 44);
  cairo_rotate(cr, sway);
  cairo_translate(cr, -(x + 25), -(y + 44));
  const Rgba light = Hex(0xFFB8CC), dark = Hex(0xD82860);
  if (worth == 1) {
    // Only the single bush also bobs, and only at 0.3 of the beat, which is at most 0.36 px.
    CoralPiece(cr, x + 25, y + 44 + beat.bob * 0.3, 15.5, 2, light, dark);
  } else if (worth == 2) {
    CoralPiece(cr, x + 17, y + 44, 10, 2, Hex(0xFFC8A0), Hex(0xE0602A));
    CoralPiece(cr, x + 30, y + 44, 12.5, 2, light, dark);
  } else {
    CoralPiece(cr, x + 14, y + 44, 9.5, 2, Hex(0xFFC8A0), Hex(0xE0602A));
    CoralPiece(cr, x + 36, y + 44, 9.5, 2, Hex(0xF0C0FF), Hex(0x9A40D0));
    // The centre bush is drawn last with depth 3. It has 8 tips against the side bushes' 4 and
    // covers their inner edges.
    CoralPiece(cr, x + 25, y + 44, 12.5, 3, light, dark);
    // A pearl resting in the bush.
    cairo_arc(cr, x + 25, y + 40, 4.2, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(x + 23.5, y + 38.5, 0.5, 5, {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0xC8D0E0)}}));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Twinkle(cr, x + 15, y + 12, 4 + worth, beat.twinkle);
}

// ---- jewels ----

void Gem(cairo_t* cr, double cx, double cy, double r, Rgba light, Rgba dark) {
  // A brilliant seen from the side: a flat table, a crown and a pointed pavilion.
  const double top = cy - r * 0.65, girdle = cy - r * 0.15, tip = cy + r;
  // For r = 15: the table is at cy - 9.75 and half as wide as the stone, the girdle at cy - 2.25
  // at full width, and the tip at cy + 15. The lambda lets the outline be built twice, once
  // shifted for the shadow and once for the body.
  auto outline = [&] {
    cairo_move_to(cr, cx - r * 0.5, top);
    cairo_line_to(cr, cx + r * 0.5, top);
    cairo_line_to(cr, cx + r, girdle);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx - r, girdle);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_translate(cr, 1.2, 2);
  outline();
  SetColour(cr, Hex(0x001840, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  outline();
  SetPattern(cr, LinearGradient(cx - r, top, cx + r, tip, {{0.0, light}, {1.0, dark}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Facets.
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_set_line_width(cr, 0.9);
  // The girdle line, a W from the table's corners down to the tip, and an inverted V meeting at
  // the table's middle are all stroked at once.
  cairo_move_to(cr, cx - r, girdle);
  cairo_line_to(cr, cx + r, girdle);
  cairo_move_to(cr, cx - r * 0.5, top);
  cairo_line_to(cr, cx - r * 0.25, girdle);
  cairo_line_to(cr, cx, tip);
  cairo_line_to(cr, cx + r * 0.25, girdle);
  cairo_line_to(cr, cx + r * 0.5, top);
  cairo_move_to(cr, cx - r * 0.25, girdle);
  cairo_line_to(cr, cx, top);
  cairo_line_to(cr, cx + r * 0.25, girdle);
  cairo_stroke(cr);
  // The bright crown facet on the top left.
  cairo_move_to(cr, cx - r * 0.5, top);
  cairo_line_to(cr, cx, top);
  cairo_line_to(cr, cx - r * 0.25, girdle);
  cairo_line_to(cr, cx - r, girdle);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
}

// Follows the same layout as CoinToken: worth 1, 2 or any other value gives one, two or three
// gems. The back stones come first and the biggest, lowest one last, and only that last stone uses
// the main colours.
void JewelToken(cairo_t* cr, int worth, double x, double y, int frame) {
  const Beat beat = BeatOf(frame);
  const double cx = x + 25, cy = y + 25 + beat.bob;
  Shadow(cr, x + 26, y + 45, 13, 3);
  const Rgba light = Hex(0xC8F4FF), dark = Hex(0x1458C0);
  if (worth == 1) {
    Gem(cr, cx, cy, 15, light, dark);
  } else if (worth == 2) {
    Gem(cr, cx + 9, cy - 6, 10, Hex(0xD8FFE8), Hex(0x10A070));
    Gem(cr, cx - 4, cy + 3, 14, light, dark);
  } else {
    Gem(cr, cx - 11, cy - 6, 9, Hex(0xD8FFE8), Hex(0x10A070));
    Gem(cr, cx + 11, cy - 6, 9, Hex(0xF4D8FF), Hex(0x8030C0));
    Gem(cr, cx, cy + 3, 15, light, dark);
  }
  Twinkle(cr, x + 33, y + 11, 4 + worth, beat.twinkle);
}

// ---- life ----

void HeartPath(cairo_t* cr, double cx, double cy, double r) {
  // Two mirrored cubics run from the bottom point (cy + 0.95·r) out and up to the notch at cy -
  // 0.4·r and back, so the heart is symmetric about cx.
  cairo_move_to(cr, cx, cy + r * 0.95);
  cairo_curve_to(cr, cx - r * 1.25, cy + r * 0.1, cx - r * 0.95, cy - r * 1.05, cx, cy - r * 0.4);
  cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.05, cx + r * 1.25, cy + r * 0.1, cx, cy + r * 0.95);
  cairo_close_path(cr);
}

void LifeToken(cairo_t* cr, double x, double y, int frame) {
  const Beat beat = BeatOf(frame);
  // The heart beats twice a loop.
  const double pulse = 1.0 + 0.06 * std::pow(std::fabs(std::sin(frame * 2 * M_PI / kFrames)), 2);
  const double cx = x + 25, cy = y + 26, r = 17 * pulse;
  // The heart itself does not bob; beat is used only for the glint.
  Shadow(cr, x + 26, y + 45, 14, 3);
  HeartPath(cr, cx + 1.2, cy + 2, r);
  SetColour(cr, Hex(0x400008, 0.35));
  cairo_fill(cr);
  HeartPath(cr, cx, cy, r);
  SetPattern(cr, RadialGradient(cx - r * 0.45, cy - r * 0.45, r * 0.1, r * 1.6,
                                {{0.0, Hex(0xFFC0C0)}, {0.45, Hex(0xF03040)}, {1.0, Hex(0x900818)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_save(cr);
  // Translating, rotating -0.6 rad and squashing to 0.55 height make the highlight a tilted
  // ellipse. The restore comes before the fill, so only the path keeps the transform.
  cairo_translate(cr, cx - r * 0.45, cy - r * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, r * 0.3, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.8));
  cairo_fill(cr);
  Twinkle(cr, x + 36, y + 12, 5, beat.twinkle);
}

// ---- power-ups ----

void Emblem(cairo_t* cr, int power, double cx, double cy, double s) {
  // Round caps and joins stay set on cr after return, because nothing here is saved. power 0 to 4
  // picks a drawn emblem, and any other value falls to the default shell.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0xFFFFFF, 0.95));
  cairo_set_line_width(cr, s * 0.2);
  switch (power) {
    case 0:  // the trident
      cairo_move_to(cr, cx, cy + s);
      cairo_line_to(cr, cx, cy - s);
      cairo_move_to(cr, cx - s * 0.6, cy - s * 0.8);
      cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.1, cx + s * 0.6, cy - s * 0.1, cx + s * 0.6, cy - s * 0.8);
      cairo_stroke(cr);
      for (int i = -1; i <= 1; ++i) {
        // The middle barb sits higher (py = cy - 1.05·s) than the two side barbs (cy - 0.85·s),
        // which top the ends of the curved crossbar.
        const double px = cx + i * s * 0.6, py = i == 0 ? cy - s * 1.05 : cy - s * 0.85;
        cairo_move_to(cr, px, py - s * 0.3);
        cairo_line_to(cr, px - s * 0.17, py + s * 0.02);
        cairo_line_to(cr, px + s * 0.17, py + s * 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      break;
    case 1:  // fortune: a four-leaf clover
      for (int i = 0; i < 4; ++i) {
        // Leaves sit at 45°, 135°, 225° and 315° around (cx, cy - 0.1·s). Neighbouring centres are
        // 0.59·s apart while the radii sum to 0.72·s, so the four discs overlap into one shape.
        const double a = i * M_PI / 2 + M_PI / 4;
        cairo_arc(cr, cx + std::cos(a) * s * 0.42, cy - s * 0.1 + std::sin(a) * s * 0.42, s * 0.36, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      cairo_move_to(cr, cx, cy - s * 0.1);
      cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.5, cx + s * 0.3, cy + s * 0.8, cx + s * 0.5, cy + s * 0.95);
      cairo_stroke(cr);
      break;
    case 2:  // the clock
      cairo_arc(cr, cx, cy, s * 0.9, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx, cy - s * 0.6);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + s * 0.45, cy + s * 0.15);
      cairo_stroke(cr);
      // Four ticks at 0°, 90°, 180° and 270°, on a radius of 0.68·s inside the 0.9·s face.
      for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_arc(cr, cx + std::cos(a) * s * 0.68, cy + std::sin(a) * s * 0.68, s * 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    case 3:  // the sea's wrath: a flame
      cairo_move_to(cr, cx, cy - s * 1.05);
      cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.9, cy - s * 0.1, cx + s * 0.6, cy + s * 0.6);
      cairo_curve_to(cr, cx + s * 0.4, cy + s * 1.0, cx - s * 0.4, cy + s * 1.0, cx - s * 0.6, cy + s * 0.6);
      cairo_curve_to(cr, cx - s * 0.85, cy + s * 0.1, cx - s * 0.4, cy - s * 0.1, cx - s * 0.3, cy - s * 0.5);
      cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.2, cx, cy - s * 0.5, cx, cy - s * 1.05);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, cx, cy - s * 0.1);
      cairo_curve_to(cr, cx + s * 0.35, cy + s * 0.2, cx + s * 0.3, cy + s * 0.7, cx, cy + s * 0.75);
      cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.7, cx - s * 0.3, cy + s * 0.3, cx, cy - s * 0.1);
      // The inner tongue gets a second colour, and the source changes only after the outer flame
      // has been filled.
      SetColour(cr, Hex(0xFF9040, 0.9));
      cairo_fill(cr);
      break;
    case 4:  // the tsunami: a curling wave
      cairo_move_to(cr, cx - s, cy + s * 0.7);
      cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.2, cx - s * 0.1, cy - s, cx + s * 0.6, cy - s * 0.7);
      cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.5, cx + s * 0.8, cy, cx + s * 0.4, cy - s * 0.1);
      cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.2, cx, cy + s * 0.3, cx + s * 0.3, cy + s * 0.7);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, cx - s, cy + s * 0.9);
      cairo_line_to(cr, cx + s, cy + s * 0.9);
      cairo_stroke(cr);
      break;
    default:  // a pearl in an open shell
      cairo_move_to(cr, cx - s, cy + s * 0.2);
      cairo_curve_to(cr, cx - s * 0.9, cy + s * 1.0, cx + s * 0.9, cy + s * 1.0, cx + s, cy + s * 0.2);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, cx - s, cy + s * 0.05);
      cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.9, cx + s * 0.9, cy - s * 0.9, cx + s, cy + s * 0.05);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy + s * 0.1, s * 0.32, 0, 2 * M_PI);
      SetColour(cr, Hex(0xFFE8F8));
      cairo_fill(cr);
      break;
  }
}

void PowerupToken(cairo_t* cr, int power, int upgrade, double x, double y, int frame) {
  // Indexed by power, so power must lie in 0 to 5. kDark holds the same value for every power, so
  // only kLight varies by kind.
  static const Rgba kLight[kPowerups] = {Hex(0xB8F0FF), Hex(0xC8FFB0), Hex(0xFFF0B0),
                                         Hex(0xFFC8A8), Hex(0xB0D8FF), Hex(0xFFD0F0)};
  static const Rgba kDark[kPowerups] = {Hex(0x6A28C0), Hex(0x6A28C0), Hex(0x6A28C0),
                                        Hex(0x6A28C0), Hex(0x6A28C0), Hex(0x6A28C0)};
  const Beat beat = BeatOf(frame);
  // The orb has radius 18 and bobs at 0.6 of the beat, which is at most 0.72 px.
  const double cx = x + 25, cy = y + 24 + beat.bob * 0.6, r = 18;
  Shadow(cr, x + 26, y + 45, 15, 3);
  // Every power-up is a violet orb, so the kind reads at once; the emblem says which one.
  cairo_arc(cr, cx + 1.2, cy + 2, r, 0, 2 * M_PI);
  SetColour(cr, Hex(0x200040, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(cx - r * 0.4, cy - r * 0.45, r * 0.1, r * 1.5,
                                {{0.0, kLight[power]}, {0.45, Hex(0xA060E8)}, {1.0, kDark[power]}}));
  cairo_fill(cr);
  // The rim turns from silver to gold as the power-up is upgraded.
  const double gold = upgrade / double(kUpgrades - 1);
  const Rgba rim = {0.85 + 0.15 * gold, 0.85 + 0.0 * gold, 0.9 - 0.6 * gold, 1.0};
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  SetColour(cr, rim);
  // Line width grows with the upgrade, from 2.2 px at 0 to 3.7 px at 6.
  cairo_set_line_width(cr, 2.2 + upgrade * 0.25);
  cairo_stroke(cr);
  Emblem(cr, power, cx, cy - 1, 9.5);
  cairo_arc(cr, cx - r * 0.42, cy - r * 0.48, r * 0.16, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.7));
  cairo_fill(cr);
  // One golden pip per upgrade along the bottom of the rim.
  for (int i = 0; i < upgrade; ++i) {
    // Pips are spaced 0.36 rad apart and centred on π/2, which is the bottom in cairo's downward
    // y. For upgrade 3 the offsets are -1, 0 and 1; for upgrade 6 they run from -2.5 to 2.5, about
    // ±0.9 rad. Upgrade 0 draws none. The pips sit on radius r + 1 = 19, over the rim.
    const double a = M_PI / 2 + (i - (upgrade - 1) / 2.0) * 0.36;
    const double px = cx + std::cos(a) * (r + 1), py = cy + std::sin(a) * (r + 1);
    cairo_arc(cr, px, py, 2.7, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(px - 0.8, py - 0.8, 0.2, 3, {{0.0, Hex(0xFFFBD0)}, {1.0, Hex(0xD89810)}}));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x5A3000, 0.6));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  // The glint grows slightly with the upgrade, from size 4 to 6.4.
  Twinkle(cr, x + 36, y + 10, 4 + upgrade * 0.4, beat.twinkle);
}

}  // namespace

// Ten rows of 50 px (three coins, three corals, three jewels, the life) and eight 50-px frames
// make 400 x 500, the size kSheetValues reserves.
void DrawValueTokens(cairo_t* cr) {
  // Rows: Coin1-3, Coral1-3, Jewel1-3, Life; eight frames each.
  for (int f = 0; f < kFrames; ++f) {
    const double x = f * kSize;
    for (int worth = 1; worth <= 3; ++worth) {
      // The row for worth w is w - 1 for coins, 2 + w for corals and 5 + w for jewels. So the
      // worth 2 coral lands on row 4, at y = 200.
      CoinToken(cr, worth, x, (worth - 1) * kSize, f);
      CoralToken(cr, worth, x, (2 + worth) * kSize, f);
      JewelToken(cr, worth, x, (5 + worth) * kSize, f);
    }
    LifeToken(cr, x, 9 * kSize, f);
  }
}

// 42 animations, two to a row, give 21 rows of 50 px and 2 × 8 × 50 = 800 px across, which matches
// the 800 x 1050 of kSheetPowerups.
void DrawPowerupTokens(cairo_t* cr) {
  // Two animations a row: power-up p at upgrade u is animation number p * 7 + u.
  for (int p = 0; p < kPowerups; ++p)
    for (int u = 0; u < kUpgrades; ++u) {
      // For example, p = 2 and u = 3 give n = 17. That is odd, so the animation takes the right
      // half starting at x = 400, on row 17 / 2 = 8 at y = 400.
      const int n = p * kUpgrades + u;
      for (int f = 0; f < kFrames; ++f)
        PowerupToken(cr, p, u, (n % 2) * kFrames * kSize + f * kSize, (n / 2) * kSize, f);
    }
}

}  // namespace assetgen
