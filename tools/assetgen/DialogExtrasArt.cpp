// Pictures of the in-game windows: menu buttons, hint arrows, the mermaid's window, the mode and
// more-games panels, the help pages' illustrations, and the frames of the score table and the credits roll.
#include <cmath>
#include <string>

#include "BoardPieces.h"
#include "Canvas.h"
#include "MinigamePaint.h"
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

// A little board of the game's own cells and tokens, `size` pixels a cell; -1 leaves a cell empty.
void MiniBoard(cairo_t* cr, double x, double y, int cols, int rows, double size, int variant,
               const int* kinds, const bool* stones = nullptr) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int i = r * cols + c;
      cairo_save(cr);
      cairo_translate(cr, x + c * size, y + r * size);
      cairo_scale(cr, size / 50.0, size / 50.0);
      DrawBoardCell(cr, 0, 0, variant);
      if (stones && stones[i])
        DrawBoardStone(cr, 0, 0);
      if (kinds[i] >= 0)
        DrawBoardToken(cr, kinds[i], 0, 0);
      cairo_restore(cr);
    }
  }
}

// A bright frame round a run of cells, as the game marks a match.
void Mark(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x - 1, y - 1, w + 2, h + 2, 7);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xFFF6A0, 0.95));
  cairo_stroke(cr);
}

// A curved arrow from one point to another with a head at the end.
void CurvedArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  // The bend pushes the middle sideways from the straight line, to its left for a positive bend.
  const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
  const double mx = (x0 + x1) / 2 + bend * (y1 - y0) / len, my = (y0 + y1) / 2 - bend * (x1 - x0) / len;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    const double a = std::atan2(y1 - my, x1 - mx);
    cairo_move_to(cr, x1 - 9 * std::cos(a - 0.5), y1 - 9 * std::sin(a - 0.5));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 9 * std::cos(a + 0.5), y1 - 9 * std::sin(a + 0.5));
    SetColour(cr, pass == 0 ? Hex(0x0A2A48, 0.8) : Hex(0xFFFFFF));
    cairo_set_line_width(cr, pass == 0 ? 6 : 3);
    cairo_stroke(cr);
  }
}

// The pointer a player clicks with, tip at (x, y).
void Pointer(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 22);
  cairo_line_to(cr, x + 6, y + 17);
  cairo_line_to(cr, x + 10, y + 26);
  cairo_line_to(cr, x + 14, y + 24);
  cairo_line_to(cr, x + 10, y + 15);
  cairo_line_to(cr, x + 17, y + 15);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x102030));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void HelpFrame(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kHelpW - 8, kHelpH - 8, 14);
  SetPattern(cr, LinearGradient(0, y, 0, y + kHelpH, {{0.0, Hex(0x3AA0D8)}, {1.0, Hex(0x0B3C6E)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
}

// A building of the first local map on its sand, as the map shows it.
void BuildingOnSand(cairo_t* cr, double x, double y, double size, int kind, Rgba light, Rgba dark) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size * 0.55, size * 0.13);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, RadialGradient(x - 8, y - 4, 2, size * 0.55, {{0, Hex(0xFFF0C8)}, {1, Hex(0xC8A070, 0.0)}}));
  cairo_fill(cr);
  DrawMapBuilding(cr, kind, x, y, size, light, dark);
}

void HelpPictures(Canvas& c) {
  cairo_t* cr = c.cr();
  auto at = [](int i) { return std::pair<double, double>((i % 5) * kHelpW, (i / 5) * kHelpH); };
  const double cx = kHelpW / 2.0, cy = kHelpH / 2.0;
  constexpr double kMini = 30;  // a board cell in the pictures
  const double bx = (kHelpW - 5 * kMini) / 2, by = (kHelpH - 3 * kMini) / 2;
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
      case 3: {  // buying: a building going up, with what it costs beside it
        BuildingOnSand(cr, x + 75, y + 118, 90, 0, Hex(0xFFC070), Hex(0xB0602A));
        Coin(cr, x + 150, y + 42, 14);
        Gem(cr, x + 150, y + 74, 14, Hex(0xB8F4FF), Hex(0x1E80D0));
        Coral(cr, x + 150, y + 122, 32, Hex(0xFF7A8A), 9);
        break;
      }
      case 4: {  // built: the finished street of the first location
        BuildingOnSand(cr, x + 55, y + 115, 70, 5, Hex(0xFF90B0), Hex(0xA03060));
        BuildingOnSand(cr, x + 105, y + 105, 85, 1, Hex(0x70D0FF), Hex(0x2060A0));
        BuildingOnSand(cr, x + 155, y + 118, 70, 3, Hex(0xFFE070), Hex(0xA08020));
        break;
      }
      case 5: {  // swapping two tokens completes a row of three
        const int kinds[] = {1, 3, 0, 4, 2, 0, 0, 2, 4, 3, 2, 4, 1, 3, 1};
        const bool stones[] = {false, false, false, false, false, true, true, true, false, false,
                               false, false, false, false, false};
        MiniBoard(cr, x + bx, y + by, 5, 3, kMini, 0, kinds, stones);
        Mark(cr, x + bx, y + by + kMini, 3 * kMini, kMini);
        CurvedArrow(cr, x + bx + 2.5 * kMini, y + by + 0.6 * kMini, x + bx + 2.5 * kMini, y + by + 1.4 * kMini, 14);
        CurvedArrow(cr, x + bx + 2.5 * kMini, y + by + 1.4 * kMini, x + bx + 2.5 * kMini, y + by + 0.6 * kMini, 14);
        break;
      }
      case 6: {  // clicking a group clears it
        const int kinds[] = {3, 3, 1, 4, 2, 3, 3, 3, 0, 2, 4, 1, 0, 0, 1};
        MiniBoard(cr, x + bx, y + by, 5, 3, kMini, 1, kinds);
        Mark(cr, x + bx, y + by, 2 * kMini, kMini);
        Mark(cr, x + bx, y + by + kMini, 3 * kMini, kMini);
        Pointer(cr, x + bx + 1.4 * kMini, y + by + 1.4 * kMini);
        break;
      }
      case 7: {  // a token travels along a free path to complete a line
        const int kinds[] = {2, -1, 4, -1, 3, -1, -1, 1, 1, -1, 1, -1, -1, 0, -1};
        MiniBoard(cr, x + bx, y + by, 5, 3, kMini, 2, kinds);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + bx + 1.5 * kMini, y + by + 2.5 * kMini, 4, 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFF6A0, 0.95));
        cairo_fill(cr);
        CurvedArrow(cr, x + bx + 0.8 * kMini, y + by + 2.5 * kMini, x + bx + 1.5 * kMini, y + by + 1.4 * kMini, 12);
        Mark(cr, x + bx + kMini, y + by + kMini, 3 * kMini, kMini);
        break;
      }
      case 8: {  // two tiles turned over make a pair
        for (int k = 0; k < 4; ++k) {
          const double tx = x + 18 + k * 42, ty = y + 32;
          const bool faceUp = k == 1 || k == 3;
          DrawPairTile(cr, tx, ty, 36, 50, !faceUp);
          if (faceUp) {
            cairo_save(cr);
            cairo_translate(cr, tx + 18 - 15, ty + 25 - 15);
            cairo_scale(cr, 0.6, 0.6);
            DrawBoardToken(cr, 2, 0, 0);
            cairo_restore(cr);
          }
        }
        Mark(cr, x + 18 + 42 - 3, y + 29, 36 + 6, 56);
        Mark(cr, x + 18 + 126 - 3, y + 29, 36 + 6, 56);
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
      case 10: {  // a power-up pearl sweeping a row
        const int kinds[] = {0, 4, 2, 3, 1, 2, 1, 4, 0, 3};
        MiniBoard(cr, x + bx, y + by + kMini, 5, 2, kMini, 0, kinds);
        cairo_arc(cr, x + cx, y + 28, 18, 0, 2 * M_PI);
        SetPattern(cr, RadialGradient(x + cx - 6, y + 22, 1, 24, {{0.0, Hex(0xFFFFFF)}, {1.0, Hex(0x8A4CE0)}}));
        cairo_fill(cr);
        Mark(cr, x + bx, y + by + kMini, 5 * kMini, kMini);
        break;
      }
      default: {  // a tool breaking the rock that lies on the board
        const int kinds[] = {1, 3, 2, 4, 0, 4, 0, -1, 2, 3, 2, 1, 3, 0, 1};
        MiniBoard(cr, x + bx, y + by, 5, 3, kMini, 0, kinds);
        DrawRockObstacle(cr, x + bx + 2.5 * kMini, y + by + 1.5 * kMini, 13, 11);
        // The hammer raised over the rock: handle, then the head across its top end.
        cairo_save(cr);
        cairo_translate(cr, x + 128, y + 50);
        cairo_rotate(cr, -3 * M_PI / 4);
        cairo_rectangle(cr, -3.5, 0, 7, 46);
        SetPattern(cr, LinearGradient(-4, 0, 4, 0, {{0.0, Hex(0xC08A50)}, {1.0, Hex(0x6A4018)}}));
        cairo_fill(cr);
        RoundedRect(cr, -16, -9, 32, 14, 3);
        SetPattern(cr, LinearGradient(0, -9, 0, 5, {{0.0, Hex(0xE8F0F8)}, {1.0, Hex(0x58687A)}}));
        cairo_fill(cr);
        cairo_restore(cr);
        break;
      }
    }
    cairo_restore(cr);
  }
}

// The score table's bands: a header, seven rows in soft stripes and shell medals for the best three.
// Cut as "ScoresTable" in ingame.res; the rows line up with the score window's lines of text.
void ScoresTable(const std::string& path) {
  constexpr int kW = 380, kH = 290, kRowTop = 40, kRowStep = 35, kRowH = 32;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 4, 5, kW - 8, 32, 10);
  SetPattern(cr, LinearGradient(0, 5, 0, 37, {{0.0, Hex(0xFFE9A0, 0.30)}, {1.0, Hex(0xE0A030, 0.18)}}));
  cairo_fill(cr);
  for (int row = 0; row < 7; ++row) {
    const double y = kRowTop + row * kRowStep;
    RoundedRect(cr, 4, y, kW - 8, kRowH, 10);
    SetColour(cr, Hex(0xFFFFFF, row % 2 ? 0.05 : 0.11));
    cairo_fill(cr);
  }
  const std::uint32_t medals[3][2] = {{0xFFF3A0, 0xD08A10}, {0xFFFFFF, 0x8A98A8}, {0xFFD0A0, 0xA05A20}};
  for (int row = 0; row < 3; ++row) {
    const double mx = 22, my = kRowTop + row * kRowStep + kRowH / 2.0;
    cairo_arc(cr, mx + 1, my + 2, 11, 0, 2 * M_PI);
    SetColour(cr, Hex(0x001028, 0.4));
    cairo_fill(cr);
    cairo_arc(cr, mx, my, 11, 0, 2 * M_PI);
    SetPattern(cr, RadialGradient(mx - 4, my - 4, 1, 14, {{0.0, Hex(medals[row][0])}, {1.0, Hex(medals[row][1])}}));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Starfish(cr, mx, my, 6, 0.2, Hex(0xFFFFFF, 0.9));
  }
  c.savePng(path);
}

// The credits roll's frame: a sunken glass pane whose top and bottom bands take the fading lines, reef
// corners clear of the names, and the little gold starfish set beside each role. Cut as "CreditsRoll"
// and "CreditsMark" in ingame.res; the pane's inside is the window the credits are clipped to.
void CreditsRoll(const std::string& path) {
  constexpr int kW = 640, kH = 420, kPaneX = 20, kPaneY = 20, kPaneW = 600, kPaneH = 350, kBand = 45;
  constexpr double kMarkX = 0, kMarkY = 392, kMark = 26;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  auto pane = [&](cairo_t* t, double grow) {
    RoundedRect(t, kPaneX - grow, kPaneY - grow, kPaneW + 2 * grow, kPaneH + 2 * grow, 18 + grow);
  };
  DropShadow(c, 0, 2, 4, Hex(0xFFFFFF, 0.25), [&](cairo_t* s) {
    pane(s, 5);
    cairo_fill(s);
  });
  cairo_save(cr);
  pane(cr, 0);
  cairo_clip(cr);
  SetPattern(cr, LinearGradient(0, kPaneY, 0, kPaneY + kPaneH,
                                {{0.0, Hex(0x031A30, 0.55)}, {0.5, Hex(0x06284A, 0.35)}, {1.0, Hex(0x031A30, 0.55)}}));
  cairo_paint(cr);
  // Light falls into the top band; sand settles in the bottom one.
  cairo_rectangle(cr, kPaneX, kPaneY, kPaneW, kBand);
  SetPattern(cr, LinearGradient(0, kPaneY, 0, kPaneY + kBand, {{0.0, Hex(0xFFE9A0, 0.30)}, {1.0, Hex(0xE0A030, 0.0)}}));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, kPaneX, kPaneY);
  LightRays(cr, kPaneW, kPaneH, 91, 0.25);
  cairo_restore(cr);
  cairo_rectangle(cr, kPaneX, kPaneY + kPaneH - kBand, kPaneW, kBand);
  SetPattern(cr, LinearGradient(0, kPaneY + kPaneH - kBand, 0, kPaneY + kPaneH,
                                {{0.0, Hex(0xE8C890, 0.0)}, {1.0, Hex(0xE8C890, 0.30)}}));
  cairo_fill(cr);
  // Reef in the lower corners, kept within the outer sixth of the pane where no name reaches.
  const double floor = kPaneY + kPaneH;
  Seaweed(cr, kPaneX + 22, floor + 4, 120, Hex(0x3FBF6A, 0.85), 93);
  Coral(cr, kPaneX + 62, floor + 6, 70, Hex(0xFF7A8A, 0.9), 94);
  Seaweed(cr, kPaneX + kPaneW - 30, floor + 4, 100, Hex(0x2FA85A, 0.85), 95);
  Coral(cr, kPaneX + kPaneW - 70, floor + 6, 56, Hex(0xB07AFF, 0.85), 96);
  Starfish(cr, kPaneX + kPaneW - 40, floor - 14, 12, 0.5, Hex(0xFF8A3C));
  minigame::Shell(cr, kPaneX + 96, floor - 10, 10);
  Rng rng(97);
  for (int i = 0; i < 9; ++i) {
    const bool left = i % 2 == 0;
    const double x = left ? kPaneX + rng.range(14, 70) : kPaneX + kPaneW - rng.range(14, 70);
    Bubble(cr, x, kPaneY + rng.range(40, kPaneH - 110), rng.range(2.5, 6), 0.55);
  }
  // Inner shadow under the rim: the pane sits below the window's face.
  pane(cr, 4);
  cairo_set_line_width(cr, 10);
  SetColour(cr, Hex(0x001028, 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
  pane(cr, 0);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
  // Shells on the frame's upper corners.
  minigame::Shell(cr, kPaneX + 4, kPaneY + 6, 13);
  minigame::Shell(cr, kPaneX + kPaneW - 4, kPaneY + 6, 13);
  // The mark beside a role's caption.
  Starfish(cr, kMarkX + kMark / 2, kMarkY + kMark / 2, kMark * 0.42, 0.3, Hex(0xFFD24A));
  c.savePng(path);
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
  // The mermaid on the left, turned towards her words: hair behind, tail, body, then her face.
  const double mx = w.x + 120, my = w.y + 150;
  const double hx = mx + 8, hy = my - 62, hr = 26;  // her head
  const Rgba skin = Hex(0xF8CFA8), skinShade = Hex(0xE0A882);
  auto hairColour = [&] {
    SetPattern(cr, LinearGradient(mx - 20, my - 100, mx + 40, my + 40, {{0.0, Hex(0xFF9A5A)}, {1.0, Hex(0xC0381A)}}));
  };
  // Hair falling down her back.
  cairo_move_to(cr, hx - 24, hy - 14);
  cairo_curve_to(cr, hx - 40, hy + 30, hx - 52, hy + 70, hx - 30, hy + 112);
  cairo_curve_to(cr, hx - 14, hy + 90, hx - 6, hy + 60, hx + 4, hy + 20);
  cairo_close_path(cr);
  hairColour();
  cairo_fill(cr);
  // Tail with its fin.
  cairo_move_to(cr, mx - 10, my + 10);
  cairo_curve_to(cr, mx - 50, my + 70, mx + 10, my + 100, mx - 30, my + 130);
  cairo_line_to(cr, mx + 30, my + 125);
  cairo_curve_to(cr, mx + 40, my + 80, mx + 30, my + 40, mx + 25, my + 10);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(mx - 40, my, mx + 40, my + 130, {{0.0, Hex(0x7AF0C8)}, {1.0, Hex(0x108A7A)}}));
  cairo_fill(cr);
  cairo_move_to(cr, mx - 30, my + 130);
  cairo_curve_to(cr, mx - 60, my + 120, mx - 75, my + 135, mx - 70, my + 150);
  cairo_curve_to(cr, mx - 40, my + 140, mx - 10, my + 145, mx + 30, my + 125);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(mx - 70, my + 120, mx + 30, my + 150, {{0.0, Hex(0xB0FFE0)}, {1.0, Hex(0x20A090)}}));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {  // scales
    cairo_new_sub_path(cr);
    cairo_arc(cr, mx + 2 + (i % 2) * 10, my + 30 + i * 16, 5, 0, M_PI);
  }
  SetColour(cr, Hex(0xFFFFFF, 0.3));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Body and neck.
  cairo_move_to(cr, mx - 12, my + 12);
  cairo_curve_to(cr, mx - 20, my - 40, mx + 35, my - 40, mx + 27, my + 12);
  cairo_close_path(cr);
  SetColour(cr, skin);
  cairo_fill(cr);
  cairo_rectangle(cr, hx - 7, hy + 18, 14, 18);
  SetColour(cr, skinShade);
  cairo_fill(cr);
  // Two shells.
  for (int k = 0; k < 2; ++k) {
    const double sx = mx - 1 + k * 17, sy = my - 12;
    cairo_move_to(cr, sx - 8, sy + 4);
    cairo_curve_to(cr, sx - 9, sy - 9, sx + 9, sy - 9, sx + 8, sy + 4);
    cairo_close_path(cr);
    SetPattern(cr, RadialGradient(sx - 2, sy - 4, 1, 10, {{0.0, Hex(0xFFE0F0)}, {1.0, Hex(0xE0609A)}}));
    cairo_fill(cr);
  }
  // Her face.
  cairo_arc(cr, hx, hy, hr, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(hx - 8, hy - 10, 2, hr * 1.3, {{0.0, Hex(0xFFE4C8)}, {0.7, skin}, {1.0, skinShade}}));
  cairo_fill(cr);
  // Fringe over her brow, swept to the side.
  cairo_move_to(cr, hx - 27, hy - 2);
  cairo_curve_to(cr, hx - 30, hy - 34, hx + 20, hy - 40, hx + 28, hy - 8);
  cairo_curve_to(cr, hx + 14, hy - 20, hx - 4, hy - 16, hx - 12, hy - 12);
  cairo_curve_to(cr, hx - 18, hy - 10, hx - 22, hy - 6, hx - 27, hy - 2);
  hairColour();
  cairo_fill(cr);
  // Eyes looking towards the text, with a glint.
  for (int k = 0; k < 2; ++k) {
    const double ex = hx - 6 + k * 16, ey = hy + 1;
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 4.2, 5.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, ex + 1.4, ey + 0.5, 3.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0x1E6E8A));
    cairo_fill(cr);
    cairo_arc(cr, ex + 1.6, ey + 0.7, 1.6, 0, 2 * M_PI);
    SetColour(cr, Hex(0x0A2030));
    cairo_fill(cr);
    cairo_arc(cr, ex + 0.4, ey - 1.2, 0.9, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_move_to(cr, ex - 4, ey - 8);
    cairo_curve_to(cr, ex - 1, ey - 10, ex + 2, ey - 10, ex + 5, ey - 8);
    SetColour(cr, Hex(0x8A3A1A));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // Cheeks, nose and a smile.
  for (int k = 0; k < 2; ++k) {
    cairo_arc(cr, hx - 11 + k * 24, hy + 10, 4.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFF8A8A, 0.35));
    cairo_fill(cr);
  }
  cairo_move_to(cr, hx + 3, hy + 5);
  cairo_curve_to(cr, hx + 5, hy + 9, hx + 4, hy + 10, hx + 2, hy + 10);
  SetColour(cr, skinShade);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, hx + 3, hy + 11, 6, 0.15 * M_PI, 0.85 * M_PI);
  SetColour(cr, Hex(0xB0404A));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // A starfish in her hair.
  Starfish(cr, hx + 20, hy - 20, 7, 0.3, Hex(0xFFD24A));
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
    ScoresTable(folder + "/scorestable.png");
    CreditsRoll(folder + "/creditsroll.png");
  }
}

}  // namespace assetgen
