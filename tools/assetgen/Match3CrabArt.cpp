// The crabs' idle turns: scratching, blinking, looking about, dancing, sticking out tongues, and the yellow crab's sombrero.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Stages.h"

namespace assetgen {

namespace {

// The crab is drawn in a frame this big, its hot spot at the centre.
constexpr int kFrame = 74;

// Every number a turn may set to change one frame of the crab; the defaults give a still crab with
// a smile, open eyes and slightly open claws, so each turn sets only what moves. DrawCrab reads
// all of it.
struct Pose {
  // dx and dy shift the body's centre in frame pixels, tilt turns the body in radians about that
  // centre, and squash scales it vertically.
  double dx = 0, dy = 0, tilt = 0, squash = 1;
  // Offsets added to each claw's resting spot, which is 24 pixels to the side of the body centre
  // and 18 above it.
  double leftClawX = 0, leftClawY = 0, rightClawX = 0, rightClawY = 0;
  double leftPinch = 0.3, rightPinch = 0.3;  // how far each claw is open
  double eyesClosed = 0, leftEyeClosed = 0;  // 0 open, 1 shut
  double lookX = 0, lookY = 0;
  double brows = 0;  // angry brows
  enum Mouth { kSmile, kOpen, kFrown, kGrin, kWry } mouth = kSmile;
  double tongue = 0, tongueSwing = 0;
  double bubble = 0;  // radius of a blown bubble
  double hat = 0;     // 1: the sombrero sits on the shell; below, it is still falling
  double curses = 0;  // the little storm of symbols over a swearing crab
  // Lifts alternate legs up and down, mirrored between the two sides; turns drive it with a wave
  // between -1 and 1.
  double legStep = 0;
};

struct Palette {
  // light is the highlight end and dark the rim end of the shell and claw gradients; dark also
  // colours the legs, arms, stalks and eyelids.
  Rgba light, dark;
};

// t runs 0 to 1 over a turn, and cycles counts whole sine periods in that span, so Wave(0.125, 2)
// = sin(0.5π) = 1.
double Wave(double t, double cycles) { return std::sin(t * cycles * 2 * M_PI); }
// 0 → 1 → 0 over the whole turn, flat at both ends.
double Hump(double t) { return std::sin(std::clamp(t, 0.0, 1.0) * M_PI); }
// Fraction of the way from from to to, held at 0 before and 1 after; for example Ramp(0.5, 0.35,
// 0.75) = 0.375.
double Ramp(double t, double from, double to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); }

// side is -1 for the left claw, and scaling x by it mirrors the claw, so one outline serves both.
void Claw(cairo_t* cr, double cx, double cy, double side, double pinch, const Palette& p) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, side, 1);
  cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(-2, -3, 1, 9, {{0.0, p.light}, {1.0, p.dark}}));
  cairo_fill(cr);
  // The pincer's gap opens upward and outward.
  cairo_move_to(cr, 1, -1);
  // pinch 0 leaves a sliver of a gap, and pinch 1 widens it to run from 9 above the claw's centre
  // to 1 below.
  cairo_line_to(cr, 9, -3 - pinch * 6);
  cairo_line_to(cr, 9, -3 + pinch * 2);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x102030, 0.55));
  cairo_fill(cr);
  cairo_arc(cr, -2.5, -3, 1.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
}

// closed selects among three looks: under 0.15 only the eyeball, from 0.15 to 0.85 the eyeball
// with a lid over it, and above 0.85 the lid and a shut-eye curve with no eyeball.
void Eye(cairo_t* cr, double x, double y, double closed, const Pose& pose, const Palette& p) {
  if (closed < 0.85) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 1 - closed);
    cairo_arc(cr, 0, 0, 4.3, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    // The pupil follows lookX and lookY but shrinks and drops less as the eye closes, so it stays
    // inside the flattened eyeball.
    cairo_arc(cr, x + 0.6 + pose.lookX, y + 0.5 + pose.lookY * (1 - closed), 1.9 * (1 - closed * 0.6), 0, 2 * M_PI);
    SetColour(cr, Hex(0x101820));
    cairo_fill(cr);
    cairo_arc(cr, x - 1.2, y - 1.4 * (1 - closed), 0.9, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF, 0.9));
    cairo_fill(cr);
  }
  if (closed > 0.15) {
    // The lid comes down in the shell's colour.
    cairo_save(cr);
    // The save and restore leave this arc in the path, and it is filled together with the
    // rectangle below as one lid shape.
    cairo_arc(cr, x, y, 4.4, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y - 4.4);
    // The lid grows down from the top of the eye; at closed = 1 it is 4.5 tall and reaches just
    // past the eye's centre.
    cairo_rectangle(cr, -4.6, 0, 9.2, 8.8 * closed * 0.5 + 0.1);
    cairo_restore(cr);
    SetColour(cr, p.dark);
    cairo_fill(cr);
    if (closed > 0.85) {
      cairo_move_to(cr, x - 4, y);
      cairo_curve_to(cr, x - 2, y + 2, x + 2, y + 2, x + 4, y);
      SetColour(cr, Hex(0x301010, 0.9));
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
    }
  }
}

// The brim is a circle of radius 21 squashed to about 7 tall; the crown and band sit on it, and
// the loop's three dots lie at 14 to each side and at the centre.
void Sombrero(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, LinearGradient(cx - 21, cy, cx + 21, cy, {{0.0, Hex(0xF8D878)}, {1.0, Hex(0xB88420)}}));
  cairo_fill(cr);
  cairo_move_to(cr, cx - 9, cy - 1);
  cairo_curve_to(cr, cx - 8, cy - 14, cx - 4, cy - 17, cx, cy - 17);
  cairo_curve_to(cr, cx + 4, cy - 17, cx + 8, cy - 14, cx + 9, cy - 1);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(cx - 9, cy - 17, cx + 9, cy, {{0.0, Hex(0xFFE890)}, {1.0, Hex(0xC09030)}}));
  cairo_fill(cr);
  cairo_rectangle(cr, cx - 9, cy - 5, 18, 3);
  SetColour(cr, Hex(0xD02828));
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    cairo_arc(cr, cx + i * 14, cy + 1.5, 1.3, 0, 2 * M_PI);
    SetColour(cr, Hex(0x2A9A40));
    cairo_fill(cr);
  }
}

// frame moves the stars: each frame advances them 0.9 radians along an ellipse 11 wide and 4 tall,
// and 2.1 radians separate the three of them. strength sets their opacity, and 0 or less draws
// nothing.
void Curses(cairo_t* cr, double cx, double cy, double strength, int frame) {
  if (strength <= 0) return;
  // A scribbled cloud of stars and spirals: the crab is not pleased.
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0xFFF080, strength));
  for (int i = 0; i < 3; ++i) {
    const double a = frame * 0.9 + i * 2.1;
    const double px = cx + std::cos(a) * 11, py = cy + std::sin(a) * 4;
    for (int k = 0; k < 4; ++k) {
      // Four strokes at 45-degree steps, each six long through the star's centre.
      const double b = k * M_PI / 4;
      cairo_move_to(cr, px - std::cos(b) * 3, py - std::sin(b) * 3);
      cairo_line_to(cr, px + std::cos(b) * 3, py + std::sin(b) * 3);
    }
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, cy - 1, 3, 0, 1.7 * M_PI);
  SetColour(cr, Hex(0xFF6060, strength));
  cairo_stroke(cr);
}

void DrawCrab(cairo_t* cr, double x, double y, const Pose& pose, const Palette& p, int frame) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, kFrame, kFrame);
  cairo_clip(cr);
  // The body sits at 37 across and 44 down in the frame, below the hot spot, so that the eyes, hat
  // and curses above it have room.
  const double cx = x + 37 + pose.dx, cy = y + 44 + pose.dy;
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, pose.tilt);
  // x is scaled by 1/sqrt(squash) so a squashed body widens as it flattens; squash 0.9 gives x ×
  // 1.054 and y × 0.9.
  cairo_scale(cr, 1.0 / std::sqrt(pose.squash), pose.squash);
  cairo_translate(cr, -cx, -cy);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Legs, three a side.
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, p.dark);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // Neighbouring legs on a side move opposite ways, and the sign of side makes the other side
      // do the opposite.
      const double lift = (i % 2 ? pose.legStep : -pose.legStep) * 3 * side;
      cairo_move_to(cr, cx + side * 12, cy + 2 + i * 4);
      cairo_line_to(cr, cx + side * 24, cy + 6 + i * 5 + lift);
      cairo_line_to(cr, cx + side * 29, cy + 14 + i * 5 + lift * 0.5);
      cairo_stroke(cr);
    }
  // Arms and claws.
  const double clawX[2] = {cx - 24 + pose.leftClawX, cx + 24 + pose.rightClawX};
  const double clawY[2] = {cy - 18 + pose.leftClawY, cy - 18 + pose.rightClawY};
  const double pinch[2] = {pose.leftPinch, pose.rightPinch};
  for (int k = 0; k < 2; ++k) {
    const double side = k == 0 ? -1 : 1;
    cairo_move_to(cr, cx + side * 14, cy - 4);
    // Each arm curves from the shoulder through the midpoint between shoulder and claw and ends
    // just below the claw, so it follows the claw wherever a turn puts it.
    cairo_curve_to(cr, cx + side * 20, cy - 6, (cx + side * 14 + clawX[k]) / 2, (cy - 4 + clawY[k]) / 2,
                   clawX[k] - side * 2, clawY[k] + 5);
    cairo_set_line_width(cr, 3.5);
    SetColour(cr, p.dark);
    cairo_stroke(cr);
  }
  // Shell.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, RadialGradient(cx - 6, cy - 8, 2, 22, {{0.0, p.light}, {1.0, p.dark}}));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - 6, cy - 6);
  cairo_scale(cr, 1.0, 0.5);
  cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
  // Eyes on stalks.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 5, cy - 9);
    cairo_line_to(cr, cx + side * 7, cy - 17);
    SetColour(cr, p.dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Only the left eye heeds leftEyeClosed, and the more shut of the two values wins.
    const double closed = std::max(pose.eyesClosed, side < 0 ? pose.leftEyeClosed : 0.0);
    Eye(cr, cx + side * 7, cy - 19, closed, pose, p);
    if (pose.brows > 0) {
      cairo_move_to(cr, cx + side * 11, cy - 26);
      cairo_line_to(cr, cx + side * 3, cy - 23 + (1 - pose.brows) * 2);
      SetColour(cr, Hex(0x301010));
      cairo_set_line_width(cr, 1.8);
      cairo_stroke(cr);
    }
  }
  // Mouth.
  SetColour(cr, Hex(0x401010, 0.85));
  cairo_set_line_width(cr, 1.6);
  const double my = cy - 1;
  switch (pose.mouth) {
    case Pose::kSmile:
      cairo_arc(cr, cx, my, 5, 0.2 * M_PI, 0.8 * M_PI);
      cairo_stroke(cr);
      break;
    case Pose::kFrown:
      cairo_arc(cr, cx, my + 7, 5, 1.2 * M_PI, 1.8 * M_PI);
      cairo_stroke(cr);
      break;
    case Pose::kWry:
      cairo_move_to(cr, cx - 5, my + 3);
      cairo_curve_to(cr, cx - 1, my + 5, cx + 2, my + 2, cx + 6, my);
      cairo_stroke(cr);
      break;
    case Pose::kOpen:
    case Pose::kGrin: {
      // kGrin opens deeper than kOpen: h = 5 against 3.5, so the curve's control points drop 7.5
      // against 5.25 below the lip.
      const double h = pose.mouth == Pose::kGrin ? 5 : 3.5;
      cairo_move_to(cr, cx - 6, my + 1);
      cairo_curve_to(cr, cx - 4, my + 1 + h * 1.5, cx + 4, my + 1 + h * 1.5, cx + 6, my + 1);
      cairo_close_path(cr);
      SetColour(cr, Hex(0x501018));
      cairo_fill(cr);
      break;
    }
  }
  if (pose.tongue > 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, my + 3);
    cairo_rotate(cr, pose.tongueSwing * 0.5);
    cairo_move_to(cr, -3, 0);
    cairo_line_to(cr, -3, 7 * pose.tongue);
    // A semicircle drawn the negative way from π to 0 rounds the tongue's tip below its straight
    // sides; the length scales with tongue, up to 7 plus the tip.
    cairo_arc_negative(cr, 0, 7 * pose.tongue, 3, M_PI, 0);
    cairo_line_to(cr, 3, 0);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFF6080));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Claws last, so a claw raised to the head covers it.
  for (int k = 0; k < 2; ++k) Claw(cr, clawX[k], clawY[k], k == 0 ? -1 : 1, pinch[k], p);
  if (pose.bubble > 0) {
    const double r = pose.bubble;
    // The bubble is placed below the mouth with its top edge 4 below it, so it grows downward and
    // away from the crab.
    Bubble(cr, cx, my + 4 + r, r, 0.9);
  }
  // The hat starts 40 above its resting place at hat 0 and comes to rest 14 above the body centre
  // at hat 1.
  if (pose.hat > 0) Sombrero(cr, cx, cy - 14 - (1 - pose.hat) * 40);
  Curses(cr, cx, cy - 30, pose.curses, frame);
  cairo_restore(cr);
}

// ---- the turns ----

using Turn = std::function<Pose(double t, int frame)>;

Pose Scratch(double t, int) {
  Pose p;
  p.rightClawX = -16;
  p.rightClawY = -10 + 2.5 * Wave(t, 4);
  p.rightPinch = 0.1;
  p.tilt = -0.08;
  p.eyesClosed = 0.45;
  p.mouth = Pose::kWry;
  return p;
}

Pose Blink(double t, int) {
  Pose p;
  // Shut only at t = 0.5, open outside 0.25 to 0.75. With 16 frames, frame 7 has t = 7/15 and
  // closed 0.867, past 0.85, so it shows the shut-eye curve.
  p.eyesClosed = std::max(0.0, 1 - std::fabs(t - 0.5) * 4);
  return p;
}

Pose Look(double t, int) {
  Pose p;
  p.lookX = 2.2 * Wave(t, 1);
  p.lookY = -0.8 * Hump(t);
  p.tilt = 0.05 * Wave(t, 1);
  return p;
}

Pose Swear(double t, int frame) {
  Pose p;
  p.brows = 1;
  p.mouth = Pose::kFrown;
  // The claws rise and fall in opposite phase, twice over the turn.
  p.leftClawY = -4 + 4 * Wave(t, 2);
  p.rightClawY = -4 - 4 * Wave(t, 2);
  p.leftPinch = p.rightPinch = 0.6 + 0.4 * Wave(t, 4);
  p.curses = 1;
  // The body jolts down one pixel on odd frames, a shake tied to the frame number and not to t.
  p.dy = (frame % 2) * 1.0;
  return p;
}

Pose Sigh(double t, int) {
  Pose p;
  const double h = Hump(t);
  p.squash = 1 - 0.08 * h;
  p.dy = 3 * h;
  p.eyesClosed = 0.55 * h;
  p.leftClawY = p.rightClawY = 6 * h;
  p.mouth = Pose::kOpen;
  // The bubble is there only while t is between 0.35 and 0.75, growing from radius 2 to 5.
  p.bubble = t > 0.35 && t < 0.75 ? 2 + 3 * Ramp(t, 0.35, 0.75) : 0;
  return p;
}

Pose Dance(double t, int) {
  Pose p;
  p.dx = 6 * Wave(t, 4);
  // The body bobs twice for each sway: the absolute value of an eight-cycle wave gives sixteen
  // hops against four side-to-side swings.
  p.dy = -3 * std::fabs(Wave(t, 8));
  p.tilt = 0.14 * Wave(t, 4);
  // The claw on the side the body leans toward is raised, and the other one rests.
  p.leftClawY = -8 * std::max(0.0, Wave(t, 4));
  p.rightClawY = -8 * std::max(0.0, -Wave(t, 4));
  p.leftPinch = p.rightPinch = 0.5 + 0.5 * Wave(t, 16);
  p.legStep = Wave(t, 8);
  p.mouth = Pose::kGrin;
  p.eyesClosed = 0.3;
  return p;
}

Pose Tongue(double t, int) {
  Pose p;
  p.mouth = Pose::kOpen;
  // The factor 1.6 holds the tongue fully out wherever Hump reaches 0.625, which is t from about
  // 0.22 to 0.78.
  p.tongue = std::min(1.0, Hump(t) * 1.6);
  p.eyesClosed = 0.35;
  return p;
}

Pose TongueWiggle(double t, int) {
  // frame 0 is passed because Tongue ignores it; the swing fades in and out with the tongue.
  Pose p = Tongue(t, 0);
  p.tongueSwing = Wave(t, 5) * Hump(t);
  p.leftClawX = 6;
  p.leftClawY = -2;
  p.rightClawX = -6;
  p.rightClawY = -2;
  return p;
}

Pose Gymnastic(double t, int) {
  Pose p;
  // Four jumps; the claws go up at the top of each and the body squats on landing.
  const double jump = std::fabs(Wave(t, 2));
  p.dy = -12 * jump;
  // Near each landing, jump under 0.2, the body squats from 0.9 up to 1.0; higher up it keeps its
  // shape.
  p.squash = jump < 0.2 ? 0.9 + jump * 0.5 : 1.0;
  p.leftClawY = p.rightClawY = -14 * jump;
  p.leftClawX = 5 * jump;
  p.rightClawX = -5 * jump;
  p.legStep = jump;
  p.mouth = jump > 0.5 ? Pose::kOpen : Pose::kSmile;
  return p;
}

Pose Flip(double t, int frame) {
  Pose p = Gymnastic(t, frame);
  // In the middle jump the yellow crab turns a full somersault.
  if (t > 0.375 && t < 0.625) p.tilt = 2 * M_PI * Ramp(t, 0.375, 0.625);
  return p;
}

Pose Blow(double t, int) {
  Pose p;
  p.mouth = Pose::kOpen;
  p.eyesClosed = 0.3;
  p.leftClawY = p.rightClawY = -3;
  // The bubble swells, then pops near the end.
  p.bubble = t < 0.85 ? 1 + 10 * Ramp(t, 0.05, 0.85) : 0;
  p.squash = 1 + 0.04 * Ramp(t, 0.05, 0.85);
  return p;
}

Pose Wry(double t, int) {
  Pose p;
  p.mouth = Pose::kWry;
  // The peak of 0.9 passes 0.85, so at mid-turn the left eye shows the shut-eye curve.
  p.leftEyeClosed = Hump(t) * 0.9;
  p.tilt = 0.12 * Hump(t);
  p.rightClawY = -6 * Hump(t);
  return p;
}

Pose Laugh(double t, int frame) {
  Pose p;
  p.mouth = Pose::kGrin;
  // Eyes fully shut for the whole turn, so no eyeballs are drawn.
  p.eyesClosed = 1;
  // The sign flips every frame, so the body shakes by up to 1.5 pixels, strongest mid-turn.
  p.dy = (frame % 2 ? -1.5 : 1.5) * Hump(t);
  p.squash = 1 + 0.04 * Wave(t, 5);
  p.leftClawX = 6;
  p.rightClawX = -6;
  p.leftClawY = p.rightClawY = 10;
  return p;
}

Pose SombreroDance(double t, int) {
  Pose p;
  // The hat falls into place over the first 0.15 of the turn and rises away over the last 0.1; at
  // t 0 and 1 hat is 0, so no hat is drawn.
  p.hat = t < 0.15 ? Ramp(t, 0.0, 0.15) : t > 0.9 ? 1 - Ramp(t, 0.9, 1.0) : 1;
  // The dance runs only from t 0.2 to 0.85, so the crab keeps still while the hat lands and
  // leaves.
  const double sway = t > 0.2 && t < 0.85 ? Wave(t, 4) : 0;
  p.dx = 4 * sway;
  p.tilt = 0.1 * sway;
  p.leftClawY = -10 * std::max(0.0, sway);
  p.rightClawY = -10 * std::max(0.0, -sway);
  p.legStep = sway;
  p.mouth = Pose::kGrin;
  return p;
}

struct Sheet {
  const char* name;
  int frames;
  Turn turn;
  // The part of the frame the turn ever draws on, with a clear rim so that filtering at its edge
  // reads nothing but transparency.
  Cell trim;
};

// Wide enough for a dozen frames a row and no wider: the sheet is a texture, not a strip.
constexpr int kSheetWidth = 1024;

// Whole cells per row; Scratch's width 70 gives 14, and Dance's 74 gives 13.
int Columns(const Sheet& s) { return kSheetWidth / s.trim.w; }
// Rounds up; Scratch's 16 frames at 14 a row take 2 rows, and Dance's 91 at 13 take exactly 7.
int Rows(const Sheet& s) { return (s.frames + Columns(s) - 1) / Columns(s); }

// The smallest rectangle holding every pixel with some cover, or an empty one.
Cell Drawn(Canvas& frame) {
  // The flush makes cairo finish pending drawing before the pixels are read straight from memory.
  cairo_surface_flush(frame.surface());
  const unsigned char* data = cairo_image_surface_get_data(frame.surface());
  const int stride = cairo_image_surface_get_stride(frame.surface());
  int left = kFrame, top = kFrame, right = -1, bottom = -1;
  for (int y = 0; y < kFrame; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kFrame; ++x) {
      // Treats the top byte of each 32-bit pixel as alpha, as cairo's ARGB32 layout stores it.
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No covered pixel leaves right at -1, and then the width is 0, which Unite and Keeps take as
  // empty.
  return right < 0 ? Cell{0, 0, 0, 0} : Cell{left, top, right - left + 1, bottom - top + 1};
}

// Bounding box of both; a cell of width 0 counts as empty and drops out.
Cell Unite(const Cell& a, const Cell& b) {
  if (a.w == 0) return b;
  if (b.w == 0) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Whether the trim keeps the drawing and a one-pixel rim around it (the frame's own edge aside).
bool Keeps(const Cell& trim, const Cell& drawn) {
  if (drawn.w == 0) return true;
  // The rim is clamped to the frame, so a drawing at x 0 needs no rim on its left.
  const int left = std::max(0, drawn.x - 1), top = std::max(0, drawn.y - 1);
  const int right = std::min(kFrame, drawn.x + drawn.w + 1), bottom = std::min(kFrame, drawn.y + drawn.h + 1);
  return trim.x <= left && trim.y <= top && trim.x + trim.w >= right && trim.y + trim.h >= bottom;
}

// Each turn's frames, trimmed, run left to right and on over the next rows, the way a frame
// animation steps through a sheet; the next turn starts on a fresh row. match3.res cuts the same
// rectangles: the trim's size, the turn's first row, and the hot spot 37 - trim.x, 37 - trim.y.
void MakeSheet(const std::string& path, const std::vector<Sheet>& turns, const Palette& palette) {
  // Each turn adds its rows of trim-height cells; turns may differ in trim, so the heights are
  // summed turn by turn.
  int height = 0;
  for (const Sheet& s : turns) height += Rows(s) * s.trim.h;
  Canvas sheet(kSheetWidth, height);
  Canvas frame(kFrame, kFrame);
  std::string misfits;
  int top = 0;
  for (const Sheet& s : turns) {
    Cell drawn{0, 0, 0, 0};
    for (int f = 0; f < s.frames; ++f) {
      cairo_save(frame.cr());
      // DrawCrab only adds paint, so the frame is wiped clear before each pose.
      cairo_set_operator(frame.cr(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(frame.cr());
      cairo_restore(frame.cr());
      // t goes evenly from 0 at the first frame to 1 at the last; a one-frame turn uses t = 0 and
      // avoids dividing by zero.
      const double t = s.frames > 1 ? f / double(s.frames - 1) : 0.0;
      DrawCrab(frame.cr(), 0, 0, s.turn(t, f), palette, f);
      // The drawn area is united over all of the turn's frames, so Keeps checks the turn's full
      // reach.
      drawn = Unite(drawn, Drawn(frame));
      const int x = (f % Columns(s)) * s.trim.w, y = top + (f / Columns(s)) * s.trim.h;
      cairo_save(sheet.cr());
      cairo_rectangle(sheet.cr(), x, y, s.trim.w, s.trim.h);
      cairo_clip(sheet.cr());
      // The offset subtracts trim.x and trim.y from the cell's corner, and the clip keeps only the
      // cell, so nothing outside the trim reaches the neighbouring cells.
      sheet.paint(frame, x - s.trim.x, y - s.trim.y);
      cairo_restore(sheet.cr());
    }
    if (!Keeps(s.trim, drawn))
      misfits += std::string(" ") + s.name + " draws on " + std::to_string(drawn.x) + "," + std::to_string(drawn.y) +
                 "," + std::to_string(drawn.w) + "," + std::to_string(drawn.h) + ";";
    top += Rows(s) * s.trim.h;
  }
  // Misfits from every turn are gathered before the throw, so one error lists all of them, and no
  // PNG is saved for that sheet.
  if (!misfits.empty()) throw std::runtime_error(path + ": the trim cuts off a crab:" + misfits);
  sheet.savePng(path);
}

}  // namespace

void MakeMatch3CrabArt(const std::string& dataDir) {
  const std::string images = EnsureFolder(dataDir, "Images/Match3");
  const Palette red{Hex(0xFF9A7A), Hex(0xC0301E)};
  const Palette yellow{Hex(0xFFF08A), Hex(0xD08A10)};
  // Sheets are laid out in list order, so a turn's first row depends on every turn listed before
  // it.
  MakeSheet(images + "/crab_idle_red.png",
            {{"CrabScratch", 16, Scratch, {1, 5, 70, 68}},
             {"CrabBlink", 16, Blink, {3, 18, 68, 53}},
             {"CrabLook", 16, Look, {1, 16, 72, 57}},
             {"CrabSwear", 8, Swear, {3, 5, 68, 67}},
             {"CrabSigh", 16, Sigh, {1, 18, 72, 54}},
             {"CrabDance", 91, Dance, {0, 2, 74, 72}},
             {"CrabTongue", 30, Tongue, {3, 18, 68, 53}},
             {"CrabTongue2", 41, TongueWiggle, {5, 16, 64, 55}},
             {"CrabGymnastic", 92, Gymnastic, {1, 0, 72, 69}}},
            red);
  // Dance, Blink, Look and TongueWiggle are shared with the red sheet; where a turn is shared, it
  // keeps the same trim, since the poses do not depend on the palette.
  MakeSheet(images + "/crab_idle_yellow.png",
            {{"Crab2Blow", 51, Blow, {3, 13, 68, 59}},
             {"Crab2Gymnastic", 91, Flip, {0, 0, 74, 74}},
             {"Crab2Dance", 91, Dance, {0, 2, 74, 72}},
             {"Crab2Wry", 51, Wry, {2, 15, 72, 59}},
             {"Crab2Blink", 16, Blink, {3, 18, 68, 53}},
             {"Crab2Look", 16, Look, {1, 16, 72, 57}},
             {"Crab2Laugh", 21, Laugh, {4, 17, 66, 56}},
             {"Crab2Sombrero", 91, SombreroDance, {0, 0, 74, 72}},
             {"Crab2Tongue", 41, TongueWiggle, {5, 16, 64, 55}}},
            yellow);
}

}  // namespace assetgen
