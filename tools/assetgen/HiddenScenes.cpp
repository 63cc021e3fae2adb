// The six hidden-object scenes: a coral reef, a wreck on the sand, a ship's hold, a coral garden, a mermaid's
// grotto and a sunken temple. Each is a landscape, the litter strewn over it and the pieces that half hide
// its objects; HiddenCompose.cpp puts them together around the objects of the scene's level file.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "HiddenCompose.h"
#include "HiddenPaint.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"

namespace assetgen {

namespace {

using namespace hidden;

// Fills and clears whatever path is current, so the shape must be built just before the call, as
// the nail loop in Plank does with Circle.
void Fill(cairo_t* cr, Rgba c) {
  SetColour(cr, c);
  cairo_fill(cr);
}

// Lighter and darker versions of a colour for the lit and shaded sides.
Rgba Lift(Rgba c, double by) { return {std::fmin(1, c.r + by), std::fmin(1, c.g + by), std::fmin(1, c.b + by), c.a}; }
// Lift adds the same amount to each channel and caps it at 1, while Shade multiplies each channel;
// both keep alpha. A channel of 0.9 lifted by 0.2 becomes 1, not 1.1, and shaded by 0.5 becomes
// 0.45. Shade has no cap, so a factor above 1 can take a channel past 1.
Rgba Shade(Rgba c, double by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A wooden board with grain and two nails.
void Plank(cairo_t* cr, double x, double y, double w, double h, double angle) {
  // The board is drawn about its centre: translate and rotate put (x, y) at the middle and turn it
  // by angle, and the save/restore pair keeps that transform from reaching later drawing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The corners are rounded by 3. The gradient runs across the short side, so the top edge gets
  // kWoodL and the bottom kWoodD. fill_preserve keeps the outline for the dark stroke that
  // follows.
  RoundedRect(cr, -w / 2, -h / 2, w, h, 3);
  SetPattern(cr, LinearGradient(0, -h / 2, 0, h / 2, {{0, kWoodL}, {0.5, Hex(0xA06A3A)}, {1, kWoodD}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x2A1404, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Two grain lines sit 20% of the height above and 15% below the middle. Two nails sit 42% of the
  // length either side of the centre, so on a board 160 long they are 67.2 from the middle.
  for (double gy : {-h * 0.2, h * 0.15}) Line(cr, -w * 0.4, gy, w * 0.3, gy + 1, 1, Hex(0x4A2408, 0.4));
  for (double nx : {-w * 0.42, w * 0.42}) { Circle(cr, nx, 0, 2); Fill(cr, Hex(0x303438)); }
  cairo_restore(cr);
}

// An axis-aligned crate with (x, y) as its top-left corner. The loop with t at 0 and 1 strokes all
// four edges as a 6 wide frame. A diagonal brace then runs corner to corner, inset by 3, and a
// thin pale line marks the lit top edge.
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

// Three rings are stacked upward, each 5 higher and smaller by 4 in rx and 2 in ry. On a coil with
// rx 20, the top ring has rx 12 and sits 10 above y.
void RopeCoil(cairo_t* cr, double x, double y, double rx, double ry) {
  for (int i = 0; i < 3; ++i) {
    Ellipse(cr, x, y - i * 5, rx - i * 4, ry - i * 2);
    SetColour(cr, Hex(0x6A4A20));
    cairo_set_line_width(cr, 7);
    // The same ring path is stroked twice: stroke_preserve lays a dark band 7 wide, and the
    // lighter stroke 4 wide on top leaves a dark rim of 1.5 on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xB09060));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

// A few blades of seaweed from one foot, swaying.
void Tuft(cairo_t* cr, double x, double y, double height, Rgba colour, std::uint32_t seed) {
  // A private generator seeded here makes each tuft repeat exactly for the same seed, whatever was
  // drawn before it.
  Rng rng(seed);
  for (int i = 0; i < 3; ++i) {
    // Three blades stand at x - 15, x and x + 15, each 8 wide at the foot.
    const double foot = x + (i - 1) * 15;
    const double h = height * rng.range(0.75, 1.05);
    const double sway = rng.range(-18, 18);
    const double w = 4;
    cairo_move_to(cr, foot - w, y);
    // The left side rises with the sway and the right side comes back down with the sway mirrored.
    // Both meet at a tip shifted by half the sway, so the blade bends without crossing itself.
    cairo_curve_to(cr, foot - w + sway, y - h * 0.4, foot - sway, y - h * 0.7, foot + sway * 0.5, y - h);
    cairo_curve_to(cr, foot - sway + w, y - h * 0.7, foot + sway + w, y - h * 0.4, foot + w, y);
    cairo_close_path(cr);
    // The gradient spans only the blade's foot, lit on the left and shaded on the right.
    SetPattern(cr, LinearGradient(foot - w, 0, foot + w, 0, {{0, Lift(colour, 0.2)}, {1, Shade(colour, 0.6)}}));
    cairo_fill(cr);
  }
}

// A pointed crystal stands on (x, y) and is tilted about its foot. Its half width is 22% of the
// height, its straight sides reach 75% of the height, and the point closes the last quarter. A
// crystal 40 tall is therefore 17.6 wide with shoulders at 30. A white outline and a highlight on
// the left face follow.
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

// The block has (x, y) as its top-left corner, one crack line and a pale top edge. The moss dots
// step by (w - 12) / 4 from x + 6, so a block 40 wide puts them at x + 6, 13, 20, 27 and 34.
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

// Small things for the litter, and the larger ones that stand in front of objects.

// A colour a little off the given one, so that no two stones look alike.
Rgba Vary(Rgba c, Rng& rng, double by) {
  // One factor k scales red, green and blue together so the hue stays close, and green alone gets
  // a further nudge of up to 5%. Each channel is capped at 1. With by 0.25 and k drawn at 1.2, a
  // grey of 0.5 becomes 0.6 in red and blue. Each call makes two draws from rng, which shifts
  // every later draw for the caller.
  const double k = rng.range(1 - by, 1 + by);
  return {std::fmin(1, c.r * k), std::fmin(1, c.g * k * rng.range(0.95, 1.05)), std::fmin(1, c.b * k), c.a};
}

// The height ratio is drawn before Vary, and that order fixes which shapes and colours a seed
// gives. The radial gradient's centre sits up and to the left of the middle, so that side is lit.
void Pebble(cairo_t* cr, double x, double y, double size, double angle, Rgba colour, Rng& rng) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Ellipse(cr, 0, 0, size, size * rng.range(0.45, 0.8));
  const Rgba c = Vary(colour, rng, 0.25);
  SetPattern(cr, RadialGradient(-size * 0.4, -size * 0.4, size * 0.1, size * 1.3, {{0, Lift(c, 0.2)}, {1, Shade(c, 0.5)}}));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A dark blue mussel shell with its growth lines.
void Mussel(cairo_t* cr, double x, double y, double size, double angle, Rng&) {
  // The outline is two curves between (-size, 0) and (size, 0): a high back and a flatter belly.
  // rng is unused, but the parameter gives the function the signature a PieceArt entry needs.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -size, 0);
  cairo_curve_to(cr, -size * 0.6, -size * 0.55, size * 0.7, -size * 0.5, size, 0);
  cairo_curve_to(cr, size * 0.6, size * 0.35, -size * 0.5, size * 0.3, -size, 0);
  SetPattern(cr, LinearGradient(0, -size * 0.5, 0, size * 0.3, {{0, Hex(0x5A6A8A)}, {1, Hex(0x141A2A)}}));
  cairo_fill(cr);
  for (double k : {0.4, 0.7}) Line(cr, -size * k, -size * 0.2 * k, size * k, -size * 0.15, 0.8, Hex(0x9AAAC8, 0.4));
  cairo_restore(cr);
}

// A tall spiral shell, banded.
void Turret(cairo_t* cr, double x, double y, double size, double angle, Rng& rng) {
  // The cone runs from a tip at (0, -size) to a rounded base at size * 0.7, where it reaches 0.38
  // * size on either side.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -size);
  cairo_line_to(cr, size * 0.38, size * 0.7);
  cairo_curve_to(cr, size * 0.2, size, -size * 0.2, size, -size * 0.38, size * 0.7);
  cairo_close_path(cr);
  const Rgba c = Vary(Hex(0xC8A878), rng, 0.2);
  SetPattern(cr, LinearGradient(-size * 0.4, 0, size * 0.4, 0, {{0, Lift(c, 0.2)}, {1, Shade(c, 0.5)}}));
  cairo_fill(cr);
  // The four bands sit at t of -0.6, -0.22, 0.16 and 0.54 times size. Their half width, 0.38 *
  // size * (t + 1) / 1.7, follows the cone and reaches the full 0.38 * size at t = 0.7, where the
  // base begins. Each band falls by 0.12 * size towards the right.
  for (int i = 0; i < 4; ++i) {
    const double t = -0.6 + i * 0.38;
    Line(cr, -size * 0.38 * (t + 1) / 1.7, size * t, size * 0.38 * (t + 1) / 1.7, size * (t + 0.12), 1, Hex(0x6A4A2A, 0.6));
  }
  cairo_restore(cr);
}

// A plain clam with rings of growth.
void Clam(cairo_t* cr, double x, double y, double size, double angle, Rng& rng) {
  // The body is an ellipse 0.72 as tall as it is wide. The rings at 45% and 70% of size are moved
  // down by size * 0.2 * (1 - k), which is 0.11 and 0.06 of size, so they gather towards the lower
  // edge.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Ellipse(cr, 0, 0, size, size * 0.72);
  const Rgba c = Vary(Hex(0xE8E0D0), rng, 0.12);
  SetPattern(cr, RadialGradient(-size * 0.3, -size * 0.3, 1, size * 1.2, {{0, c}, {1, Shade(c, 0.6)}}));
  cairo_fill(cr);
  for (double k : {0.45, 0.7}) {
    Ellipse(cr, 0, size * 0.2 * (1 - k), size * k, size * 0.72 * k);
    SetColour(cr, Hex(0x8A7A60, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A broken piece of a clay pot, with the band of its painted rim.
void Shard(cairo_t* cr, double x, double y, double size, double angle, Rng& rng) {
  // The top edge curves, while rng places the two lower corners, so each shard breaks differently.
  // The dark band 15% of size wide along the top is the painted rim.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -size, -size * 0.3);
  cairo_curve_to(cr, -size * 0.3, -size * 0.7, size * 0.5, -size * 0.7, size, -size * 0.4);
  cairo_line_to(cr, size * rng.range(0.4, 0.8), size * 0.5);
  cairo_line_to(cr, -size * rng.range(0.1, 0.4), size * 0.2);
  cairo_line_to(cr, -size * 0.8, size * 0.45);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, -size, 0, size, {{0, Hex(0xD88A5A)}, {1, Hex(0x7A3A1A)}}));
  cairo_fill(cr);
  Line(cr, -size * 0.8, -size * 0.32, size * 0.8, -size * 0.45, size * 0.15, Hex(0x2A1A10, 0.7));
  cairo_restore(cr);
}

// A sand ripple: two faint arcs, the lit and the shaded side.
void Ripple(cairo_t* cr, double x, double y, double size, double, Rng&) {
  // The lit arc is drawn first and the shaded one 2 lower, each spanning 6 * size. angle and rng
  // are ignored, so ripples always lie level and use no random draws.
  for (int side = 0; side < 2; ++side) {
    cairo_move_to(cr, x - size * 3, y + side * 2);
    cairo_curve_to(cr, x - size, y - size * 0.4 + side * 2, x + size, y + size * 0.4 + side * 2, x + size * 3, y + side * 2);
    SetColour(cr, side ? Hex(0x5A4020, 0.25) : Hex(0xFFF4D0, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// A bit of driftwood with a side branch.
void Twig(cairo_t* cr, double x, double y, double size, double angle, Rng& rng) {
  // The stick runs 1.6 * size each way from (x, y) along angle, as a dark stroke with a thinner
  // pale core laid on it. The branch leaves from the centre, 0.5 to 0.9 radians further round, and
  // is one size long.
  const double c = std::cos(angle), s = std::sin(angle);
  Line(cr, x - c * size * 1.6, y - s * size * 1.6, x + c * size * 1.6, y + s * size * 1.6, size * 0.28, Hex(0x5A3E22));
  Line(cr, x - c * size * 1.6, y - s * size * 1.6, x + c * size * 1.6, y + s * size * 1.6, size * 0.1, Hex(0xA07A50, 0.7));
  const double b = angle + rng.range(0.5, 0.9);
  Line(cr, x, y, x + std::cos(b) * size, y + std::sin(b) * size, size * 0.18, Hex(0x5A3E22));
}

// Rusty chain links lying in a curve.
void Chain(cairo_t* cr, double x, double y, double size, double angle, Rng&) {
  // Five links, with i - 2 running from -2 to 2, are set 0.7 * size apart along angle. Each link
  // drops 1.5 further per step from the middle, so the outer pair hangs 3 lower and the chain
  // sags. Odd links are squashed thinner so they read as seen edge on.
  for (int i = 0; i < 5; ++i) {
    const double a = angle + (i - 2) * 0.25;
    const double lx = x + std::cos(angle) * (i - 2) * size * 0.7, ly = y + std::sin(angle) * (i - 2) * size * 0.7 + std::fabs(i - 2.0) * 1.5;
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_rotate(cr, a + (i % 2) * 0.2);
    // The scale applies only while the unit circle is added to the path. Restoring before the
    // stroke keeps the line width from being stretched, so every link gets the same 0.12 * size
    // rim.
    cairo_scale(cr, size * 0.45, size * (i % 2 ? 0.15 : 0.28));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, Hex(0x6A4A34));
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke(cr);
  }
}

// Tube sponges in a clump.
void Sponge(cairo_t* cr, double x, double y, double size, double angle, Rgba colour, Rng& rng) {
  // The clump turns by only 30% of angle, so the tubes stay near upright. Tubes sit at -0.55, 0
  // and 0.55 of size from x, with their bottoms level at size * 0.8 below y and heights of 1 to
  // 1.8 times size. The corner radius equals the half width, so the ends are round. A darker
  // ellipse near each top is the opening.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * 0.3);
  for (int i = 0; i < 3; ++i) {
    const double tx = (i - 1) * size * 0.55, h = size * rng.range(1.0, 1.8), w = size * 0.3;
    RoundedRect(cr, tx - w, size * 0.8 - h, w * 2, h, w);
    const Rgba c = Vary(colour, rng, 0.15);
    SetPattern(cr, LinearGradient(tx - w, 0, tx + w, 0, {{0, Lift(c, 0.2)}, {1, Shade(c, 0.55)}}));
    cairo_fill(cr);
    Ellipse(cr, tx, size * 0.8 - h + w * 0.5, w * 0.7, w * 0.35);
    SetColour(cr, Shade(c, 0.35));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A heap of sand that something lies half buried in.
void SandMound(cairo_t* cr, double x, double y, double size, double, Rgba sand, Rng& rng) {
  // The mound is 3 * size wide, and rng sets its two peak heights. close_path draws a flat base at
  // y + h / 2. Fourteen grains follow, each dark or light by a coin toss.
  const double w = size * 1.5, h = size * 0.75;
  cairo_move_to(cr, x - w, y + h * 0.5);
  cairo_curve_to(cr, x - w * 0.6, y - h * rng.range(0.6, 1.0), x + w * 0.5, y - h * rng.range(0.7, 1.1), x + w, y + h * 0.5);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, y - h, 0, y + h * 0.5, {{0, Lift(sand, 0.12)}, {1, Shade(sand, 0.8)}}));
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    Circle(cr, x + rng.range(-w * 0.7, w * 0.7), y + rng.range(-h * 0.3, h * 0.4), rng.range(0.6, 1.4));
    SetColour(cr, rng.unit() < 0.5 ? Hex(0x6A5030, 0.5) : Hex(0xFFF8E0, 0.6));
    cairo_fill(cr);
  }
}

// Broad blades of kelp from a foot below (x, y), leaning over it.
void Frond(cairo_t* cr, double x, double y, double size, double angle, Rgba colour, Rng& rng) {
  // rng.below(3) is added to two blades. The feet are 0.3 * size apart around x; with three
  // blades, i - 1.5 gives -1.5, -0.5 and 0.5, so the clump sits a little left of x. The feet are
  // 0.9 * size below y, so the blades rise from under the given point.
  const int blades = 2 + rng.below(3);
  for (int i = 0; i < blades; ++i) {
    const double foot = x + (i - blades / 2.0) * size * 0.3;
    // The lean grows with both angle and size, plus a random part of up to half a size either way.
    // The tip moves by the full lean, while the lower control points take 30% and 80% of it, which
    // curves the blade.
    const double h = size * rng.range(1.8, 2.6), lean = angle * size + rng.range(-size * 0.5, size * 0.5);
    const double w = size * rng.range(0.12, 0.2);
    const double baseY = y + size * 0.9;
    cairo_move_to(cr, foot - w * 0.4, baseY);
    cairo_curve_to(cr, foot - w * 2 + lean * 0.3, baseY - h * 0.4, foot - w + lean * 0.8, baseY - h * 0.8, foot + lean, baseY - h);
    cairo_curve_to(cr, foot + w + lean * 0.8, baseY - h * 0.75, foot + w * 2 + lean * 0.3, baseY - h * 0.35, foot + w * 0.4, baseY);
    cairo_close_path(cr);
    const Rgba c = Vary(colour, rng, 0.2);
    SetPattern(cr, LinearGradient(foot - w * 2, 0, foot + w * 2, 0, {{0, Lift(c, 0.15)}, {1, Shade(c, 0.55)}}));
    cairo_fill(cr);
  }
}

// A sea fan: a lace of thin branches.
void SeaFan(cairo_t* cr, double x, double y, double size, double angle, Rgba colour, Rng& rng) {
  // Eleven branches fan out from a foot one size below y, in steps of 0.13 radians around straight
  // up (±0.65 in all), turned by 40% of angle. They form one path and are stroked once. The width
  // never drops below 1.2: a fan of size 10 gets 1.2 and one of size 30 gets 2.1.
  const double footY = y + size;
  for (int k = 0; k < 11; ++k) {
    const double a = -kPi / 2 + angle * 0.4 + (k - 5) * 0.13;
    const double len = size * rng.range(1.5, 2.0);
    cairo_move_to(cr, x, footY);
    cairo_curve_to(cr, x + len * 0.3 * std::cos(a), footY + len * 0.3 * std::sin(a), x + len * 0.7 * std::cos(a) + rng.range(-4, 4),
                   footY + len * 0.7 * std::sin(a), x + len * std::cos(a), footY + len * std::sin(a));
  }
  SetColour(cr, colour);
  cairo_set_line_width(cr, std::fmax(1.2, size * 0.07));
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    const double r = size * rng.range(0.6, 1.6);
    cairo_arc(cr, x, footY, r, -kPi / 2 - 0.6 + angle * 0.4, -kPi / 2 + 0.6 + angle * 0.4);
    // cairo_arc would join each arc to the end of the one before with a straight line. Starting a
    // new sub path after each arc keeps the five cross arcs apart.
    cairo_new_sub_path(cr);
  }
  // The cross arcs use the fan's own colour at 70% of its alpha.
  SetColour(cr, {colour.r, colour.g, colour.b, colour.a * 0.7});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A bit of rubble from a wall.
void Rubble(cairo_t* cr, double x, double y, double size, double angle, Rgba stone, Rng& rng) {
  // An uneven five-sided stone about (x, y), with half extents of 0.8 to 1.2 size across and 0.5
  // to 0.8 size high. It is turned by angle and shaded from its top-left corner.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  const double w = size * rng.range(0.8, 1.2), h = size * rng.range(0.5, 0.8);
  cairo_move_to(cr, -w, -h * 0.6);
  cairo_line_to(cr, w * 0.7, -h);
  cairo_line_to(cr, w, h * 0.4);
  cairo_line_to(cr, -w * 0.3, h);
  cairo_line_to(cr, -w * 0.9, h * 0.6);
  cairo_close_path(cr);
  const Rgba c = Vary(stone, rng, 0.15);
  SetPattern(cr, LinearGradient(-w, -h, w, h, {{0, Lift(c, 0.2)}, {1, Shade(c, 0.45)}}));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A small fish passing by.
void SmallFish(cairo_t* cr, double x, double y, double size, double angle, Rng& rng) {
  // rng picks one of four body colours, and the second colour is a shaded copy. Only the sign of
  // angle matters: negative passes -1 as the last argument to Fish, and zero or positive passes 1.
  // The fish is 1.8 times the piece size.
  static const Rgba bodies[] = {Hex(0xFFC040), Hex(0x60C8F0), Hex(0xF07890), Hex(0xA0E070)};
  const Rgba body = bodies[rng.below(4)];
  Fish(cr, x, y, size * 1.8, body, Shade(body, 0.7), angle < 0 ? -1 : 1);
}

// A weathered boulder: an uneven outline, soft light from above, patches of growth and barnacles.
void Boulder(cairo_t* cr, double x, double y, double rx, double ry, Rgba colour, Rng& rng) {
  // Nine corners sit 40 degrees apart, each pushed out by a random 0.78 to 1.08 of the radii.
  // Corners below the centre, where sin(a) is positive because y runs down the screen, are pulled
  // in to 70%, which flattens the underside.
  constexpr int kCorners = 9;
  double px[kCorners], py[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    const double a = 2 * kPi * i / kCorners, k = rng.range(0.78, 1.08);
    px[i] = x + rx * k * std::cos(a);
    py[i] = y + ry * k * std::sin(a) * (std::sin(a) > 0 ? 0.7 : 1.0);
  }
  // The outline starts at the midpoint of the first edge. Each curve ends at the next midpoint
  // with both control points on the corner, so it bends round every corner without touching it.
  // The loop runs up to kCorners and wraps with % to return to the start.
  cairo_move_to(cr, (px[0] + px[1]) / 2, (py[0] + py[1]) / 2);
  for (int i = 1; i <= kCorners; ++i) {
    const int c = i % kCorners, n = (i + 1) % kCorners;
    cairo_curve_to(cr, px[c], py[c], px[c], py[c], (px[c] + px[n]) / 2, (py[c] + py[n]) / 2);
  }
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(x - rx * 0.3, y - ry, x + rx * 0.3, y + ry, {{0, Lift(colour, 0.12)}, {0.55, colour}, {1, Shade(colour, 0.5)}}));
  // fill_preserve keeps the outline so it can become the clip. Growth patches and barnacles can
  // then land near the edge without showing outside the rock, and the save/restore pair removes
  // the clip afterwards.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 3; ++i) {
    Ellipse(cr, x + rng.range(-rx, rx) * 0.7, y + rng.range(-ry, ry) * 0.6, rng.range(4, rx * 0.35), rng.range(3, ry * 0.3));
    static const Rgba growth[] = {Hex(0xC86A8A, 0.2), Hex(0x6A9A4A, 0.25), Hex(0x9A6AB0, 0.18), Hex(0x202830, 0.2)};
    SetColour(cr, growth[rng.below(4)]);
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    Circle(cr, x + rng.range(-rx, rx) * 0.8, y + rng.range(-ry, ry) * 0.7, rng.range(1, 2.2));
    SetColour(cr, Hex(0xE8E0D0, 0.6));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Rocks heaped into a bank that fills the picture below a wavy line: the ground the scene lies on.
void RockBank(cairo_t* cr, double top, Rgba colour, std::uint32_t seed) {
  // The wavy top edge takes a point every 40 px from 0 to 800, 21 in all. Each point sits at top +
  // 10, plus a sine of amplitude 25, plus 0 to 16 of noise. The seed is added to the sine's phase,
  // so each scene's bank has its own shape. The fill uses the darkest tone, seen only in the gaps
  // between boulders.
  Rng rng(seed);
  cairo_move_to(cr, 0, top + 20);
  for (int x = 0; x <= 800; x += 40) cairo_line_to(cr, x, top + 10 + 25 * std::sin(x * 0.012 + seed) + rng.range(0, 16));
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  SetColour(cr, Shade(colour, 0.5));
  cairo_fill(cr);
  // Ten rows 42 apart follow the same sine, so the boulders ride the wavy edge. The tone factor
  // rises from 0.7 at row 0 to 1.015 at row 9, which lightens the lower rows in front. Boulder and
  // Vary draw from the same rng as the layout, so changing either moves every boulder after it.
  for (int row = 0; row < 10; ++row) {
    const double y = top + row * 42;
    for (double x = -30 + rng.range(0, 40); x < 830; x += rng.range(35, 80)) {
      const double lift = 25 * std::sin(x * 0.012 + seed) + rng.range(-14, 14);
      Boulder(cr, x, y + lift, rng.range(24, 62), rng.range(16, 34), Vary(Shade(colour, 0.7 + row * 0.035), rng, 0.18), rng);
    }
  }
}

// Crates, sacks and barrels heaped from `top` down to the floor.
void CargoHeap(cairo_t* cr, double top, std::uint32_t seed) {
  // Seven rows 42 apart run from top down to top + 252, with random steps of 50 to 95 along each
  // row. rng.below(3) picks each item: 0 gives a crate, 1 a round sack, and anything else a barrel
  // with two iron hoops. Every item is centred on (x, y + lift).
  Rng rng(seed);
  for (int row = 0; row < 7; ++row) {
    const double y = top + row * 42;
    for (double x = -20 + rng.range(0, 50); x < 820; x += rng.range(50, 95)) {
      const double w = rng.range(40, 70), h = rng.range(30, 50), lift = rng.range(-10, 10);
      switch (rng.below(3)) {
        case 0: Crate(cr, x - w / 2, y + lift - h / 2, w, h); break;
        case 1:
          Ellipse(cr, x, y + lift, w * 0.55, h * 0.5);
          Gloss(cr, x, y + lift, w * 0.55, Vary(Hex(0xD8C090), rng, 0.12), Hex(0x7A6040));
          break;
        default:
          RoundedRect(cr, x - w * 0.35, y + lift - h * 0.6, w * 0.7, h * 1.2, w * 0.2);
          Gloss(cr, x, y + lift, w * 0.5, Vary(kWoodL, rng, 0.1), kWoodD);
          for (double k : {-0.35, 0.35}) Line(cr, x - w * 0.35, y + lift + h * k, x + w * 0.35, y + lift + h * k, 3, kIronD);
      }
    }
  }
}

// Hold paints the hull, porthole, light, floor, goods and net in that order, and each later stage
// covers the earlier ones.
void Hold(cairo_t* cr) {
  // Hull planks behind everything, darker towards the bottom.
  for (int i = 0; i < 16; ++i) {
    // Sixteen planks 50 wide cover the full 800 width, and the tone cycles every three planks.
    // Each plank has three nails at y 60, 250 and 440, shifted 60 lower on odd planks so they
    // stagger.
    cairo_rectangle(cr, i * 50, 0, 50, 600);
    const Rgba tone = i % 3 == 0 ? Hex(0x8A5A30) : (i % 3 == 1 ? Hex(0x7A4E28) : Hex(0x946436));
    SetPattern(cr, LinearGradient(0, 0, 0, 600, {{0, Lift(tone, 0.12)}, {1, Shade(tone, 0.6)}}));
    cairo_fill(cr);
    Line(cr, i * 50, 0, i * 50, 600, 2, Hex(0x2A1408, 0.6));
    for (int k = 0; k < 3; ++k) { Circle(cr, i * 50 + 25, 60 + k * 190 + (i % 2) * 60, 2.2); Fill(cr, Hex(0x2A1E14)); }
  }
  // Curved ribs of the hull.
  for (double x : {40.0, 400.0, 760.0}) {
    // Each rib is a curved band running from the ceiling at y 0 to the floor at 600.
    cairo_move_to(cr, x - 30, 0); cairo_curve_to(cr, x - 10, 200, x - 10, 400, x - 40, 600);
    cairo_line_to(cr, x + 10, 600); cairo_curve_to(cr, x + 30, 400, x + 30, 200, x + 20, 0); cairo_close_path(cr);
    SetPattern(cr, LinearGradient(x - 30, 0, x + 30, 0, {{0, Hex(0xB07840)}, {1, Hex(0x4A2810)}}));
    cairo_fill(cr);
  }
  // A porthole with the bright sea outside.
  Circle(cr, 600, 130, 52); Gloss(cr, 600, 130, 52, kGoldL, kGoldD);
  // The glass sits inside a gold ring 12 larger in radius. The fish is drawn on the glass facing
  // -1, and eight rivets at radius 46, one every 45 degrees, land on the ring.
  Circle(cr, 600, 130, 40);
  SetPattern(cr, RadialGradient(585, 110, 4, 48, {{0, Hex(0xD8FFFF)}, {0.5, Hex(0x48C8E0)}, {1, Hex(0x1878A8)}}));
  cairo_fill(cr);
  Fish(cr, 610, 138, 34, Hex(0xFFA726), Hex(0xFF7A1A), -1);
  for (int i = 0; i < 8; ++i) { const double a = i * kPi / 4; Circle(cr, 600 + 46 * std::cos(a), 130 + 46 * std::sin(a), 2.5); Fill(cr, Hex(0x7A5010)); }
  // Light from the porthole falling across the hold.
  cairo_save(cr);
  // The additive operator brightens what lies beneath instead of covering it, and save/restore
  // keeps that operator from reaching later drawing. The beam widens from the porthole to span x
  // 180 to 420 at the bottom edge and fades along its gradient.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_move_to(cr, 565, 110); cairo_line_to(cr, 640, 150); cairo_line_to(cr, 420, 600); cairo_line_to(cr, 180, 600); cairo_close_path(cr);
  SetPattern(cr, LinearGradient(600, 130, 300, 600, {{0, Hex(0xBFF4FF, 0.35)}, {1, Hex(0xBFF4FF, 0.0)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  // Floor boards.
  cairo_rectangle(cr, 0, 470, 800, 130);
  // The floor covers y 470 to 600, with board seams every 30 from 480.
  SetPattern(cr, LinearGradient(0, 470, 0, 600, {{0, Hex(0x6A4220)}, {1, Hex(0x3A2210)}}));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) Line(cr, 0, 480 + i * 30, 800, 480 + i * 30, 2, Hex(0x1A0C04, 0.6));
  // Barrels and sacks at the back.
  for (int i = 0; i < 3; ++i) {
    // Three barrels stand 48 apart from x 640, each bulging 10 beyond its top and bottom width.
    // Their hoops sit 28 above and 38 below the centre.
    const double bx = 640 + i * 48, by = 420;
    cairo_move_to(cr, bx - 18, by - 40); cairo_curve_to(cr, bx - 28, by - 10, bx - 28, by + 20, bx - 18, by + 50);
    cairo_line_to(cr, bx + 18, by + 50); cairo_curve_to(cr, bx + 28, by + 20, bx + 28, by - 10, bx + 18, by - 40); cairo_close_path(cr);
    Gloss(cr, bx - 4, by, 30, Shade(kWoodL, 0.85), Shade(kWoodD, 0.8));
    for (double hy : {by - 28.0, by + 38.0}) Line(cr, bx - 22, hy, bx + 22, hy, 4, kIronD);
  }
  for (int i = 0; i < 2; ++i) {
    // Two sacks stand 60 apart from x 150, resting on y 500 with their tops near 412.
    const double sx = 150 + i * 60;
    cairo_move_to(cr, sx - 28, 500); cairo_curve_to(cr, sx - 34, 440, sx - 10, 410, sx, 412);
    cairo_curve_to(cr, sx + 10, 410, sx + 34, 440, sx + 28, 500); cairo_close_path(cr);
    Gloss(cr, sx - 6, 450, 34, Hex(0xE8D0A0), Hex(0x8A6A40));
  }
  // The cargo heap is drawn after the barrels and sacks, so it covers them where they overlap. Its
  // rows run from 290 to 542.
  CargoHeap(cr, 290, 0x401E);
  // A fishing net hanging in a loop from the beams.
  cairo_save(cr);
  // Eleven strands hang from the beams at y 20, with upper ends 28 apart and lower ends 20 apart
  // at y 60. They are stroked once, and save/restore then puts back the previous colour and width.
  for (int i = 0; i <= 10; ++i) {
    cairo_move_to(cr, 110 + i * 28, 20); cairo_curve_to(cr, 120 + i * 26, 100, 140 + i * 22, 110, 150 + i * 20, 60);
  }
  SetColour(cr, Hex(0xE8D8B0, 0.45)); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
  cairo_restore(cr);
}

void Garden(cairo_t* cr) {
  // The rock bank at y 230 is painted over UnderseaScene's background, and everything after it
  // covers the bank.
  UnderseaScene(cr, 800, 600, 0x6A2D);
  RockBank(cr, 230, Hex(0x4A7A8A), 0x6A30);
  // Reef walls rising at the sides, with brain corals, sea fans and sponges on them.
  Rng rng(0x6A2E);
  // Two large boulders form the side walls. They draw from the same rng as the fans below, so
  // their shapes affect where the fans fall.
  Boulder(cr, 90, 330, 140, 170, Hex(0x4A7A8A), rng);
  Boulder(cr, 720, 300, 130, 200, Hex(0x5A6A9A), rng);
  // Six fans stand about 90 apart from x 200, each made of nine strokes 0.17 radians apart around
  // straight up. The end point uses both cos and sin, so the middle stroke ends 110 above its foot
  // at 470. The fans alternate between purple and pink.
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
  // Brain corals at x 300 and 520: a domed ellipse with six wavy ridges stroked together.
  for (double x : {300.0, 520.0}) {
    Ellipse(cr, x, 470, 60, 34); Gloss(cr, x, 470, 60, Hex(0xF8E090), Hex(0xA87830));
    for (int k = 0; k < 6; ++k) {
      cairo_move_to(cr, x - 50 + k * 4, 460 - k * 5);
      cairo_curve_to(cr, x - 20, 440 - k * 4, x + 20, 480 - k * 5, x + 50 - k * 4, 455 - k * 4);
    }
    SetColour(cr, Hex(0x8A5A20, 0.45)); cairo_set_line_width(cr, 2); cairo_stroke(cr);
  }
  // Five tubes stand 18 apart from x 40. Each is 14 taller and starts 14 higher than the one
  // before, so all end at 470: the first spans 380 to 470 and the fifth 324 to 470.
  for (int i = 0; i < 5; ++i) {
    const double tx = 40 + i * 18;
    RoundedRect(cr, tx, 380 - i * 14, 14, 90 + i * 14, 7);
    Gloss(cr, tx + 7, 420, 20, Hex(0xFFB870), Hex(0xC05A10));
  }
}

// Grotto paints water, cave, stalactites, glow dots, rocks, floor, seat and weed in that order,
// which sets what covers what.
void Grotto(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetPattern(cr, LinearGradient(0, 0, 0, 600, {{0, Hex(0x2AA8C8)}, {0.5, Hex(0x186A98)}, {1, Hex(0x10304A)}}));
  cairo_fill(cr);
  LightRays(cr, 800, 600, 0x5A1, 0.6);
  // The cave: walls left and right, a ceiling with hanging rock, an opening of light in the middle.
  cairo_move_to(cr, 0, 0); cairo_line_to(cr, 800, 0); cairo_line_to(cr, 800, 600); cairo_line_to(cr, 690, 600);
  // The path runs round the outer edge of the picture and back along the inner rim of the opening.
  // One fill therefore gives walls and ceiling and leaves the middle open.
  cairo_curve_to(cr, 760, 420, 700, 200, 640, 120); cairo_curve_to(cr, 560, 60, 480, 110, 400, 70);
  cairo_curve_to(cr, 320, 110, 220, 60, 150, 140); cairo_curve_to(cr, 90, 240, 60, 420, 120, 600);
  cairo_line_to(cr, 0, 600); cairo_close_path(cr);
  SetPattern(cr, RadialGradient(400, 260, 200, 560, {{0, Hex(0x5A4A8A)}, {0.6, Hex(0x3A2A62)}, {1, Hex(0x1A1434)}}));
  cairo_fill(cr);
  Rng rng(0x5A2);
  for (int i = 0; i < 9; ++i) {
    // Nine stalactites hang 55 apart from x 180, each 30 to 70 long. Their roots drop 10 per step
    // away from the middle, from 70 for the fifth to 110 for the first and last, following the
    // ceiling.
    const double sx = 180 + i * 55 + rng.range(-10, 10), top = 70 + std::fabs(4 - i) * 10, len = rng.range(30, 70);
    cairo_move_to(cr, sx - 12, top); cairo_line_to(cr, sx, top + len); cairo_line_to(cr, sx + 12, top); cairo_close_path(cr);
    SetPattern(cr, LinearGradient(sx - 12, 0, sx + 12, 0, {{0, Hex(0x7A6AAA)}, {1, Hex(0x2A1E4A)}}));
    cairo_fill(cr);
  }
  // Glow worms and pearly dots on the walls.
  for (int i = 0; i < 40; ++i) {
    // A coin toss puts each of the 40 dots on the left strip (x 10 to 150) or the right strip (650
    // to 790). The toss is drawn before the position, and that order fixes the sequence.
    const double gx = rng.unit() < 0.5 ? rng.range(10, 150) : rng.range(650, 790);
    Circle(cr, gx, rng.range(40, 560), rng.range(1.5, 3.5)); Fill(cr, Hex(0xB8FFF0, 0.6));
  }
  RockBank(cr, 250, Hex(0x5A4A8A), 0x5A4);
  // Sandy floor with a pool of light and the mermaid's shell seat.
  cairo_move_to(cr, 80, 600); cairo_curve_to(cr, 200, 470, 600, 470, 720, 600); cairo_close_path(cr);
  // The sand is a hump from x 80 to 720 that rises towards 470, with a faint pale ellipse lying on
  // it.
  SetPattern(cr, LinearGradient(0, 470, 0, 600, {{0, Hex(0xE8D0A8)}, {1, Hex(0x8A7058)}}));
  cairo_fill(cr);
  Ellipse(cr, 400, 520, 160, 28); SetColour(cr, Hex(0xFFFFE0, 0.3)); cairo_fill(cr);
  // The seat back is traced from the middle of its base through eleven points at angles from pi to
  // 2 pi. Because y runs down the screen, the sine is negative there, so the back rises 150 above
  // 470 as an upright half ellipse 240 wide. Nine lines from near the centre to angles between
  // those points form its ribs.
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
  // Each seed is the plant's x position, so the two plants differ from each other and look the
  // same on every run.
  for (double x : {60.0, 740.0}) Seaweed(cr, x, 600, 260, Hex(0x3FBF8A), static_cast<std::uint32_t>(x));
}

// Temple paints sea, rays, wall, shelves, columns, rocks, steps, sand, head and weed in that
// order.
void Temple(cairo_t* cr) {
  SeaGradient(cr, 800, 600);
  LightRays(cr, 800, 600, 0x7E1, 0.7);
  // Back wall of stone courses with a great arch open onto the sea.
  cairo_rectangle(cr, 0, 60, 800, 540);
  // The even-odd rule cuts the second sub path, between x 300 and 500, out of the wall rectangle,
  // so the sea shows through. The fill rule belongs to the drawing state, not the path, so it is
  // set back to winding right after the fill; otherwise later overlapping shapes would show holes.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 300, 470); cairo_line_to(cr, 300, 250); cairo_arc_negative(cr, 400, 250, 100, kPi, 0);
  cairo_line_to(cr, 500, 470); cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetPattern(cr, LinearGradient(0, 60, 0, 600, {{0, Hex(0x8AA8A0)}, {1, Hex(0x3A5450)}}));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Twelve courses 36 high start at y 60. Joints fall every 80, shifted by 40 on odd rows, and are
  // skipped between 290 and 510. On row 1 this keeps joints at 40, 120, 200 and 280 on the left,
  // and from 520 onward on the right.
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
  // Two bookcases stand at x 110 and 560, each with three shelves whose book bases sit at 150, 245
  // and 340. Books 8 to 14 wide, with a gap of 1, are added until bx reaches sx + 130, so the last
  // book can run up to 14 past it. The plank beneath, 150 long and centred at sx + 65, spans sx -
  // 10 to sx + 140.
  for (double sx : {110.0, 560.0}) {
    for (int shelf = 0; shelf < 3; ++shelf) {
      const double sy = 150 + shelf * 95;
      double bx = sx;
      while (bx < sx + 130) {
        const double w = rng.range(8, 14), h = rng.range(40, 62);
        // rng.below(5) picks the spine colour from five, and a gold band 8 below the top of each
        // spine is drawn over it.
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
    // The column at 740 starts at 200 instead of 70 and gets a jagged top instead of a capital.
    // Every column ends at 470.
    const double top = x == 740.0 ? 200.0 : 70.0;
    cairo_rectangle(cr, x - 22, top, 44, 470 - top);
    SetPattern(cr, LinearGradient(x - 22, 0, x + 22, 0, {{0, Hex(0xF0F0E0)}, {0.4, Hex(0xC8C8B0)}, {1, Hex(0x6A6A58)}}));
    cairo_fill(cr);
    for (double fx : {-12.0, 0.0, 12.0}) Line(cr, x + fx, top + 10, x + fx, 466, 1.5, Hex(0x505040, 0.4));
    if (x != 740.0) { RoundedRect(cr, x - 32, top - 16, 64, 18, 4); Gloss(cr, x, top - 8, 30, Hex(0xF8F8E8), Hex(0x8A8A70)); }
    else { cairo_move_to(cr, x - 22, top); cairo_line_to(cr, x - 8, top - 14); cairo_line_to(cr, x + 6, top + 4); cairo_line_to(cr, x + 22, top - 10);
      cairo_line_to(cr, x + 22, top + 2); cairo_line_to(cr, x - 22, top + 2); cairo_close_path(cr); Fill(cr, Hex(0xA8A890)); }
  }
  // The rock bank is drawn after the wall and columns, so it covers their lower parts from about
  // 270 down.
  RockBank(cr, 270, Hex(0x9AA490), 0x7E5);
  // Steps and the sandy floor.
  for (int s = 0; s < 3; ++s) {
    // Three steps 22 deep run from 470 to 536, each lit along its top edge. The sand floor then
    // starts at 540.
    cairo_rectangle(cr, 0, 470 + s * 22, 800, 22);
    SetPattern(cr, LinearGradient(0, 470 + s * 22, 0, 492 + s * 22, {{0, Hex(0xB8C0A8)}, {1, Hex(0x6A7460)}}));
    cairo_fill(cr);
  }
  SandFloor(cr, 800, 600, 540, 0x7E3);
  // A statue's head lying in the arch.
  Ellipse(cr, 400, 440, 44, 36); Gloss(cr, 400, 440, 44, Hex(0xE0E4D0), Hex(0x707860));
  // The eyes are short strokes 8 to 16 either side of x 400 at y 432, and the mouth spans 392 to
  // 408 at y 458.
  for (int s : {-1, 1}) Line(cr, 400 + s * 16, 432, 400 + s * 8, 432, 3, Hex(0x40483A));
  Line(cr, 392, 458, 408, 458, 3, Hex(0x40483A));
  // Seeds are each x plus 7, so every plant's shape is fixed by its position.
  for (double x : {20.0, 780.0, 430.0}) Seaweed(cr, x, 600, 200, Hex(0x4FCF7A), static_cast<std::uint32_t>(x) + 7);
}


// The open reef: a bank of rock and coral heads under bright water.
void Reef(cairo_t* cr) {
  // With the rock bank's top at 170, open water is left only in the upper band.
  UnderseaScene(cr, 800, 600, 0x51AB0);
  RockBank(cr, 170, Hex(0x6A8A8A), 0x51AB1);
  // Ten corals are placed at random in x 0 to 800 and y 200 to 500, alternating pink and purple.
  // Each has its own seed, 0x51AC0 + i, so its shape does not depend on this rng.
  Rng rng(0x51AB2);
  for (int i = 0; i < 10; ++i)
    Coral(cr, rng.range(0, 800), rng.range(200, 500), rng.range(50, 110), i % 2 ? Hex(0xE86A8A) : Hex(0xC87AE0), 0x51AC0 + i);
  // Six brain corals, each a domed ellipse 0.75 as tall as it is wide, with four wavy ridges r *
  // 0.3 apart stroked together.
  for (int i = 0; i < 6; ++i) {
    const double x = rng.range(40, 760), y = rng.range(220, 480), r = rng.range(22, 38);
    Ellipse(cr, x, y, r, r * 0.75);
    Gloss(cr, x, y, r, Hex(0xE8D890), Hex(0x8A7A30));
    for (int k = 0; k < 4; ++k) {
      cairo_move_to(cr, x - r * 0.8, y - r * 0.4 + k * r * 0.3);
      cairo_curve_to(cr, x - r * 0.3, y - r * 0.7 + k * r * 0.3, x + r * 0.3, y - r * 0.1 + k * r * 0.3, x + r * 0.8, y - r * 0.4 + k * r * 0.3);
    }
    SetColour(cr, Hex(0x6A5A20, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The wreck: a broken hull lying on a sandy slope, its mast across the water.
void Wreck(cairo_t* cr) {
  // The sand slope runs from y 260 at the left edge to 190 at the right.
  UnderseaScene(cr, 800, 600, 0xB0A7);
  cairo_move_to(cr, 0, 260);
  cairo_curve_to(cr, 200, 200, 560, 240, 800, 190);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, 190, 0, 600, {{0, Hex(0xD8C498)}, {1, Hex(0x8A7450)}}));
  cairo_fill(cr);
  // The mast is a dark stroke 14 wide from (90, 470) to (520, 60), with a thinner pale core laid
  // along it.
  Line(cr, 90, 470, 520, 60, 14, Hex(0x4A3420));
  Line(cr, 90, 470, 520, 60, 4, Hex(0x8A6440, 0.7));
  // The hull rises from its base at 470 to a curved top edge. Nine seams stand 60 apart, and each
  // starts 6 lower per step away from the fifth, following the curve.
  cairo_move_to(cr, 120, 470);
  cairo_curve_to(cr, 160, 300, 560, 260, 700, 330);
  cairo_line_to(cr, 690, 470);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, 280, 0, 470, {{0, Hex(0x7A5A3A)}, {1, Hex(0x2A1A10)}}));
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) Line(cr, 160 + i * 60, 300 + std::abs(4 - i) * 6, 150 + i * 60, 470, 3, Hex(0x1A1008, 0.5));
  // Three portholes at y 360: a gold ring of radius 16 with dark glass of radius 11 inside.
  for (double x : {260.0, 400.0, 540.0}) {
    Circle(cr, x, 360, 16);
    Gloss(cr, x, 360, 16, kGoldL, kGoldD);
    Circle(cr, x, 360, 11);
    SetColour(cr, Hex(0x08202A));
    cairo_fill(cr);
  }
  // Broken ribs standing out of the sand at both ends.
  for (double x : {60.0, 110.0, 720.0, 760.0}) {
    // Each rib is a curved band from the sand at 520 up to a broken tip near (x + 34, 303), 18
    // wide at its foot.
    cairo_move_to(cr, x - 8, 520);
    cairo_curve_to(cr, x - 20, 420, x + 10, 330, x + 30, 300);
    cairo_line_to(cr, x + 38, 306);
    cairo_curve_to(cr, x + 20, 340, x + 6, 420, x + 10, 520);
    cairo_close_path(cr);
    SetPattern(cr, LinearGradient(x - 10, 0, x + 30, 0, {{0, Hex(0x8A6440)}, {1, Hex(0x3A2410)}}));
    cairo_fill(cr);
  }
}

// Light from above and a veil of the water's own colour over everything behind the objects.
void Water(cairo_t* cr, Rgba haze, std::uint32_t seed, double rays) {
  // The haze covers the whole 800 by 600 picture at the colour's own alpha. Rays and bubbles both
  // use the seed, the rays as an argument and the bubbles through a fresh Rng, so both repeat for
  // each scene.
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetColour(cr, haze);
  cairo_fill(cr);
  LightRays(cr, 800, 600, seed, rays);
  Rng rng(seed);
  // Eighteen bubbles, all kept above y 480.
  for (int i = 0; i < 18; ++i) Bubble(cr, rng.range(10, 790), rng.range(10, 480), rng.range(2, 7), 0.6);
}

// Each kind of litter bound to the scene's colours.
PieceArt Pebbles(Rgba colour) {
  // Each factory captures its colour by value, so the returned art keeps that colour after the
  // call. The art takes the PieceArt arguments and forwards them with the colour added.
  return [colour](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { Pebble(cr, x, y, size, angle, colour, rng); };
}
PieceArt Bits(Rgba colour) {
  // Coral gets y + size and a height of 2.6 times size. rng.next() supplies its seed, which
  // advances the shared rng by one draw.
  return [colour](cairo_t* cr, double x, double y, double size, double, Rng& rng) { Coral(cr, x, y + size, size * 2.6, Vary(colour, rng, 0.2), rng.next()); };
}
PieceArt Weed(Rgba colour) {
  // Tuft stands on y + size with blades 3.2 times size, and its seed comes from rng.next().
  return [colour](cairo_t* cr, double x, double y, double size, double, Rng& rng) { Tuft(cr, x, y + size, size * 3.2, colour, rng.next()); };
}
PieceArt Fronds(Rgba colour) {
  return [colour](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { Frond(cr, x, y, size, angle, colour, rng); };
}
PieceArt Sponges(Rgba colour) {
  return [colour](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { Sponge(cr, x, y, size, angle, colour, rng); };
}
PieceArt Fans(Rgba colour) {
  return [colour](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { SeaFan(cr, x, y, size, angle, colour, rng); };
}
PieceArt Mounds(Rgba sand) {
  return [sand](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { SandMound(cr, x, y, size, angle, sand, rng); };
}
PieceArt Rocks(Rgba stone) {
  // A rock has radii of 1.1 and 0.7 of size. Its colour is varied by 15% before Boulder makes
  // further draws from the same rng.
  return [stone](cairo_t* cr, double x, double y, double size, double, Rng& rng) { Boulder(cr, x, y, size * 1.1, size * 0.7, Vary(stone, rng, 0.15), rng); };
}
PieceArt Rubbles(Rgba stone) {
  return [stone](cairo_t* cr, double x, double y, double size, double angle, Rng& rng) { Rubble(cr, x, y, size, angle, stone, rng); };
}
PieceArt Corals(Rgba colour) {
  return [colour](cairo_t* cr, double x, double y, double size, double, Rng& rng) { Coral(cr, x, y + size, size * 2.4, Vary(colour, rng, 0.15), rng.next()); };
}
PieceArt Crystals(Rgba colour) {
  // Three crystals: the middle one is 1.6 times size and barely tilted, the left 1.1 times size
  // and tilted 0.4 back, and the right 0.9 times size, tilted 0.45 forward and lighter. The rng is
  // not used.
  return [colour](cairo_t* cr, double x, double y, double size, double angle, Rng&) {
    Crystal(cr, x - size * 0.5, y + size * 0.6, size * 1.1, angle - 0.4, colour);
    Crystal(cr, x, y + size * 0.7, size * 1.6, angle * 0.3, colour);
    Crystal(cr, x + size * 0.5, y + size * 0.6, size * 0.9, angle + 0.45, Lift(colour, 0.15));
  };
}
// These are fixed art with no colour. Planks are 3.2 by 0.55 of size about (x, y). Crates (2 by
// 1.4 of size) and stone blocks (2 by 1.2) are centred on (x, y). Rope coils have radii of 1.1 and
// 0.45 of size.
const PieceArt kPlanks = [](cairo_t* cr, double x, double y, double size, double angle, Rng&) { Plank(cr, x, y, size * 3.2, size * 0.55, angle); };
const PieceArt kCrates = [](cairo_t* cr, double x, double y, double size, double, Rng&) { Crate(cr, x - size, y - size * 0.7, size * 2, size * 1.4); };
const PieceArt kRopes = [](cairo_t* cr, double x, double y, double size, double, Rng&) { RopeCoil(cr, x, y, size * 1.1, size * 0.45); };
const PieceArt kBlocks = [](cairo_t* cr, double x, double y, double size, double, Rng&) { StoneBlock(cr, x - size, y - size * 0.6, size * 2, size * 1.2); };

std::vector<SceneStyle> Scenes() {
  // The shared sand, weed and kelp colours are used by several scenes.
  const Rgba sand = Hex(0xD8C090), weed = Hex(0x3FA060), kelp = Hex(0x5A8A3A);
  // Plain functions with the PieceArt signature convert directly into list entries.
  const std::vector<PieceArt> shells = {Mussel, Turret, Clam};
  // with takes its list by value, appends the three shells and returns it, so every litter list
  // built with it ends with Mussel, Turret and Clam.
  auto with = [&](std::vector<PieceArt> list) {
    list.insert(list.end(), shells.begin(), shells.end());
    return list;
  };
  // Each entry holds, in order, the level file, two picture names, a number, the landscape
  // painter, a number, the litter, two numbers, the Water veil and two lists of pieces.
  return {
      {"Level/hidden_01.xml", "reef.png", "reef_front.png", 0xE1, Reef, 180,
       with({Pebbles(Hex(0x8A8A80)), Pebbles(Hex(0xA89070)), Bits(Hex(0xE87090)), Bits(Hex(0xF0A050)), Weed(weed), Sponges(Hex(0xA88048)),
             SmallFish, Fans(Hex(0xB050C0, 0.7))}),
       190, 24, [](cairo_t* cr) { Water(cr, Hex(0x1A7AA0, 0.1), 0xE2, 0.3); },
       {Fronds(weed), Rocks(Hex(0x7A8A90)), Corals(Hex(0xFF7A9A)), Sponges(Hex(0xB08040)), Fans(Hex(0xC050D0, 0.9))},
       {Fronds(kelp), Rocks(Hex(0x6A7A80)), Corals(Hex(0xE86070))}},
      {"Level/hidden_02.xml", "wreck.png", "wreck_front.png", 0xE2, Wreck, 230,
       with({Pebbles(Hex(0x9A9080)), Shard, Twig, Chain, Ripple, Ripple, Weed(kelp), Bits(Hex(0xE08070))}), 200, 24,
       [](cairo_t* cr) { Water(cr, Hex(0x1A6A80, 0.14), 0xE3, 0.3); },
       {Mounds(sand), kPlanks, Fronds(kelp), Rocks(Hex(0x8A8A78))},
       {kPlanks, Fronds(kelp), Rocks(Hex(0x7A7A68))}},
      {"Level/hidden_03.xml", "hold.png", "hold_front.png", 0xE3, Hold, 280,
       with({Twig, Chain, Shard, Pebbles(Hex(0x6A5030)), Weed(Hex(0x4A8A50))}), 150, 26,
       [](cairo_t* cr) { Water(cr, Hex(0x0A6A80, 0.16), 0x401D, 0.22); },
       {kPlanks, kCrates, kRopes},
       {kCrates, kPlanks}},
      {"Level/hidden_04.xml", "garden.png", "garden_front.png", 0xE4, Garden, 230,
       with({Bits(Hex(0xFF7A9A)), Bits(Hex(0xFFA040)), Bits(Hex(0xB060E0)), Weed(weed), Sponges(Hex(0xC08050)), Fans(Hex(0xE85A7A, 0.7)),
             Pebbles(Hex(0x8AA0A8)), SmallFish}),
       200, 22, [](cairo_t* cr) { Water(cr, Hex(0x20C0B0, 0.08), 0x6A2F, 0.25); },
       {Fronds(Hex(0x4FBF6A)), Corals(Hex(0xFF7A9A)), Corals(Hex(0xFFA040)), Rocks(Hex(0x6A9AA8)), Sponges(Hex(0xC07A40)), Fans(Hex(0xC04AD0, 0.9))},
       {Corals(Hex(0xE86A8A)), Fronds(Hex(0x3FAF5A)), Rocks(Hex(0x5A8A98))}},
      {"Level/hidden_05.xml", "grotto.png", "grotto_front.png", 0xE5, Grotto, 250,
       with({Pebbles(Hex(0x7A6AA0)), Pebbles(Hex(0xC8B8A0)), Crystals(Hex(0x6A88B8)), Weed(Hex(0x3FBF8A)), Pebbles(Hex(0x5A4A7A))}), 170, 24,
       [](cairo_t* cr) { Water(cr, Hex(0x4020A0, 0.1), 0x5A3, 0.2); },
       {Rocks(Hex(0x7A6AB0)), Crystals(Hex(0x7AC0E0)), Fronds(Hex(0x3FBF8A))},
       {Rocks(Hex(0x5A4A8A)), Crystals(Hex(0x7AA8D8)), Fronds(Hex(0x2FA07A))}},
      {"Level/hidden_06.xml", "temple.png", "temple_front.png", 0xE6, Temple, 270,
       with({Rubbles(Hex(0xB8C0A8)), Rubbles(Hex(0x8A9A80)), Shard, Weed(Hex(0x4FCF7A)), Pebbles(Hex(0x9AA090)), Ripple}), 180, 24,
       [](cairo_t* cr) { Water(cr, Hex(0x107A70, 0.14), 0x7E4, 0.3); },
       {kBlocks, Rubbles(Hex(0xA8B098)), Fronds(Hex(0x4FBF6A))},
       {kBlocks, Fronds(Hex(0x3FAF5A)), Rubbles(Hex(0x9AA488))}},
  };
}

}  // namespace

// Builds the six scenes afresh and hands each one to ComposeScene in order, with the same data
// directory.
void MakeHiddenScenes(const std::string& dataDir) {
  for (const SceneStyle& scene : Scenes()) ComposeScene(dataDir, scene);
}

}  // namespace assetgen
