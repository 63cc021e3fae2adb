// The window and button sheets that every dialog shares.
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// Each cell holds the window and its shadow; main.res declares the same rectangles.
constexpr Cell kWindowCaption{0, 0, 460, 430};
// Credits and help share the origin with the caption window, but they go on the second 1024×1024
// sheet, so the rectangles never overlap on one texture.
constexpr Cell kWindowSmall{460, 0, 440, 300};
constexpr Cell kWindowSmallDark{460, 300, 440, 300};
constexpr Cell kWindowHint{0, 430, 360, 240};
constexpr Cell kWindowCredits{0, 0, 680, 540};
constexpr Cell kWindowHelp{0, 540, 700, 440};

// Buttons are three frames stacked: normal, hover, pressed.
constexpr Cell kButtonOk{0, 0, 160, 56};
constexpr Cell kButtonCancel{160, 0, 160, 56};
constexpr Cell kButtonPlain{320, 0, 120, 56};  // list buttons stand 120 apart
// The arrow starts at y 168, just below the three stacked 56-pixel frames of the top row (3 × 56 =
// 168); its frames fill y 168 to 360.
constexpr Cell kButtonArrow{0, 168, 64, 64};
constexpr Cell kCheckBox{64, 168, 40, 40};  // unchecked, checked below it
constexpr Cell kSliderKnob{112, 168, 36, 36};
constexpr Cell kSliderBar{160, 176, 300, 24};
constexpr Cell kEditBox{160, 208, 320, 48};

// Window keeps this border for the shadow: 8.4 px left, 7 px top and 14 px right and bottom. For
// kWindowSmall that gives x 468.4, y 7, w 417.6, h 279.
constexpr double kShadowMargin = 14;

struct WindowLook {
  Rgba bodyTop, bodyBottom;
  bool caption;
};

// The order matters because each step paints over the last: drop shadow, pearl rim, clipped body
// with its decorations, gold line, gloss, then the optional plaque.
void Window(Canvas& c, Cell cell, WindowLook look, std::uint32_t seed) {
  const double x = cell.x + kShadowMargin * 0.6, y = cell.y + kShadowMargin * 0.5;
  const double w = cell.w - kShadowMargin * 1.6, h = cell.h - kShadowMargin * 1.5;
  const double r = 28;
  DropShadow(c, 5, 7, 8, Hex(0x001028, 0.6), [&](cairo_t* s) {
    RoundedRect(s, x, y, w, h, r);
    cairo_fill(s);
  });
  cairo_t* cr = c.cr();
  // Pearl rim, brightest at the top left where the light comes from.
  RoundedRect(cr, x, y, w, h, r);
  SetPattern(cr, LinearGradient(x, y, x + w * 0.4, y + h,
                                {{0.0, Hex(0xFFFFFF)}, {0.35, Hex(0xCDEFFA)}, {1.0, Hex(0x5E9DC0)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0x0A2748));
  cairo_stroke(cr);
  // Body.
  const double inset = 11;
  const double bx = x + inset, by = y + inset, bw = w - 2 * inset, bh = h - 2 * inset;
  // The save is undone after the inner shadow. The clip keeps the rays, corals, bubbles and shadow
  // stroke inside the body, and clip_preserve keeps the path for the fill that follows.
  cairo_save(cr);
  RoundedRect(cr, bx, by, bw, bh, r - inset * 0.6);
  cairo_clip_preserve(cr);
  SetPattern(cr, LinearGradient(0, by, 0, by + bh, {{0.0, look.bodyTop}, {1.0, look.bodyBottom}}));
  cairo_fill(cr);
  // Faint rays, reef and bubbles give the panel depth without disturbing text.
  cairo_save(cr);
  // LightRays draws from the origin, so the translate puts its rays at the body's top-left corner.
  cairo_translate(cr, bx, by);
  LightRays(cr, bw, bh, seed, 0.35);
  cairo_restore(cr);
  // The foot is 6 px below the body's bottom edge, so the clip hides the base. The sizes are
  // capped at 90 and 70 for the tall windows.
  Coral(cr, bx + bw * 0.06, by + bh + 6, std::min(bh * 0.35, 90.0), Hex(0x6FE0FF, 0.16), seed + 1);
  Coral(cr, bx + bw * 0.95, by + bh + 6, std::min(bh * 0.28, 70.0), Hex(0x6FE0FF, 0.14), seed + 2);
  // Bubbles stay in the right 85–97% of the body's width, and each window's seed gives its own
  // scatter.
  Rng rng(seed);
  for (int i = 0; i < 6; ++i) {
    Bubble(cr, bx + bw * rng.range(0.85, 0.97), by + bh * rng.range(0.2, 0.85), rng.range(2.5, 6), 0.5);
  }
  // Inner shadow along the top and left edges: the body sits below the rim.
  RoundedRect(cr, bx - 4, by - 4, bw + 8, bh + 8, r);
  cairo_set_line_width(cr, 10);
  SetColour(cr, Hex(0x001028, 0.3));
  cairo_stroke(cr);
  cairo_restore(cr);
  // A thin gold line around the body.
  RoundedRect(cr, bx, by, bw, bh, r - inset * 0.6);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
  GlossHighlight(cr, x + 6, y + 2, w - 12, 18, 9, 0.5);

  if (look.caption) {
    // The title plaque sits over the top rim; the dialog writes its title on it.
    const double pw = std::min(260.0, w * 0.6), ph = 50;
    const double px = x + (w - pw) / 2, py = y + 31 - ph / 2;
    DropShadow(c, 3, 4, 4, Hex(0x001028, 0.55), [&](cairo_t* s) {
      RoundedRect(s, px, py, pw, ph, ph / 2);
      cairo_fill(s);
    });
    RoundedRect(cr, px, py, pw, ph, ph / 2);
    SetPattern(cr, LinearGradient(0, py, 0, py + ph, {{0.0, Hex(0xFFF3C0)}, {0.5, Hex(0xE9B04A)}, {1.0, Hex(0xA86A1C)}}));
    cairo_fill(cr);
    RoundedRect(cr, px + 5, py + 5, pw - 10, ph - 10, (ph - 10) / 2);
    SetPattern(cr, LinearGradient(0, py + 5, 0, py + ph - 5, {{0.0, Hex(0x2C8FC0)}, {1.0, Hex(0x0C4C80)}}));
    cairo_fill(cr);
    GlossHighlight(cr, px + 8, py + 6, pw - 16, ph * 0.7, ph / 2 - 6, 0.45);
  }
}

// Only the path is built here; the caller sets width and colour and strokes it.
void CheckMark(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.5, y);
  cairo_line_to(cr, x - s * 0.12, y + s * 0.4);
  cairo_line_to(cr, x + s * 0.55, y - s * 0.45);
}

// Two separate subpaths, so stroking does not join the two bars.
void Cross(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.4, y - s * 0.4);
  cairo_line_to(cr, x + s * 0.4, y + s * 0.4);
  cairo_move_to(cr, x + s * 0.4, y - s * 0.4);
  cairo_line_to(cr, x - s * 0.4, y + s * 0.4);
}

// White symbol with a dark outline, so it reads on any button colour.
template <typename Symbol>
void Icon(cairo_t* cr, Symbol&& symbol) {
  // Save and restore keep the round caps and joins from leaking to later drawing. The dark 8 px
  // pass is stroked with preserve so the same path then takes the 4 px white core.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  symbol();
  cairo_set_line_width(cr, 8);
  SetColour(cr, Hex(0x0A2748, 0.85));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_stroke(cr);
  cairo_restore(cr);
}

template <typename Extra>
void ButtonFrames(cairo_t* cr, Cell cell, Rgba top, Rgba bottom, bool round, Extra&& extra) {
  // Frame f sits at cell.y + f·cell.h; for kButtonOk that is y 0, 56 and 112. The symbol on the
  // pressed frame drops 2 px.
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
  for (int f = 0; f < 3; ++f) {
    const double y = cell.y + f * cell.h;
    ButtonBody(cr, cell.x, y, cell.w, cell.h, top, bottom, states[f], round);
    extra(cell.x, y + (states[f] == ButtonState::Pressed ? 2 : 0));
  }
}

void Buttons(Canvas& c) {
  cairo_t* cr = c.cr();
  ButtonFrames(cr, kButtonOk, Hex(0x9BEB7A), Hex(0x2E9E3A), false, [&](double x, double y) {
    Icon(cr, [&] { CheckMark(cr, x + 26, y + 25, 16); });
  });
  ButtonFrames(cr, kButtonCancel, Hex(0xFFA08A), Hex(0xD0343A), false, [&](double x, double y) {
    Icon(cr, [&] { Cross(cr, x + 26, y + 25, 15); });
  });
  // The empty callback leaves these frames as bare bodies.
  ButtonFrames(cr, kButtonPlain, Hex(0x8FE4FF), Hex(0x1E70C0), false, [](double, double) {});
  ButtonFrames(cr, kButtonArrow, Hex(0xFFE27A), Hex(0xE07A10), true, [&](double x, double y) {
    cairo_save(cr);
    // The arrow is a closed seven-point outline: a shaft from cx − 12 to cx + 1, then a head whose
    // tip is at cx + 16.
    const double cx = x + 33, cy = y + 32;
    cairo_move_to(cr, cx - 12, cy - 6);
    cairo_line_to(cr, cx + 1, cy - 6);
    cairo_line_to(cr, cx + 1, cy - 15);
    cairo_line_to(cr, cx + 16, cy);
    cairo_line_to(cr, cx + 1, cy + 15);
    cairo_line_to(cr, cx + 1, cy + 6);
    cairo_line_to(cr, cx - 12, cy + 6);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColour(cr, Hex(0x0A2748, 0.85));
    // The fill covers the inner half of the 4 px outline, leaving 2 px of dark edge outside the
    // white.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_restore(cr);
  });
  // Check box: a sunken pearl square, empty and ticked.
  for (int f = 0; f < 2; ++f) {
    // Frame 0 at y 168 is empty; frame 1 at y 208 gets the green tick.
    const double x = kCheckBox.x, y = kCheckBox.y + f * kCheckBox.h;
    RoundedRect(cr, x + 3, y + 3, kCheckBox.w - 6, kCheckBox.h - 6, 8);
    SetPattern(cr, LinearGradient(0, y, 0, y + kCheckBox.h, {{0.0, Hex(0x0C4C80)}, {1.0, Hex(0x2C8FC0)}}));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0xF2C86A));
    cairo_stroke(cr);
    if (f == 1) {
      cairo_save(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      CheckMark(cr, x + 20, y + 21, 20);
      cairo_set_line_width(cr, 5);
      SetColour(cr, Hex(0x9BEB7A));
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  // Slider knob: a pearl.
  {
    const double cx = kSliderKnob.x + 17, cy = kSliderKnob.y + 17, r = 14;
    // The shadow disc is painted first, 1.5 px right and 2.5 px down, so the knob covers all but
    // its lower-right crescent.
    cairo_arc(cr, cx + 1.5, cy + 2.5, r, 0, 2 * M_PI);
    SetColour(cr, Hex(0x001028, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // Offsetting the gradient's centre 5 px up and left puts the highlight on the lit side.
    SetPattern(cr, RadialGradient(cx - 5, cy - 5, 1, r * 1.4, {{0.0, Hex(0xFFFFFF)}, {0.6, Hex(0xD6EEF6)}, {1.0, Hex(0x6F9FBF)}}));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Hex(0x0A2748));
    cairo_stroke(cr);
  }
  // Slider groove.
  RoundedRect(cr, kSliderBar.x + 2, kSliderBar.y + 5, kSliderBar.w - 4, kSliderBar.h - 10, 7);
  SetPattern(cr, LinearGradient(0, kSliderBar.y + 5, 0, kSliderBar.y + kSliderBar.h - 5,
                                {{0.0, Hex(0x041E36)}, {1.0, Hex(0x1E6FA0)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
  // Edit box: a sunken field for typing a name.
  RoundedRect(cr, kEditBox.x + 2, kEditBox.y + 2, kEditBox.w - 4, kEditBox.h - 4, 12);
  SetPattern(cr, LinearGradient(0, kEditBox.y, 0, kEditBox.y + kEditBox.h, {{0.0, Hex(0x062440)}, {1.0, Hex(0x124C7A)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Hex(0xF2C86A));
  cairo_stroke(cr);
}

}  // namespace

void MakeDialogArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Dialogs");
  // The plain blue look is copied with caption set to true for the windows that carry a title
  // plaque.
  const WindowLook blue{Hex(0x2A86BE), Hex(0x0B3C6E), false};
  {
    // Each canvas lives in its own block, so it is freed right after its PNG is written.
    Canvas windows(1024, 1024);
    Window(windows, kWindowCaption, {blue.bodyTop, blue.bodyBottom, true}, 11);
    Window(windows, kWindowSmall, blue, 12);
    Window(windows, kWindowSmallDark, {Hex(0x123E62), Hex(0x04162C), false}, 13);
    Window(windows, kWindowHint, {Hex(0x2F96C8), Hex(0x0E4A7C), false}, 14);
    // savePng throws if the file cannot be written, and that stops the remaining sheets.
    windows.savePng(folder + "/windows.png");
  }
  {
    Canvas large(1024, 1024);
    Window(large, kWindowCredits, {blue.bodyTop, blue.bodyBottom, true}, 15);
    Window(large, kWindowHelp, {blue.bodyTop, blue.bodyBottom, true}, 16);
    large.savePng(folder + "/windows_large.png");
  }
  {
    // 512×512 is enough here, since the widest button part ends at x 480 and the tallest at y 360.
    Canvas buttons(512, 512);
    Buttons(buttons);
    buttons.savePng(folder + "/buttons.png");
  }
}

}  // namespace assetgen
