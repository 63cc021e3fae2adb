// Pictures of the in-game windows: menu buttons, hint arrows, the mermaid's window, the mode and
// more-games panels and the help pages' illustrations.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"
#include "TextPath.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// data/Resource/ingame.res declares the same cells.
constexpr int kMenuButtonW = 240, kMenuButtonH = 56;
constexpr Cell kArrowStem{0, 346, 100, 20};
constexpr Cell kArrowHead{100, 336, 40, 40};
constexpr Cell kGameMode{240, 168, 220, 120};
constexpr Cell kMoreGames{0, 376, 560, 250};
constexpr Cell kMermaid{0, 640, 720, 300};
constexpr int kHelpW = 200, kHelpH = 140;  // help pictures, five to a row

void MenuButtons(cairo_t* cr) {
  // Resume green, help and options blue, restart amber, exit red: the colour says how final it is.
  const Rgba tops[] = {Hex(0x9BEB7A), Hex(0x8FE4FF), Hex(0x8FE4FF), Hex(0xFFE27A), Hex(0xFFA08A)};
  const Rgba bottoms[] = {Hex(0x2E9E3A), Hex(0x1E70C0), Hex(0x1E70C0), Hex(0xE07A10), Hex(0xD0343A)};
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
  for (int b = 0; b < 5; ++b) {
    // Four along the top row, the fifth under the first.
    const double x = (b % 4) * kMenuButtonW, y = (b / 4) * 3 * kMenuButtonH;
    for (int f = 0; f < 3; ++f)
      ButtonBody(cr, x, y + f * kMenuButtonH, kMenuButtonW, kMenuButtonH, tops[b], bottoms[b], states[f], false);
  }
}

void Arrow(cairo_t* cr) {
  // Stem: a glowing gold rod pointing right, stretched by the hint window.
  RoundedRect(cr, kArrowStem.x + 1, kArrowStem.y + 5, kArrowStem.w - 2, kArrowStem.h - 10, 5);
  SetPattern(cr, LinearGradient(0, kArrowStem.y + 5, 0, kArrowStem.y + kArrowStem.h - 5,
                                {{0.0, Hex(0xFFF6C8)}, {0.5, Hex(0xFFC83A)}, {1.0, Hex(0xB06A10)}}));
  cairo_fill(cr);
  // Head: a triangle whose tip touches the right edge.
  const double x = kArrowHead.x, y = kArrowHead.y, w = kArrowHead.w, h = kArrowHead.h;
  cairo_move_to(cr, x + 3, y + 3);
  cairo_line_to(cr, x + w - 2, y + h / 2);
  cairo_line_to(cr, x + 3, y + h - 3);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(0, y, 0, y + h, {{0.0, Hex(0xFFF6C8)}, {0.5, Hex(0xFFC83A)}, {1.0, Hex(0xB06A10)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x5A3008));
  cairo_stroke(cr);
}

void Panel(Canvas& c, Cell cell, Rgba top, Rgba bottom, double radius) {
  DropShadow(c, 3, 5, 5, Hex(0x001028, 0.5), [&](cairo_t* s) {
    RoundedRect(s, cell.x + 6, cell.y + 6, cell.w - 14, cell.h - 14, radius);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  RoundedRect(cr, cell.x + 6, cell.y + 6, cell.w - 14, cell.h - 14, radius);
  SetPattern(cr, LinearGradient(0, cell.y, 0, cell.y + cell.h, {{0.0, top}, {1.0, bottom}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
  GlossHighlight(cr, cell.x + 12, cell.y + 9, cell.w - 26, 16, 8, 0.4);
}

void Clock(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(x - r * 0.3, y - r * 0.3, 1, r * 1.3, {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0xBFE6F5)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.14);
  SetColour(cr, Hex(0xE09A20));
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.1);
  SetColour(cr, Hex(0x0A2748));
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - r * 0.62);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + r * 0.45, y + r * 0.2);
  cairo_stroke(cr);
}

void Heart(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y + s * 0.8);
  cairo_curve_to(cr, x - s * 1.3, y - s * 0.1, x - s * 0.6, y - s * 1.0, x, y - s * 0.35);
  cairo_curve_to(cr, x + s * 0.6, y - s * 1.0, x + s * 1.3, y - s * 0.1, x, y + s * 0.8);
  SetPattern(cr, RadialGradient(x - s * 0.4, y - s * 0.4, 1, s * 1.4, {{0.0, Hex(0xFFB0B8)}, {1.0, Hex(0xD0203A)}}));
  cairo_fill(cr);
}

void Gem(cairo_t* cr, double x, double y, double s, Rgba light, Rgba dark) {
  cairo_move_to(cr, x, y - s);
  cairo_line_to(cr, x + s, y);
  cairo_line_to(cr, x, y + s);
  cairo_line_to(cr, x - s, y);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(x - s, y - s, x + s, y + s, {{0.0, light}, {1.0, dark}}));
  cairo_fill(cr);
}

void Coin(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(x - r * 0.3, y - r * 0.3, 1, r * 1.2, {{0.0, Hex(0xFFF6B0)}, {1.0, Hex(0xD09010)}}));
  cairo_fill(cr);
}

// A little board of rounded tiles in the given colours, row by row.
void Tiles(cairo_t* cr, double x, double y, int cols, int rows, double size, std::uint32_t seed, int highlightRow) {
  const Rgba colours[] = {Hex(0xFF6B6B), Hex(0x6BD6FF), Hex(0xFFD84A), Hex(0x8CE36B), Hex(0xC48CFF)};
  Rng rng(seed);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Rgba colour = r == highlightRow && c < 3 ? colours[0] : colours[rng.below(5)];
      const double tx = x + c * size, ty = y + r * size;
      RoundedRect(cr, tx + 2, ty + 2, size - 4, size - 4, size * 0.25);
      SetPattern(cr, LinearGradient(tx, ty, tx, ty + size,
                                    {{0.0, {colour.r * 0.5 + 0.5, colour.g * 0.5 + 0.5, colour.b * 0.5 + 0.5, 1}},
                                     {1.0, colour}}));
      cairo_fill(cr);
    }
  }
  if (highlightRow >= 0) {
    RoundedRect(cr, x, y + highlightRow * size, size * 3, size, 6);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0xFFFFFF, 0.9));
    cairo_stroke(cr);
  }
}

void HelpFrame(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kHelpW - 8, kHelpH - 8, 14);
  SetPattern(cr, LinearGradient(0, y, 0, y + kHelpH, {{0.0, Hex(0x3AA0D8)}, {1.0, Hex(0x0B3C6E)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
}

void HelpPictures(Canvas& c) {
  cairo_t* cr = c.cr();
  auto at = [](int i) { return std::pair<double, double>((i % 5) * kHelpW, (i / 5) * kHelpH); };
  const double cx = kHelpW / 2.0, cy = kHelpH / 2.0;
  for (int i = 0; i < 12; ++i) {
    const auto [x, y] = at(i);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kHelpW, kHelpH);
    cairo_clip(cr);
    // Time, heart and resources are icons on their own; the rest are little scenes in a frame.
    if (i >= 3)
      HelpFrame(cr, x, y);
    switch (i) {
      case 0: Clock(cr, x + cx, y + cy, 50); break;
      case 1: Heart(cr, x + cx, y + cy, 50); break;
      case 2:
        Coin(cr, x + cx - 55, y + cy, 26);
        Gem(cr, x + cx, y + cy, 28, Hex(0xB8F4FF), Hex(0x1E80D0));
        Coral(cr, x + cx + 55, y + cy + 34, 60, Hex(0xFF7A8A), 9);
        break;
      case 3:  // a house going up, seen from above
      case 4: {
        const double bx = x + cx - 45, by = y + cy - 30;
        cairo_rectangle(cr, bx, by + 20, 90, 50);
        SetColour(cr, Hex(0xF5E2B8));
        cairo_fill(cr);
        cairo_move_to(cr, bx - 10, by + 22);
        cairo_line_to(cr, bx + 45, by - 20);
        cairo_line_to(cr, bx + 100, by + 22);
        cairo_close_path(cr);
        SetColour(cr, i == 3 ? Hex(0xE0603A) : Hex(0x3AA0E0));
        cairo_fill(cr);
        break;
      }
      case 5: Tiles(cr, x + 30, y + 25, 5, 3, 28, 31, 1); break;
      case 6: Tiles(cr, x + 30, y + 25, 5, 3, 28, 32, -1); break;
      case 7: Tiles(cr, x + 30, y + 25, 5, 3, 28, 33, 2); break;
      case 8: {
        for (int k = 0; k < 4; ++k) {
          const double tx = x + 25 + k * 40, ty = y + 40;
          RoundedRect(cr, tx, ty, 34, 50, 6);
          SetColour(cr, k == 1 || k == 3 ? Hex(0xFFE27A) : Hex(0x1E70C0));
          cairo_fill(cr);
        }
        Starfish(cr, x + 25 + 40 + 17, y + 65, 12, 0.2, Hex(0xFF8A3C));
        Starfish(cr, x + 25 + 120 + 17, y + 65, 12, 0.2, Hex(0xFF8A3C));
        break;
      }
      case 9:
        Seaweed(cr, x + 40, y + kHelpH - 10, 90, Hex(0x3FBF6A), 41);
        Starfish(cr, x + 120, y + 100, 16, 0.4, Hex(0xF25C8A));
        Fish(cr, x + 110, y + 50, 50, Hex(0xFFA726), Hex(0xFF7A1A), 1);
        // The magnifying glass over the hidden things.
        cairo_arc(cr, x + 140, y + 60, 26, 0, 2 * M_PI);
        cairo_set_line_width(cr, 6);
        SetColour(cr, Hex(0xF2C86A));
        cairo_stroke(cr);
        break;
      case 10:
        Tiles(cr, x + 30, y + 40, 5, 2, 28, 34, -1);
        cairo_arc(cr, x + cx, y + 30, 20, 0, 2 * M_PI);
        SetPattern(cr, RadialGradient(x + cx - 6, y + 24, 1, 26, {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0x8A4CE0)}}));
        cairo_fill(cr);
        break;
      default:
        Tiles(cr, x + 30, y + 25, 5, 3, 28, 35, -1);
        // A rock on the board and a hammer over it.
        cairo_arc(cr, x + 30 + 2.5 * 28, y + 25 + 1.5 * 28, 18, 0, 2 * M_PI);
        SetColour(cr, Hex(0x7A7F88));
        cairo_fill(cr);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, Hex(0x8A5A2A));
        cairo_move_to(cr, x + 150, y + 30);
        cairo_line_to(cr, x + 120, y + 60);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
  }
}

void GameMode(Canvas& c) {
  Panel(c, kGameMode, Hex(0x3AA0D8), Hex(0x0B3C6E), 18);
  cairo_t* cr = c.cr();
  Clock(cr, kGameMode.x + 60, kGameMode.y + 60, 32);
  Fish(cr, kGameMode.x + 160, kGameMode.y + 60, 60, Hex(0xFFE14A), Hex(0x3FA9F5), -1);
  Bubble(cr, kGameMode.x + 125, kGameMode.y + 40, 5, 0.8);
}

void MoreGames(Canvas& c) {
  cairo_t* cr = c.cr();
  // Two posters side by side, one for each link button below them.
  for (int k = 0; k < 2; ++k) {
    const Cell poster{kMoreGames.x + k * 280, kMoreGames.y, 270, kMoreGames.h};
    Panel(c, poster, k == 0 ? Hex(0x4AC0E8) : Hex(0x7AD89A), k == 0 ? Hex(0x0B3C6E) : Hex(0x0E5A3A), 16);
    cairo_save(cr);
    RoundedRect(cr, poster.x + 14, poster.y + 14, poster.w - 30, poster.h - 30, 10);
    cairo_clip(cr);
    cairo_translate(cr, poster.x + 14, poster.y + 14);
    LightRays(cr, poster.w - 30, poster.h - 30, 50 + k, 0.5);
    SandFloor(cr, poster.w - 30, poster.h - 30, poster.h - 80, 60 + k);
    if (k == 0) {
      Fish(cr, 80, 90, 70, Hex(0xFFA726), Hex(0xFF7A1A), 1);
      Fish(cr, 170, 140, 50, Hex(0x55D7FF), Hex(0x2E7DD6), -1);
    } else {
      Starfish(cr, 70, 170, 24, 0.3, Hex(0xFF8A3C));
      Coral(cr, 170, poster.h - 40, 90, Hex(0xFF7A8A), 71);
      Fish(cr, 110, 80, 60, Hex(0xFFE14A), Hex(0x3FA9F5), 1);
    }
    for (int b = 0; b < 6; ++b)
      Bubble(cr, 30 + b * 35, 40 + (b % 3) * 25, 4 + b % 3, 0.7);
    cairo_restore(cr);
  }
}

void MermaidWindow(Canvas& c) {
  const Cell w = kMermaid;
  Panel(c, w, Hex(0x2A86BE), Hex(0x0B3C6E), 28);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  RoundedRect(cr, w.x + 12, w.y + 12, w.w - 26, w.h - 26, 22);
  cairo_clip(cr);
  cairo_translate(cr, w.x + 12, w.y + 12);
  LightRays(cr, w.w - 26, w.h - 26, 81, 0.35);
  cairo_restore(cr);
  // The mermaid on the left: tail, body, hair, all lit from the top left.
  const double mx = w.x + 120, my = w.y + 150;
  cairo_move_to(cr, mx - 10, my + 10);
  cairo_curve_to(cr, mx - 50, my + 70, mx + 10, my + 100, mx - 30, my + 130);
  cairo_line_to(cr, mx + 30, my + 125);
  cairo_curve_to(cr, mx + 40, my + 80, mx + 30, my + 40, mx + 25, my + 10);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(mx - 40, my, mx + 40, my + 130, {{0.0, Hex(0x7AF0C8)}, {1.0, Hex(0x108A7A)}}));
  cairo_fill(cr);
  cairo_move_to(cr, mx - 12, my + 12);
  cairo_curve_to(cr, mx - 20, my - 40, mx + 35, my - 40, mx + 27, my + 12);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xF8CFA8));
  cairo_fill(cr);
  cairo_arc(cr, mx + 8, my - 62, 26, 0, 2 * M_PI);
  SetColour(cr, Hex(0xF8CFA8));
  cairo_fill(cr);
  cairo_move_to(cr, mx - 20, my - 70);
  cairo_curve_to(cr, mx - 10, my - 110, mx + 50, my - 100, mx + 36, my - 60);
  cairo_curve_to(cr, mx + 50, my - 10, mx + 40, my + 30, mx + 50, my + 40);
  cairo_curve_to(cr, mx + 10, my + 20, mx - 40, my - 10, mx - 20, my - 70);
  SetPattern(cr, LinearGradient(mx - 20, my - 100, mx + 40, my + 40, {{0.0, Hex(0xFF9A5A)}, {1.0, Hex(0xC0381A)}}));
  cairo_fill(cr);
  Bubble(cr, mx + 70, my - 80, 6, 0.8);
  Bubble(cr, mx + 85, my - 105, 4, 0.7);
}

}  // namespace

void MakeDialogExtrasArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Dialogs");
  {
    Canvas sheet(1024, 1024);
    MenuButtons(sheet.cr());
    Arrow(sheet.cr());
    GameMode(sheet);
    MoreGames(sheet);
    MermaidWindow(sheet);
    sheet.savePng(folder + "/ingame.png");
  }
  {
    Canvas help(1024, 512);
    HelpPictures(help);
    help.savePng(folder + "/help.png");
  }
}

}  // namespace assetgen
