// Drawing helpers over cairo: one canvas per picture, plus the shapes the art is built from.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Rng.h"

namespace assetgen {

// cr_ is created from surface_, so surface_ must already be set when cr_ is initialised. That
// depends on the order in which the class declares them.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// The context is destroyed before the surface it draws on.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// The flush pushes any pending drawing into the pixels before writing. Any status other than
// success throws, with the path in the message.
void Canvas::savePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

// Draws other with its top-left corner at (x, y), scaled by alpha. The save and restore keep this
// canvas's previous source.
void Canvas::paint(const Canvas& other, double x, double y, double alpha) {
  cairo_save(cr_);
  cairo_set_source_surface(cr_, other.surface(), x, y);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

void SetColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Returns a new pattern with one reference owned by the caller. It is meant to go straight to
// SetPattern, which releases it.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  }
  return p;
}

cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1,
                                std::initializer_list<Stop> stops) {
  // Both circles share the centre, so offset 0 lies at radius r0 and offset 1 at r1.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  }
  return p;
}

// cairo_set_source takes its own reference, so the destroy here drops only the caller's. The
// pattern must not be used again after this call.
void SetPattern(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is clamped to half the shorter side. For example, w = 8, h = 20 and radius 9 give
  // 4. A new sub-path avoids a joining line from any current point, and the four arcs go clockwise
  // from the top-right corner.
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = stride), on all four channels.
void BoxPass(std::uint32_t* px, int count, int lines, int along, int across, int radius) {
  // The line is copied first because base is overwritten in place while the sliding window still
  // needs the original neighbours.
  std::vector<std::uint32_t> line(count);
  const int window = 2 * radius + 1;
  for (int l = 0; l < lines; ++l) {
    std::uint32_t* base = px + l * across;
    for (int i = 0; i < count; ++i) line[i] = base[i * along];
    for (int shift = 0; shift < 32; shift += 8) {
      int sum = 0;
      auto channel = [&](int i) -> int {
        if (i < 0 || i >= count) return 0;
        return (line[i] >> shift) & 0xFF;
      };
      // The window starts centred on pixel 0, then slides by adding i + radius + 1 and dropping i
      // - radius. For example, radius 1 starts at line[0] + line[1] and divides by 3.
      for (int i = -radius; i <= radius; ++i) sum += channel(i);
      for (int i = 0; i < count; ++i) {
        // Each window term is at most 255, so the average always fits back into its 8-bit slot.
        const std::uint32_t v = static_cast<std::uint32_t>(sum / window);
        base[i * along] = (base[i * along] & ~(0xFFu << shift)) | (v << shift);
        sum += channel(i + radius + 1) - channel(i - radius);
      }
    }
  }
}

}  // namespace

void Blur(cairo_surface_t* surface, int radius) {
  // A zero or negative radius leaves the surface as it is.
  if (radius <= 0) return;
  // Flushing before touching the raw pixels, and marking the surface dirty afterwards, keeps cairo
  // in step with the direct writes.
  cairo_surface_flush(surface);
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  // The stride is in bytes. Dividing by 4 gives pixels per row, which may exceed the width.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  // Three box passes each way approximate a smoother blur. Each pass uses half the radius, at
  // least 1. For example, radius 6 gives 3, a 7-pixel window.
  const int passRadius = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    // Rows step by 1 within a line and by stride between lines. The column pass swaps the two.
    BoxPass(px, w, h, 1, stride, passRadius);
    BoxPass(px, h, w, stride, 1, passRadius);
  }
  cairo_surface_mark_dirty(surface);
}

// alpha scales the opacity of every part. The outer save and restore keep the caller's source and
// line width.
void Bubble(cairo_t* cr, double x, double y, double radius, double alpha) {
  cairo_save(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(x, y, radius * 0.2, radius,
                                {{0.0, Hex(0xBFF6FF, 0.05 * alpha)},
                                 {0.75, Hex(0xA8ECFF, 0.18 * alpha)},
                                 {1.0, Hex(0xE8FFFF, 0.65 * alpha)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(0.8, radius * 0.08));
  SetColour(cr, Hex(0xFFFFFF, 0.55 * alpha));
  cairo_stroke(cr);
  // Top-left highlight: the light comes from there everywhere in the game.
  const double hx = x - radius * 0.38, hy = y - radius * 0.4;
  // The highlight ellipse is built in a rotated, squashed frame, then restored before the fill, so
  // the gradient centred at (hx, hy) is unsquashed.
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, -0.7);
  cairo_scale(cr, 1.0, 0.6);
  cairo_arc(cr, 0, 0, radius * 0.32, 0, 2 * M_PI);
  cairo_restore(cr);
  SetPattern(cr, RadialGradient(hx, hy, 0, radius * 0.34,
                                {{0.0, Hex(0xFFFFFF, 0.95 * alpha)}, {1.0, Hex(0xFFFFFF, 0.0)}}));
  cairo_fill(cr);
  // A small back-light glint at the bottom right.
  cairo_arc(cr, x + radius * 0.45, y + radius * 0.5, radius * 0.12, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF, 0.35 * alpha));
  cairo_fill(cr);
  cairo_restore(cr);
}

void LightRays(cairo_t* cr, double width, double height, std::uint32_t seed, double strength) {
  Rng rng(seed);
  cairo_save(cr);
  // The ADD operator makes overlapping rays brighten each other instead of covering what lies
  // below.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  const int rays = 7;
  for (int i = 0; i < rays; ++i) {
    // The ray tops spread across 5% to 95% of the width, each jittered by up to 0.3 of a slot. For
    // example, width 232 with i = 0 and no jitter gives 11.6.
    const double top = width * (0.05 + 0.9 * (i + rng.range(-0.3, 0.3)) / rays);
    const double spread = rng.range(20, 70);
    const double lean = width * 0.22;  // the sun stands to the upper left
    // Each ray is a trapezoid 0.6 spread wide at the top and 2 spread wide at the bottom, shifted
    // right by lean. It starts at y = -2 so no gap shows at the top edge.
    cairo_move_to(cr, top - spread * 0.3, -2);
    cairo_line_to(cr, top + spread * 0.3, -2);
    cairo_line_to(cr, top + lean + spread, height * 0.95);
    cairo_line_to(cr, top + lean - spread, height * 0.95);
    cairo_close_path(cr);
    const double a = strength * rng.range(0.35, 1.0);
    SetPattern(cr, LinearGradient(0, 0, 0, height * 0.95,
                                  {{0.0, Hex(0xCFFFF6, 0.28 * a)},
                                   {0.5, Hex(0x9FF0F0, 0.10 * a)},
                                   {1.0, Hex(0x80E0F0, 0.0)}}));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Covers the rectangle from (0, 0), so callers translate first to place it.
void SeaGradient(cairo_t* cr, double width, double height) {
  cairo_rectangle(cr, 0, 0, width, height);
  SetPattern(cr, LinearGradient(0, 0, 0, height,
                                {{0.0, Hex(0x3FD3E0)},
                                 {0.28, Hex(0x1597B8)},
                                 {0.65, Hex(0x0B5E8C)},
                                 {1.0, Hex(0x06325E)}}));
  cairo_fill(cr);
  // Surface glow, brightest towards the upper left.
  cairo_rectangle(cr, 0, 0, width, height);
  SetPattern(cr, RadialGradient(width * 0.25, -height * 0.15, 0, height * 0.9,
                                {{0.0, Hex(0xE8FFF4, 0.55)}, {1.0, Hex(0x7FE8F0, 0.0)}}));
  cairo_fill(cr);
}

// top is the y where the far dunes begin. The near layer's base sits 35% further down the sand
// band.
void SandFloor(cairo_t* cr, double width, double height, double top, std::uint32_t seed) {
  Rng rng(seed);
  // Two dune layers: the far one darker and bluer, the near one warm.
  for (int layer = 0; layer < 2; ++layer) {
    const double base = top + layer * (height - top) * 0.35;
    cairo_move_to(cr, 0, height);
    cairo_line_to(cr, 0, base);
    const int humps = 4;
    const double phase = rng.range(0, 2 * M_PI);
    for (int i = 1; i <= 40; ++i) {
      const double x = width * i / 40.0;
      // Forty steps over humps * π gives two full sine waves, four humps, with an amplitude of 12%
      // of the sand band's height.
      const double y = base + std::sin(phase + i * humps * M_PI / 40.0) * (height - top) * 0.12;
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    if (layer == 0) {
      SetPattern(cr, LinearGradient(0, base - 20, 0, height,
                                    {{0.0, Hex(0x9FB98F)}, {1.0, Hex(0x5E7C70)}}));
    } else {
      SetPattern(cr, LinearGradient(0, base - 20, 0, height,
                                    {{0.0, Hex(0xF6E2A8)}, {0.5, Hex(0xE2C07E)}, {1.0, Hex(0xB48A58)}}));
    }
    cairo_fill(cr);
  }
  // Pebbles, lit from the top left.
  for (int i = 0; i < 28; ++i) {
    const double x = rng.range(0, width);
    // Pebbles fall only in the lower 45% of the sand band, and at least 4 px above the bottom.
    const double y = rng.range(top + (height - top) * 0.55, height - 4);
    const double r = rng.range(2, 6);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient centre sits up and to the left of the pebble to match the light. It uses the
    // unsquashed coordinates.
    SetPattern(cr, RadialGradient(x - r * 0.4, y - r * 0.4, 0, r * 1.4,
                                  {{0.0, Hex(0xFFF6E0)}, {1.0, Hex(0xA8825A)}}));
    cairo_fill(cr);
  }
}

namespace {

// Draws a curved segment and recurses. At depth 0 it ends in a round tip. Otherwise it spawns 2
// children, or 3 when the draw falls under 0.35, each at 60-80% of the length and 75% of the
// thickness.
void CoralBranch(cairo_t* cr, Rng& rng, double x, double y, double angle, double length,
                 double thickness, int depth) {
  const double ex = x + std::cos(angle) * length;
  const double ey = y + std::sin(angle) * length;
  const double bend = rng.range(-0.35, 0.35) * length;
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + bend, y - length * 0.3, ex - bend * 0.5, ey + length * 0.3, ex, ey);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
  if (depth == 0) {
    cairo_arc(cr, ex, ey, thickness * 0.62, 0, 2 * M_PI);
    cairo_fill(cr);
    return;
  }
  const int children = 2 + (rng.unit() < 0.35 ? 1 : 0);
  for (int i = 0; i < children; ++i) {
    // The factor centres the fan on the parent's angle: -0.5 and 0.5 for two children, -1, 0 and 1
    // for three.
    const double a = angle + (i - (children - 1) / 2.0) * rng.range(0.35, 0.6);
    CoralBranch(cr, rng, ex, ey, a, length * rng.range(0.6, 0.8), thickness * 0.75, depth - 1);
  }
}

}  // namespace

void Coral(cairo_t* cr, double x, double y, double size, Rgba colour, std::uint32_t seed) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Dark body first, then the same branches lighter and shifted up-left for the lit side.
  const Rgba shade{colour.r * 0.6, colour.g * 0.5, colour.b * 0.6, colour.a};
  const Rgba lit{std::min(1.0, colour.r * 1.15 + 0.15), std::min(1.0, colour.g * 1.1 + 0.15),
                 std::min(1.0, colour.b * 1.1 + 0.1), colour.a};
  // Pass 0 is the shade at full thickness. Pass 1 is the colour at 0.8 thickness, moved up-left by
  // 0.012 size. Pass 2 is the lit colour at 0.4 thickness, moved twice as far. Each pass starts a
  // fresh Rng from the same seed.
  for (int pass = 0; pass < 3; ++pass) {
    Rng rng(seed);
    const double off = pass == 0 ? 0.0 : -size * 0.012 * pass;
    const double thin = pass == 2 ? 0.4 : (pass == 1 ? 0.8 : 1.0);
    SetColour(cr, pass == 0 ? shade : (pass == 1 ? colour : lit));
    cairo_save(cr);
    cairo_translate(cr, off, off);
    const double stems = 3;
    // The three stems lean about -0.45, 0 and +0.45 radians from straight up, each with a small
    // jitter.
    for (int s = 0; s < stems; ++s) {
      const double a = -M_PI / 2 + (s - 1) * 0.45 + rng.range(-0.1, 0.1);
      CoralBranch(cr, rng, x, y, a, size * 0.32, size * 0.09 * thin, 3);
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// A blade 2w wide at its base (x, y) narrows to a tip height above, bent sideways by a seeded
// sway.
void Seaweed(cairo_t* cr, double x, double y, double height, Rgba colour, std::uint32_t seed) {
  Rng rng(seed);
  const double sway = rng.range(-0.25, 0.25) * height;
  const double w = height * 0.07;
  cairo_move_to(cr, x - w, y);
  cairo_curve_to(cr, x - w + sway, y - height * 0.35, x - w * 0.3 - sway, y - height * 0.7,
                 x + sway * 0.5, y - height);
  cairo_curve_to(cr, x + w * 0.3 - sway, y - height * 0.7, x + w + sway, y - height * 0.35,
                 x + w, y);
  cairo_close_path(cr);
  SetPattern(cr, LinearGradient(x - w, 0, x + w, 0,
                                {{0.0, Hex(0xFFFFFF, 0.0)}, {0.0, colour},
                                 {1.0, Rgba{colour.r * 0.55, colour.g * 0.6, colour.b * 0.6, colour.a}}}));
  cairo_fill(cr);
}

// Fills a rounded band over the top 45% of the given box, inset 4% at the sides. The white fades
// from 0.75 to 0.05 of alpha over the box's upper half.
void GlossHighlight(cairo_t* cr, double x, double y, double w, double h, double radius,
                    double alpha) {
  cairo_save(cr);
  RoundedRect(cr, x + w * 0.04, y + h * 0.05, w * 0.92, h * 0.45, radius * 0.8);
  SetPattern(cr, LinearGradient(0, y, 0, y + h * 0.5,
                                {{0.0, Hex(0xFFFFFF, 0.75 * alpha)}, {1.0, Hex(0xFFFFFF, 0.05 * alpha)}}));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
