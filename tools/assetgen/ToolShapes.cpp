// The tools themselves: bold, glossy shapes with a dark rim so they still read at panel size.
#include "ToolShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Canvas.h"
#include "ToolPaint.h"

namespace assetgen {

namespace {

using namespace toolpaint;

// Painting order is stacking order: the shaft goes down first, so the curved crossbar, the neck,
// the tines and finally the red band all sit on top of it.
void Trident(cairo_t* cr) {
  Tilt(cr, 40);
  Capsule(cr, kBrass, 50, 36, 50, 100, 5.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 18);
  cairo_curve_to(cr, 24, 44, 76, 44, 76, 18);
  Bar(cr, kBrass, 9);
  Capsule(cr, kBrass, 50, 42, 50, 16, 5);
  for (double x : {24.0, 50.0, 76.0}) {
    // The middle tine starts 8 units higher than the outer two: top is -2 at x 50 and 6 elsewhere,
    // so its base lands at y 16 instead of 24.
    const double top = x == 50 ? -2 : 6;
    Poly(cr, kBrass, {{x - 9, top + 18}, {x, top}, {x + 9, top + 18}, {x, top + 13}});
  }
  Box(cr, kRed, 43, 60, 14, 10, 3);
}

void FishingNet(cairo_t* cr) {
  // The handle is laid first so that the mesh and the hoop cover its upper end.
  Capsule(cr, kWood, 14, 92, 42, 62, 5);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 60, 38, 28, 0, 2 * M_PI);
  SetColour(cr, Hex(0xC8F4FF, 0.3));
  // fill_preserve keeps the disc as the current path, so the clip on the next line uses the same
  // circle and the mesh lines only show inside it.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // i runs from -6 to 6, giving 13 lines in each direction, 8 units apart; each spans a 60 by 80
  // band, so after clipping the lattice reaches across the whole radius-28 disc.
  for (int i = -6; i <= 6; ++i) {
    Line(cr, Hex(0xFFFFFF, 0.8), 1.6, {{32 + i * 8.0, 0}, {92 + i * 8.0, 80}});
    Line(cr, Hex(0xFFFFFF, 0.8), 1.6, {{92 + i * 8.0, 0}, {32 + i * 8.0, 80}});
  }
  // The restore drops the clip before the hoop, whose ring then covers the ragged ends of the
  // mesh.
  cairo_restore(cr);
  Ring(cr, kSteel, 60, 38, 28, 6);
  Box(cr, kBrass, 36, 56, 12, 12, 3);
}

void Harpoon(cairo_t* cr) {
  Tilt(cr, 45);
  Capsule(cr, kWood, 50, 28, 50, 98, 3.8);
  Poly(cr, kSteel, {{50, 0}, {64, 26}, {56, 22}, {56, 34}, {44, 34}, {44, 22}, {36, 26}});
  for (double y : {70.0, 80.0}) Box(cr, kRope, 44, y, 12, 6, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 96);
  cairo_curve_to(cr, 70, 100, 74, 82, 62, 78);
  Bar(cr, kRope, 3);
}

void Lantern(cairo_t* cr) {
  Ring(cr, kIron, 50, 12, 8, 3.5);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 52, 24, 0, 2 * M_PI);
  // A soft glow goes down first, under the glass, fading from alpha 0.9 at the centre to 0 at
  // radius 24.
  SetPattern(cr, RadialGradient(50, 52, 0, 24, {{0.0, Hex(0xFFF6B0, 0.9)}, {1.0, Hex(0xFFC040, 0.0)}}));
  cairo_fill(cr);
  Box(cr, kGlass, 32, 28, 36, 44, 6);
  // The flame glows through the glass.
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 38);
  cairo_curve_to(cr, 58, 50, 58, 62, 50, 62);
  cairo_curve_to(cr, 42, 62, 42, 50, 50, 38);
  SetPattern(cr, RadialGradient(50, 56, 1, 12, {{0.0, Hex(0xFFFFF0)}, {0.5, Hex(0xFFD040)}, {1.0, Hex(0xFF7A20)}}));
  cairo_fill(cr);
  // Two dark bars at x 41 and 59 stand over the glass on either side of the flame.
  for (double x : {41.0, 59.0}) Line(cr, Hex(0x28323E, 0.8), 2.4, {{x, 30}, {x, 70}});
  Poly(cr, kBrass, {{28, 30}, {72, 30}, {62, 18}, {38, 18}});
  Box(cr, kBrass, 26, 70, 48, 12, 4);
}

void DivingHelmet(cairo_t* cr) {
  // The collar is drawn before the dome so the copper overlaps its top edge.
  Box(cr, kBrass, 16, 74, 68, 20, 7);
  Circle(cr, kCopper, 50, 46, 36);
  for (double x : {20.0, 80.0}) {
    // Each side port is a brass disc of radius 9 with a glass disc of radius 5.5 on it, leaving a
    // brass ring.
    Circle(cr, kBrass, x, 44, 9);
    Circle(cr, kGlass, x, 44, 5.5);
  }
  Circle(cr, kBrass, 50, 48, 21);
  Circle(cr, kGlass, 50, 48, 15);
  Line(cr, Hex(0x5E3A10), 2.2, {{38, 48}, {62, 48}});
  Line(cr, Hex(0x5E3A10), 2.2, {{50, 36}, {50, 60}});
  // Four steel rivets along the collar at y 84, placed clear of the middle.
  for (double x : {24.0, 38.0, 62.0, 76.0}) Circle(cr, kSteel, x, 84, 3);
  Glint(cr, 42, 40, 3.5);
}

void Spyglass(cairo_t* cr) {
  Tilt(cr, -32);
  Box(cr, kSteel, 74, 42, 22, 16, 3);
  Box(cr, kBrass, 48, 38, 30, 24, 3);
  Box(cr, kLeather, 6, 34, 44, 32, 5);
  for (double x : {8.0, 40.0}) Box(cr, kBrass, x, 32, 8, 36, 2);
  Box(cr, kBrass, 70, 40, 6, 20, 2);
  // The path is cleared before the save because cairo_save does not keep the path; the translate
  // and scale then turn a radius-8 circle into a 5.6 by 16 lens.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 96, 50);
  cairo_scale(cr, 0.35, 1);
  cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
  // Restoring before Fill keeps the squashed ellipse in the path as built, while the fill and rim
  // are drawn under the unscaled transform.
  cairo_restore(cr);
  Fill(cr, kGlass);
}

void Compass(cairo_t* cr) {
  Ring(cr, kBrass, 50, 10, 6, 3.5);
  Circle(cr, kBrass, 50, 54, 40);
  Circle(cr, kPaper, 50, 54, 31);
  // Eight ticks 45 degrees apart, all ending at radius 29; even i uses inner radius 22, so the
  // ticks at 0, 90, 180 and 270 degrees are 7 long and the others 4.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const double inner = i % 2 ? 25 : 22;
    Line(cr, Hex(0x6C4A20), 2, {{50 + std::cos(a) * inner, 54 + std::sin(a) * inner},
                                {50 + std::cos(a) * 29, 54 + std::sin(a) * 29}});
  }
  // 0.64 and 0.77 make a near-unit vector, so the red tip lies about 24 units up and right of the
  // centre, at (65.36, 35.52); the steel half mirrors it down and left, and both share the base
  // points (46,50) and (54,58).
  Poly(cr, kRed, {{50 + 24 * 0.64, 54 - 24 * 0.77}, {46, 50}, {54, 58}});
  Poly(cr, kSteel, {{50 - 24 * 0.64, 54 + 24 * 0.77}, {46, 50}, {54, 58}});
  // The brass cap covers the point where the two needle halves meet.
  Circle(cr, kBrass, 50, 54, 4);
  Glint(cr, 34, 38, 4);
}

void AnchorHook(cairo_t* cr) {
  Tilt(cr, -20);
  Ring(cr, kIron, 50, 11, 8, 4.5);
  Capsule(cr, kIron, 50, 20, 50, 86, 5.5);
  Capsule(cr, kIron, 30, 30, 70, 30, 4);
  cairo_new_path(cr);
  // Going negative from 0.95π to 0.05π sweeps through π/2, which points down with cairo's y axis,
  // so the bar forms the U of the arms with its lowest point at y 88.
  cairo_arc_negative(cr, 50, 58, 30, M_PI * 0.95, M_PI * 0.05);
  Bar(cr, kIron, 8);
  // The two flukes sit at the upturned ends of that arc.
  Poly(cr, kIron, {{12, 48}, {20, 66}, {28, 56}});
  Poly(cr, kIron, {{88, 48}, {80, 66}, {72, 56}});
}

void Pickaxe(cairo_t* cr) {
  Capsule(cr, kWood, 20, 92, 58, 30, 5.5);
  cairo_new_path(cr);
  // Two curves from (8,44) to (94,24) and back, the second flatter, make the crescent head;
  // close_path seals it before Fill.
  cairo_move_to(cr, 8, 44);
  cairo_curve_to(cr, 26, 12, 70, 4, 94, 24);
  cairo_curve_to(cr, 70, 20, 34, 24, 8, 44);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  Box(cr, kIron, 48, 20, 16, 16, 3);
}

void Hammer(cairo_t* cr) {
  Tilt(cr, 35);
  Capsule(cr, kWood, 50, 36, 50, 96, 6);
  // The iron head comes first, then the steel face over its right end and the claw wedge on its
  // left.
  Box(cr, kIron, 20, 14, 54, 26, 4);
  Box(cr, kSteel, 70, 10, 12, 34, 3);
  Poly(cr, kIron, {{22, 16}, {8, 22}, {8, 32}, {22, 38}});
}

void Chisel(cairo_t* cr) {
  Tilt(cr, 35);
  // Handle, then a ferrule across its foot, then a blade whose lower edge slopes from y 86 to 97.
  Box(cr, kRed, 38, 2, 24, 44, 10);
  Box(cr, kBrass, 36, 44, 28, 9, 2);
  Poly(cr, kSteel, {{42, 53}, {58, 53}, {58, 86}, {42, 97}});
}

void Shovel(cairo_t* cr) {
  Tilt(cr, -35);
  Capsule(cr, kWood, 50, 10, 50, 60, 4.5);
  Capsule(cr, kWood, 34, 8, 66, 8, 5);
  cairo_new_path(cr);
  // Straight sides down to y 76, then two curves meeting at the tip (50,100).
  cairo_move_to(cr, 30, 54);
  cairo_line_to(cr, 70, 54);
  cairo_line_to(cr, 70, 76);
  cairo_curve_to(cr, 70, 88, 56, 96, 50, 100);
  cairo_curve_to(cr, 44, 96, 30, 88, 30, 76);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  Line(cr, Hex(0x4C5C70, 0.7), 2.5, {{50, 62}, {50, 86}});
}

void ConchHorn(cairo_t* cr) {
  Tilt(cr, -15);
  // The spire points left; the flared pink lip opens to the right.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 52);
  cairo_curve_to(cr, 24, 36, 44, 18, 70, 16);
  cairo_curve_to(cr, 98, 16, 100, 76, 76, 86);
  cairo_curve_to(cr, 54, 92, 26, 72, 4, 52);
  cairo_close_path(cr);
  Fill(cr, kShell);
  // The same outline is traced again to serve as the clip, so the four stripes stay inside the
  // shell.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 52);
  cairo_curve_to(cr, 24, 36, 44, 18, 70, 16);
  cairo_curve_to(cr, 98, 16, 100, 76, 76, 86);
  cairo_curve_to(cr, 54, 92, 26, 72, 4, 52);
  cairo_clip(cr);
  // Each stripe wobbles from y 14 to 96 and is stroked 5 wide, overrunning the shell edge where
  // the clip trims it.
  for (double x : {18.0, 32.0, 46.0, 60.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 14);
    cairo_curve_to(cr, x + 10, 40, x - 6, 66, x + 6, 96);
    SetColour(cr, Hex(0xD07040, 0.75));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Three knobs up the spire: y is 30, 23.6 and 17.2 for x 30, 46 and 62, rising 0.4 per unit of
  // x.
  for (double x : {30.0, 46.0, 62.0}) Circle(cr, kShell, x, 30 - (x - 30) * 0.4, 4.5);
  cairo_new_path(cr);
  cairo_save(cr);
  // A radius-28 circle scaled to 0.55 in x and turned 0.2 radians makes the lip, about 15.4 by 28;
  // the path is cleared before the save as the save does not hold it.
  cairo_translate(cr, 80, 52);
  cairo_rotate(cr, 0.2);
  cairo_scale(cr, 0.55, 1);
  cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, kPink);
  cairo_new_path(cr);
  cairo_save(cr);
  // The darker opening uses the same steps: radius 22 scaled to about 6.6 by 15.4, set 2 units
  // right and down of the lip.
  cairo_translate(cr, 82, 54);
  cairo_rotate(cr, 0.2);
  cairo_scale(cr, 0.3, 0.7);
  cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0xB83C64, 0.55));
  cairo_fill(cr);
  // The brass mouthpiece sits at the spire tip, which starts at (4,52).
  Box(cr, kBrass, 0, 46, 12, 12, 3);
}

void PearlTongs(cairo_t* cr) {
  Tilt(cr, 30);
  // The arms meet at the pivot ring near (50,92) and spread to x 36 and 64 at the top.
  Capsule(cr, kSteel, 46, 94, 36, 32, 4);
  Capsule(cr, kSteel, 54, 94, 64, 32, 4);
  Ring(cr, kSteel, 50, 92, 6, 4);
  Circle(cr, kPearl, 50, 18, 13);
  Glint(cr, 45, 13, 3.5);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // Each jaw is an arc of radius 16, 3 wider than the pearl: the left runs from 0.6π to 1.4π
    // through π, the right from -0.4π to 0.4π through 0, leaving gaps above and below the pearl.
    cairo_arc(cr, 50, 18, 16, side < 0 ? M_PI * 0.6 : -M_PI * 0.4, side < 0 ? M_PI * 1.4 : M_PI * 0.4);
    Bar(cr, kBrass, 5);
  }
}

void Oar(cairo_t* cr) {
  Tilt(cr, 40);
  Capsule(cr, kWood, 50, 2, 50, 50, 4.5);
  // The leather grip is laid over the upper end of the shaft.
  Capsule(cr, kLeather, 50, 2, 50, 16, 5.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 34);
  cairo_curve_to(cr, 72, 44, 70, 90, 50, 100);
  cairo_curve_to(cr, 30, 90, 28, 44, 50, 34);
  cairo_close_path(cr);
  Fill(cr, kPaleWood);
  Box(cr, kBlue, 36, 82, 28, 7, 3);
  Line(cr, Hex(0x8E5A28, 0.7), 2.2, {{50, 44}, {50, 76}});
}

void FishHook(cairo_t* cr) {
  // A short white line above the eye.
  Line(cr, Hex(0xFFFFFF, 0.9), 1.8, {{58, 0}, {58, 10}});
  Ring(cr, kSteel, 58, 14, 6, 3.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 58, 20);
  cairo_line_to(cr, 58, 66);
  // The arc starts at angle 0, which is (58,66), exactly where the shank ends, turns through the
  // bottom at y 82 and ends at (26,66); the point then rises to y 50.
  cairo_arc(cr, 42, 66, 16, 0, M_PI);
  cairo_line_to(cr, 26, 50);
  Bar(cr, kSteel, 6);
  // The barb sits on the top end of the point.
  Poly(cr, kSteel, {{26, 40}, {33, 54}, {22, 52}});
  Circle(cr, kRed, 58, 34, 6);
}

void RopeCoil(cairo_t* cr) {
  // Rings go outer to inner, 9 apart and 9 thick, so each band meets the next and inner rings
  // overlap outer ones.
  for (double r : {38.0, 29.0, 20.0, 11.0}) {
    Ring(cr, kRope, 50, 48, r, 9);
    // The stroke count equals int(r), so the gap between strokes is 2πr/int(r), about 6.3 units on
    // every ring: 38 strokes on the outer ring and 11 on the inner.
    for (int i = 0; i < int(r); ++i) {
      const double a = i * 2 * M_PI / int(r);
      const double cx = 50 + std::cos(a) * r, cy = 48 + std::sin(a) * r;
      Line(cr, Hex(0x8E6832, 0.75), 1.4, {{cx - 2.5, cy - 2.5}, {cx + 2.5, cy + 2.5}});
    }
  }
  cairo_new_path(cr);
  // The loose end trails from the right side of the coil.
  cairo_move_to(cr, 86, 56);
  cairo_curve_to(cr, 92, 80, 74, 90, 60, 96);
  Bar(cr, kRope, 7);
}

void Bucket(cairo_t* cr) {
  cairo_new_path(cr);
  // The handle is the upper half circle, π to 2π passing the top at 3π/2; it goes first so the
  // body hides its ends.
  cairo_arc(cr, 50, 40, 28, M_PI, 2 * M_PI);
  Bar(cr, kIron, 3.5);
  Poly(cr, kWood, {{20, 38}, {80, 38}, {72, 94}, {28, 94}});
  // Each stave line leans by -0.12 times its offset from the middle, so x 36 ends at 37.68 and x
  // 64 at 62.32, following the body's taper.
  for (double x : {36.0, 50.0, 64.0}) Line(cr, Hex(0x6C3612, 0.7), 1.8, {{x, 40}, {x + (x - 50) * -0.12, 92}});
  Poly(cr, kIron, {{21, 46}, {79, 46}, {78, 54}, {22, 54}});
  Poly(cr, kIron, {{25, 78}, {75, 78}, {74, 86}, {26, 86}});
  cairo_new_path(cr);
  cairo_save(cr);
  // The water is a radius-30 circle squashed to 0.22 in height, a 60 by 13.2 ellipse at the rim;
  // false turns the shine off.
  cairo_translate(cr, 50, 38);
  cairo_scale(cr, 1, 0.22);
  cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, kBlue, false);
}

void Magnifier(cairo_t* cr) {
  Capsule(cr, kLeather, 62, 62, 90, 90, 7);
  Capsule(cr, kBrass, 58, 58, 66, 66, 6);
  // The glass is drawn before the frame, so the ring of radius 29 and thickness 8 covers its edge.
  Circle(cr, kGlass, 40, 40, 27);
  Ring(cr, kBrass, 40, 40, 29, 8);
  cairo_new_path(cr);
  // A short white arc from 1.1π to 1.45π, inside the lens at the upper left, with round caps.
  cairo_arc(cr, 40, 40, 18, M_PI * 1.1, M_PI * 1.45);
  SetColour(cr, Hex(0xFFFFFF, 0.9));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Draws one key in its own frame, bow ring near the origin and bit around y 32 to 46, then moved
// to (x, y), turned by degrees converted to radians, and scaled by size.
void Key(cairo_t* cr, const Material& m, double x, double y, double degrees, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_scale(cr, size, size);
  Capsule(cr, m, 0, 10, 0, 44, 3.5);
  Poly(cr, m, {{0, 32}, {9, 32}, {9, 38}, {0, 38}});
  Poly(cr, m, {{0, 40}, {12, 40}, {12, 46}, {0, 46}});
  Ring(cr, m, 0, 4, 8, 5);
  // The restore undoes this key's transform so the next key starts from the caller's frame.
  cairo_restore(cr);
}

void KeyRing(cairo_t* cr) {
  // Steel, then brass, then copper on top; the ring comes last, across all three bows.
  Key(cr, kSteel, 36, 40, 32, 0.95);
  Key(cr, kBrass, 56, 44, -18, 1.05);
  Key(cr, kCopper, 46, 42, 6, 0.9);
  Ring(cr, kSteel, 48, 28, 20, 4.5);
}

void Bellows(cairo_t* cr) {
  Tilt(cr, -28);
  // The handles come first so the leather body covers their lower ends.
  Capsule(cr, kWood, 38, 2, 40, 18, 4);
  Capsule(cr, kWood, 62, 2, 60, 18, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 84);
  cairo_curve_to(cr, 10, 70, 14, 12, 50, 12);
  cairo_curve_to(cr, 86, 12, 90, 70, 50, 84);
  cairo_close_path(cr);
  Fill(cr, kLeather);
  for (double y : {30.0, 44.0, 58.0}) Line(cr, Hex(0x4C2610, 0.7), 2, {{26, y}, {74, y}});
  cairo_new_path(cr);
  // A smaller board inside the leather outline, spanning about x 26 to 74.
  cairo_move_to(cr, 50, 78);
  cairo_curve_to(cr, 24, 66, 26, 20, 50, 20);
  cairo_curve_to(cr, 74, 20, 76, 66, 50, 78);
  cairo_close_path(cr);
  Fill(cr, kWood);
  Poly(cr, kBrass, {{42, 78}, {58, 78}, {54, 100}, {46, 100}});
  Circle(cr, kBrass, 50, 44, 6);
}

void AirPump(cairo_t* cr) {
  cairo_new_path(cr);
  // The hose is drawn first so the cylinder and base cover its end.
  cairo_move_to(cr, 62, 80);
  cairo_curve_to(cr, 84, 86, 96, 70, 90, 46);
  Bar(cr, kBlue, 7);
  Capsule(cr, kSteel, 50, 10, 50, 34, 3);
  Capsule(cr, kWood, 24, 10, 76, 10, 5.5);
  Box(cr, kRed, 36, 28, 28, 58, 6);
  Box(cr, kBrass, 34, 28, 32, 7, 2);
  Box(cr, kIron, 22, 84, 56, 12, 4);
  Box(cr, kBrass, 60, 72, 10, 10, 2);
}

void Crowbar(cairo_t* cr) {
  Shrink(cr, 0.92);
  cairo_new_path(cr);
  // The bar runs from (16,94) up to a hook ending at (92,20); the steel tips are added after.
  cairo_move_to(cr, 16, 94);
  cairo_line_to(cr, 62, 24);
  cairo_curve_to(cr, 70, 8, 88, 6, 92, 20);
  Bar(cr, kRed, 8);
  Poly(cr, kSteel, {{88, 16}, {98, 26}, {90, 30}});
  Poly(cr, kSteel, {{10, 92}, {20, 84}, {22, 98}});
}

void Saw(cairo_t* cr) {
  Tilt(cr, -28);
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 34);
  cairo_line_to(cr, 98, 42);
  cairo_line_to(cr, 98, 58);
  // x starts at 94 and steps down by 6 while above 34, giving 10 teeth at 94, 88, and so on down
  // to 40; each drops to y 64 and rises to y 58 three units to the left.
  for (double x = 94; x > 34; x -= 6) {
    cairo_line_to(cr, x, 64);
    cairo_line_to(cr, x - 3, 58 + (x - 34) * 0.0);
  }
  cairo_line_to(cr, 34, 66);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  cairo_new_path(cr);
  // Under even-odd the inner rectangle inside the outer one becomes a hole, which makes the grip.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 2, 26, 38, 50, 14);
  RoundedRect(cr, 12, 38, 16, 26, 7);
  Fill(cr, kWood);
  // The fill rule is part of the graphics state, so it is set back before the rivets.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double y : {36.0, 62.0}) Circle(cr, kBrass, 34, y, 3);
}

void Auger(cairo_t* cr) {
  Tilt(cr, 30);
  // The cross handle is drawn first so the brass shank covers its middle.
  Capsule(cr, kWood, 24, 12, 76, 12, 7);
  Capsule(cr, kBrass, 50, 18, 50, 44, 5);
  Box(cr, kIron, 41, 42, 18, 12, 3);
  Poly(cr, kSteel, {{43, 54}, {57, 54}, {54, 88}, {50, 100}, {46, 88}});
  // y takes 58, 65, 72, 79 and 86, five threads each slanting 5 down; the ends move in 0.08 per
  // unit of y so they narrow with the bit.
  for (double y = 58; y < 90; y += 7) Line(cr, Hex(0x4C5C70, 0.9), 2, {{44 + (y - 54) * 0.08, y}, {56 - (y - 54) * 0.08, y + 5}});
}

void Magnet(cairo_t* cr) {
  Tilt(cr, 40);
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 22);
  cairo_line_to(cr, 30, 56);
  // Negative from π to 0 passes π/2, the bottom at y 76, so the bar forms a U; the steel pole caps
  // cover both top ends.
  cairo_arc_negative(cr, 50, 56, 20, M_PI, 0);
  cairo_line_to(cr, 70, 22);
  Bar(cr, kRed, 20);
  Box(cr, kSteel, 18, 6, 24, 16, 2);
  Box(cr, kSteel, 58, 6, 24, 16, 2);
  // Short sparks above the poles: the outer ones start at y -1.2, the middle one at -4.
  for (double x : {22.0, 50.0, 78.0}) Line(cr, Hex(0xFFE060), 3, {{x, -4 + std::fabs(x - 50) * 0.1}, {x, 0}});
}

// The bottle's outline: filled once as glass, again as its gloss over the note inside.
void BottleOutline(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 42, 14);
  cairo_line_to(cr, 58, 14);
  cairo_line_to(cr, 58, 30);
  cairo_curve_to(cr, 74, 36, 74, 44, 74, 52);
  cairo_line_to(cr, 74, 88);
  cairo_curve_to(cr, 74, 96, 70, 98, 62, 98);
  cairo_line_to(cr, 38, 98);
  cairo_curve_to(cr, 30, 98, 26, 96, 26, 88);
  cairo_line_to(cr, 26, 52);
  cairo_curve_to(cr, 26, 44, 26, 36, 42, 30);
  cairo_close_path(cr);
}

void MessageBottle(cairo_t* cr) {
  Tilt(cr, 30);
  // The cork goes first so the glass neck overlaps it.
  Box(cr, kLeather, 42, 2, 16, 14, 3);
  BottleOutline(cr);
  // A horizontal gradient across the bottle's width, x 26 to 74, light on the left and darker on
  // the right.
  SetPattern(cr, LinearGradient(26, 0, 74, 0, {{0.0, Hex(0xC8FFD8, 0.55)}, {1.0, Hex(0x1A7040, 0.65)}}));
  cairo_fill(cr);
  Box(cr, kPaper, 38, 50, 24, 40, 4);
  Capsule(cr, kRed, 38, 70, 62, 70, 2.5);
  // The outline is traced again so a faint glass layer covers the note and band.
  BottleOutline(cr);
  Fill(cr, Material{Hex(0xFFFFFF, 0.35), Hex(0x8EF0B0, 0.12), Hex(0x1A7040, 0.3)});
  Line(cr, Hex(0xFFFFFF, 0.8), 3.5, {{32, 54}, {32, 84}});
}

void MapScroll(cairo_t* cr) {
  Tilt(cr, -12);
  Box(cr, kPaper, 14, 22, 72, 56, 2);
  cairo_new_path(cr);
  // A green island blob, then a dashed red route from it to the cross.
  cairo_move_to(cr, 28, 40);
  cairo_curve_to(cr, 24, 30, 44, 28, 46, 38);
  cairo_curve_to(cr, 56, 36, 54, 52, 44, 52);
  cairo_curve_to(cr, 36, 60, 24, 52, 28, 40);
  SetColour(cr, Hex(0x7CC464));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 46);
  cairo_curve_to(cr, 56, 62, 62, 40, 70, 58);
  SetColour(cr, Hex(0xC03020));
  cairo_set_line_width(cr, 2.2);
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern is part of the graphics state and no save surrounds this stroke, so it is
  // switched off before the strokes that follow.
  cairo_set_dash(cr, nullptr, 0, 0);
  Line(cr, Hex(0xE02818), 3.5, {{66, 54}, {76, 64}});
  Line(cr, Hex(0xE02818), 3.5, {{76, 54}, {66, 64}});
  // The rollers are drawn after the sheet so they overlap its top and bottom edges; the knobs cap
  // their ends.
  Capsule(cr, kPaper, 8, 20, 92, 20, 7);
  Capsule(cr, kPaper, 8, 80, 92, 80, 7);
  for (double x : {6.0, 94.0}) {
    Circle(cr, kWood, x, 20, 5);
    Circle(cr, kWood, x, 80, 5);
  }
}

void Wrench(cairo_t* cr) {
  Tilt(cr, 40);
  Capsule(cr, kSteel, 50, 30, 50, 88, 7);
  cairo_new_path(cr);
  // The radius-20 arc leaves a 1.1-radian gap centred on straight up; the lines to (44,20) and
  // (56,20) then cut the jaw notch before close_path.
  cairo_arc(cr, 50, 22, 20, -M_PI / 2 + 0.55, -M_PI / 2 - 0.55 + 2 * M_PI);
  cairo_line_to(cr, 44, 20);
  cairo_line_to(cr, 56, 20);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  // The ring sits at the lower end of the handle.
  Ring(cr, kSteel, 50, 90, 9, 6);
}

void Pliers(cairo_t* cr) {
  Tilt(cr, 30);
  // The handles go first; the steel jaws and the brass pivot cover their upper ends.
  Capsule(cr, kRed, 45, 62, 28, 96, 6.5);
  Capsule(cr, kRed, 55, 62, 72, 96, 6.5);
  Poly(cr, kSteel, {{44, 40}, {56, 40}, {58, 64}, {42, 64}});
  Poly(cr, kSteel, {{42, 44}, {45, 4}, {55, 4}, {58, 44}});
  Line(cr, Hex(0x4C5C70), 2, {{50, 6}, {50, 40}});
  Circle(cr, kBrass, 50, 46, 6);
}

void Axe(cairo_t* cr) {
  // The drawing is shrunk before it is tilted.
  Shrink(cr, 0.86);
  Tilt(cr, -30);
  cairo_new_path(cr);
  cairo_move_to(cr, 46, 8);
  cairo_curve_to(cr, 42, 40, 56, 70, 48, 98);
  Bar(cr, kWood, 9);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 14);
  cairo_line_to(cr, 70, 14);
  cairo_curve_to(cr, 80, 8, 88, 2, 92, 2);
  cairo_curve_to(cr, 98, 20, 98, 40, 92, 54);
  cairo_curve_to(cr, 86, 50, 78, 40, 70, 36);
  cairo_line_to(cr, 50, 36);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  Box(cr, kIron, 32, 12, 20, 26, 3);
}

void Shears(cairo_t* cr) {
  Poly(cr, kSteel, {{32, 70}, {40, 62}, {74, 6}, {70, 4}});
  Poly(cr, kSteel, {{68, 70}, {60, 62}, {26, 6}, {30, 4}});
  Circle(cr, kBrass, 50, 42, 5);
  Ring(cr, kRed, 30, 78, 12, 6);
  Ring(cr, kBlue, 70, 78, 12, 6);
}

void Rake(cairo_t* cr) {
  Shrink(cr, 0.92);
  Tilt(cr, 30);
  Capsule(cr, kWood, 50, 26, 50, 98, 4.5);
  // Six tines at x 20, 32 and on to 80, drawn before the iron bar that hides their roots.
  for (double x = 20; x <= 80; x += 12) Capsule(cr, kSteel, x, 20, x, 2, 2.8);
  Box(cr, kIron, 14, 16, 72, 12, 4);
}

void ScrubbingBrush(cairo_t* cr) {
  Tilt(cr, -18);
  cairo_new_path(cr);
  // The handle is the upper half circle of radius 22 over the block.
  cairo_arc(cr, 50, 36, 22, M_PI, 2 * M_PI);
  Bar(cr, kWood, 7);
  Box(cr, kYellow, 14, 60, 72, 24, 4);
  // Eleven bristle lines at x 20 to 80, 6 apart.
  for (double x = 20; x <= 80; x += 6) Line(cr, Hex(0xB27C00, 0.8), 1.6, {{x, 64}, {x, 84}});
  // The block comes last, so its lower edge covers the top of the bristles.
  Box(cr, kPaleWood, 8, 36, 84, 28, 12);
}

void Whistle(cairo_t* cr) {
  Tilt(cr, -20);
  Ring(cr, kBrass, 84, 38, 8, 4);
  Circle(cr, kBrass, 62, 56, 24);
  Box(cr, kBrass, 6, 36, 60, 22, 5);
  Box(cr, kRubber, 40, 36, 10, 8, 2);
  Glint(cr, 52, 46, 3.5);
}

void OilCan(cairo_t* cr) {
  cairo_new_path(cr);
  // The handle is the left half circle, π/2 to 3π/2 through π; the body drawn next hides its ends.
  cairo_arc(cr, 24, 70, 16, M_PI / 2, 3 * M_PI / 2);
  Bar(cr, kIron, 5);
  Poly(cr, kSteel, {{48, 50}, {60, 42}, {95, 13}, {91, 9}});
  Box(cr, kRed, 22, 56, 56, 40, 12);
  Poly(cr, kRed, {{28, 60}, {72, 60}, {58, 40}, {42, 40}});
  Box(cr, kBrass, 42, 34, 16, 8, 2);
  cairo_new_path(cr);
  // A small closed curve below the spout tip, filled as a drop.
  cairo_move_to(cr, 96, 22);
  cairo_curve_to(cr, 100, 30, 92, 30, 96, 22);
  SetColour(cr, Hex(0xE8B820));
  cairo_fill(cr);
}

void Sieve(cairo_t* cr) {
  Capsule(cr, kWood, 70, 70, 94, 94, 5.5);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 44, 46, 34, 0, 2 * M_PI);
  SetColour(cr, Hex(0x284860, 0.6));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // v runs 8, 14, and so on to 80, since 86 passes 84: 13 wires each way, clipped to the radius-34
  // disc.
  for (double v = 8; v <= 84; v += 6) {
    Line(cr, Hex(0xE8F4FF, 0.8), 1.5, {{v, 0}, {v, 100}});
    Line(cr, Hex(0xE8F4FF, 0.8), 1.5, {{0, v}, {100, v}});
  }
  cairo_restore(cr);
  for (auto p : {std::pair<double, double>{34, 52}, {48, 60}, {54, 42}})
    Circle(cr, kBrass, p.first, p.second, 5.5);
  // The rim is drawn after the restore, so it covers the clipped mesh edge.
  Ring(cr, kWood, 44, 46, 34, 8);
}

void Trowel(cairo_t* cr) {
  Tilt(cr, 35);
  // The grip is drawn first, then the ferrule and the steel neck up to the blade.
  Capsule(cr, kGreen, 50, 64, 50, 96, 7);
  Box(cr, kBrass, 44, 56, 12, 10, 2);
  Capsule(cr, kSteel, 50, 44, 50, 58, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 2);
  cairo_curve_to(cr, 66, 14, 74, 32, 68, 44);
  cairo_curve_to(cr, 62, 50, 38, 50, 32, 44);
  cairo_curve_to(cr, 26, 32, 34, 14, 50, 2);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  Line(cr, Hex(0x4C5C70, 0.7), 2, {{50, 10}, {50, 44}});
}

void Mallet(cairo_t* cr) {
  Tilt(cr, -35);
  Capsule(cr, kWood, 50, 40, 50, 98, 5);
  Box(cr, kPaleWood, 14, 10, 72, 34, 12);
  // Iron bands at x 24 and 76 across the mallet head.
  for (double x : {24.0, 76.0}) Box(cr, kIron, x - 3, 9, 6, 36, 2);
}

void Screwdriver(cairo_t* cr) {
  Tilt(cr, 40);
  // The shaft runs under the handle, which covers its lower end.
  Capsule(cr, kSteel, 50, 6, 50, 54, 3.5);
  Poly(cr, kSteel, {{45, 8}, {55, 8}, {53, 0}, {47, 0}});
  Box(cr, kYellow, 36, 48, 28, 50, 11);
  for (double x : {44.0, 50.0, 56.0}) Line(cr, Hex(0xB27C00, 0.8), 2, {{x, 58}, {x, 88}});
}

void Hourglass(cairo_t* cr) {
  cairo_new_path(cr);
  // The glass narrows to a 4-unit neck at y 50, between x 48 and 52.
  cairo_move_to(cr, 28, 14);
  cairo_curve_to(cr, 28, 40, 48, 44, 48, 50);
  cairo_curve_to(cr, 48, 56, 28, 60, 28, 86);
  cairo_line_to(cr, 72, 86);
  cairo_curve_to(cr, 72, 60, 52, 56, 52, 50);
  cairo_curve_to(cr, 52, 44, 72, 40, 72, 14);
  cairo_close_path(cr);
  Fill(cr, kGlass);
  Poly(cr, kYellow, {{34, 32}, {66, 32}, {50, 48}});
  Poly(cr, kYellow, {{30, 84}, {70, 84}, {50, 66}});
  Line(cr, Hex(0xFFD43E), 2, {{50, 48}, {50, 70}});
  // The posts and caps are drawn after the glass so they cover its edges.
  for (double x : {22.0, 78.0}) Capsule(cr, kWood, x, 12, x, 88, 4);
  Box(cr, kWood, 14, 4, 72, 11, 4);
  Box(cr, kWood, 14, 85, 72, 11, 4);
}

void ShipsBell(cairo_t* cr) {
  Box(cr, kIron, 30, 4, 40, 8, 3);
  Ring(cr, kBrass, 50, 18, 7, 4);
  // The clapper is drawn before the bell, and the rim band from y 78 to 86 covers its top, leaving
  // only its lower part visible.
  Circle(cr, kBrass, 50, 90, 7);
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 28);
  cairo_curve_to(cr, 34, 20, 66, 20, 66, 28);
  cairo_curve_to(cr, 68, 50, 72, 70, 86, 82);
  cairo_line_to(cr, 14, 82);
  cairo_curve_to(cr, 28, 70, 32, 50, 34, 28);
  cairo_close_path(cr);
  Fill(cr, kBrass);
  Box(cr, kBrass, 10, 78, 80, 8, 4);
  Line(cr, Hex(0x9A5C08, 0.8), 2, {{30, 60}, {70, 60}});
}

void GoldenKey(cairo_t* cr) {
  Tilt(cr, -35);
  Capsule(cr, kBrass, 34, 50, 92, 50, 5.5);
  Box(cr, kBrass, 72, 52, 8, 18, 2);
  Box(cr, kBrass, 84, 52, 7, 13, 2);
  // a steps by π/2 while below 2π - 0.1, giving exactly four lobes at 0, π/2, π and 3π/2; the 0.1
  // margin stops rounding in the sum from adding a fifth at 2π.
  for (double a = 0; a < 2 * M_PI - 0.1; a += M_PI / 2) Circle(cr, kBrass, 20 + std::cos(a) * 13, 50 + std::sin(a) * 13, 8);
  // The centre disc covers the inner halves of the lobes, and the red jewel sits on it.
  Circle(cr, kBrass, 20, 50, 14);
  Circle(cr, kRed, 20, 50, 6);
  Glint(cr, 14, 42, 3);
}

void DivingKnife(cairo_t* cr) {
  Tilt(cr, 32);
  cairo_new_path(cr);
  cairo_move_to(cr, 42, 56);
  cairo_line_to(cr, 42, 20);
  cairo_curve_to(cr, 42, 10, 50, 2, 54, 0);
  cairo_curve_to(cr, 58, 14, 58, 30, 58, 56);
  cairo_close_path(cr);
  Fill(cr, kSteel);
  Line(cr, Hex(0x4C5C70, 0.6), 2, {{48, 14}, {48, 52}});
  Box(cr, kBrass, 30, 54, 40, 9, 3);
  Box(cr, kRubber, 41, 62, 18, 32, 6);
  // Three ridges across the rubber grip at y 70, 78 and 86.
  for (double y : {70.0, 78.0, 86.0}) Line(cr, Hex(0x8A96A8, 0.8), 2, {{43, y}, {57, y}});
  Circle(cr, kBrass, 50, 96, 5);
}

using ToolPainter = void (*)(cairo_t*);
// The position in this table is the tool id DrawTool receives, so reordering it changes which
// picture each id draws.
constexpr ToolPainter kTools[kToolCount] = {
    Trident,   FishingNet,    Harpoon,    Lantern,     DivingHelmet, Spyglass,     Compass,        AnchorHook,
    Pickaxe,   Hammer,        Chisel,     Shovel,      ConchHorn,    PearlTongs,   Oar,            FishHook,
    RopeCoil,  Bucket,        Magnifier,  KeyRing,     Bellows,      AirPump,      Crowbar,        Saw,
    Auger,     Magnet,        MessageBottle, MapScroll, Wrench,      Pliers,       Axe,            Shears,
    Rake,      ScrubbingBrush, Whistle,   OilCan,      Sieve,        Trowel,       Mallet,         Screwdriver,
    Hourglass, ShipsBell,     GoldenKey,  DivingKnife,
};

}  // namespace

void DrawTool(cairo_t* cr, int id) {
  // Ids outside 0 to kToolCount - 1 draw nothing.
  if (id < 0 || id >= kToolCount) return;
  // The save and restore hold each painter's Tilt, Shrink, source and line changes, so the
  // caller's state comes back unchanged.
  cairo_save(cr);
  // cairo_save does not keep the path, so it is cleared here so that nothing left by the caller
  // joins the first shape a painter draws.
  cairo_new_path(cr);
  kTools[id](cr);
  cairo_restore(cr);
}

}  // namespace assetgen
