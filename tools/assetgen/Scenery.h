// Creatures and landforms of the undersea pictures.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "Canvas.h"

namespace assetgen {

// A round friendly fish facing right (or left when `facing` is negative), lit from the top left.
void Fish(cairo_t* cr, double x, double y, double length, Rgba body, Rgba fins, double facing);

// A five-armed starfish with bumps.
void Starfish(cairo_t* cr, double x, double y, double radius, double angle, Rgba colour);

// Far-off rocky ridges that fade into the water.
void RockRidges(cairo_t* cr, double width, double baseline, double height, std::uint32_t seed);

// The whole backdrop of a menu or loading screen: water, rays, ridges, plants, sand and bubbles.
void UnderseaScene(cairo_t* cr, double width, double height, std::uint32_t seed);

}  // namespace assetgen
