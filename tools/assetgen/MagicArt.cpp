// The side panels of the match-3 board (tools at the right, magic at the left), the magic ball's fill and the Wrath flame.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Match3Sheet.h"
#include "ParticleFile.h"
#include "Stages.h"

namespace assetgen {

namespace {

// The panels are drawn at the sizes the game slides them by; each is painted whole onto the board's
// sheet (Match3Sheet.h), so its own picture keeps the margin its shadow falls in.
constexpr int kToolsW = 110, kToolsH = 340;
constexpr int kMagicW = 100, kMagicH = 390;
constexpr int kBall = 54;
constexpr int kFlameW = 64, kFlameH = 40;
constexpr double kPi = 3.14159265358979;

// A slab of sea glass with a coral-gold rim, rounded on the side that faces the board.
void PanelBody(Canvas& canvas, double x, double y, double w, double h) {
  cairo_t* cr = canvas.cr();
  DropShadow(canvas, 3, 4, 5, Hex(0x001020, 0.55), [&](cairo_t* c) {
    RoundedRect(c, x, y, w, h, 18);
    cairo_fill(c);
  });
  RoundedRect(cr, x, y, w, h, 18);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h,
                                {{0, Hex(0x2E8FB0, 0.92)}, {0.45, Hex(0x125C86, 0.92)}, {1, Hex(0x0A3558, 0.94)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0, Hex(0xFFE6A0)}, {0.5, Hex(0xD89A3C)}, {1, Hex(0x8A5A20)}}));
  cairo_stroke(cr);
  RoundedRect(cr, x + 5, y + 5, w - 10, h - 10, 14);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0xBFF4FF, 0.35));
  cairo_stroke(cr);
  GlossHighlight(cr, x + 4, y + 4, w - 8, h * 0.3, 14, 0.22);
  // A few bubbles rising inside the glass.
  Bubble(cr, x + w * 0.25, y + h * 0.88, 4, 0.7);
  Bubble(cr, x + w * 0.72, y + h * 0.93, 3, 0.6);
  Bubble(cr, x + w * 0.8, y + h * 0.12, 2.5, 0.6);
}

// A sunken socket: the dark hollow a ball or a tool sits in.
void Socket(cairo_t* cr, double cx, double cy, double radius) {
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx + radius * 0.25, cy + radius * 0.3, radius * 0.2, radius,
                                {{0, Hex(0x0B2E4C, 0.85)}, {0.8, Hex(0x061A30, 0.9)}, {1, Hex(0x031020, 0.95)}}));
  cairo_fill(cr);
  // Light from the top left catches the lower right lip.
  cairo_arc(cr, cx, cy, radius - 0.5, -0.2 * kPi, 0.8 * kPi);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x9CE8FF, 0.55));
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, radius - 0.5, 0.8 * kPi, 1.8 * kPi);
  SetColour(cr, Hex(0x000A18, 0.6));
  cairo_stroke(cr);
}

void ToolsPanel(Canvas& sheet) {
  Canvas canvas(kToolsW + 10, kToolsH + 10);
  PanelBody(canvas, 4, 4, kToolsW - 2, kToolsH - 2);
  // The tools stand 72 pixels apart from 100 above the centre, 10 right of it.
  for (int slot = 0; slot < 4; ++slot) {
    const double cx = 4 + (kToolsW - 2) / 2.0 + 10, cy = 4 + (kToolsH - 2) / 2.0 - 100 + slot * 72;
    RoundedRect(canvas.cr(), cx - 31, cy - 31, 62, 62, 12);
    SetPattern(canvas.cr(), RadialGradient(cx + 6, cy + 8, 4, 44, {{0, Hex(0x0D3A5E, 0.8)}, {1, Hex(0x041828, 0.9)}}));
    cairo_fill_preserve(canvas.cr());
    cairo_set_line_width(canvas.cr(), 1.5);
    SetColour(canvas.cr(), Hex(0x9CE8FF, 0.45));
    cairo_stroke(canvas.cr());
  }
  sheet.paint(canvas, kSheetToolsPanel.x, kSheetToolsPanel.y);
}

void MagicPanel(Canvas& sheet) {
  Canvas canvas(kMagicW + 10, kMagicH + 10);
  PanelBody(canvas, 4, 4, kMagicW - 2, kMagicH - 2);
  // The balls stand 70 pixels apart from 147 above the centre, 4 left of it.
  for (int slot = 0; slot < 5; ++slot) {
    const double cx = 4 + (kMagicW - 2) / 2.0 - 4, cy = 4 + (kMagicH - 2) / 2.0 - 147 + slot * 70;
    Socket(canvas.cr(), cx, cy, 28);
  }
  sheet.paint(canvas, kSheetMagicPanel.x, kSheetMagicPanel.y);
}

// The charge: a glowing liquid pearl; the game shows only its lower part while it fills.
void MagicBall(Canvas& canvas, double cx, double cy) {
  cairo_t* cr = canvas.cr();
  const double r = kBall / 2.0 - 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.05,
                                {{0, Hex(0xFFFBE0)}, {0.35, Hex(0xFFD45A)}, {0.72, Hex(0xF08A2A)}, {1, Hex(0xA8401A)}}));
  cairo_fill(cr);
  // Sparkles floating in the charge tell magic from a plain pearl.
  const double sparkles[][3] = {{-0.35, 0.3, 3.5}, {0.3, 0.05, 2.5}, {0.05, 0.55, 2.0}, {0.45, 0.45, 3.0}};
  for (const auto& sparkle : sparkles) {
    const double sx = cx + sparkle[0] * r, sy = cy + sparkle[1] * r, size = sparkle[2];
    cairo_move_to(cr, sx - size, sy);
    cairo_line_to(cr, sx, sy - size * 0.3);
    cairo_line_to(cr, sx + size, sy);
    cairo_line_to(cr, sx, sy + size * 0.3);
    cairo_close_path(cr);
    cairo_move_to(cr, sx, sy - size);
    cairo_line_to(cr, sx + size * 0.3, sy);
    cairo_line_to(cr, sx, sy + size);
    cairo_line_to(cr, sx - size * 0.3, sy);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFBE8, 0.85));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0xFFF4D0, 0.8));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.35, cy - r * 0.45);
  cairo_scale(cr, 1.0, 0.6);
  cairo_arc(cr, 0, 0, r * 0.38, 0, 2 * kPi);
  cairo_restore(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.65));
  cairo_fill(cr);
}

// The Wrath flame: a tongue of fire lying along +x, its head at the hot spot.
void Flame(Canvas& canvas, double hx, double hy) {
  cairo_t* cr = canvas.cr();
  auto tongue = [&](double length, double thickness) {
    cairo_move_to(cr, hx + thickness * 0.9, hy);
    cairo_curve_to(cr, hx + thickness * 0.9, hy - thickness, hx - length * 0.3, hy - thickness * 1.1, hx - length, hy);
    cairo_curve_to(cr, hx - length * 0.3, hy + thickness * 1.1, hx + thickness * 0.9, hy + thickness, hx + thickness * 0.9,
                   hy);
    cairo_close_path(cr);
  };
  Canvas glow(canvas.width(), canvas.height());
  cairo_t* g = glow.cr();
  cairo_arc(g, hx, hy, 16, 0, 2 * kPi);
  SetColour(g, Hex(0xFF7A20, 0.8));
  cairo_fill(g);
  Blur(glow.surface(), 6);
  canvas.paint(glow, 0, 0);
  tongue(46, 14);
  SetPattern(cr, LinearGradient(hx - 46, hy, hx + 12, hy, {{0, Hex(0xC0200A, 0)}, {0.5, Hex(0xF04A12, 0.9)}, {1, Hex(0xFF8A20)}}));
  cairo_fill(cr);
  tongue(32, 9);
  SetPattern(cr, LinearGradient(hx - 32, hy, hx + 8, hy, {{0, Hex(0xFFB030, 0)}, {0.6, Hex(0xFFC040)}, {1, Hex(0xFFE070)}}));
  cairo_fill(cr);
  tongue(16, 5);
  SetColour(cr, Hex(0xFFF8D0, 0.95));
  cairo_fill(cr);
}

void Sheet(const std::string& folder) {
  // The ball at (0, 0) and the flame at (64, 0) of one small sheet.
  Canvas sheet(128, 64);
  MagicBall(sheet, kBall / 2.0, kBall / 2.0);
  Flame(sheet, 64 + 48, 20);
  sheet.savePng(folder + "/magic_parts.png");
}

void Particles(const std::string& folder) {
  ParticleFile fire;  // the sparks the Wrath flame drags behind it: emits until stopped
  fire.emission = 80;
  fire.lifetime = -1;
  fire.lifeMin = 0.25f;
  fire.lifeMax = 0.5f;
  fire.direction = 3.1416f;  // backwards, the flame turns the system with it
  fire.spread = 0.9f;
  fire.relative = 1;
  fire.speedMin = 40;
  fire.speedMax = 90;
  fire.gravityMin = -60;
  fire.gravityMax = -20;
  fire.sizeStart = 0.9f;
  fire.sizeEnd = 0.2f;
  fire.sizeVar = 0.3f;
  fire.spinStart = 2;
  fire.spinEnd = 0;
  fire.colourStart[0] = 1;
  fire.colourStart[1] = 0.7f;
  fire.colourStart[2] = 0.25f;
  fire.colourStart[3] = 1;
  fire.colourEnd[0] = 0.9f;
  fire.colourEnd[1] = 0.15f;
  fire.colourEnd[2] = 0.05f;
  fire.colourEnd[3] = 0;
  WriteParticleFile(folder + "/trail01b.psi", fire);
}

}  // namespace

void PaintSidePanels(Canvas& sheet) {
  ToolsPanel(sheet);
  MagicPanel(sheet);
}

void MakeMagicArt(const std::string& dataDir) {
  const std::string images = EnsureFolder(dataDir, "Images/Magic");
  Sheet(images);
  Particles(EnsureFolder(dataDir, "Particle"));
}

}  // namespace assetgen
