// Where the board's pictures lie on the one sheet that cells, stones, tokens and obstacles share.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace assetgen {

// One texture for everything a swap board draws between its background and its HUD, so a
// busy frame is a handful of batches instead of one per change of picture. Four transparent
// pixels between the parts keep filtering at a part's edge from reaching its neighbour.
// match3.res adds each part's corner to the rectangles it cuts; change both together.
inline constexpr Cell kSheetPowerups{0, 0, 800, 1050};
inline constexpr Cell kSheetObstacles{804, 0, 200, 150};
inline constexpr Cell kSheetValues{0, 1054, 400, 500};
inline constexpr Cell kSheetBoard{404, 1054, 512, 256};
inline constexpr Cell kSheetTokens{404, 1314, 400, 250};
// The side panels stand beside the board in every frame, so they share its texture too.
inline constexpr Cell kSheetMagicPanel{804, 154, 110, 400};
inline constexpr Cell kSheetToolsPanel{804, 558, 120, 350};
// Plain white, for the cells' highlight: its sprite cuts the middle so filtering sees only white.
inline constexpr Cell kSheetWhite{804, 912, 8, 8};
inline constexpr int kSheetWidth = 1024;
inline constexpr int kSheetHeight = 1564;

// Each draws its part with its own top-left corner at the origin of cr.
void DrawBoard(cairo_t* cr);
void DrawTokens(cairo_t* cr);
void DrawValueTokens(cairo_t* cr);
void DrawPowerupTokens(cairo_t* cr);
void DrawObstacles(cairo_t* cr);
// Paints the two side panels onto the sheet at their cells.
void PaintSidePanels(Canvas& sheet);

}  // namespace assetgen
