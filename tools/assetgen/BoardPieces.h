// The board and map pieces other pictures reuse, so an illustration shows the very things it explains.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace assetgen {

// A 50 x 50 board cell from its top-left corner: 0 swap boards, 1 click boards, 2 the lines field.
void DrawBoardCell(cairo_t* cr, double x, double y, int variant);
// A plain token (kinds 0-4) in a 50 x 50 cell from its top-left corner, at rest.
void DrawBoardToken(cairo_t* cr, int kind, double x, double y);
// The sandy stone that lies under tokens, in a 50 x 50 cell.
void DrawBoardStone(cairo_t* cr, double x, double y);
// A mossy rock obstacle centred on (cx, cy).
void DrawRockObstacle(cairo_t* cr, double cx, double cy, double rx, double ry);
// A tile of the tile-pair levels, face up or down, with its thickness.
void DrawPairTile(cairo_t* cr, double x, double y, double w, double h, bool back);
// One of the six building kinds of the maps, standing on (x, y), about `size` pixels tall.
void DrawMapBuilding(cairo_t* cr, int kind, double x, double y, double size, Rgba light, Rgba dark);

}  // namespace assetgen
