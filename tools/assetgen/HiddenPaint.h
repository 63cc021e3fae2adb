// Shared strokes of the hidden-object pictures: glossy bodies lit from the top left, shines and round lines.
#pragma once

#include <cairo.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace assetgen::hidden {

constexpr double kPi = 3.14159265358979;
// Every object picture is drawn in a square of this size around its middle.
constexpr int kCell = 64;

inline const Rgba kGoldL = Hex(0xFFF1A0), kGoldD = Hex(0xB07A10);
inline const Rgba kIronL = Hex(0xB8C4CC), kIronD = Hex(0x3C4852);
inline const Rgba kWoodL = Hex(0xD8A068), kWoodD = Hex(0x5A3014);

// A glossy body: light from the top left, the colour's shade at the bottom right, a thin dark rim.
inline void Gloss(cairo_t* cr, double cx, double cy, double r, Rgba light, Rgba dark) {
  SetPattern(cr, RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, r * 1.3, {{0.0, light}, {1.0, dark}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x1A1008, 0.55));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

inline void Shine(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba c) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, c);
  cairo_stroke(cr);
}

inline void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

inline void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// One object: its name in the atlas and how it is drawn in a kCell square around (32, 32).
using ObjectArt = std::pair<const char*, std::function<void(cairo_t*)>>;

}  // namespace assetgen::hidden
