// The paint box the tools are drawn with: shared materials and outlined, top-left-lit shapes.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "Canvas.h"

namespace assetgen {
// Kept apart so that these short names never meet another stage's helpers at link time.
namespace toolpaint {

struct Material {
  Rgba light, base, dark;
};

inline const Material kSteel{Hex(0xF6FAFF), Hex(0xAFC0D2), Hex(0x4C5C70)};
inline const Material kIron{Hex(0xB4C0CE), Hex(0x66788A), Hex(0x28323E)};
inline const Material kBrass{Hex(0xFFF4B8), Hex(0xF2BC34), Hex(0x9A5C08)};
inline const Material kCopper{Hex(0xFFD0A8), Hex(0xE67E3C), Hex(0x8C3612)};
inline const Material kWood{Hex(0xF6C890), Hex(0xC47C3C), Hex(0x6C3612)};
inline const Material kPaleWood{Hex(0xFFE8C0), Hex(0xE0AA6A), Hex(0x8E5A28)};
inline const Material kRope{Hex(0xFFF2CC), Hex(0xE0BC7C), Hex(0x8E6832)};
inline const Material kRed{Hex(0xFFB0A8), Hex(0xEA4038), Hex(0x8C1212)};
inline const Material kBlue{Hex(0xB0E4FF), Hex(0x2E90E4), Hex(0x0C3E84)};
inline const Material kGreen{Hex(0xD0FFB8), Hex(0x4CC444), Hex(0x16621A)};
inline const Material kYellow{Hex(0xFFFCC0), Hex(0xFFD43E), Hex(0xB27C00)};
inline const Material kLeather{Hex(0xE6A878), Hex(0xA45E2C), Hex(0x4C2610)};
inline const Material kPearl{Hex(0xFFFFFF), Hex(0xF2E8F6), Hex(0xA892BC)};
inline const Material kShell{Hex(0xFFF0E0), Hex(0xFFC6A0), Hex(0xC0705A)};
inline const Material kPink{Hex(0xFFE0EA), Hex(0xFF8AA8), Hex(0xB83C64)};
inline const Material kPaper{Hex(0xFFFCEC), Hex(0xF4E2B4), Hex(0xAC8C54)};
inline const Material kRubber{Hex(0x8A96A8), Hex(0x3C4656), Hex(0x141A24)};
inline const Material kGlass{Hex(0xF0FFFF, 0.85), Hex(0x8EDCF4, 0.55), Hex(0x2A7EB0, 0.75)};
inline const Material kBottleGlass{Hex(0xE8FFE0, 0.85), Hex(0x6CD08C, 0.6), Hex(0x1A7040, 0.8)};

inline const Rgba kInk = Hex(0x16202C);
constexpr double kRim = 3.2;

// Light falls from the top left: bright there, deep at the far corner, and a soft shine over the top.
void Fill(cairo_t* cr, const Material& m, bool shine = true);
// A round bar from one point to another, shaded across its axis so it looks like a tube.
void Capsule(cairo_t* cr, const Material& m, double x1, double y1, double x2, double y2, double r);
void Circle(cairo_t* cr, const Material& m, double x, double y, double r);
void Ring(cairo_t* cr, const Material& m, double x, double y, double r, double thick);
void Box(cairo_t* cr, const Material& m, double x, double y, double w, double h, double radius);
void Poly(cairo_t* cr, const Material& m, std::initializer_list<std::pair<double, double>> pts);
// A bent bar: the path the caller built, stroked thick with a dark rim.
void Bar(cairo_t* cr, const Material& m, double width);
void Line(cairo_t* cr, Rgba c, double width, std::initializer_list<std::pair<double, double>> pts);
void Glint(cairo_t* cr, double x, double y, double r);
// Turns the drawing about the middle of the box; most tools lean so that they fill the square.
void Tilt(cairo_t* cr, double degrees);
// Pulls a drawing towards the middle when its tilted corners would leave the cell.
void Shrink(cairo_t* cr, double factor);

}  // namespace toolpaint
}  // namespace assetgen
