// Pictures of the play HUD: top bar, bottom canvases, round buttons, lives, clock, SKIP, counters'
// icons, the collectable tokens in flight, the fonts drawn on it, and the play background.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "FontBaker.h"
#include "Scenery.h"
#include "Stages.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// hud.res cuts the same rectangles; change both together. The fonts the HUD draws follow its
// pictures, each pasted whole from the picture it was rendered into, so every glyph keeps the very
// pixels (and the gaps around them) it has in a font of its own; their descriptions name this sheet.
constexpr int kSheetW = 1024;
constexpr int kFontsY = 440;
constexpr int kPanelW = 800, kPanelH = 72;
constexpr int kShadeY = 72, kShadeH = 96;
constexpr int kRowY = 168;
constexpr int kRow2Y = 400;
constexpr double kPi = 3.14159265358979;

const Rgba kNavy = Hex(0x0B2F5C);
const Rgba kGold = Hex(0xFFD36B);

// The top bar: a glossy deep-water slab with a golden rim, dipping in the middle for the title.
void TopPanel(cairo_t* cr) {
  auto shape = [](cairo_t* c) {
    cairo_move_to(c, 0, 0);
    cairo_line_to(c, kPanelW, 0);
    cairo_line_to(c, kPanelW, 50);
    cairo_curve_to(c, kPanelW, 60, kPanelW - 8, 62, kPanelW - 20, 62);
    cairo_line_to(c, 520, 62);
    cairo_curve_to(c, 490, 62, 480, 70, 450, 70);
    cairo_line_to(c, 350, 70);
    cairo_curve_to(c, 320, 70, 310, 62, 280, 62);
    cairo_line_to(c, 20, 62);
    cairo_curve_to(c, 8, 62, 0, 60, 0, 50);
    cairo_close_path(c);
  };
  shape(cr);
  SetPattern(cr, LinearGradient(0, 0, 0, 70, {{0.0, Hex(0x2B8FC9)}, {0.55, Hex(0x145E9E)}, {1.0, Hex(0x0B3A73)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, kGold);
  cairo_stroke(cr);
  // Inner recesses for the score, the clock and the three counters.
  auto recess = [&](double x, double w) {
    RoundedRect(cr, x, 10, w, 40, 14);
    SetPattern(cr, LinearGradient(0, 10, 0, 50, {{0.0, Hex(0x062447, 0.85)}, {1.0, Hex(0x0E4C86, 0.75)}}));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Hex(0x8FD8FF, 0.55));
    cairo_stroke(cr);
  };
  recess(160, 110);
  // The clock's window: cut through, the layer behind the bar shows the time bar's bed.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  RoundedRect(cr, 10, 10, 140, 40, 14);
  cairo_fill(cr);
  cairo_restore(cr);
  RoundedRect(cr, 10, 10, 140, 40, 14);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x8FD8FF, 0.7));
  cairo_stroke(cr);
  recess(462, 96);
  recess(562, 96);
  recess(662, 112);
  // Gloss on the upper half, lit from the top left.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, kPanelW, 26);
  SetPattern(cr, LinearGradient(0, 0, 0, 26, {{0.0, Hex(0xFFFFFF, 0.35)}, {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  // A few bubbles in the rim for play.
  Bubble(cr, 300, 14, 5, 0.8);
  Bubble(cr, 312, 28, 3, 0.7);
  Bubble(cr, 505, 16, 4, 0.7);
}

// The soft shadow the bar casts on the water, drawn behind it.
void PanelShade(cairo_t* cr, double y) {
  // The bed of the time bar, seen through the panel's clock window.
  RoundedRect(cr, 10, y + 10, 140, 40, 14);
  SetPattern(cr, LinearGradient(0, y + 10, 0, y + 50, {{0.0, Hex(0x031B36, 0.9)}, {1.0, Hex(0x0A3C6E, 0.85)}}));
  cairo_fill(cr);
  const double top = y + kPanelH - 12;
  cairo_rectangle(cr, 0, top, kPanelW, kShadeH - (kPanelH - 12));
  SetPattern(cr, LinearGradient(0, top, 0, y + kShadeH,
                                {{0.0, Hex(0x001830, 0.55)}, {0.5, Hex(0x001830, 0.25)}, {1.0, Hex(0x001830, 0.0)}}));
  cairo_fill(cr);
}

// A rocky shelf with coral tufts on which a bottom button stands.
void Shelf(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
  const double cx = x + w / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x + 4, y + h);
  cairo_curve_to(cr, x, y + h * 0.45, x + w * 0.2, y + 8, cx, y + 6);
  cairo_curve_to(cr, x + w * 0.8, y + 8, x + w, y + h * 0.45, x + w - 4, y + h);
  cairo_close_path(cr);
  SetPattern(cr, RadialGradient(x + w * 0.35, y + h * 0.3, 4, w * 0.8,
                                {{0.0, Hex(0x58B9C9)}, {0.6, Hex(0x1F6F93)}, {1.0, Hex(0x0D3B63)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, kGold);
  cairo_stroke(cr);
  Coral(cr, x + 12, y + h - 4, 14, Hex(0xFF7F6E), seed);
  Coral(cr, x + w - 12, y + h - 4, 12, Hex(0xFFB347), seed + 7);
  Bubble(cr, x + w * 0.22, y + h * 0.35, 4, 0.8);
}

// Three stacked frames of a round button; the caption is drawn on it by the game.
void RoundButton(cairo_t* cr, double x, double y, double size, Rgba top, Rgba bottom) {
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
  for (int f = 0; f < 3; ++f) ButtonBody(cr, x + 3, y + f * size + 3, size - 6, size - 6, top, bottom, states[f], true);
}

void Heart(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.1, cx, cy - s * 0.4);
  cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
  SetPattern(cr, RadialGradient(cx - s * 0.4, cy - s * 0.4, 1, s * 1.6,
                                {{0.0, Hex(0xFFB3C1)}, {0.5, colour}, {1.0, Hex(0x8E0F2A)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0x5A0618));
  cairo_stroke(cr);
  cairo_arc(cr, cx - s * 0.45, cy - s * 0.35, s * 0.22, 0, 2 * kPi);
  SetColour(cr, Hex(0xFFFFFF, 0.7));
  cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx, cy, 0, r, {{0.0, colour}, {1.0, Rgba{colour.r, colour.g, colour.b, 0}}}));
  cairo_fill(cr);
}

void Clock(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.3, 1, r * 1.3,
                                {{0.0, Hex(0xFFFFFF)}, {0.7, Hex(0xD8F1FF)}, {1.0, Hex(0x7DB8E0)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, kGold);
  cairo_stroke(cr);
  SetColour(cr, kNavy);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85);
  }
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.42, cy + r * 0.1);
  cairo_stroke(cr);
}

// The time bar: a glowing green-to-gold tube that the clock clips from the right.
void ClockScale(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, h / 2);
  SetPattern(cr, LinearGradient(x, 0, x + w, 0, {{0.0, Hex(0xFF6A3D)}, {0.3, Hex(0xFFD23F)}, {1.0, Hex(0x5BE37D)}}));
  cairo_fill(cr);
  GlossHighlight(cr, x, y, w, h, h / 2, 0.55);
}

void Skip(cairo_t* cr, double x, double y, double size, bool focused) {
  const double cx = x + size / 2, cy = y + size / 2, r = size / 2 - 3;
  if (focused) {
    Glow(cr, cx, cy, r + 2, Hex(0xFFF4A8, 0.9));
    return;
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx - r * 0.3, cy - r * 0.35, 2, r * 1.3,
                                {{0.0, Hex(0x9CF2B6)}, {0.6, Hex(0x26A95B)}, {1.0, Hex(0x0D5A33)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, kGold);
  cairo_stroke(cr);
  // Two forward arrows below the caption.
  SetColour(cr, Hex(0xFFFFFF, 0.9));
  for (double dx : {-8.0, 6.0}) {
    cairo_move_to(cr, cx + dx - 6, cy + 6);
    cairo_line_to(cr, cx + dx + 6, cy + 13);
    cairo_line_to(cr, cx + dx - 6, cy + 20);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  GlossHighlight(cr, cx - r, cy - r, 2 * r, 2 * r, r, 0.35);
}

void CoinIcon(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(cx - r * 0.35, cy - r * 0.4, 1, r * 1.3,
                                {{0.0, Hex(0xFFF6C4)}, {0.5, Hex(0xFFC531)}, {1.0, Hex(0xB5740A)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, Hex(0x7A4B00));
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  SetColour(cr, Hex(0xB5740A, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Bubble(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2, 0.8);
}

void CoralIcon(cairo_t* cr, double cx, double cy, double r) {
  Coral(cr, cx, cy + r * 0.95, r * 5.0, Hex(0xFF6F61), 11);
}

void JewelIcon(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx - r * 0.5, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx, cy + r);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                {{0.0, Hex(0xC9F7FF)}, {0.45, Hex(0x3FC4F0)}, {1.0, Hex(0x5A3DD8)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, Hex(0x1E2A78));
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.55));
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx + r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx, cy + r);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The HUD's fonts in the order they are stacked, with where each one lands.
struct PastedFont {
  FontStyle style;
  BakedFont baked;
  int y = 0;
};

std::vector<PastedFont> HudFonts(int* bottom) {
  std::vector<PastedFont> fonts;
  int y = kFontsY;
  for (const FontStyle& style : GameFonts()) {
    if (!DrawnOnHud(style)) continue;
    PastedFont font{style, RenderFont(style), y};
    if (font.baked.usedWidth > kSheetW) throw std::runtime_error("font " + style.stem + " is wider than the HUD sheet");
    y += font.baked.usedHeight;
    fonts.push_back(std::move(font));
  }
  *bottom = y;
  return fonts;
}

void PasteFonts(Canvas& sheet, const std::vector<PastedFont>& fonts, const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Fonts");
  for (const PastedFont& font : fonts) {
    cairo_t* cr = sheet.cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, font.y, font.baked.usedWidth, font.baked.usedHeight);
    cairo_clip(cr);
    sheet.paint(*font.baked.atlas, 0, font.y);
    cairo_restore(cr);
    WriteFontDescription(font.baked, folder + "/" + font.style.stem + ".fnt", "..\\Images\\Hud\\hud.png", 0, font.y);
  }
}

void MakeSheet(const std::string& folder, const std::string& dataDir) {
  int bottom = 0;
  const std::vector<PastedFont> fonts = HudFonts(&bottom);
  Canvas sheet(kSheetW, bottom);
  cairo_t* cr = sheet.cr();
  DropShadow(sheet, 0, 3, 4, Hex(0x00142A, 0.5), [](cairo_t* c) {
    cairo_rectangle(c, 2, 2, kPanelW - 4, 66);
    cairo_fill(c);
  });
  // The drop shadow spills into the row below; clear it before the shade is drawn there.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 0, kShadeY, kSheetW, sheet.height() - kShadeY);
  cairo_fill(cr);
  cairo_restore(cr);
  TopPanel(cr);
  PanelShade(cr, kShadeY);

  Shelf(cr, 0, kRowY, 160, 100, 3);      // MenuCanvas
  Shelf(cr, 160, kRowY, 110, 100, 5);    // PlaySkipCanvas
  Shelf(cr, 270, kRowY, 110, 100, 9);    // HintHideCanvas
  RoundButton(cr, 380, kRowY, 70, Hex(0xFFB84D), Hex(0xE0671F));  // ButtonSphere
  RoundButton(cr, 450, kRowY, 60, Hex(0x7FE3FF), Hex(0x1B86C9));  // ButtonHideBubble
  RoundButton(cr, 510, kRowY, 60, Hex(0xA9F59A), Hex(0x2C9A4A));  // ButtonHelpBubble
  Glow(cr, 570 + 28, kRowY + 28, 28, Hex(0xFF5F7E, 0.75));        // LifeFilled
  Heart(cr, 626 + 18, kRowY + 17, 13, Hex(0xFF2D55));               // Heart
  Clock(cr, 662 + 24, kRowY + 24, 21);                              // GameClock
  Skip(cr, 710, kRowY, 72, false);                                  // SkipFilled
  Skip(cr, 782, kRowY, 72, true);                                   // SkipFocused
  CoinIcon(cr, 854 + 14, kRowY + 14, 12);                           // Coin
  CoralIcon(cr, 882 + 14, kRowY + 14, 11);                          // Coral
  JewelIcon(cr, 910 + 14, kRowY + 14, 12);                          // Jewel

  ClockScale(cr, 1, kRow2Y + 1, 98, 14);                            // ClockScale
  CoinIcon(cr, 100 + 18, kRow2Y + 18, 16);                          // JewelCoin
  CoralIcon(cr, 136 + 18, kRow2Y + 18, 15);                         // JewelCoral
  JewelIcon(cr, 172 + 18, kRow2Y + 18, 16);                         // JewelJewel
  PasteFonts(sheet, fonts, dataDir);
  sheet.savePng(folder + "/hud.png");
}

// The play background behind every level: open water over a sandy floor.
void MakePlayBackground(const std::string& folder) {
  Canvas bg(800, 600);
  UnderseaScene(bg.cr(), 800, 600, 4242);
  // A calmer centre so the board reads well on top.
  cairo_t* cr = bg.cr();
  cairo_arc(cr, 400, 320, 330, 0, 2 * kPi);
  SetPattern(cr, RadialGradient(400, 320, 60, 330, {{0.0, Hex(0x0A3F6B, 0.35)}, {1.0, Hex(0x0A3F6B, 0.0)}}));
  cairo_fill(cr);
  bg.savePng(folder + "/background_0.png");
}

}  // namespace

void MakeHudArt(const std::string& dataDir) {
  MakeSheet(EnsureFolder(dataDir, "Images/Hud"), dataDir);
  MakePlayBackground(EnsureFolder(dataDir, "Images/Backgrounds"));
}

}  // namespace assetgen
