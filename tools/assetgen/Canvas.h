// Drawing helpers over cairo: one canvas per picture, plus the shapes the art is built from.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace assetgen {

// Where a picture lies in its texture; the resource script declares the same rectangles.
struct Cell {
  int x, y, w, h;
};

struct Rgba {
  double r, g, b, a;
};

// 0xRRGGBB with an alpha, the way the palette is written down.
constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

struct Stop {
  double offset;
  Rgba colour;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Throws std::runtime_error when the file cannot be written.
  void savePng(const std::string& path) const;

  // Paints another canvas at (x, y), optionally with opacity.
  void paint(const Canvas& other, double x, double y, double alpha = 1.0);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void SetColour(cairo_t* cr, Rgba c);
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops);
cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1,
                                std::initializer_list<Stop> stops);
// Sets the pattern as source and drops our reference to it.
void SetPattern(cairo_t* cr, cairo_pattern_t* pattern);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Three box passes approximate a gaussian; premultiplied pixels blur correctly as they are.
void Blur(cairo_surface_t* surface, int radius);

// A soft drop shadow of whatever the callback fills, offset down and right (light from top left).
template <typename Shape>
void DropShadow(Canvas& target, double dx, double dy, int blur, Rgba colour, Shape&& shape) {
  Canvas shadow(target.width(), target.height());
  SetColour(shadow.cr(), colour);
  shape(shadow.cr());
  Blur(shadow.surface(), blur);
  target.paint(shadow, dx, dy);
}

// A glossy air bubble: clear body, rim light, top-left highlight.
void Bubble(cairo_t* cr, double x, double y, double radius, double alpha = 1.0);

// Slanting light shafts from the surface, fading with depth.
void LightRays(cairo_t* cr, double width, double height, std::uint32_t seed, double strength);

// Deep sea backdrop: a vertical blue-green gradient with a bright surface glow.
void SeaGradient(cairo_t* cr, double width, double height);

// Sand dunes at the bottom, with scattered pebbles and shells.
void SandFloor(cairo_t* cr, double width, double height, double top, std::uint32_t seed);

// A branching coral at its foot point, drawn as soft rounded strokes.
void Coral(cairo_t* cr, double x, double y, double size, Rgba colour, std::uint32_t seed);

// Waving seaweed from the floor.
void Seaweed(cairo_t* cr, double x, double y, double height, Rgba colour, std::uint32_t seed);

// The glossy sheen across the upper half of a rounded shape (call with the shape's path bounds).
void GlossHighlight(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha);

}  // namespace assetgen
