// The 44 tools of the tools panel, each drawn once in a 100 x 100 design box that every picture of it reuses.
#pragma once

#include <cairo.h>

namespace assetgen {

constexpr int kToolCount = 44;

// How many pieces tool `id` is found in; tools.xml lists as many part sprites for it.
constexpr int ToolPartCount(int id) { return id % 3 == 2 ? 3 : 2; }
constexpr int kMaxToolParts = 3;

// Draws tool `id` (0-based, the order of tools.xml) in full colour, centred in the box (0,0)-(100,100).
void DrawTool(cairo_t* cr, int id);

}  // namespace assetgen
