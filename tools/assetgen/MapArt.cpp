// The world map, the five local maps with their buildings, and the pieces of both screens.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Canvas.h"
#include "BoardPieces.h"
#include "ParticleFile.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979;
// Zone centres on the 800 x 600 world map; the game keeps the same offsets from the centre.
constexpr double kZoneX[5] = {171, 546, 626, 200, 373};
constexpr double kZoneY[5] = {469, 454, 228, 100, 220};

void Disc(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// An island of sand on a rocky base, where a location stands: a shadow on the sea floor, the base's
// darker side, the lit top with a rim and a few pebbles.
void Islet(cairo_t* cr, double x, double y, double rx, double ry, std::uint32_t tint) {
  auto ellipse = [&](double ex, double ey, double erx, double ery) {
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, erx, ery);
    cairo_new_path(cr);
    Disc(cr, 0, 0, 1);
    cairo_restore(cr);
  };
  const double depth = ry * 0.28;
  ellipse(x + rx * 0.06, y + depth + ry * 0.18, rx * 1.04, ry * 1.0);
  SetPattern(cr, RadialGradient(x, y + depth, rx * 0.4, rx * 1.1, {{0, Hex(0x001428, 0.45)}, {1, Hex(0x001428, 0)}}));
  cairo_fill(cr);
  ellipse(x, y + depth, rx, ry);
  SetPattern(cr, LinearGradient(x - rx, 0, x + rx, 0, {{0, Hex(0x8A7658)}, {0.5, Hex(0x5E4C36)}, {1, Hex(0x3A2E22)}}));
  cairo_fill(cr);
  ellipse(x, y, rx, ry);
  SetPattern(cr, RadialGradient(x - rx * 0.3, y - ry * 0.4, 2, rx * 1.1,
                                {{0, Hex(0xFFF1C0)}, {0.6, Hex(tint)}, {1, Hex(0x6A5A3A, 0.95)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFF6D8, 0.55));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Rng rng(static_cast<std::uint32_t>(x * 7 + y));
  for (int i = 0; i < 9; ++i) {
    const double a = rng.range(0, 2 * kPi), d = rng.range(0.55, 0.9);
    const double px = x + std::cos(a) * rx * d, py = y + std::sin(a) * ry * d;
    ellipse(px, py, rng.range(2.5, 4.5), rng.range(1.6, 2.6));
    SetColour(cr, Hex(i % 3 ? 0x8A7A60 : 0xE8E0D0, 0.8));
    cairo_fill(cr);
  }
}

void Dome(cairo_t* cr, double x, double y, double r, Rgba body) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, kPi, 2 * kPi);
  cairo_close_path(cr);
  SetPattern(cr, RadialGradient(x - r * 0.4, y - r * 0.6, 1, r * 1.4,
                                {{0, Hex(0xFFFFFF)}, {0.3, body}, {1, Hex(0x203050)}}));
  cairo_fill(cr);
}

void Column(cairo_t* cr, double x, double y, double w, double h, Rgba body) {
  cairo_rectangle(cr, x - w / 2, y - h, w, h);
  SetPattern(cr, LinearGradient(x - w / 2, 0, x + w / 2, 0, {{0, Hex(0xFFFFFF)}, {0.35, body}, {1, Hex(0x304060)}}));
  cairo_fill(cr);
}

// One building kind per index, drawn standing on (x, y) and about `s` pixels tall.
void Building(cairo_t* cr, int kind, double x, double y, double s, Rgba a, Rgba b) {
  switch (kind % 6) {
    case 0:  // shell house
      cairo_new_path(cr);
      cairo_move_to(cr, x - s * 0.45, y);
      cairo_curve_to(cr, x - s * 0.5, y - s * 0.8, x + s * 0.5, y - s * 0.8, x + s * 0.45, y);
      cairo_close_path(cr);
      SetPattern(cr, RadialGradient(x - s * 0.15, y - s * 0.55, 2, s * 0.7, {{0, Hex(0xFFFFFF)}, {0.35, a}, {1, b}}));
      cairo_fill(cr);
      for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x, y - s * 0.05);
        cairo_line_to(cr, x + i * s * 0.17, y - s * 0.58 + std::abs(i) * s * 0.1);
      }
      SetColour(cr, Hex(0xFFFFFF, 0.5));
      cairo_set_line_width(cr, s * 0.025);
      cairo_stroke(cr);
      RoundedRect(cr, x - s * 0.08, y - s * 0.22, s * 0.16, s * 0.22, s * 0.06);
      SetColour(cr, Hex(0x3A2030, 0.85));
      cairo_fill(cr);
      break;
    case 1:  // tower with a round roof
      Column(cr, x, y, s * 0.34, s * 0.7, a);
      Dome(cr, x, y - s * 0.7, s * 0.22, b);
      Disc(cr, x, y - s * 0.45, s * 0.06);
      SetColour(cr, Hex(0xFFF4B0));
      cairo_fill(cr);
      break;
    case 2:  // palace with three domes
      RoundedRect(cr, x - s * 0.45, y - s * 0.42, s * 0.9, s * 0.42, s * 0.04);
      SetPattern(cr, LinearGradient(0, y - s * 0.42, 0, y, {{0, Hex(0xFFFFFF)}, {0.3, a}, {1, b}}));
      cairo_fill(cr);
      Dome(cr, x, y - s * 0.42, s * 0.24, b);
      Dome(cr, x - s * 0.32, y - s * 0.42, s * 0.12, a);
      Dome(cr, x + s * 0.32, y - s * 0.42, s * 0.12, a);
      for (int i = -1; i <= 1; ++i) {
        RoundedRect(cr, x + i * s * 0.25 - s * 0.05, y - s * 0.25, s * 0.1, s * 0.2, s * 0.05);
        SetColour(cr, Hex(0x203050, 0.8));
        cairo_fill(cr);
      }
      break;
    case 3:  // lighthouse of coral stone
      cairo_move_to(cr, x - s * 0.2, y);
      cairo_line_to(cr, x - s * 0.12, y - s * 0.75);
      cairo_line_to(cr, x + s * 0.12, y - s * 0.75);
      cairo_line_to(cr, x + s * 0.2, y);
      cairo_close_path(cr);
      SetPattern(cr, LinearGradient(x - s * 0.2, 0, x + s * 0.2, 0, {{0, Hex(0xFFFFFF)}, {0.4, a}, {1, b}}));
      cairo_fill(cr);
      for (int i = 1; i <= 3; ++i) {
        cairo_rectangle(cr, x - s * 0.2, y - s * 0.19 * i, s * 0.4, s * 0.05);
      }
      SetColour(cr, Hex(0xFFFFFF, 0.55));
      cairo_fill(cr);
      Disc(cr, x, y - s * 0.82, s * 0.1);
      SetPattern(cr, RadialGradient(x, y - s * 0.82, 0, s * 0.18, {{0, Hex(0xFFFFE0)}, {1, Hex(0xFFD040, 0.2)}}));
      cairo_fill(cr);
      break;
    case 4:  // arch gate of pillars
      Column(cr, x - s * 0.3, y, s * 0.16, s * 0.6, a);
      Column(cr, x + s * 0.3, y, s * 0.16, s * 0.6, a);
      cairo_new_path(cr);
      cairo_arc(cr, x, y - s * 0.6, s * 0.38, kPi, 2 * kPi);
      cairo_arc_negative(cr, x, y - s * 0.6, s * 0.24, 2 * kPi, kPi);
      cairo_close_path(cr);
      SetPattern(cr, LinearGradient(0, y - s, 0, y - s * 0.6, {{0, Hex(0xFFFFFF)}, {0.4, b}, {1, a}}));
      cairo_fill(cr);
      Disc(cr, x, y - s * 0.93, s * 0.07);
      SetPattern(cr, RadialGradient(x - 2, y - s * 0.95, 0, s * 0.08, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE0D8FF)}}));
      cairo_fill(cr);
      break;
    default:  // mushroom-roofed house
      RoundedRect(cr, x - s * 0.22, y - s * 0.4, s * 0.44, s * 0.4, s * 0.05);
      SetPattern(cr, LinearGradient(x - s * 0.22, 0, x + s * 0.22, 0, {{0, Hex(0xFFF8E0)}, {1, Hex(0xB0A080)}}));
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x - s * 0.45, y - s * 0.38);
      cairo_curve_to(cr, x - s * 0.4, y - s * 0.95, x + s * 0.4, y - s * 0.95, x + s * 0.45, y - s * 0.38);
      cairo_close_path(cr);
      SetPattern(cr, RadialGradient(x - s * 0.15, y - s * 0.7, 2, s * 0.6, {{0, Hex(0xFFFFFF)}, {0.3, a}, {1, b}}));
      cairo_fill(cr);
      for (int i = 0; i < 4; ++i) {
        Disc(cr, x - s * 0.25 + i * s * 0.16, y - s * 0.6 - (i % 2) * s * 0.1, s * 0.045);
      }
      SetColour(cr, Hex(0xFFFFFF, 0.8));
      cairo_fill(cr);
      RoundedRect(cr, x - s * 0.07, y - s * 0.2, s * 0.14, s * 0.2, s * 0.06);
      SetColour(cr, Hex(0x5A3020));
      cairo_fill(cr);
      break;
  }
}

struct Palette {
  Rgba a, b;
};
const Palette kPalettes[5][4] = {
    {{Hex(0xFFC070), Hex(0xB0602A)}, {Hex(0x70D0FF), Hex(0x2060A0)}, {Hex(0xFF90B0), Hex(0xA03060)}, {Hex(0xFFE070), Hex(0xA08020)}},
    {{Hex(0x90F080), Hex(0x2A7A3A)}, {Hex(0xFFD080), Hex(0x906030)}, {Hex(0x80E0D0), Hex(0x207070)}, {Hex(0xD0FF90), Hex(0x508020)}},
    {{Hex(0xFF8098), Hex(0xA02848)}, {Hex(0xFFB070), Hex(0xB05020)}, {Hex(0xC090FF), Hex(0x5030A0)}, {Hex(0xFF70C0), Hex(0x902070)}},
    {{Hex(0xC8D0E0), Hex(0x506080)}, {Hex(0xE0D0B0), Hex(0x807050)}, {Hex(0xA0C8E0), Hex(0x306080)}, {Hex(0xD0C0A0), Hex(0x706040)}},
    {{Hex(0xF8F0FF), Hex(0x8070C0)}, {Hex(0xFFE8F0), Hex(0xC07090)}, {Hex(0xE0F8FF), Hex(0x6090C0)}, {Hex(0xFFF4D0), Hex(0xC0A050)}}};
const int kKinds[5][4] = {{0, 5, 1, 3}, {5, 1, 0, 4}, {0, 3, 5, 2}, {4, 1, 3, 2}, {1, 4, 0, 2}};

// Building cells on a local map's sheet: built picture, glow mask and panel picture per building.
constexpr int kBuilt = 160, kButtonW = 80, kButtonH = 72;

void DrawBuildingCell(Canvas& sheet, int map, int index) {
  const Palette& p = kPalettes[map][index];
  const int kind = kKinds[map][index];
  Canvas one(kBuilt, kBuilt);
  cairo_t* c = one.cr();
  // Its own sand mound and shadow, so the building stands on the map wherever it is put.
  cairo_save(c);
  cairo_translate(c, kBuilt / 2.0, kBuilt - 22);
  cairo_scale(c, 62, 14);
  Disc(c, 0, 0, 1);
  cairo_restore(c);
  SetPattern(c, RadialGradient(kBuilt / 2.0 - 10, kBuilt - 28, 2, 64, {{0, Hex(0xFFF0C8)}, {1, Hex(0xC8A070, 0.0)}}));
  cairo_fill(c);
  Building(c, kind, kBuilt / 2.0, kBuilt - 22, 120, p.a, p.b);
  sheet.paint(one, index * kBuilt, 0);

  // The glow mask: the building's outline, blurred and bright.
  Canvas glow(kBuilt, kBuilt);
  SetColour(glow.cr(), Hex(0xFFF8C0));
  cairo_mask_surface(glow.cr(), one.surface(), 0, 0);
  Blur(glow.surface(), 6);
  Canvas glow2(kBuilt, kBuilt);
  for (int i = 0; i < 3; ++i) glow2.paint(glow, 0, 0);
  SetColour(glow2.cr(), Hex(0xFFFFE8, 0.45));
  cairo_mask_surface(glow2.cr(), one.surface(), 0, 0);
  sheet.paint(glow2, index * kBuilt, kBuilt);

  // The panel picture: the building small on a round glossy plate.
  Canvas button(kButtonW, kButtonH);
  cairo_t* b = button.cr();
  RoundedRect(b, 3, 3, kButtonW - 6, kButtonH - 6, 14);
  SetPattern(b, LinearGradient(0, 0, 0, kButtonH, {{0, Hex(0x5AD0F0)}, {1, Hex(0x10507A)}}));
  cairo_fill_preserve(b);
  SetColour(b, Hex(0xE8FCFF, 0.9));
  cairo_set_line_width(b, 2.5);
  cairo_stroke(b);
  cairo_save(b);
  cairo_translate(b, kButtonW / 2.0, kButtonH - 8);
  cairo_scale(b, 0.42, 0.42);
  cairo_translate(b, -kBuilt / 2.0, -(kBuilt - 22.0));
  cairo_set_source_surface(b, one.surface(), 0, 0);
  cairo_paint(b);
  cairo_restore(b);
  GlossHighlight(b, 3, 3, kButtonW - 6, kButtonH - 6, 14, 0.35);
  sheet.paint(button, index * kButtonW, 2 * kBuilt);
}

void LocalBackground(const std::string& path, int map) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  const std::uint32_t seed = 0xA110 + map * 97;
  Rng rng(seed);
  SeaGradient(cr, 800, 600);
  LightRays(cr, 800, 600, seed + 1, 0.7);
  RockRidges(cr, 800, 330, 120, seed + 2);
  // Each place has its own light: warm shallows, green kelp, pink coral, grey ruins, pearly palace.
  const std::uint32_t tints[5] = {0xFFD890, 0x60C070, 0xFF80A0, 0x8090B0, 0xE0D0FF};
  for (int i = 0; i < 8; ++i) {
    const double x = i % 2 ? rng.range(0, 150) : rng.range(650, 800);
    Seaweed(cr, x, 340, rng.range(90, 170), Hex(i % 3 ? 0x3FBF6A : 0x6ED37A), rng.next());
  }
  // A wide sandy floor high enough for the four building sites above the buy panel.
  SandFloor(cr, 800, 600, 300, seed + 3);
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetPattern(cr, LinearGradient(0, 0, 0, 600, {{0, Hex(tints[map], 0.04)}, {1, Hex(tints[map], 0.18)}}));
  cairo_fill(cr);
  // Soft pale patches where the buildings will stand.
  const double sites[4][2] = {{130, 430}, {305, 360}, {495, 440}, {670, 370}};
  for (const auto& site : sites) {
    cairo_save(cr);
    cairo_translate(cr, site[0], site[1]);
    cairo_scale(cr, 80, 20);
    Disc(cr, 0, 0, 1);
    cairo_restore(cr);
    SetPattern(cr, RadialGradient(site[0], site[1], 5, 80, {{0, Hex(0xFFF6D8, 0.7)}, {1, Hex(0xFFF6D8, 0)}}));
    cairo_fill(cr);
  }
  Coral(cr, 40, 560, 150, Hex(tints[map] == 0x8090B0 ? 0xFF6F7F : tints[map]), seed + 20);
  Coral(cr, 770, 565, 160, Hex(0xC86FE0), seed + 22);
  Coral(cr, 230, 585, 70, Hex(0xFFA040), seed + 21);
  Starfish(cr, 580, 560, 18, 0.3, Hex(0xFF8A3C));
  Fish(cr, 150, 150, 44, Hex(0xFFA726), Hex(0xFF7A1A), 1);
  Fish(cr, 640, 120, 34, Hex(0xFFE14A), Hex(0x3FA9F5), -1);
  for (int i = 0; i < 14; ++i) Bubble(cr, rng.range(10, 790), rng.range(80, 300), rng.range(3, 8), 0.6);
  c.savePng(path);
}

// The whole world: the five locations on one sea floor, seen from above.
void WorldMap(const std::string& path) {
  Canvas c(800, 600);
  cairo_t* cr = c.cr();
  SeaGradient(cr, 800, 600);
  LightRays(cr, 800, 600, 0x6A0B, 0.6);
  Rng rng(0x30D1);
  // A winding path of pale sand links the locations in travel order.
  cairo_move_to(cr, kZoneX[0], kZoneY[0]);
  for (int i = 1; i < 5; ++i) {
    // The first stretch bends south so the mill's house stands beside the path, not on it.
    const double mx = (kZoneX[i - 1] + kZoneX[i]) / 2 + 40, my = (kZoneY[i - 1] + kZoneY[i]) / 2 + (i == 1 ? 60 : -30);
    cairo_curve_to(cr, mx, my, mx, my, kZoneX[i], kZoneY[i]);
  }
  SetColour(cr, Hex(0xFFF0C0, 0.55));
  cairo_set_line_width(cr, 9);
  double dash[] = {16, 10};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  const std::uint32_t ground[5] = {0xF0D090, 0x80B070, 0xF0A0B0, 0xA0A8B8, 0xD8D0F0};
  for (int i = 0; i < 5; ++i) Islet(cr, kZoneX[i], kZoneY[i] + 20, 95, 50, ground[i]);
  // Shallows: huts and a starfish.
  Building(cr, 0, kZoneX[0] - 35, kZoneY[0] + 20, 60, Hex(0xFFC070), Hex(0xB0602A));
  Building(cr, 5, kZoneX[0] + 30, kZoneY[0] + 25, 55, Hex(0xFF90B0), Hex(0xA03060));
  Starfish(cr, kZoneX[0] + 70, kZoneY[0] + 45, 12, 0.3, Hex(0xFF8040));
  // Kelp forest: tall weeds around a hut.
  for (int i = 0; i < 7; ++i)
    Seaweed(cr, kZoneX[1] - 70 + i * 22, kZoneY[1] + 40, rng.range(70, 110), Hex(0x2E9A5A), rng.next());
  Building(cr, 5, kZoneX[1], kZoneY[1] + 30, 50, Hex(0x90F080), Hex(0x2A7A3A));
  // Coral gardens: a bouquet of bright corals.
  const std::uint32_t corals[4] = {0xFF6080, 0xFFA040, 0xC070FF, 0xFF80D0};
  for (int i = 0; i < 6; ++i) Coral(cr, kZoneX[2] - 60 + i * 24, kZoneY[2] + 40, rng.range(35, 55), Hex(corals[i % 4]), rng.next());
  // Sunken city: columns and an arch.
  Building(cr, 4, kZoneX[3], kZoneY[3] + 35, 70, Hex(0xC8D0E0), Hex(0x506080));
  Building(cr, 1, kZoneX[3] - 55, kZoneY[3] + 40, 55, Hex(0xA0C8E0), Hex(0x306080));
  Building(cr, 1, kZoneX[3] + 55, kZoneY[3] + 40, 45, Hex(0xE0D0B0), Hex(0x807050));
  // The statue's rock, the mill's house and the fountain's basin, where the animations stand.
  Islet(cr, 111, 392, 30, 12, 0xB0A890);
  RoundedRect(cr, 470, 400, 44, 34, 6);
  SetPattern(cr, LinearGradient(470, 0, 514, 0, {{0, Hex(0xFFF0D0)}, {1, Hex(0xA08860)}}));
  cairo_fill(cr);
  cairo_move_to(cr, 464, 402); cairo_line_to(cr, 492, 380); cairo_line_to(cr, 520, 402); cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, 380, 0, 402, {{0, Hex(0xE07050)}, {1, Hex(0x902A20)}}));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 665, 300);
  cairo_scale(cr, 30, 10);
  Disc(cr, 0, 0, 1);
  cairo_restore(cr);
  SetPattern(cr, LinearGradient(0, 290, 0, 310, {{0, Hex(0xE8F0FF)}, {1, Hex(0x7080A0)}}));
  cairo_fill(cr);
  // Pearl palace: domes and a great pearl.
  Building(cr, 2, kZoneX[4], kZoneY[4] + 35, 90, Hex(0xF8F0FF), Hex(0x8070C0));
  for (int i = 0; i < 20; ++i) Bubble(cr, rng.range(10, 790), rng.range(10, 590), rng.range(3, 9), 0.6);
  // A sea-chart frame.
  RoundedRect(cr, 6, 6, 788, 588, 24);
  SetColour(cr, Hex(0xFFE8B0, 0.8));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  c.savePng(path);
}

// The sheet of the world map's small pieces; the cells match data/Resource/maps.res.
void WorldSheet(const std::string& path) {
  Canvas c(1024, 1024);
  cairo_t* cr = c.cr();
  // Zones at (i*200, 0), 180 x 120: the location's outline as a hit area.
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * 200 + 90, 60);
    cairo_scale(cr, 88, 56);
    Disc(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
  }
  // Ribbons at (i*160, 128) green and (i*160, 176) red, 150 x 44, with the location number.
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 5; ++i) {
      const double x = i * 160 + 5, y = 128 + row * 48 + 4;
      cairo_move_to(cr, x, y + 6);
      cairo_line_to(cr, x + 22, y + 6);
      cairo_line_to(cr, x + 22, y + 36);
      cairo_line_to(cr, x, y + 36);
      cairo_line_to(cr, x + 9, y + 21);
      cairo_close_path(cr);
      cairo_move_to(cr, x + 140, y + 6);
      cairo_line_to(cr, x + 118, y + 6);
      cairo_line_to(cr, x + 118, y + 36);
      cairo_line_to(cr, x + 140, y + 36);
      cairo_line_to(cr, x + 131, y + 21);
      cairo_close_path(cr);
      SetColour(cr, row == 0 ? Hex(0x1E7A30) : Hex(0x8A1E24));
      cairo_fill(cr);
      RoundedRect(cr, x + 14, y, 112, 32, 8);
      SetPattern(cr, LinearGradient(0, y, 0, y + 32,
                                    {{0, row == 0 ? Hex(0x8CF07A) : Hex(0xFF8A80)},
                                     {1, row == 0 ? Hex(0x2A9A3A) : Hex(0xC0242C)}}));
      cairo_fill(cr);
      GlossHighlight(cr, x + 14, y, 112, 32, 8, 0.4);
      // The plate stays plain: the game writes the location's name on it, in the player's language.
    }
  }
  // Animations: statue (8 x 64x64 at y 240), mill (8 x 64x64 at y 304), shining (8 x 64x64 at y 368),
  // teleport (8 x 64x64 at y 432), fireworks 1 and 2 (8 x 96x96 at y 496 and 592), bonus level (8 x 64x64 at y 688).
  for (int f = 0; f < 8; ++f) {
    const double t = f / 8.0;
    // Statue: a stone mermaid on her pedestal, her crown glinting.
    double x = f * 64 + 32, y = 240 + 32;
    RoundedRect(cr, x - 13, y + 14, 26, 14, 3);
    SetPattern(cr, LinearGradient(x - 13, 0, x + 13, 0, {{0, Hex(0xF0F0F8)}, {1, Hex(0x686E88)}}));
    cairo_fill(cr);
    cairo_move_to(cr, x - 7, y - 10);
    cairo_curve_to(cr, x - 10, y + 2, x - 2, y + 8, x + 4, y + 14);
    cairo_line_to(cr, x + 12, y + 10);
    cairo_line_to(cr, x + 9, y + 16);
    cairo_line_to(cr, x - 4, y + 14);
    cairo_curve_to(cr, x - 12, y + 6, x - 12, y - 4, x + 6, y - 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    Disc(cr, x - 1, y - 17, 7);
    cairo_fill(cr);
    // Her face, turned a little towards the viewer, and hair falling down her back.
    cairo_move_to(cr, x - 7, y - 21);
    cairo_curve_to(cr, x - 12, y - 14, x - 11, y - 6, x - 8, y + 2);
    cairo_curve_to(cr, x - 6, y - 6, x - 4, y - 14, x - 1, y - 22);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x4A5068, 0.85));
    cairo_fill(cr);
    Disc(cr, x - 3, y - 18, 1.1);
    Disc(cr, x + 2, y - 18, 1.1);
    SetColour(cr, Hex(0x2A2E40));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - 0.5, y - 15.5, 2.2, 0.2 * kPi, 0.8 * kPi);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Disc(cr, x - 5, y - 15, 1.4);
    Disc(cr, x + 4, y - 15, 1.4);
    SetColour(cr, Hex(0xFFB0B0, 0.45));
    cairo_fill(cr);
    Disc(cr, x + 2, y - 25, 2.5 + 2 * std::sin(t * 2 * kPi));
    SetColour(cr, Hex(0xFFF0A0, 0.9));
    cairo_fill(cr);
    // Mill: a water wheel turning.
    x = f * 64 + 32, y = 304 + 32;
    for (int s = 0; s < 6; ++s) {
      const double a = t * kPi / 3 + s * kPi / 3;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 26 * std::cos(a), y + 26 * std::sin(a));
    }
    SetColour(cr, Hex(0xC89050));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Disc(cr, x, y, 6);
    SetColour(cr, Hex(0x805020));
    cairo_fill(cr);
    // Shining: a sparkle that grows and fades.
    x = f * 64 + 32, y = 368 + 32;
    const double glow = std::sin(t * kPi);
    Disc(cr, x, y, 4 + 24 * glow);
    SetPattern(cr, RadialGradient(x, y, 0, 4 + 24 * glow, {{0, Hex(0xFFFFFF, glow)}, {1, Hex(0xFFF0A0, 0)}}));
    cairo_fill(cr);
    // Teleport: a ring of light spinning.
    x = f * 64 + 32, y = 432 + 32;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 22, t * 2 * kPi, t * 2 * kPi + 4.5);
    SetColour(cr, Hex(0x80F0FF, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Fireworks: bursts of sparks, gold then pink.
    for (int k = 0; k < 2; ++k) {
      x = f * 96 + 48, y = 496 + k * 96 + 48;
      const double r = 6 + 38 * t, fade = 1 - t * 0.9;
      for (int s = 0; s < 12; ++s) {
        const double a = s * kPi / 6 + k * 0.26;
        Disc(cr, x + r * std::cos(a), y + r * std::sin(a), 3.5 - 2 * t);
      }
      SetColour(cr, k == 0 ? Hex(0xFFE060, fade) : Hex(0xFF70C0, fade));
      cairo_fill(cr);
    }
    // Bonus level: a golden chest whose lid bobs.
    x = f * 64 + 32, y = 688 + 40;
    RoundedRect(cr, x - 20, y - 14, 40, 24, 4);
    SetPattern(cr, LinearGradient(0, y - 14, 0, y + 10, {{0, Hex(0xE0A050)}, {1, Hex(0x804010)}}));
    cairo_fill(cr);
    const double lid = 4 * std::sin(t * 2 * kPi);
    RoundedRect(cr, x - 21, y - 24 - lid, 42, 12, 5);
    SetPattern(cr, LinearGradient(0, y - 24, 0, y - 12, {{0, Hex(0xFFE080)}, {1, Hex(0xC08020)}}));
    cairo_fill(cr);
    Disc(cr, x, y - 16 - lid, 3);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
  }
  // Particle sprites at (512, 688): bubble 32 x 32, fountain drop 32 x 32.
  Bubble(cr, 528, 704, 12, 1.0);
  Disc(cr, 560, 704, 12);
  SetPattern(cr, RadialGradient(556, 700, 0, 13, {{0, Hex(0xFFFFFF)}, {1, Hex(0x80E0FF, 0)}}));
  cairo_fill(cr);
  // Build buttons at (0, 784): ready, cannot, built, each 96 wide and 3 x 30 high.
  const std::uint32_t faces[3][2] = {{0x8CF07A, 0x2A9A3A}, {0xB0B8C0, 0x606870}, {0xFFE070, 0xC08A10}};
  for (int s = 0; s < 3; ++s) {
    for (int f = 0; f < 3; ++f) {
      const double x = s * 96 + 4, y = 784 + f * 30 + 3;
      RoundedRect(cr, x, y, 88, 24, 11);
      SetPattern(cr, LinearGradient(0, y, 0, y + 24, {{0, Hex(faces[s][f == 2 ? 1 : 0])}, {1, Hex(faces[s][f == 2 ? 0 : 1])}}));
      cairo_fill_preserve(cr);
      SetColour(cr, Hex(0xFFFFFF, f == 1 ? 1.0 : 0.7));
      cairo_set_line_width(cr, f == 1 ? 2.5 : 1.5);
      cairo_stroke(cr);
      GlossHighlight(cr, x, y, 88, 24, 11, 0.35);
      // A hammer for ready, a lock for cannot, a tick for built.
      cairo_set_line_width(cr, 3);
      SetColour(cr, Hex(0xFFFFFF));
      const double cx = x + 44, cy = y + 12;
      if (s == 0) {
        cairo_move_to(cr, cx - 7, cy + 7); cairo_line_to(cr, cx + 4, cy - 4); cairo_stroke(cr);
        cairo_rectangle(cr, cx, cy - 9, 10, 6); cairo_fill(cr);
      } else if (s == 1) {
        cairo_rectangle(cr, cx - 6, cy - 2, 12, 9); cairo_fill(cr);
        cairo_new_path(cr); cairo_arc(cr, cx, cy - 3, 5, kPi, 2 * kPi); cairo_stroke(cr);
      } else {
        cairo_move_to(cr, cx - 8, cy); cairo_line_to(cr, cx - 2, cy + 6); cairo_line_to(cr, cx + 9, cy - 6); cairo_stroke(cr);
      }
    }
  }
  // The buy panel's canvas at (0, 880), 800 x 120 would not fit beside the rest: it has its own file.
  c.savePng(path);
}

void BuyCanvas(const std::string& path) {
  Canvas c(800, 124);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 150, 8, 440, 130, 26);
  SetPattern(cr, LinearGradient(0, 8, 0, 124, {{0, Hex(0x3AA8C8, 0.95)}, {0.15, Hex(0x1A6A90, 0.95)}, {1, Hex(0x0A2A48, 0.95)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xBFF4FF, 0.85));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  GlossHighlight(cr, 150, 8, 440, 60, 26, 0.2);
  c.savePng(path);
}

// Shadow n leaves location n (n 0 and 1: the first) bright; drawn at half size and shown at scale 2.
void Shadow(const std::string& path, int n) {
  Canvas c(400, 300);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 400, 300);
  SetColour(cr, Hex(0x001020, 0.85));
  cairo_fill(cr);
  const int zone = n == 0 ? 0 : n - 1;
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  Disc(cr, kZoneX[zone] / 2, kZoneY[zone] / 2 + 8, 62);
  SetPattern(cr, RadialGradient(kZoneX[zone] / 2, kZoneY[zone] / 2 + 8, 30, 62, {{0, Hex(0, 1)}, {1, Hex(0, 0)}}));
  cairo_fill(cr);
  c.savePng(path);
}

void Particles(const std::string& folder) {
  ParticleFile bubbles;  // a lazy column of bubbles rising from the floor
  bubbles.emission = 6;
  bubbles.lifeMin = 2.5f;
  bubbles.lifeMax = 4.0f;
  bubbles.direction = 0;
  bubbles.spread = 0.4f;
  bubbles.speedMin = 20;
  bubbles.speedMax = 45;
  bubbles.gravityMin = -20;
  bubbles.gravityMax = -10;
  bubbles.sizeStart = 0.4f;
  bubbles.sizeEnd = 0.8f;
  bubbles.sizeVar = 0.3f;
  bubbles.colourEnd[3] = 0.2f;
  WriteParticleFile(folder + "/bubbles.psi", bubbles);

  ParticleFile fountain;  // the palace fountain's spray
  fountain.emission = 40;
  fountain.lifeMin = 0.8f;
  fountain.lifeMax = 1.4f;
  fountain.spread = 0.5f;
  fountain.speedMin = 50;
  fountain.speedMax = 80;
  fountain.gravityMin = 60;
  fountain.gravityMax = 90;
  fountain.sizeStart = 0.5f;
  fountain.sizeEnd = 0.2f;
  WriteParticleFile(folder + "/GM_Fountain.psi", fountain);
}

}  // namespace

void DrawMapBuilding(cairo_t* cr, int kind, double x, double y, double size, Rgba light, Rgba dark) {
  Building(cr, kind, x, y, size, light, dark);
}

void MakeMapArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Maps");
  WorldMap(folder + "/globalmap.png");
  WorldSheet(folder + "/worldsheet.png");
  BuyCanvas(folder + "/buycanvas.png");
  for (int n = 0; n < 5; ++n) Shadow(folder + "/shadow_" + std::to_string(n) + ".png", n);
  for (int map = 0; map < 5; ++map) {
    LocalBackground(folder + "/local_" + std::to_string(map + 1) + ".png", map);
    Canvas sheet(4 * kBuilt, 2 * kBuilt + kButtonH);
    for (int i = 0; i < 4; ++i) DrawBuildingCell(sheet, map, i);
    sheet.savePng(folder + "/buildings_" + std::to_string(map + 1) + ".png");
  }
  Particles(EnsureFolder(dataDir, "Particle"));
}

}  // namespace assetgen
