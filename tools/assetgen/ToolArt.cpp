// The tools panel pictures: every tool as a whole, as the empty slot's outline, as the found part and as the aimed tool.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Stages.h"
#include "ToolShapes.h"

namespace assetgen {

namespace {

// tools.res cuts the same 64 x 64 cells: tool i sits at column i % 16 and row i / 16 of its block,
// and the second block of each sheet starts at row 4.
constexpr int kCell = 64;
constexpr int kPerRow = 16;
constexpr int kSecondBlockRow = 4;
constexpr int kSheetWidth = kCell * kPerRow;
constexpr int kSheetHeight = kCell * 8;

// The panel slot is 64 x 64; the tool keeps a margin for its rim and shadow.
void PaintTool(cairo_t* cr, int id, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  cairo_scale(cr, size / 100, size / 100);
  DrawTool(cr, id);
  cairo_restore(cr);
}

void Full(Canvas& cell, int id) {
  Canvas tool(kCell, kCell);
  PaintTool(tool.cr(), id, 31, 31, 56);
  // The shadow is the tool's own shape, so it hugs every tool.
  Canvas shadow(kCell, kCell);
  SetColour(shadow.cr(), Hex(0x001830, 0.5));
  cairo_mask_surface(shadow.cr(), tool.surface(), 0, 0);
  Blur(shadow.surface(), 2);
  cell.paint(shadow, 2, 2.5);
  cell.paint(tool, 0, 0);
}

// The empty slot: a dark see-through silhouette with a pale glowing rim, so the player knows what to look for.
void Outline(Canvas& cell, int id) {
  Canvas tool(kCell, kCell);
  PaintTool(tool.cr(), id, 31, 31, 56);
  Canvas rim(kCell, kCell);
  SetColour(rim.cr(), Hex(0xC8F4FF));
  cairo_mask_surface(rim.cr(), tool.surface(), 0, 0);
  Blur(rim.surface(), 1);
  cell.paint(rim, 0, 0);
  cell.paint(rim, 0, 0);
  cairo_set_operator(cell.cr(), CAIRO_OPERATOR_SOURCE);
  SetColour(cell.cr(), Hex(0x0A2848, 0.55));
  cairo_mask_surface(cell.cr(), tool.surface(), 0, 0);
  cairo_set_operator(cell.cr(), CAIRO_OPERATOR_OVER);
}

// A found part rises from the board inside a bubble with a warm glow behind it.
void Part(Canvas& cell, int id) {
  cairo_t* cr = cell.cr();
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(32, 32, 4, 30, {{0.0, Hex(0xFFF4B0, 0.85)}, {0.6, Hex(0xFFD060, 0.35)},
                                                {1.0, Hex(0xFFB030, 0.0)}}));
  cairo_fill(cr);
  Full(cell, id);
  Bubble(cr, 32, 32, 29, 0.8);
}

// The aimed tool: a golden sight ring around it, as while it is carried to its obstacle.
void Target(Canvas& cell, int id) {
  cairo_t* cr = cell.cr();
  cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(32, 32, 6, 28, {{0.0, Hex(0xB8F4FF, 0.55)}, {1.0, Hex(0x40C0FF, 0.05)}}));
  cairo_fill(cr);
  for (double width : {5.0, 2.6}) {
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2;
      cairo_move_to(cr, 32 + std::cos(a) * 22, 32 + std::sin(a) * 22);
      cairo_line_to(cr, 32 + std::cos(a) * 31, 32 + std::sin(a) * 31);
    }
    SetColour(cr, width > 3 ? Hex(0x5A3000, 0.9) : Hex(0xFFD850));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  Canvas tool(kCell, kCell);
  PaintTool(tool.cr(), id, 32, 32, 44);
  cell.paint(tool, 0, 0);
}

using CellPainter = void (*)(Canvas&, int);

void Block(Canvas& sheet, int firstRow, CellPainter paint) {
  for (int id = 0; id < kToolCount; ++id) {
    Canvas cell(kCell, kCell);
    paint(cell, id);
    sheet.paint(cell, (id % kPerRow) * kCell, (firstRow + id / kPerRow) * kCell);
  }
}

}  // namespace

void MakeToolArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Tools");
  Canvas panel(kSheetWidth, kSheetHeight);
  Block(panel, 0, Full);
  Block(panel, kSecondBlockRow, Outline);
  panel.savePng(folder + "/tools_panel.png");
  Canvas found(kSheetWidth, kSheetHeight);
  Block(found, 0, Part);
  Block(found, kSecondBlockRow, Target);
  found.savePng(folder + "/tools_found.png");
}

}  // namespace assetgen
