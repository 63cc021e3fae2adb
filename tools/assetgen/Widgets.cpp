// Glossy button faces shared by the dialogs and the menus.
#include "Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void ButtonBody(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom,
                ButtonState state, bool round) {
  // round gives a disc of radius w/2 - 4; otherwise a pill with corner radius h/2 - 4.
  const double lift = state == ButtonState::Pressed ? 2 : 0;
  const double r = round ? w / 2 - 4 : h / 2 - 4;
  // shape(grow) traces the button outline; a negative grow insets it, as the face does at -2.
  auto shape = [&](double grow) {
    if (round) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + w / 2, y + h / 2 + lift, r + grow, 0, 2 * M_PI);
    } else {
      RoundedRect(cr, x + 4 - grow, y + 4 + lift - grow, w - 8 + 2 * grow, h - 10 + 2 * grow, r + grow);
    }
  };
  // A hard shadow under the button, smaller when it is pressed down.
  cairo_save(cr);
  // The pressed face drops by 2 while the shadow offset shrinks from 4 to 2, so the shadow stays
  // at y + 8 in both states and the button looks pushed down onto it.
  cairo_translate(cr, 1.5, state == ButtonState::Pressed ? 2 : 4);
  shape(0);
  SetColour(cr, Hex(0x001028, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  shape(0);
  SetColour(cr, Hex(0x0A2748));
  cairo_fill(cr);
  // Inset by 2, the face leaves a 2-unit dark border from the fill just above.
  shape(-2);
  // Hover adds 0.14 and pressed takes 0.12 off each channel, clamped to 0 to 1 with alpha forced
  // to 1; a top red of 0.95 on hover becomes 1.0.
  const double bright = state == ButtonState::Hover ? 0.14 : (state == ButtonState::Pressed ? -0.12 : 0.0);
  auto adjust = [&](Rgba c) {
    return Rgba{std::clamp(c.r + bright, 0.0, 1.0), std::clamp(c.g + bright, 0.0, 1.0),
                std::clamp(c.b + bright, 0.0, 1.0), 1.0};
  };
  SetPattern(cr, LinearGradient(0, y + 4 + lift, 0, y + h - 6 + lift, {{0.0, adjust(top)}, {1.0, adjust(bottom)}}));
  cairo_fill(cr);
  if (state != ButtonState::Pressed) {
    if (round) {
      cairo_save(cr);
      // An ellipse of r·0.7 by r·0.42 set up and left of the centre serves as the disc's
      // highlight.
      cairo_translate(cr, x + w / 2 - r * 0.15, y + h / 2 - r * 0.45);
      cairo_scale(cr, r * 0.7, r * 0.42);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetPattern(cr, LinearGradient(0, y + 4, 0, y + h / 2, {{0.0, Hex(0xFFFFFF, 0.7)}, {1.0, Hex(0xFFFFFF, 0.1)}}));
      cairo_fill(cr);
    } else {
      GlossHighlight(cr, x + 8, y + 6 + lift, w - 16, h - 14, r - 4, 0.8);
    }
  }
  if (state == ButtonState::Hover) {
    // A rim light so the hovered button stands out even in grey.
    shape(-2);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_stroke(cr);
  }
}

}  // namespace assetgen
