// The paint box the tools are drawn with: a dark rim, light from the top left, a soft shine.
#include "ToolPaint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace toolpaint {

// Light falls from the top left: bright there, deep at the far corner, and a soft shine over the top.
void Fill(cairo_t* cr, const Material& m, bool shine) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  SetPattern(cr, LinearGradient(x0, y0, x1, y1, {{0.0, m.light}, {0.45, m.base}, {1.0, m.dark}}));
  cairo_fill_preserve(cr);
  if (shine) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    const double w = x1 - x0, h = y1 - y0;
    const double cx = x0 + w * 0.3, cy = y0 + h * 0.25;
    SetPattern(cr, RadialGradient(cx, cy, 0, std::max(w, h) * 0.45,
                                  {{0.0, Hex(0xFFFFFF, 0.5)}, {1.0, Hex(0xFFFFFF, 0.0)}}));
    cairo_paint(cr);
    cairo_restore(cr);
  }
  SetColour(cr, kInk);
  cairo_set_line_width(cr, kRim);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A round bar from one point to another, shaded across its axis so it looks like a tube.
void Capsule(cairo_t* cr, const Material& m, double x1, double y1, double x2, double y2, double r) {
  const double a = std::atan2(y2 - y1, x2 - x1);
  cairo_new_path(cr);
  cairo_arc(cr, x2, y2, r, a - M_PI / 2, a + M_PI / 2);
  cairo_arc(cr, x1, y1, r, a + M_PI / 2, a + 3 * M_PI / 2);
  cairo_close_path(cr);
  // The normal that points most towards the top left is the lit side.
  double nx = -std::sin(a), ny = std::cos(a);
  if (nx + ny > 0) nx = -nx, ny = -ny;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  SetPattern(cr, LinearGradient(mx + nx * r, my + ny * r, mx - nx * r, my - ny * r,
                                {{0.0, m.light}, {0.35, m.base}, {1.0, m.dark}}));
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, kRim);
  cairo_stroke(cr);
}

void Circle(cairo_t* cr, const Material& m, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  Fill(cr, m);
}

void Ring(cairo_t* cr, const Material& m, double x, double y, double r, double thick) {
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_arc(cr, x, y, r + thick / 2, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r - thick / 2, 0, 2 * M_PI);
  Fill(cr, m);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Box(cairo_t* cr, const Material& m, double x, double y, double w, double h, double radius) {
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, radius);
  Fill(cr, m);
}

void Poly(cairo_t* cr, const Material& m, std::initializer_list<std::pair<double, double>> pts) {
  cairo_new_path(cr);
  for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_close_path(cr);
  Fill(cr, m);
}

// A bent bar: the path the caller built, stroked thick with a dark rim.
void Bar(cairo_t* cr, const Material& m, double width) {
  double x0, y0, x1, y1;
  cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width + kRim * 2);
  cairo_stroke_preserve(cr);
  SetPattern(cr, LinearGradient(x0, y0, x1, y1, {{0.0, m.light}, {0.45, m.base}, {1.0, m.dark}}));
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  // A thin lit line along the bar sells the roundness.
  cairo_save(cr);
  cairo_translate(cr, -width * 0.18, -width * 0.18);
  SetColour(cr, Hex(0xFFFFFF, 0.45));
  cairo_set_line_width(cr, width * 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Line(cairo_t* cr, Rgba c, double width, std::initializer_list<std::pair<double, double>> pts) {
  cairo_new_path(cr);
  for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Glint(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.85));
  cairo_fill(cr);
}

// Turns the drawing about the middle of the box; most tools lean so that they fill the square.
void Tilt(cairo_t* cr, double degrees) {
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_translate(cr, -50, -50);
}

// Pulls a drawing towards the middle when its tilted corners would leave the cell.
void Shrink(cairo_t* cr, double factor) {
  cairo_translate(cr, 50, 50);
  cairo_scale(cr, factor, factor);
  cairo_translate(cr, -50, -50);
}

}  // namespace toolpaint
}  // namespace assetgen
