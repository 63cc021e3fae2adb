// Pictures of the start-up chain: distributor and studio logos, the loading screen, the cursor.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Scenery.h"
#include "Stages.h"
#include "TextPath.h"

namespace assetgen {

namespace {

// Rectangles in the 1024x600 logos sheet: the two distributor badges side by side on the top row
// and the studio logo at the lower left. The drawing code places its shapes relative to each
// cell's x and y.
constexpr Cell kFirstDistr{0, 0, 512, 300};
constexpr Cell kDistr{512, 0, 512, 300};
constexpr Cell kStudio{0, 300, 512, 300};
// Rectangles in the 1024x512 loading sheet. The title takes 620x300, and its small copy sits
// beside it in a 240x116 cell. Below them, from x 500, the bar pieces follow edge to edge (500 to
// 540, 540 to 556, 556 to 596), and the cursor cell starts at 600.
constexpr Cell kTitle{0, 0, 620, 300};
constexpr Cell kTitleSmall{620, 0, 240, 116};
constexpr Cell kFrame{0, 300, 500, 100};
constexpr Cell kBarLeft{500, 300, 40, 60};
// The centre piece is stretched: it is drawn wider than declared so that filtering at its
// edges samples the same colours, not the transparent surroundings.
constexpr Cell kBarCentre{540, 300, 16, 60};
constexpr Cell kBarRight{556, 300, 40, 60};
constexpr Cell kCursor{600, 300, 40, 48};
// LoadBar and LoadFrame share this tube height, which keeps the bar and the frame hole the same
// size. In a 60-high bar cell it leaves 8 above and 8 below.
constexpr double kTubeHeight = 44;

// Draws a circle of radius rx after squashing y by ry/rx, which gives an ellipse. The gradient is
// built in the same squashed space, so it fades out elliptically to the same colour at zero alpha.
void SoftGlow(cairo_t* cr, double x, double y, double rx, double ry, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.0, ry / rx);
  cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(0, 0, 0, rx, {{0.0, colour}, {1.0, Rgba{colour.r, colour.g, colour.b, 0.0}}}));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The game's title: "Marelune" in glossy gold, with the 3 in a pearl.
void TitleLogo(cairo_t* cr, double x, double y, double scale) {
  // The title is laid out in 620x300 design units and then scaled as a whole. At scale 240/620,
  // about 0.387, the height comes to about 116, which fills kTitleSmall.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  SoftGlow(cr, 300, 150, 310, 130, Hex(0xE8FFFF, 0.5));
  DrawLettering(cr, {kSansBold, 84, 0xFFF8C8, 0xFFA621, 0x5A2506, 7, 0.7}, "Marelune", 250, 172);
  // A wave line under the word.
  cairo_move_to(cr, 70, 212);
  // The wave polyline has 41 points, from x 70 to 490 in steps of 10.5, rising and falling by up
  // to 6. It is stroked wide and dark, then narrow and light over the preserved path, which gives
  // a line with an outline.
  for (int i = 1; i <= 40; ++i) cairo_line_to(cr, 70 + i * 10.5, 212 + std::sin(i * 0.7) * 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 8);
  SetColour(cr, Hex(0x0A3A66));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, Hex(0x7FF0FF));
  cairo_stroke(cr);
  // The pearl with the 3.
  const double px = 552, py = 150, pr = 58;
  // A dark, translucent copy of the pearl, offset by (5, 7), is drawn before the pearl itself so
  // it shows as a shadow.
  cairo_arc(cr, px + 5, py + 7, pr, 0, 2 * M_PI);
  SetColour(cr, Hex(0x001028, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
  // The gradient centre is offset up and to the left, and its radius reaches 1.3 times the
  // pearl's. This puts the bright spot at the top left and never lets the rim reach the last stop
  // everywhere.
  SetPattern(cr, RadialGradient(px - 20, py - 25, 5, pr * 1.3,
                                {{0.0, Hex(0xFFFFFF)}, {0.5, Hex(0xC9F4FF)}, {1.0, Hex(0x3DA6D8)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetColour(cr, Hex(0x0A3A66));
  cairo_stroke(cr);
  DrawLettering(cr, {kSansBold, 96, 0xFF9AB0, 0xE0204F, 0x5A0A20, 5, 0.6}, "3", px, py + 35);
  Bubble(cr, px - 30, py - 30, 12);
  Bubble(cr, 600, 62, 10);
  Bubble(cr, 586, 36, 6);
  Bubble(cr, 36, 96, 9);
  Bubble(cr, 54, 70, 5);
  Starfish(cr, 44, 214, 22, 0.4, Hex(0xFF8A3C));
  cairo_restore(cr);
}

// A round glossy badge with a picture inside; the caller draws the picture in the clip.
template <typename Inside>
void Badge(Canvas& c, double cx, double cy, double r, Rgba rim, Inside&& inside) {
  // The order of drawing is: the shadow of the r + 6 disc, the rim disc with a diagonal gradient,
  // and then a clip to the inner radius r. Inside and the sheen both draw under that clip, and the
  // outer restore at the end removes it. Callers can fill oversized shapes because everything
  // outside r is cut away.
  DropShadow(c, 5, 7, 6, Hex(0x000000, 0.6), [&](cairo_t* s) {
    cairo_arc(s, cx, cy, r + 6, 0, 2 * M_PI);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  cairo_arc(cr, cx, cy, r + 6, 0, 2 * M_PI);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                {{0.0, Hex(0xFFFFFF)}, {0.45, rim}, {1.0, Rgba{rim.r * 0.5, rim.g * 0.5, rim.b * 0.5, 1}}}));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  inside(cr);
  // Sheen over the upper half, light from the top left.
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.15, cy - r * 0.45);
  cairo_scale(cr, r * 0.8, r * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, LinearGradient(0, cy - r, 0, cy, {{0.0, Hex(0xFFFFFF, 0.55)}, {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The big line goes to DrawLettering. The small line is set one character at a time, with 6 units
// added after each one. The first loop measures the total and removes the last gap, so the line is
// centred on cx. For example, "GAMES" adds four gaps, 24 in all. An empty small string draws
// nothing.
void Caption(cairo_t* cr, const std::string& big, const std::string& small, double cx, double y,
             unsigned top, unsigned bottom) {
  DrawLettering(cr, {kSansBold, 40, top, bottom, 0x06203A, 3, 0.5}, big, cx, y);
  cairo_save(cr);
  UseTypeface(cr, kSansCondensedBold, 17);
  // Letter-spaced small line: set each character on its own.
  const double spacing = 6;
  double width = 0;
  // The measuring loop and the drawing loop must both use the typeface set just above and the same
  // per-character width. Otherwise the centring would drift.
  for (char ch : small) width += TextWidth(cr, std::string(1, ch)) + spacing;
  double x = cx - (width - spacing) / 2;
  SetColour(cr, Hex(0xBFE9FF));
  for (char ch : small) {
    cairo_move_to(cr, x, y + 30);
    cairo_show_text(cr, std::string(1, ch).c_str());
    x += TextWidth(cr, std::string(1, ch)) + spacing;
  }
  cairo_restore(cr);
}

void FirstDistributorLogo(Canvas& c, Cell cell) {
  // Both distributor logos use one layout: the badge centre 105 below the cell top, with radius
  // 82, and the caption baseline at 245.
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + 105;
  Badge(c, cx, cy, 82, Hex(0xFFC94A), [&](cairo_t* cr) {
    cairo_rectangle(cr, cx - 90, cy - 90, 180, 180);
    SetPattern(cr, LinearGradient(0, cy - 90, 0, cy + 90,
                                  {{0.0, Hex(0xFFE3A0)}, {0.5, Hex(0xFF9E6B)}, {1.0, Hex(0x2B7FC0)}}));
    cairo_fill(cr);
    // A rising sun over the lagoon.
    cairo_arc(cr, cx, cy + 12, 34, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(cx - 10, cy, 2, 40, {{0.0, Hex(0xFFFDE0)}, {1.0, Hex(0xFFB52E)}}));
    cairo_fill(cr);
    // Four wave bands start 15 apart, and each is filled down to cy + 95, past the clip edge at cy
    // + 82. Each later band therefore covers the lower part of the one before, and the colours
    // alternate at alpha 0.75.
    for (int i = 0; i < 4; ++i) {
      const double wy = cy + 22 + i * 15;
      cairo_move_to(cr, cx - 95, wy);
      for (int k = 1; k <= 20; ++k) cairo_line_to(cr, cx - 95 + k * 9.5, wy + std::sin(k * 1.2 + i) * 3.5);
      cairo_line_to(cr, cx + 95, cy + 95);
      cairo_line_to(cr, cx - 95, cy + 95);
      cairo_close_path(cr);
      SetColour(cr, Hex(i % 2 ? 0x1E88D0 : 0x39B4E8, 0.75));
      cairo_fill(cr);
    }
  });
  Caption(c.cr(), "Lagoon Light", "GAMES", cx, cell.y + 245, 0xFFFFFF, 0xFFD970);
}

void SecondDistributorLogo(Canvas& c, Cell cell) {
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + 105;
  Badge(c, cx, cy, 82, Hex(0x6FE0FF), [&](cairo_t* cr) {
    cairo_rectangle(cr, cx - 90, cy - 90, 180, 180);
    SetPattern(cr, LinearGradient(0, cy - 90, 0, cy + 90, {{0.0, Hex(0x7FE7F2)}, {1.0, Hex(0x0B4F86)}}));
    cairo_fill(cr);
    // The coral bases at cy + 90 and cy + 92 lie outside the radius-82 clip, so their bottoms are
    // cut off by the badge edge.
    Coral(cr, cx - 45, cy + 90, 70, Hex(0xFF6F7F), 7);
    Coral(cr, cx + 50, cy + 92, 55, Hex(0xFFA040), 8);
    Fish(cr, cx + 5, cy - 10, 80, Hex(0x4FC3FF), Hex(0x1565C0), 1);
    Bubble(cr, cx + 55, cy - 45, 7);
    Bubble(cr, cx + 62, cy - 62, 4);
  });
  Caption(c.cr(), "Blue Reef", "PUBLISHING", cx, cell.y + 245, 0xFFFFFF, 0x9FE8FF);
}

void StudioLogo(Canvas& c, Cell cell) {
  const double cx = cell.x + cell.w / 2.0;
  cairo_t* cr = c.cr();
  SoftGlow(cr, cx, cell.y + 140, 230, 110, Hex(0x2FB8E0, 0.35));
  // A curling wave crest over the name.
  DropShadow(c, 4, 6, 5, Hex(0x000000, 0.55), [&](cairo_t* s) {
    // The crest is a crescent. It follows the upper half of a radius-60 circle, then runs back
    // along a radius-45 arc centred 15 to the right, and the path is closed. The same path is
    // built twice, once for the shadow context and once on the canvas, so the two outlines match
    // exactly.
    cairo_arc(s, cx, cell.y + 95, 60, M_PI, 2 * M_PI);
    cairo_arc_negative(s, cx + 15, cell.y + 95, 45, 2 * M_PI, M_PI * 1.2);
    cairo_close_path(s);
    cairo_fill(s);
  });
  cairo_arc(cr, cx, cell.y + 95, 60, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, cx + 15, cell.y + 95, 45, 2 * M_PI, M_PI * 1.2);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(cx - 60, cell.y + 35, cx + 60, cell.y + 95,
                                {{0.0, Hex(0xE0FFFF)}, {0.5, Hex(0x3FC8E8)}, {1.0, Hex(0x0A6A9A)}}));
  cairo_fill(cr);
  Bubble(cr, cx + 40, cell.y + 60, 9);
  Bubble(cr, cx + 58, cell.y + 42, 5);
  DrawLettering(cr, {kSansBold, 84, 0xFFFFFF, 0x8FD8F0, 0x06304F, 5, 0.6}, "VORN", cx, cell.y + 195);
  // With an empty big line, Caption sets only the letter-spaced line, 30 below the given y, at
  // cell.y + 240.
  Caption(cr, "", "STUDIO", cx, cell.y + 210, 0xFFFFFF, 0xFFFFFF);
}

// The fixed seed passed to the scene is the same on every run.
void LoadingBackground(const std::string& folder) {
  Canvas c(800, 600);
  UnderseaScene(c.cr(), 800, 600, 4242);
  c.savePng(folder + "/loadbg.png");
}

// One vertical slice of the progress tube: the same profile for caps and centre.
void TubeProfile(cairo_t* cr, double y, double h) {
  // Sets only the source. The gradient runs along y alone, so every piece filled with the same top
  // and height gets matching colours at each height, and the seams between pieces line up.
  SetPattern(cr, LinearGradient(0, y, 0, y + h,
                                {{0.0, Hex(0xC8FFF0)}, {0.25, Hex(0x58E0C0)}, {0.6, Hex(0x14A890)}, {1.0, Hex(0x0A6A70)}}));
}

void LoadBar(Canvas& c) {
  cairo_t* cr = c.cr();
  // top = 300 + (60 - 44)/2 = 308, and the cap radius r is 22, half the tube height.
  const double top = kBarLeft.y + (kBarLeft.h - kTubeHeight) / 2;
  const double r = kTubeHeight / 2;
  // Left cap: a half round whose flat side meets the centre piece.
  cairo_move_to(cr, kBarLeft.x + kBarLeft.w, top);
  cairo_arc_negative(cr, kBarLeft.x + kBarLeft.w, top + r, r, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  TubeProfile(cr, top, kTubeHeight);
  cairo_fill(cr);
  cairo_rectangle(cr, kBarCentre.x, top, kBarCentre.w, kTubeHeight);
  TubeProfile(cr, top, kTubeHeight);
  cairo_fill(cr);
  cairo_move_to(cr, kBarRight.x, top);
  cairo_arc(cr, kBarRight.x, top + r, r, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  TubeProfile(cr, top, kTubeHeight);
  cairo_fill(cr);
  // The shine on the liquid runs through all three pieces at one height; the caps round it off.
  const double shineTop = top + 5, shineHeight = kTubeHeight * 0.3;
  auto shine = [&](double x, double w) {
    cairo_rectangle(cr, x, shineTop, w, shineHeight);
    SetPattern(cr, LinearGradient(0, shineTop, 0, shineTop + shineHeight,
                                  {{0.0, Hex(0xFFFFFF, 0.8)}, {1.0, Hex(0xFFFFFF, 0.1)}}));
    cairo_fill(cr);
  };
  const double capInset = 14;
  shine(kBarLeft.x + capInset, kBarLeft.w - capInset);
  shine(kBarCentre.x, kBarCentre.w);
  shine(kBarRight.x, kBarRight.w - capInset);
}

void LoadFrame(Canvas& c) {
  const Cell f = kFrame;
  // The hole matches the tube when the frame is centred on the bar.
  const double holeX = f.x + 26, holeY = f.y + (f.h - kTubeHeight) / 2 - 4;
  const double holeW = f.w - 52, holeH = kTubeHeight + 8;
  // The outer rounded rect and the hole are given as one path. Under the even-odd fill rule the
  // hole stays empty, both for the shadow and for the gold fill; the restore after the stroke
  // resets the canvas fill rule.
  auto ring = [&](cairo_t* cr) {
    RoundedRect(cr, f.x + 4, f.y + 6, f.w - 8, f.h - 12, 40);
    RoundedRect(cr, holeX, holeY, holeW, holeH, holeH / 2);
  };
  DropShadow(c, 3, 4, 4, Hex(0x001028, 0.55), [&](cairo_t* s) {
    cairo_set_fill_rule(s, CAIRO_FILL_RULE_EVEN_ODD);
    ring(s);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ring(cr);
  SetPattern(cr, LinearGradient(0, f.y, 0, f.y + f.h,
                                {{0.0, Hex(0xFFF6D8)}, {0.35, Hex(0xF2C86A)}, {0.7, Hex(0xC98A2E)}, {1.0, Hex(0x8A5518)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, Hex(0x5A3008));
  cairo_stroke(cr);
  cairo_restore(cr);
  // Shading inside the hole's rim so the bar sits in a groove.
  cairo_save(cr);
  RoundedRect(cr, holeX, holeY, holeW, holeH, holeH / 2);
  cairo_clip(cr);
  cairo_set_line_width(cr, 6);
  RoundedRect(cr, holeX - 1, holeY - 1, holeW + 2, holeH + 2, holeH / 2);
  SetColour(cr, Hex(0x2A1400, 0.45));
  cairo_stroke(cr);
  cairo_restore(cr);
  GlossHighlight(cr, f.x + 14, f.y + 8, f.w - 28, 18, 9, 0.6);
  // Pearls on the ends.
  for (double px : {f.x + 14.0, f.x + f.w - 14.0}) {
    cairo_arc(cr, px, f.y + f.h / 2, 9, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(px - 3, f.y + f.h / 2 - 3, 1, 11, {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0x9FCFE0)}}));
    cairo_fill(cr);
  }
}

void Cursor(Canvas& c) {
  // The arrow tip is at the cell corner plus 3. The arrow reaches 26 across and 39 down, which
  // leaves room inside the 40x48 cell for the (2, 3) shadow offset.
  const double x = kCursor.x + 3, y = kCursor.y + 3;
  auto arrow = [&](cairo_t* cr) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 34);
    cairo_line_to(cr, x + 9, y + 26);
    cairo_line_to(cr, x + 15, y + 39);
    cairo_line_to(cr, x + 21, y + 36);
    cairo_line_to(cr, x + 15, y + 24);
    cairo_line_to(cr, x + 26, y + 24);
    cairo_close_path(cr);
  };
  DropShadow(c, 2, 3, 2, Hex(0x001028, 0.6), [&](cairo_t* s) {
    arrow(s);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  // The join is set before the fill and stroke, so the 2-wide outline has rounded corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  arrow(cr);
  SetPattern(cr, LinearGradient(x, y, x + 20, y + 36,
                                {{0.0, Hex(0xFFFBE0)}, {0.45, Hex(0xFFD54A)}, {1.0, Hex(0xF08A10)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x0A2748));
  cairo_stroke(cr);
}

}  // namespace

// Writes three files: logos.png (1024x600), loading.png (1024x512) and loadbg.png (800x600). The
// blocks end each canvas's life before the next one is made. On the loading sheet, each part is
// drawn into its own cell.
void MakeStartupArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Startup");
  {
    Canvas logos(1024, 600);
    FirstDistributorLogo(logos, kFirstDistr);
    SecondDistributorLogo(logos, kDistr);
    StudioLogo(logos, kStudio);
    logos.savePng(folder + "/logos.png");
  }
  {
    Canvas sheet(1024, 512);
    TitleLogo(sheet.cr(), kTitle.x, kTitle.y, 1.0);
    TitleLogo(sheet.cr(), kTitleSmall.x, kTitleSmall.y, kTitleSmall.w / double(kTitle.w));
    LoadFrame(sheet);
    LoadBar(sheet);
    Cursor(sheet);
    sheet.savePng(folder + "/loading.png");
  }
  LoadingBackground(folder);
}

}  // namespace assetgen
