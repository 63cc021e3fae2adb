// Shapes of the minigame pictures: gems, disks, planets, jigsaw cuts, crystals and the pictures to put together.
#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen::minigame {

constexpr double kPi = 3.14159265358979;

// Column colours in order: coral red, sun gold, kelp green, lagoon blue. Each has a mark of its own
// so that the colours can be told apart without seeing them.
struct GemColour {
  Rgba light, mid, dark;
};
inline const GemColour kGems[4] = {
    {Hex(0xFFB0A0), Hex(0xF0503C), Hex(0x8C1C20)},
    {Hex(0xFFF1A8), Hex(0xF6C12E), Hex(0x9A6A08)},
    {Hex(0xC8FFB0), Hex(0x4CC85A), Hex(0x17672C)},
    {Hex(0xB8E8FF), Hex(0x3C8FF0), Hex(0x173E8C)},
};

void Circle(cairo_t* cr, double x, double y, double r);
void Mark(cairo_t* cr, int colour, double cx, double cy, double r);
void Gem(Canvas& c, int colour, double cx, double cy, double r);
void Disk(Canvas& c, double cx, double cy, double r, Rgba light, Rgba dark, double seatRadius, double seatSize);
void Shell(cairo_t* cr, double cx, double cy, double r);
void Halo(Canvas& c, double cx, double cy, double r, double band, Rgba colour);
void ColumnButton(Canvas& c, int colour, double y0, double size, int look);
void Fish(Canvas& c, double x, double y, double size, Rgba body, Rgba stripe);
void ReefPicture(Canvas& c, double size);
void Orbit(cairo_t* cr, double cx, double cy, double a, double b, double tilt);
void Planet(Canvas& c, double cx, double cy, double r, Rgba light, Rgba mid, Rgba dark, Rgba band);
void ResetButton(Canvas& c, double y0, double size, int look);
void ChestPicture(Canvas& c);
void JigsawEdge(cairo_t* cr, double length, int bump);
void JigsawPath(cairo_t* cr, int col, int row, int cols, int rows, double cell, double x, double y);
void CrystalPath(cairo_t* cr, double cx, double cy, double w, double h);
void Crystal(Canvas& c, double cx, double cy, double w, double h, const GemColour& g, bool lit);
void Starfish(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen::minigame
