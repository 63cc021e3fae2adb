// The nine aquarium fish, each a looping swim cycle facing right (the game mirrors them to swim left).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "Canvas.h"
#include "Stages.h"

namespace assetgen {

namespace {

// fish.res cuts the same frames: kind k fills row k, its frames left to right.
constexpr int kFrameW = 128;
// Cells are drawn at this size, so a fish larger than 128 by 96 pixels is cut at the cell edge
// when the cell is painted into the sheet.
constexpr int kFrameH = 96;
// DrawFish turns the frame number into a phase step of 2π/8, so a ninth frame would repeat frame 0
// and the eight frames loop without a jump.
constexpr int kFrames = 8;
constexpr int kKinds = 9;
// Body centre in cell pixels: kCy is the cell's vertical middle (96 / 2), and kCx sits two pixels
// right of the horizontal middle.
constexpr double kCx = 66, kCy = 48;

// Shared outline colour for the body, the fins, the mouth and the closed-eye line.
const Rgba kInk = Hex(0x16202C);

enum class Tail { kRound, kForked, kLunate };
enum class Pattern { kNone, kBands, kSpots, kStripes, kTwoTone, kWavy, kEyeBand, kSwoosh };

// Sizes are in cell pixels. A ventral of 0 drops the belly fin entirely. markEdge matters only to
// the two-tone gradient and to the eye-band spot's ring.
struct FishLook {
  double length, height;
  double blunt;  // 0 = pointed snout, 1 = round head
  Rgba back, belly, fin, finEdge;
  Tail tail;
  double tailSize;
  Pattern pattern;
  Rgba mark, markEdge;
  double dorsal;   // height of the back fin above the body
  double ventral;  // height of the belly fin below the body
};

// Leaves the path current without filling it, so callers can fill, clip or stroke it. blunt
// spreads the nose control points: at 0 they sit almost on the centre line and give a point. For
// length 66 and height 38, rear = 33, nose = 99 and stalk ≈ 4.9, so the path starts at (33, 43.1).
void BodyPath(cairo_t* cr, const FishLook& f) {
  const double L = f.length, H = f.height;
  const double rear = kCx - L / 2, nose = kCx + L / 2;
  const double stalk = H * 0.13;
  cairo_new_path(cr);
  cairo_move_to(cr, rear, kCy - stalk);
  cairo_curve_to(cr, kCx - L * 0.3, kCy - H * 0.42, kCx - L * 0.15, kCy - H / 2, kCx + L * 0.05, kCy - H / 2);
  cairo_curve_to(cr, kCx + L * 0.3, kCy - H / 2, nose, kCy - H * 0.32 * f.blunt - 2, nose, kCy + 2);
  cairo_curve_to(cr, nose, kCy + H * 0.34 * f.blunt + 4, kCx + L * 0.3, kCy + H / 2, kCx + L * 0.05, kCy + H / 2);
  cairo_curve_to(cr, kCx - L * 0.15, kCy + H / 2, kCx - L * 0.3, kCy + H * 0.42, rear, kCy + stalk);
  cairo_close_path(cr);
}

// Stroking consumes the current path, so a caller that also fills must use a preserving fill
// first.
void Outlined(cairo_t* cr, double width) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fins: a soft two-tone fill with a few rays, so they read as thin and see-through next to the body.
void FinFill(cairo_t* cr, const FishLook& f, double x0, double y0, double x1, double y1) {
  // The gradient runs from fin at (x0, y0) to finEdge at (x1, y1). The fill keeps the path so that
  // Outlined can then ink the same edge.
  SetPattern(cr, LinearGradient(x0, y0, x1, y1, {{0.0, f.fin}, {1.0, f.finEdge}}));
  cairo_fill_preserve(cr);
  Outlined(cr, 2);
}

// Adds one line per tip from the shared root and strokes them all at once at 18% black. It is
// called right after FinFill, whose stroke has already emptied the path.
void Rays(cairo_t* cr, double fromX, double fromY, std::initializer_list<std::pair<double, double>> tips) {
  for (const auto& t : tips) {
    cairo_move_to(cr, fromX, fromY);
    cairo_line_to(cr, t.first, t.second);
  }
  SetColour(cr, Hex(0x000000, 0.18));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void TailFin(cairo_t* cr, const FishLook& f, double swing) {
  const double T = f.tailSize;
  cairo_save(cr);
  // Pivots the tail three pixels inside the body's rear end. Body is drawn after TailFin, so that
  // overlap hides the joint as the tail swings.
  cairo_translate(cr, kCx - f.length / 2 + 3, kCy);
  cairo_rotate(cr, swing);
  cairo_new_path(cr);
  // Every shape runs from (2, -6) back to (2, 6), a 12-pixel root, and reaches about 1.1 to 1.15 T
  // behind the pivot. The forked notch comes back in to -0.55 T.
  cairo_move_to(cr, 2, -6);
  switch (f.tail) {
    case Tail::kRound:
      cairo_curve_to(cr, -T * 0.5, -T * 0.95, -T * 1.15, -T * 0.75, -T * 1.1, 0);
      cairo_curve_to(cr, -T * 1.15, T * 0.75, -T * 0.5, T * 0.95, 2, 6);
      break;
    case Tail::kForked:
      cairo_curve_to(cr, -T * 0.4, -T * 0.5, -T * 0.8, -T * 0.9, -T * 1.15, -T * 0.95);
      cairo_curve_to(cr, -T * 0.9, -T * 0.4, -T * 0.7, -T * 0.15, -T * 0.55, 0);
      cairo_curve_to(cr, -T * 0.7, T * 0.15, -T * 0.9, T * 0.4, -T * 1.15, T * 0.95);
      cairo_curve_to(cr, -T * 0.8, T * 0.9, -T * 0.4, T * 0.5, 2, 6);
      break;
    case Tail::kLunate:
      cairo_curve_to(cr, -T * 0.5, -T * 0.6, -T * 0.9, -T * 1.0, -T * 1.1, -T * 0.9);
      cairo_curve_to(cr, -T * 0.85, -T * 0.3, -T * 0.85, T * 0.3, -T * 1.1, T * 0.9);
      cairo_curve_to(cr, -T * 0.9, T * 1.0, -T * 0.5, T * 0.6, 2, 6);
      break;
  }
  cairo_close_path(cr);
  FinFill(cr, f, 0, -T, -T, T);
  Rays(cr, 0, 0, {{-T * 0.9, -T * 0.6}, {-T * 0.95, -T * 0.2}, {-T * 0.95, T * 0.2}, {-T * 0.9, T * 0.6}});
  // Drops the translate and rotate so the other parts draw in plain cell coordinates.
  cairo_restore(cr);
}

// The back and belly fins ripple a little behind the wave of the tail.
void BackFins(cairo_t* cr, const FishLook& f, double phase) {
  const double L = f.length, H = f.height;
  // Sways up to ±2.5 pixels, 1.2 radians apart from the tail's sin(phase).
  const double ripple = 2.5 * std::sin(phase + 1.2);
  const double topY = kCy - H / 2 + 3;
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - L * 0.34, topY + H * 0.08);
  cairo_curve_to(cr, kCx - L * 0.3 + ripple, topY - f.dorsal, kCx - L * 0.05 + ripple, topY - f.dorsal * 1.1,
                 kCx + L * 0.05 + ripple * 0.5, topY - f.dorsal * 0.7);
  cairo_line_to(cr, kCx + L * 0.2, topY + 2);
  cairo_close_path(cr);
  // Shades from the fin colour at the tip down to finEdge where the fin meets the back.
  FinFill(cr, f, kCx, topY - f.dorsal, kCx, topY);
  // The puffer (3) and the boxfish (7) have ventral 0 and get no belly fin.
  if (f.ventral > 0) {
    const double bottomY = kCy + H / 2 - 3;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - L * 0.3, bottomY - H * 0.08);
    // The ripple is subtracted here, so the belly fin leans the opposite way to the back fin in
    // every frame.
    cairo_curve_to(cr, kCx - L * 0.28 - ripple, bottomY + f.ventral, kCx - L * 0.1 - ripple,
                   bottomY + f.ventral * 1.05, kCx - L * 0.02 - ripple * 0.5, bottomY + f.ventral * 0.6);
    cairo_line_to(cr, kCx + L * 0.08, bottomY);
    cairo_close_path(cr);
    FinFill(cr, f, kCx, bottomY, kCx, bottomY + f.ventral);
  }
}

// Shapes reach ±H and about ±L from the centre, well past the body. They rely on the clip that
// Body sets before calling this.
void Markings(cairo_t* cr, const FishLook& f) {
  const double L = f.length, H = f.height;
  switch (f.pattern) {
    case Pattern::kNone:
      break;
    case Pattern::kBands:
      for (double at : {0.27, -0.05, -0.34}) {
        // The rear band is narrower, 6 pixels instead of 10. With L = 66 the bands stand at x ≈
        // 83.8, 62.7 and 43.6.
        const double x = kCx + L * at, w = at < -0.3 ? 3 : 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, kCy - H);
        cairo_curve_to(cr, x - w + 5, kCy - H * 0.3, x - w + 5, kCy + H * 0.3, x - w, kCy + H);
        cairo_line_to(cr, x + w, kCy + H);
        cairo_curve_to(cr, x + w + 5, kCy + H * 0.3, x + w + 5, kCy - H * 0.3, x + w, kCy - H);
        cairo_close_path(cr);
        SetColour(cr, f.mark);
        cairo_fill_preserve(cr);
        Outlined(cr, 2.2);
      }
      break;
    case Pattern::kSpots:
      for (int i = 0; i < 14; ++i) {
        // Spots fall into rows of five: i / 5 is the row (0 to 2, and the last row holds only
        // four), and odd rows shift right by 0.08 L. With L = 58 and H = 50, row 0 runs from x ≈
        // 44 to 83 and the radius is 2.75.
        const double x = kCx - L * 0.38 + (i % 5) * L * 0.17 + (i / 5 % 2) * L * 0.08;
        const double y = kCy - H * 0.32 + (i / 5) * H * 0.3;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, std::max(1.8, H * 0.055), 0, 2 * M_PI);
        SetColour(cr, f.mark);
        cairo_fill(cr);
      }
      break;
    case Pattern::kStripes:
      // Each stripe slants 8 pixels across the body's height and is 0.07 L thick, about 3.6 pixels
      // for the angel's L = 52.
      for (double at : {-0.3, -0.12, 0.06, 0.24}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + L * at - 4, kCy - H);
        cairo_line_to(cr, kCx + L * at + 4, kCy + H);
        SetColour(cr, f.mark);
        cairo_set_line_width(cr, L * 0.07);
        cairo_stroke(cr);
      }
      break;
    case Pattern::kTwoTone:
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - L * 0.05, kCy - H);
      // A wavy divide just behind the centre closes back to kCx - L, covering the rear half. The
      // clip trims the overshoot.
      cairo_curve_to(cr, kCx - L * 0.15, kCy - H * 0.2, kCx + L * 0.02, kCy + H * 0.2, kCx - L * 0.08, kCy + H);
      cairo_line_to(cr, kCx - L, kCy + H);
      cairo_line_to(cr, kCx - L, kCy - H);
      cairo_close_path(cr);
      SetPattern(cr, LinearGradient(0, kCy - H / 2, 0, kCy + H / 2, {{0.0, f.mark}, {1.0, f.markEdge}}));
      cairo_fill(cr);
      break;
    case Pattern::kWavy:
      for (int row = 0; row < 4; ++row) {
        cairo_new_path(cr);
        const double y = kCy - H * 0.36 + row * H * 0.24;
        cairo_move_to(cr, kCx - L * 0.6, y);
        // Each 8-pixel step is one S-curve of ±4 pixels. The rows span ±0.6 L so the clip cuts the
        // ends cleanly.
        for (double x = kCx - L * 0.6; x < kCx + L * 0.6; x += 8)
          cairo_curve_to(cr, x + 2.5, y - 4, x + 5.5, y + 4, x + 8, y);
        SetColour(cr, f.mark);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
      }
      break;
    case Pattern::kEyeBand:
      cairo_new_path(cr);
      // Face later draws the eye at kCx + 0.3 L. With L = 58 the band covers x ≈ 81 to 90 and the
      // eye sits at 83.4, inside the band.
      RoundedRect(cr, kCx + L * 0.26, kCy - H, 9, H * 2, 3);
      SetColour(cr, f.mark);
      cairo_fill(cr);
      cairo_new_path(cr);
      // A second, ringed dark spot sits toward the rear, above the centre line.
      cairo_arc(cr, kCx - L * 0.28, kCy - H * 0.18, H * 0.09, 0, 2 * M_PI);
      SetColour(cr, f.mark);
      cairo_fill_preserve(cr);
      SetColour(cr, f.markEdge);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    case Pattern::kSwoosh:
      cairo_new_path(cr);
      cairo_move_to(cr, kCx + L * 0.3, kCy - H * 0.22);
      cairo_curve_to(cr, kCx, kCy - H * 0.45, kCx - L * 0.3, kCy - H * 0.2, kCx - L * 0.45, kCy + H * 0.05);
      cairo_curve_to(cr, kCx - L * 0.2, kCy - H * 0.02, kCx - L * 0.1, kCy + H * 0.2, kCx - L * 0.22, kCy + H * 0.3);
      cairo_curve_to(cr, kCx, kCy + H * 0.05, kCx + L * 0.1, kCy - H * 0.1, kCx + L * 0.3, kCy - H * 0.22);
      cairo_close_path(cr);
      SetColour(cr, f.mark);
      cairo_fill(cr);
      break;
  }
}

void Body(cairo_t* cr, const FishLook& f) {
  const double H = f.height, L = f.length;
  BodyPath(cr, f);
  // The back colour holds solid over the top 55% of the height, then blends into the belly colour.
  SetPattern(cr, LinearGradient(0, kCy - H / 2, 0, kCy + H / 2, {{0.0, f.back}, {0.55, f.back}, {1.0, f.belly}}));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // From here until the restore, the markings and both light layers stay inside the body's
  // silhouette.
  cairo_clip_preserve(cr);
  Markings(cr, f);
  // Light from the top left, shade at the bottom right: the same round body as every other sea creature.
  SetPattern(cr, RadialGradient(kCx + L * 0.1, kCy - H * 0.32, 0, L * 0.38,
                                {{0.0, Hex(0xFFFFFF, 0.3)}, {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_paint(cr);
  // Fully clear within 0.7 H of a point above the rear back, deepening to 35% dark blue at 1.3 H.
  // Lower and forward parts of the body fall in the darker ring.
  SetPattern(cr, RadialGradient(kCx - L * 0.1, kCy - H * 0.6, H * 0.7, H * 1.3,
                                {{0.0, Hex(0x001020, 0.0)}, {1.0, Hex(0x001020, 0.35)}}));
  cairo_paint(cr);
  // Lifts the clip so the outline and the later strokes are not cut at the body edge.
  cairo_restore(cr);
  Outlined(cr, 2.4);
  // A gloss streak over the back.
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - L * 0.2, kCy - H * 0.34);
  cairo_curve_to(cr, kCx, kCy - H * 0.44, kCx + L * 0.2, kCy - H * 0.42, kCx + L * 0.3, kCy - H * 0.3);
  SetColour(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Gill line.
  cairo_new_path(cr);
  // The arc spans ±0.7 radians about the rightward direction, so it bows toward the nose.
  cairo_arc(cr, kCx + L * 0.02, kCy, H * 0.3, -0.7, 0.7);
  SetColour(cr, Hex(0x000000, 0.25));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void Face(cairo_t* cr, const FishLook& f, int frame) {
  const double L = f.length, H = f.height;
  // The eye radius is clamped to 5.5 to 8.5 pixels: H = 38 gives 5.7, H = 56 gives 8.4, and H = 36
  // is raised from 5.4 to 5.5.
  const double ex = kCx + L * 0.3, ey = kCy - H * 0.12, r = std::clamp(H * 0.15, 5.5, 8.5);
  // A blink once per loop keeps the aquarium alive: the lid is the body's own colour.
  const bool blink = frame == 5;
  cairo_new_path(cr);
  cairo_arc(cr, ex, ey, r, 0, 2 * M_PI);
  SetColour(cr, blink ? f.back : Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  Outlined(cr, 1.8);
  if (blink) {
    cairo_new_path(cr);
    // Angles 0.35 to π - 0.35 pass through π/2, which is straight down in cairo's y-down space, so
    // the lid line sags like a closed eye.
    cairo_arc(cr, ex, ey - r * 0.3, r * 0.8, 0.35, M_PI - 0.35);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
    // The pupil is pushed forward by a quarter radius so the fish looks toward its nose, and the
    // catchlight sits up and back.
    cairo_arc(cr, ex + r * 0.25, ey + r * 0.05, r * 0.58, 0, 2 * M_PI);
    SetColour(cr, Hex(0x101820));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, ex - r * 0.05, ey - r * 0.3, r * 0.25, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
  }
  const double nose = kCx + L / 2;
  cairo_new_path(cr);
  // A small arc six pixels behind the nose and three below the centre line draws the mouth.
  cairo_arc(cr, nose - 6, kCy + 3, 4, 0.3, M_PI * 0.75);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void SideFin(cairo_t* cr, const FishLook& f, double phase) {
  const double L = f.length, H = f.height;
  cairo_save(cr);
  // The side fin is at least 14 pixels long; H = 38 gives 15.96.
  const double len = std::max(14.0, H * 0.42);
  cairo_translate(cr, kCx + L * 0.08, kCy + H * 0.08);
  // Doubling the phase makes this fin beat twice per loop, around a resting tilt of 0.35 radians.
  cairo_rotate(cr, 0.35 + 0.3 * std::sin(phase * 2));
  cairo_new_path(cr);
  cairo_move_to(cr, 2, -2);
  cairo_curve_to(cr, -len * 0.3, -9, -len, -7, -len, 0);
  cairo_curve_to(cr, -len * 0.9, 6, -len * 0.3, 5, 2, 2);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, 0, -len, 0, {{0.0, Hex(0xFFFFFF, 0.55)}, {1.0, f.fin}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x16202C, 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Rays(cr, 0, 0, {{-len * 0.9, -4}, {-len * 0.9, 2}});
  cairo_restore(cr);
}

// Draws back to front: the back fins and the tail go under the body, and the side fin and the face
// go over it. The whole fish bobs ±1.5 pixels, 0.8 radians apart from the tail's swing.
void DrawFish(cairo_t* cr, const FishLook& f, int frame) {
  // Frame 2 gives phase π/2, where the tail reaches its full 0.32-radian swing.
  const double phase = frame * 2 * M_PI / kFrames;
  cairo_save(cr);
  cairo_translate(cr, 0, 1.5 * std::sin(phase + 0.8));
  BackFins(cr, f, phase);
  TailFin(cr, f, 0.32 * std::sin(phase));
  Body(cr, f);
  SideFin(cr, f, phase);
  Face(cr, f, frame);
  cairo_restore(cr);
}

// The array index is the sheet row, so this order must match the kinds the game cuts from
// fish.res.
const FishLook kFish[kKinds] = {
    // 0: the orange clown with white bands, the player's first fish.
    {66, 38, 1.0, Hex(0xFF8A1E), Hex(0xFFC068), Hex(0xFFA040), Hex(0xE05A10), Tail::kRound, 20, Pattern::kBands,
     Hex(0xFFFFFF), Hex(0xFFFFFF), 12, 8},
    // 1: the royal blue tang with a dark swoosh and a yellow tail.
    {72, 46, 0.8, Hex(0x2A70F0), Hex(0x7CC0FF), Hex(0xFFE040), Hex(0xF0A010), Tail::kLunate, 22, Pattern::kSwoosh,
     Hex(0x0E2A78, 0.9), Hex(0x0E2A78), 9, 7},
    // 2: the butterfly fish: a tall white disc, yellow fins, a black band across the eye.
    {58, 54, 0.4, Hex(0xFFF6D0), Hex(0xFFFFFF), Hex(0xFFE040), Hex(0xFFA818), Tail::kRound, 16, Pattern::kEyeBand,
     Hex(0x202838), Hex(0xFFFFFF), 16, 14},
    // 3: the round green puffer with dark spots and a cream belly.
    {58, 50, 1.0, Hex(0x8ED444), Hex(0xFFF4C8), Hex(0xC8F070), Hex(0x6AA828), Tail::kRound, 15, Pattern::kSpots,
     Hex(0x2E6A1A, 0.8), Hex(0x2E6A1A), 6, 0},
    // 4: the violet angel with pale stripes and long sail fins.
    {52, 56, 0.6, Hex(0xB068F0), Hex(0xE0B8FF), Hex(0xD8A0FF), Hex(0x7830C0), Tail::kForked, 20, Pattern::kStripes,
     Hex(0xF4E4FF, 0.75), Hex(0xFFFFFF), 22, 22},
    // 5: the long red snapper with a silver belly and a forked tail.
    {80, 38, 0.5, Hex(0xF03C3C), Hex(0xFFD8D0), Hex(0xFF7A6A), Hex(0xC02020), Tail::kForked, 24, Pattern::kNone,
     Hex(0xFFFFFF), Hex(0xFFFFFF), 10, 7},
    // 6: the two-coloured gramma: violet in front, sunny yellow behind.
    {70, 38, 0.8, Hex(0xA040E0), Hex(0xD090FF), Hex(0xFFE040), Hex(0xF0A010), Tail::kRound, 20, Pattern::kTwoTone,
     Hex(0xFFE040), Hex(0xFFB818), 10, 7},
    // 7: the square yellow boxfish with black dots.
    {60, 44, 1.0, Hex(0xFFDC28), Hex(0xFFF2A0), Hex(0xFFE890), Hex(0xE0A010), Tail::kRound, 14, Pattern::kSpots,
     Hex(0x1A2230), Hex(0x1A2230), 5, 0},
    // 8: the teal mandarin with orange wavy lines and a fan tail.
    {76, 36, 0.9, Hex(0x18B8B0), Hex(0x80F0D8), Hex(0x3C9CF0), Hex(0xFF8A30), Tail::kLunate, 20, Pattern::kWavy,
     Hex(0xFF8A30), Hex(0xFF8A30), 12, 8},
};

}  // namespace

// EnsureFolder throws if it cannot create the folder. The sheet is 1024 by 1024, while the nine
// rows of 96 fill only its top 864 pixels.
void MakeFishArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Fish");
  Canvas sheet(kFrameW * kFrames, 1024);
  for (int kind = 0; kind < kKinds; ++kind) {
    for (int frame = 0; frame < kFrames; ++frame) {
      // Each frame gets a fresh cell, so no transform, clip or overhang reaches a neighbouring
      // frame. For example, kind 2 frame 3 lands at (384, 192).
      Canvas cell(kFrameW, kFrameH);
      DrawFish(cell.cr(), kFish[kind], frame);
      sheet.paint(cell, frame * kFrameW, kind * kFrameH);
    }
  }
  sheet.savePng(folder + "/fish.png");
}

}  // namespace assetgen
