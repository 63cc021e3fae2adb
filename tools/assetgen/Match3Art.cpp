// Pictures and particle files of the match-3 board: cells, borders, tokens, stones, locks, crabs, goals.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Canvas.h"
#include "BoardPieces.h"
#include "Match3Sheet.h"
#include "ParticleFile.h"
#include "Stages.h"

namespace assetgen {

namespace {

// match3.res cuts the same rectangles; change both together.
constexpr int kCell = 50;
constexpr int kCrab = 74;
constexpr int kChest = 70;
constexpr int kGoal = 64;
constexpr int kBurst = 120;
constexpr int kTokenFrames = 8;

void CellSquare(cairo_t* cr, double x, double y, Rgba top, Rgba bottom) {
  RoundedRect(cr, x + 2, y + 2, kCell - 4, kCell - 4, 7);
  SetPattern(cr, LinearGradient(x, y, x + kCell, y + kCell, {{0.0, top}, {1.0, bottom}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.18));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Stone(cairo_t* cr, double x, double y, Rgba light, Rgba dark) {
  RoundedRect(cr, x + 3, y + 3, kCell - 6, kCell - 6, 9);
  SetPattern(cr, RadialGradient(x + 15, y + 14, 2, 44, {{0.0, light}, {1.0, dark}}));
  cairo_fill(cr);
  // Cracks and pebbles so the stone reads as rock under the tokens.
  SetColour(cr, Hex(0x000000, 0.22));
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, x + 12, y + 36);
  cairo_line_to(cr, x + 22, y + 28);
  cairo_line_to(cr, x + 20, y + 18);
  cairo_move_to(cr, x + 22, y + 28);
  cairo_line_to(cr, x + 37, y + 31);
  cairo_stroke(cr);
  GlossHighlight(cr, x + 3, y + 3, kCell - 6, kCell - 6, 9, 0.25);
}

void ChainLink(cairo_t* cr, double cx, double cy, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  RoundedRect(cr, -9, -5, 18, 10, 5);
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, Hex(0x3C4650));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Hex(0xC8D4DE));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Chain(cairo_t* cr, double x, double y) {
  // Two crossing chains over the token with a padlock where they meet.
  for (int i = -2; i <= 2; ++i) {
    ChainLink(cr, x + 25 + i * 10, y + 25 + i * 10, M_PI / 4 + (i % 2 ? M_PI / 2 : 0));
    ChainLink(cr, x + 25 + i * 10, y + 25 - i * 10, -M_PI / 4 + (i % 2 ? M_PI / 2 : 0));
  }
  RoundedRect(cr, x + 18, y + 24, 14, 12, 3);
  SetPattern(cr, LinearGradient(x + 18, y + 24, x + 32, y + 36, {{0.0, Hex(0xFFE27A)}, {1.0, Hex(0xB07A10)}}));
  cairo_fill(cr);
  cairo_arc(cr, x + 25, y + 24, 4.5, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, Hex(0x8A6A20));
  cairo_stroke(cr);
}

// The token outlines: each kind has its own shape, so colour is never the only clue.
void TokenPath(cairo_t* cr, int kind, double cx, double cy, double r) {
  switch (kind) {
    case 1:  // coin: a disc
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      break;
    case 2:  // coral: a rounded triangle
      cairo_move_to(cr, cx, cy - r);
      cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.4, cx + r, cy + r * 0.5, cx + r * 0.8, cy + r * 0.8);
      cairo_curve_to(cr, cx + r * 0.3, cy + r * 1.0, cx - r * 0.3, cy + r * 1.0, cx - r * 0.8, cy + r * 0.8);
      cairo_curve_to(cr, cx - r, cy + r * 0.5, cx - r * 0.4, cy - r * 0.4, cx, cy - r);
      break;
    case 3:  // jewel: a diamond
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.85, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.85, cy);
      break;
    case 4:  // power-up: a five-pointed star
      for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.48 : r;
        if (i == 0)
          cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
          cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      }
      break;
    default:  // life: a heart
      cairo_move_to(cr, cx, cy + r * 0.9);
      cairo_curve_to(cr, cx - r * 1.2, cy + r * 0.1, cx - r * 0.9, cy - r * 1.0, cx, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.0, cx + r * 1.2, cy + r * 0.1, cx, cy + r * 0.9);
      break;
  }
  cairo_close_path(cr);
}

void Token(cairo_t* cr, int kind, double x, double y, int frame) {
  static const Rgba kLight[] = {Hex(0xFFF1A0), Hex(0xFFB3C8), Hex(0xB6F0FF), Hex(0xE6C2FF), Hex(0xFFB0A8)};
  static const Rgba kDark[] = {Hex(0xC98512), Hex(0xD8305C), Hex(0x1769C9), Hex(0x7630C0), Hex(0xC0141E)};
  const double cx = x + 25, cy = y + 25;
  // A gentle breath over the loop.
  const double r = 18.5 + 1.0 * std::sin(frame * 2 * M_PI / kTokenFrames);
  cairo_save(cr);
  TokenPath(cr, kind, cx + 1.5, cy + 2.5, r);
  SetColour(cr, Hex(0x001830, 0.35));
  cairo_fill(cr);
  TokenPath(cr, kind, cx, cy, r);
  SetPattern(cr, RadialGradient(cx - r * 0.4, cy - r * 0.45, r * 0.1, r * 1.5,
                                {{0.0, kLight[kind - 1]}, {1.0, kDark[kind - 1]}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.8);
  SetColour(cr, Hex(0xFFFFFF, 0.55));
  cairo_stroke_preserve(cr);
  // A light band sweeps over the token from the top left, clipped to its shape.
  cairo_clip(cr);
  const double sweep = -r * 2 + frame * (r * 4 / (kTokenFrames - 1));
  cairo_move_to(cr, cx + sweep - 6, cy - r);
  cairo_line_to(cr, cx + sweep + 4, cy - r);
  cairo_line_to(cr, cx + sweep - 12, cy + r);
  cairo_line_to(cr, cx + sweep - 22, cy + r);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
  cairo_reset_clip(cr);
  // The top-left highlight every glossy token has.
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.4, r * 0.22, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.8));
  cairo_fill(cr);
  // An inner mark that repeats the shape's idea: a ring on the coin, facets on the jewel.
  SetColour(cr, Hex(0xFFFFFF, 0.35));
  cairo_set_line_width(cr, 1.5);
  if (kind == 1) {
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
    cairo_stroke(cr);
  } else if (kind == 3) {
    cairo_move_to(cr, cx - r * 0.85, cy);
    cairo_line_to(cr, cx + r * 0.85, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void PathStroke(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 9);
  SetColour(cr, Hex(0xFFF3C0, 0.55));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColour(cr, Hex(0xFFB040, 0.85));
  cairo_stroke(cr);
}

// The path pieces are drawn for angle 0: the turn joins left and bottom, the straight runs up and
// down, the point leaves to the left and the arrow comes in from the left.
void PathPieces(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y + 50, 25, -M_PI / 2, 0);  // PathTurn
  PathStroke(cr);
  cairo_move_to(cr, x + 75, y);  // PathDirect
  cairo_line_to(cr, x + 75, y + 50);
  PathStroke(cr);
  cairo_arc(cr, x + 125, y + 25, 6, 0, 2 * M_PI);  // PathPoint
  SetColour(cr, Hex(0xFFB040));
  cairo_fill(cr);
  cairo_move_to(cr, x + 119, y + 25);
  cairo_line_to(cr, x + 100, y + 25);
  PathStroke(cr);
  cairo_move_to(cr, x + 150, y + 25);  // PathArrow
  cairo_line_to(cr, x + 180, y + 25);
  PathStroke(cr);
  cairo_move_to(cr, x + 192, y + 25);
  cairo_line_to(cr, x + 178, y + 15);
  cairo_line_to(cr, x + 178, y + 35);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFF9020));
  cairo_fill(cr);
}

void Spark(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
  SetPattern(cr, RadialGradient(cx, cy, 0, r, {{0.0, Hex(0xFFFFFF)}, {0.35, colour}, {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void DrawBoard(cairo_t* cr) {
  CellSquare(cr, 0, 0, Hex(0x4FB6C8, 0.78), Hex(0x1C5F8A, 0.78));     // Cell1: swap boards
  CellSquare(cr, 50, 0, Hex(0x63C6A4, 0.78), Hex(0x1E6E6A, 0.78));    // Cell2: click boards
  CellSquare(cr, 100, 0, Hex(0xE8D8A8, 0.85), Hex(0xB49A62, 0.85));   // Cell3: lines field
  // CellSelect: a bright frame.
  RoundedRect(cr, 152, 2, 46, 46, 8);
  cairo_set_line_width(cr, 4);
  SetColour(cr, Hex(0xFFF6A0));
  cairo_stroke(cr);
  Stone(cr, 200, 0, Hex(0xD9CDB0), Hex(0x7D6A4A));
  Stone(cr, 250, 0, Hex(0xB9C8D6), Hex(0x4B5E74));
  Stone(cr, 300, 0, Hex(0xF0B8A0), Hex(0x9A4A38));
  Chain(cr, 350, 0);
  PathPieces(cr, 400 - 400, 50);  // four 50 x 50 pieces from (0, 50)
  // CellBorder 8 x 50 at (200, 50): a lit rim whose bright side faces away from the board.
  SetPattern(cr, LinearGradient(200, 0, 208, 0, {{0.0, Hex(0xE8FBFF, 0.95)}, {1.0, Hex(0x2C8AB0, 0.6)}}));
  cairo_rectangle(cr, 200, 50, 8, 50);
  cairo_fill(cr);
  // CellCornerSmall 14 x 14 at (210, 50), CellCornerBig 54 x 54 at (230, 50): rounded rims.
  cairo_set_line_width(cr, 6);
  SetColour(cr, Hex(0xE8FBFF, 0.9));
  cairo_arc(cr, 210 + 14, 50 + 14, 11, M_PI, 1.5 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 230 + 54, 50 + 54, 50, M_PI, 1.5 * M_PI);
  cairo_stroke(cr);
  // Bubble 16 x 16 at (290, 50).
  Bubble(cr, 298, 58, 7);
  // Particle sprites 32 x 32 from (320, 50): Part01 gold, Part02 pink, Part03 white-blue, Part09 steel.
  Spark(cr, 336, 66, 15, Hex(0xFFD040));
  Spark(cr, 368, 66, 15, Hex(0xFF6088));
  Spark(cr, 400, 66, 15, Hex(0x80E0FF));
  Spark(cr, 432, 66, 15, Hex(0xA8B8C8));
  // Shock 64 x 64 at (0, 100): a soft star burst.
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 32, 132);
    cairo_rotate(cr, i * M_PI / 4);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 5, 0);
    cairo_line_to(cr, -5, 0);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Spark(cr, 32, 132, 18, Hex(0xFFF0A0));
  // CellSelectAnim: 8 frames from (0, 180) of a pulsing ring.
  for (int f = 0; f < 8; ++f) {
    const double grow = 3 * std::sin(f * M_PI / 4);
    RoundedRect(cr, f * 50 + 4 - grow, 184 - grow, 42 + 2 * grow, 42 + 2 * grow, 9);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0xFFFFFF, 0.55 + 0.3 * std::cos(f * M_PI / 4)));
    cairo_stroke(cr);
  }
}

void DrawTokens(cairo_t* cr) {
  for (int kind = 1; kind <= 5; ++kind)
    for (int f = 0; f < kTokenFrames; ++f)
      Token(cr, kind, f * kCell, (kind - 1) * kCell, f);
}

namespace {

// Each part is clipped to its own rectangle, as it was when every part was a picture of its own.
void DrawPart(cairo_t* cr, const Cell& at, void (*draw)(cairo_t*)) {
  cairo_save(cr);
  cairo_rectangle(cr, at.x, at.y, at.w, at.h);
  cairo_clip(cr);
  cairo_translate(cr, at.x, at.y);
  draw(cr);
  cairo_restore(cr);
}

void MakeSheet(const std::string& folder) {
  Canvas canvas(kSheetWidth, kSheetHeight);
  DrawPart(canvas.cr(), kSheetPowerups, DrawPowerupTokens);
  DrawPart(canvas.cr(), kSheetObstacles, DrawObstacles);
  DrawPart(canvas.cr(), kSheetValues, DrawValueTokens);
  DrawPart(canvas.cr(), kSheetBoard, DrawBoard);
  DrawPart(canvas.cr(), kSheetTokens, DrawTokens);
  PaintSidePanels(canvas);
  cairo_rectangle(canvas.cr(), kSheetWhite.x, kSheetWhite.y, kSheetWhite.w, kSheetWhite.h);
  SetColour(canvas.cr(), Hex(0xFFFFFF));
  cairo_fill(canvas.cr());
  canvas.savePng(folder + "/sheet.png");
}

void Crab(cairo_t* cr, double x, double y, int frame, Rgba light, Rgba dark) {
  const double cx = x + 37, cy = y + 42;
  const double step = std::sin(frame * 2 * M_PI / 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Legs, three a side, moving in turn.
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, dark);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      const double lift = (i % 2 ? step : -step) * 3;
      cairo_move_to(cr, cx + side * 12, cy + 2 + i * 4);
      cairo_line_to(cr, cx + side * 24, cy + 6 + i * 5 + lift);
      cairo_line_to(cr, cx + side * 29, cy + 14 + i * 5 + lift);
      cairo_stroke(cr);
    }
  // Claws raised on short arms.
  for (int side = -1; side <= 1; side += 2) {
    const double clawY = cy - 18 - (side < 0 ? step : -step) * 2;
    cairo_move_to(cr, cx + side * 14, cy - 4);
    cairo_line_to(cr, cx + side * 22, clawY + 6);
    cairo_stroke(cr);
    cairo_arc(cr, cx + side * 24, clawY, 7, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(cx + side * 22, clawY - 3, 1, 9, {{0.0, light}, {1.0, dark}}));
    cairo_fill(cr);
    SetColour(cr, Hex(0x102030, 0.6));
    cairo_move_to(cr, cx + side * 24, clawY);
    cairo_line_to(cr, cx + side * 31, clawY - 3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    SetColour(cr, dark);
  }
  // Shell.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + step * 0.8);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, RadialGradient(cx - 6, cy - 8, 2, 22, {{0.0, light}, {1.0, dark}}));
  cairo_fill(cr);
  // Eyes on stalks, and a smile.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 5, cy - 9);
    cairo_line_to(cr, cx + side * 7, cy - 17);
    SetColour(cr, dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + side * 7, cy - 19, 4, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, cx + side * 7.5, cy - 18.5, 1.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0x101820));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy - 1, 5, 0.2 * M_PI, 0.8 * M_PI);
  SetColour(cr, Hex(0x401010, 0.8));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void Chest(cairo_t* cr, double x, double y, int frame) {
  const double open = frame / 4.0;
  // Body.
  RoundedRect(cr, x + 12, y + 36, 46, 26, 4);
  SetPattern(cr, LinearGradient(x, y + 36, x, y + 62, {{0.0, Hex(0xC07A3A)}, {1.0, Hex(0x6A3A16)}}));
  cairo_fill(cr);
  // Glow of the treasure as the lid rises.
  if (open > 0) {
    SetPattern(cr, RadialGradient(x + 35, y + 36, 2, 30, {{0.0, Hex(0xFFF4B0, open)}, {1.0, Hex(0xFFD040, 0.0)}}));
    cairo_arc(cr, x + 35, y + 36, 30, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Lid, hinged at the back edge.
  const double lidTop = y + 22 - open * 14;
  RoundedRect(cr, x + 11, lidTop, 48, 16 - open * 6, 6);
  SetPattern(cr, LinearGradient(x, lidTop, x, lidTop + 16, {{0.0, Hex(0xE09A50)}, {1.0, Hex(0x8A4A1E)}}));
  cairo_fill(cr);
  SetColour(cr, Hex(0xF0C850));
  cairo_rectangle(cr, x + 32, y + 36, 6, 10);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 12, y + 40, 46, 3);
  cairo_fill(cr);
}

void MakeCrabsAndChest(const std::string& folder) {
  Canvas canvas(8 * kCrab, 2 * kCrab + kChest);
  for (int f = 0; f < 8; ++f) {
    Crab(canvas.cr(), f * kCrab, 0, f, Hex(0xFF9A7A), Hex(0xC0301E));
    Crab(canvas.cr(), f * kCrab, kCrab, f, Hex(0xFFF08A), Hex(0xD08A10));
  }
  for (int f = 0; f < 5; ++f)
    Chest(canvas.cr(), f * kChest, 2 * kCrab, f);
  canvas.savePng(folder + "/crabs.png");
}

void MakeGoals(const std::string& folder) {
  // Every animation on one row: bubble, eddy, then the burst.
  Canvas canvas(24 * kGoal, 2 * kGoal + kBurst);
  cairo_t* cr = canvas.cr();
  for (int f = 0; f < 24; ++f) {
    const double x = f * kGoal, y = 0;
    // EndBubble: a big wobbling air bubble.
    const double wobble = std::sin(f * 2 * M_PI / 24);
    cairo_save(cr);
    cairo_translate(cr, x + 32, y + 32);
    cairo_scale(cr, 1 + 0.05 * wobble, 1 - 0.05 * wobble);
    Bubble(cr, 0, 0, 26);
    cairo_restore(cr);
    // Eddy: a turning spiral.
    const double ey = kGoal + y;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
      const double base = f * 2 * M_PI / 24 + arm * 2 * M_PI / 3;
      for (int s = 0; s < 20; ++s) {
        const double t0 = s / 20.0, t1 = (s + 1) / 20.0;
        cairo_move_to(cr, x + 32 + 28 * t0 * std::cos(base + 4 * t0), ey + 32 + 28 * t0 * std::sin(base + 4 * t0));
        cairo_line_to(cr, x + 32 + 28 * t1 * std::cos(base + 4 * t1), ey + 32 + 28 * t1 * std::sin(base + 4 * t1));
        cairo_set_line_width(cr, 1.5 + 4 * t0);
        SetColour(cr, Hex(0xC8F4FF, 0.85 - 0.6 * t0));
        cairo_stroke(cr);
      }
    }
  }
  // EndBubbleBurst: the bubble splits into a ring of droplets.
  for (int f = 0; f < 10; ++f) {
    const double x = f * kBurst, y = 2 * kGoal;
    const double t = f / 9.0;
    if (f < 2) {
      Bubble(cr, x + 60, y + 60, 26 + 6 * f);
      continue;
    }
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6;
      Bubble(cr, x + 60 + std::cos(a) * (20 + 38 * t), y + 60 + std::sin(a) * (20 + 38 * t), 6 * (1 - t) + 1,
             1 - 0.8 * t);
    }
  }
  canvas.savePng(folder + "/goals.png");
}

void MakeParticles(const std::string& folder) {
  ParticleFile pieces;  // a short burst of bits falling out of a broken stone or lock
  pieces.emission = 300;
  pieces.lifetime = 0.1f;
  pieces.lifeMin = 0.4f;
  pieces.lifeMax = 0.8f;
  pieces.spread = 6.2832f;
  pieces.speedMin = 60;
  pieces.speedMax = 180;
  pieces.gravityMin = 200;
  pieces.gravityMax = 320;
  pieces.sizeStart = 0.6f;
  pieces.sizeEnd = 0.15f;
  pieces.sizeVar = 0.3f;
  pieces.spinStart = 4;
  pieces.spinEnd = 1;
  pieces.colourStart[0] = -1;  // keep the sprite's own colour
  pieces.alphaVar = 0.2f;
  WriteParticleFile(folder + "/piece_expl.psi", pieces);

  ParticleFile trail;  // the sparkle behind the path trail: emits until stopped
  trail.emission = 70;
  trail.lifetime = -1;
  trail.lifeMin = 0.3f;
  trail.lifeMax = 0.6f;
  trail.spread = 6.2832f;
  trail.speedMin = 5;
  trail.speedMax = 25;
  trail.sizeStart = 0.7f;
  trail.sizeEnd = 0.1f;
  trail.sizeVar = 0.2f;
  trail.colourStart[0] = -1;
  WriteParticleFile(folder + "/trail01r.psi", trail);

  ParticleFile jewelTrail = trail;  // the glitter behind a flying collectable
  jewelTrail.emission = 90;
  jewelTrail.sizeStart = 0.5f;
  jewelTrail.gravityMin = 20;
  jewelTrail.gravityMax = 60;
  WriteParticleFile(folder + "/trail02.psi", jewelTrail);
}

}  // namespace

void DrawBoardCell(cairo_t* cr, double x, double y, int variant) {
  if (variant == 1)
    CellSquare(cr, x, y, Hex(0x63C6A4, 0.78), Hex(0x1E6E6A, 0.78));
  else if (variant == 2)
    CellSquare(cr, x, y, Hex(0xE8D8A8, 0.85), Hex(0xB49A62, 0.85));
  else
    CellSquare(cr, x, y, Hex(0x4FB6C8, 0.78), Hex(0x1C5F8A, 0.78));
}

// The token sheets number kinds from 1.
void DrawBoardToken(cairo_t* cr, int kind, double x, double y) { Token(cr, kind + 1, x, y, 0); }

void DrawBoardStone(cairo_t* cr, double x, double y) { Stone(cr, x, y, Hex(0xD9CDB0), Hex(0x7D6A4A)); }

void MakeMatch3Art(const std::string& dataDir) {
  const std::string images = EnsureFolder(dataDir, "Images/Match3");
  MakeSheet(images);
  MakeCrabsAndChest(images);
  MakeGoals(images);
  MakeParticles(EnsureFolder(dataDir, "Particle"));
}

}  // namespace assetgen
