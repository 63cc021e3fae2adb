// Pictures of the main menu: its backdrop, the welcome sign (blank: the game writes its greeting in the
// player's language) and the menu buttons.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Scenery.h"
#include "Stages.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The backdrop is drawn at 1.25 times its size over the menu movie, filling 800 x 600.
constexpr int kBackdropW = 640, kBackdropH = 480;
constexpr double kBackdropScale = 1.25;
// How far down (as a share of the height) the menu movie shows through the water.
constexpr double kOpenWater = 0.62;

// Menu buttons: three frames stacked in cells laid out three to a row; menu.res declares the same cells.
// The buttons are narrower and lower than their cells: five of them stand 49 pixels apart inside the
// menu's glass panel.
constexpr int kCellW = 170, kCellH = 46;
constexpr int kButtonW = 150, kButtonH = 40;
constexpr int kWelcomeX = kCellW, kWelcomeY = 3 * kCellH * 2, kWelcomeW = 190, kWelcomeH = 60;
// The player's name is drawn over the sign at this slant; the sign leans with it.
constexpr double kNameSlant = 0.058177643;

// Screen point -> backdrop pixel.
double Bx(double screenX) { return kBackdropW / 2.0 + (screenX - 400) / kBackdropScale; }
double By(double screenY) { return kBackdropH / 2.0 + (screenY - 300) / kBackdropScale; }

void Backdrop(const std::string& folder) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr();
  UnderseaScene(cr, kBackdropW, kBackdropH, 777);
  // The open water fades out towards the surface, so the menu movie's moving light shows there.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  SetPattern(cr, LinearGradient(0, 0, 0, kBackdropH * kOpenWater,
                                {{0.0, Hex(0, 1.0)}, {0.45, Hex(0, 0.85)}, {1.0, Hex(0, 0.0)}}));
  cairo_rectangle(cr, 0, 0, kBackdropW, kBackdropH * kOpenWater);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fish near the surface stay solid.
  Fish(cr, kBackdropW * 0.85, kBackdropH * 0.2, kBackdropH * 0.06, Hex(0xFFE14A), Hex(0x3FA9F5), -1);
  // A glass panel down the left side carries the buttons; it keeps captions readable.
  const double x = Bx(6), y = By(150), w = Bx(262) - Bx(6), h = By(532) - By(150);
  DropShadow(c, 4, 6, 6, Hex(0x001028, 0.5), [&](cairo_t* s) {
    RoundedRect(s, x, y, w, h, 24);
    cairo_fill(s);
  });
  RoundedRect(cr, x, y, w, h, 24);
  SetPattern(cr, LinearGradient(0, y, 0, y + h, {{0.0, Hex(0x1C6FA6, 0.78)}, {1.0, Hex(0x082E58, 0.85)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetPattern(cr, LinearGradient(x, y, x + w, y + h, {{0.0, Hex(0xFFFFFF)}, {0.4, Hex(0xCDEFFA)}, {1.0, Hex(0x5E9DC0)}}));
  cairo_stroke(cr);
  RoundedRect(cr, x + 5, y + 5, w - 10, h - 10, 20);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0xF2C86A, 0.9));
  cairo_stroke(cr);
  GlossHighlight(cr, x + 6, y + 4, w - 12, 40, 18, 0.35);
  Starfish(cr, x + w - 14, y + 14, 16, 0.3, Hex(0xFF8A3C));
  Bubble(cr, x + w + 10, y + 60, 7);
  Bubble(cr, x + w + 18, y + 38, 4);
  c.savePng(folder + "/menubg.png");
}

void MenuButtons(Canvas& c) {
  cairo_t* cr = c.cr();
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
  for (int i = 0; i < 7; ++i) {
    const double x = (i % 3) * kCellW, y = (i / 3) * kCellH * 3;
    for (int f = 0; f < 3; ++f) {
      // Play stands out in gold; the others are sea glass.
      const bool play = i == 0;
      ButtonBody(cr, x, y + f * kButtonH, kButtonW, kButtonH, Hex(play ? 0xFFE98A : 0x8FF0E8),
                 Hex(play ? 0xE5861A : 0x178C9A), states[f], false);
    }
  }
}

void WelcomeSign(Canvas& c) {
  const double cx = kWelcomeX + kWelcomeW / 2.0, cy = kWelcomeY + kWelcomeH / 2.0;
  auto board = [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kNameSlant);
    RoundedRect(cr, -kWelcomeW / 2.0 + 8, -kWelcomeH / 2.0 + 6, kWelcomeW - 18, kWelcomeH - 16, 14);
    cairo_restore(cr);
  };
  DropShadow(c, 2, 3, 3, Hex(0x001028, 0.55), [&](cairo_t* s) {
    board(s);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  board(cr);
  SetPattern(cr, LinearGradient(0, kWelcomeY, 0, kWelcomeY + kWelcomeH,
                                {{0.0, Hex(0x2C8FC0)}, {1.0, Hex(0x0C4C80)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
}

}  // namespace

void MakeMenuArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Menu");
  Backdrop(folder);
  Canvas sheet(512, 512);
  MenuButtons(sheet);
  WelcomeSign(sheet);
  sheet.savePng(folder + "/mainmenu.png");
}

}  // namespace assetgen
