// Glossy button faces shared by the dialogs and the menus.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace assetgen {

enum class ButtonState { Normal, Hover, Pressed };

// One frame of a button in the cell (x, y, w, h): a pill, or a disc when `round`. Hover is
// brighter with a rim light, pressed is darker and sits lower, so the states differ without colour.
void ButtonBody(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom,
                ButtonState state, bool round);

}  // namespace assetgen
