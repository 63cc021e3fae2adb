// The tile of the tile-pair levels turning over: sixteen 96 x 96 frames from its shell-patterned back to its pearl face.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "BoardPieces.h"
#include "Stages.h"

namespace assetgen {

namespace {

// bricks.res names the texture "Mahjong"; the game cuts 16 frames of 96 x 96, four to a row.
constexpr int kFrame = 96;
constexpr int kFrames = 16;
constexpr int kPerRow = 4;
// At the game's scale of 0.9 the face is the 50 x 64 a click hits.
constexpr double kFaceW = 56, kFaceH = 71;
constexpr double kThickness = 6;
constexpr double kRadius = 9;

// The tile's sides, seen below and to the right because the light comes from the top left.
void Body(cairo_t* cr, double x, double y, double w, double h, bool back) {
  RoundedRect(cr, x + kThickness * 0.6, y + kThickness, w, h, kRadius);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h,
                                back ? std::initializer_list<Stop>{{0.0, Hex(0x0B4F6C)}, {1.0, Hex(0x06283F)}}
                                     : std::initializer_list<Stop>{{0.0, Hex(0xC9B38A)}, {1.0, Hex(0x8C6F45)}}));
  cairo_fill(cr);
}

// Rows of little scallop shells over a deep sea-green back, inside a gold rim.
void Back(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, kRadius);
  SetPattern(cr, LinearGradient(x, y, x + w * 0.4, y + h,
                                {{0.0, Hex(0x3FC4C9)}, {0.45, Hex(0x168A9E)}, {1.0, Hex(0x0C4E73)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.4);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0.0, Hex(0xFFF1A8)}, {0.5, Hex(0xE0A93A)}, {1.0, Hex(0x9C6A18)}}));
  cairo_stroke(cr);
  if (w < 8)
    return;
  cairo_save(cr);
  RoundedRect(cr, x + 5, y + 5, w - 10, h - 10, kRadius * 0.6);
  cairo_clip(cr);
  const double step = 12;
  for (int row = 0; row < 8; ++row) {
    for (int col = -1; col < 6; ++col) {
      const double cx = x + w / 2 + (col - 2) * step + (row % 2) * step / 2;
      const double cy = y + 8 + row * step * 0.75;
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, step * 0.48, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      SetColour(cr, Hex(0xBFF6F0, 0.18 + 0.02 * (row % 3)));
      cairo_fill_preserve(cr);
      SetColour(cr, Hex(0x073B55, 0.35));
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // A pearl in the middle, the game's mark on every tile's back.
  const double px = x + w / 2, py = y + h / 2, pr = std::min(w, h) * 0.16;
  cairo_new_path(cr);
  cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(px - pr * 0.35, py - pr * 0.35, pr * 0.1, pr * 1.2,
                                {{0.0, Hex(0xFFFFFF)}, {0.5, Hex(0xF4E6F0)}, {1.0, Hex(0xB7A2C2)}}));
  cairo_fill(cr);
  GlossHighlight(cr, x, y, w, h, kRadius, 0.55);
}

// The pearl face: a warm ivory plate with a sunken frame where the picture sits.
void Face(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, kRadius);
  SetPattern(cr, LinearGradient(x, y, x + w * 0.5, y + h, {{0.0, Hex(0xFFFDF4)}, {0.6, Hex(0xF5EAD2)}, {1.0, Hex(0xE2CFA8)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.4);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0.0, Hex(0xFFF1A8)}, {0.5, Hex(0xE0A93A)}, {1.0, Hex(0x9C6A18)}}));
  cairo_stroke(cr);
  if (w < 8)
    return;
  RoundedRect(cr, x + 4, y + 6, w - 8, h - 12, kRadius * 0.6);
  SetPattern(cr, RadialGradient(x + w / 2, y + h / 2, 2, std::max(w, h) * 0.55,
                                {{0.0, Hex(0xE8F7F6)}, {1.0, Hex(0xC8E4E6)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x8FB9C2, 0.8));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  GlossHighlight(cr, x, y, w, h, kRadius, 0.35);
}

void Frame(Canvas& canvas, int index) {
  const double left = (index % kPerRow) * kFrame, top = (index / kPerRow) * kFrame;
  // Turning about the upright axis: the width follows the cosine, and the tile lifts a little halfway.
  const double turn = M_PI * index / (kFrames - 1);
  const double width = std::max(2.0, kFaceW * std::fabs(std::cos(turn)));
  const double lift = 1.0 + 0.08 * std::sin(turn);
  const double h = kFaceH * lift;
  const bool back = turn < M_PI / 2;
  const double x = left + (kFrame - width) / 2 - kThickness * 0.3, y = top + (kFrame - h) / 2 - kThickness * 0.5;
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, left, top, kFrame, kFrame);
  cairo_clip(cr);
  DropShadow(canvas, 3, 4, 3, Hex(0x001828, 0.45), [&](cairo_t* c) {
    RoundedRect(c, x + kThickness * 0.6, y + kThickness, width, h, kRadius);
    cairo_fill(c);
  });
  Body(cr, x, y, width, h, back);
  if (back)
    Back(cr, x, y, width, h);
  else
    Face(cr, x, y, width, h);
  cairo_restore(cr);
}

}  // namespace

void DrawPairTile(cairo_t* cr, double x, double y, double w, double h, bool back) {
  Body(cr, x, y, w, h, back);
  if (back)
    Back(cr, x, y, w, h);
  else
    Face(cr, x, y, w, h);
}

void MakeBricksArt(const std::string& dataDir) {
  const std::string images = EnsureFolder(dataDir, "Images/Bricks");
  Canvas canvas(kFrame * kPerRow, kFrame * kFrames / kPerRow);
  for (int index = 0; index < kFrames; ++index)
    Frame(canvas, index);
  canvas.savePng(images + "/mahjong.png");
}

}  // namespace assetgen
