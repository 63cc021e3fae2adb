// The tools panel pictures: every tool as a whole, as the empty slot's outline, as the pieces it is found in and as the aimed tool.
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Stages.h"
#include "ToolShapes.h"

namespace assetgen {

namespace {

// tools.res cuts the same 64 x 64 cells: tool i sits at column i % 16 and row i / 16 of its block,
// and the panel sheet's second block starts at row 4; piece k of tool i is cell 3 i + k of the pieces sheet.
constexpr int kCell = 64;
constexpr int kPerRow = 16;
constexpr int kSecondBlockRow = 4;
constexpr int kSheetWidth = kCell * kPerRow;
constexpr int kSheetHeight = kCell * 8;
constexpr int kTargetRows = (kToolCount + kPerRow - 1) / kPerRow;
constexpr int kPieceRows = (kToolCount * kMaxToolParts + kPerRow - 1) / kPerRow;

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

// The tool broken into pieces across its long axis, each piece holding an equal share of it, so the
// pieces laid over the outline one by one build the whole tool in place.
struct Cut {
  double cx, cy;  // the tool's centre of mass
  double ax, ay;  // its long axis
  double at[kMaxToolParts + 1];  // where the cuts cross the axis; the first and last lie outside the cell
};

Cut CutsOf(const Canvas& tool, int pieces) {
  cairo_surface_flush(tool.surface());
  const unsigned char* data = cairo_image_surface_get_data(tool.surface());
  const int stride = cairo_image_surface_get_stride(tool.surface());
  auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3] / 255.0; };
  double mass = 0, mx = 0, my = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      mass += alpha(x, y), mx += alpha(x, y) * x, my += alpha(x, y) * y;
  Cut cut{};
  cut.cx = mass > 0 ? mx / mass : kCell / 2.0;
  cut.cy = mass > 0 ? my / mass : kCell / 2.0;
  double sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const double a = alpha(x, y), dx = x - cut.cx, dy = y - cut.cy;
      sxx += a * dx * dx, syy += a * dy * dy, sxy += a * dx * dy;
    }
  const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
  cut.ax = std::cos(angle);
  cut.ay = std::sin(angle);
  // Equal shares of the tool's mass between the cuts, found on a fine histogram along the axis.
  constexpr int kBins = 256;
  double histogram[kBins] = {};
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const double t = (x - cut.cx) * cut.ax + (y - cut.cy) * cut.ay;
      histogram[std::clamp(static_cast<int>((t + kCell) * kBins / (2 * kCell)), 0, kBins - 1)] += alpha(x, y);
    }
  cut.at[0] = -2.0 * kCell;
  cut.at[pieces] = 2.0 * kCell;
  double sum = 0;
  int next = 1;
  for (int bin = 0; bin < kBins && next < pieces; ++bin) {
    sum += histogram[bin];
    if (sum >= mass * next / pieces)
      cut.at[next++] = (bin + 0.5) * 2.0 * kCell / kBins - kCell;
  }
  return cut;
}

// The cut at index k across the tool, from one side of the cell to the other, with a broken edge.
void CutLine(cairo_t* cr, const Cut& cut, int k, bool reverse) {
  const double t = cut.at[k];
  const double px = -cut.ay, py = cut.ax;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const int step = reverse ? kSteps - i : i;
    const double s = -1.5 * kCell + 3.0 * kCell * step / kSteps;
    // The outer lines need no teeth: they never cross the tool.
    const double tooth = std::abs(t) < kCell ? (step % 2 ? 2.2 : -2.2) : 0;
    const double x = cut.cx + cut.ax * (t + tooth) + px * s, y = cut.cy + cut.ay * (t + tooth) + py * s;
    if (i == 0 && !reverse)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
}

void Piece(Canvas& cell, int id, int piece) {
  Canvas tool(kCell, kCell);
  PaintTool(tool.cr(), id, 31, 31, 56);
  const int pieces = ToolPartCount(id);
  const Cut cut = CutsOf(tool, pieces);
  Canvas whole(kCell, kCell);
  Full(whole, id);
  cairo_t* cr = cell.cr();
  cairo_save(cr);
  CutLine(cr, cut, piece, false);
  CutLine(cr, cut, piece + 1, true);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_source_surface(cr, whole.surface(), 0, 0);
  cairo_paint(cr);
  // A pale rim along the broken edges, on the tool only: the piece reads as a fragment.
  Canvas edge(kCell, kCell);
  for (int k : {piece, piece + 1}) {
    if (k == 0 || k == pieces)
      continue;
    CutLine(edge.cr(), cut, k, false);
    SetColour(edge.cr(), Hex(0xFFF8D8, 0.9));
    cairo_set_line_width(edge.cr(), 1.6);
    cairo_stroke(edge.cr());
  }
  cairo_set_source_surface(cr, edge.surface(), 0, 0);
  cairo_mask_surface(cr, tool.surface(), 0, 0);
  cairo_restore(cr);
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
  Canvas found(kSheetWidth, kTargetRows * kCell);
  Block(found, 0, Target);
  found.savePng(folder + "/tools_found.png");
  // Every tool has kMaxToolParts cells in a row of the pieces sheet, whether it uses them all or not.
  Canvas pieces(kSheetWidth, kPieceRows * kCell);
  for (int id = 0; id < kToolCount; ++id)
    for (int piece = 0; piece < ToolPartCount(id); ++piece) {
      Canvas cell(kCell, kCell);
      Piece(cell, id, piece);
      const int at = id * kMaxToolParts + piece;
      pieces.paint(cell, (at % kPerRow) * kCell, (at / kPerRow) * kCell);
    }
  pieces.savePng(folder + "/tools_parts.png");
}

}  // namespace assetgen
