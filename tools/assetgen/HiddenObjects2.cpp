// The second hidden-object atlas: things of the ship's hold, the coral garden, the grotto and the temple.
#include "HiddenObjects.h"

#include <cmath>

namespace assetgen::hidden {

namespace {

// Sets the colour, then fills and consumes the current path.
void Fill(cairo_t* cr, Rgba c) {
  SetColour(cr, c);
  cairo_fill(cr);
}

// The line width stays set on cr afterwards, so any later stroke that sets no width of its own
// reuses it.
void Stroke(cairo_t* cr, double width, Rgba c) {
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace

// Each callback builds its paths in the 64 x 64 cell. Gloss, Fill, Stroke and Line all consume the
// path they draw, so every shape starts fresh.
std::vector<ObjectArt> MoreObjects() {
  return {
      {"Barrel", [](cairo_t* cr) {
         // The sides bulge out to about x 12 and 52 between straight top and bottom edges. The
         // stave seams, the hoops at y 16 and 48 and a highlight on the upper hoop are laid over
         // the body.
         cairo_move_to(cr, 18, 8); cairo_curve_to(cr, 10, 24, 10, 40, 18, 56); cairo_line_to(cr, 46, 56);
         cairo_curve_to(cr, 54, 40, 54, 24, 46, 8); cairo_close_path(cr);
         Gloss(cr, 30, 30, 26, kWoodL, kWoodD);
         for (double x : {25.0, 32.0, 39.0}) Line(cr, x, 10, x, 54, 1, Hex(0x3A1A08, 0.5));
         for (double y : {16.0, 48.0}) Line(cr, 14, y, 50, y, 4, kIronD);
         Line(cr, 15, 15, 30, 15, 1.5, kIronL);
       }},
      {"ShipWheel", [](cairo_t* cr) {
         // Eight spokes at 45° steps reach radius 29. The light stroke from 22 to 29 on each marks
         // the handle beyond the rim.
         for (int i = 0; i < 8; ++i) {
           const double a = i * kPi / 4;
           Line(cr, 32, 32, 32 + 29 * std::cos(a), 32 + 29 * std::sin(a), 4, kWoodD);
           Line(cr, 32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 32 + 29 * std::cos(a), 32 + 29 * std::sin(a), 3, kWoodL);
         }
         // The rim is an even-odd ring between radii 15 and 20, drawn over the spokes. The rule
         // goes back to winding before the solid hub.
         Circle(cr, 32, 32, 20); Circle(cr, 32, 32, 15);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         Gloss(cr, 32, 32, 20, kWoodL, kWoodD);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         Circle(cr, 32, 32, 6); Gloss(cr, 32, 32, 6, kGoldL, kGoldD);
       }},
      {"Cannonball", [](cairo_t* cr) {
         Circle(cr, 32, 34, 22); Gloss(cr, 32, 34, 22, Hex(0x8A949C), Hex(0x14181C));
         Shine(cr, 24, 25, 7, 4);
       }},
      {"Hourglass", [](cairo_t* cr) {
         // The glass outline pinches to x 30..34 at y 32. It is filled at 0.6 alpha, so the sand
         // inside looks seen through glass.
         cairo_move_to(cr, 18, 12); cairo_curve_to(cr, 18, 28, 30, 28, 30, 32); cairo_curve_to(cr, 30, 36, 18, 36, 18, 52);
         cairo_line_to(cr, 46, 52); cairo_curve_to(cr, 46, 36, 34, 36, 34, 32); cairo_curve_to(cr, 34, 28, 46, 28, 46, 12);
         cairo_close_path(cr); Fill(cr, Hex(0xD8F4FF, 0.6));
         // The top sand is a triangle that narrows to the waist at y 30, and the bottom is a heap
         // from y 40 to 51.
         cairo_move_to(cr, 22, 20); cairo_line_to(cr, 42, 20); cairo_line_to(cr, 32, 30); cairo_close_path(cr); Fill(cr, Hex(0xF0C060));
         cairo_move_to(cr, 20, 51); cairo_line_to(cr, 32, 40); cairo_line_to(cr, 44, 51); cairo_close_path(cr); Fill(cr, Hex(0xF0C060));
         // The caps at y 6 and 52 cover the glass's open ends, and the posts join them.
         for (double y : {6.0, 52.0}) { RoundedRect(cr, 12, y, 40, 6, 2); Gloss(cr, 32, y + 3, 20, kWoodL, kWoodD); }
         for (double x : {14.0, 50.0}) Line(cr, x, 12, x, 52, 2.5, kWoodD);
         Shine(cr, 24, 18, 2, 5);
       }},
      {"Map", [](cairo_t* cr) {
         // The outline zigzags, so x 24 and 40 are the folds, and lines are drawn there.
         cairo_move_to(cr, 8, 14); cairo_line_to(cr, 24, 10); cairo_line_to(cr, 40, 14); cairo_line_to(cr, 56, 10);
         cairo_line_to(cr, 56, 50); cairo_line_to(cr, 40, 54); cairo_line_to(cr, 24, 50); cairo_line_to(cr, 8, 54); cairo_close_path(cr);
         Gloss(cr, 30, 30, 28, Hex(0xFFF4D0), Hex(0xC8A060));
         for (double x : {24.0, 40.0}) Line(cr, x, 12, x, 52, 1, Hex(0x8A6A30, 0.6));
         cairo_move_to(cr, 14, 42); cairo_curve_to(cr, 22, 30, 30, 44, 38, 30);
         const double dash[] = {3, 2};
         // The dash setting persists on cr, so it is cleared with a null array and count 0 right
         // after the trail. Otherwise the X mark's Line strokes would be dashed too.
         cairo_set_dash(cr, dash, 2, 0); Stroke(cr, 1.6, Hex(0xA02010)); cairo_set_dash(cr, nullptr, 0, 0);
         Line(cr, 42, 24, 50, 32, 2.5, Hex(0xC02010)); Line(cr, 50, 24, 42, 32, 2.5, Hex(0xC02010));
       }},
      {"Octopus", [](cairo_t* cr) {
         // The six arms, at x 12 to 52, are drawn before the head so the head hides their roots.
         for (int i = 0; i < 6; ++i) {
           const double x = 12 + i * 8;
           cairo_move_to(cr, x, 34); cairo_curve_to(cr, x - 6, 46, x + 8, 52, x - 2, 60);
           Stroke(cr, 5, Hex(0xC0408A));
         }
         Ellipse(cr, 32, 26, 20, 19); Gloss(cr, 32, 26, 20, Hex(0xFFA8D8), Hex(0xB02878));
         // Each eye is a white disc with a pupil 1 px lower.
         for (int s : {-1, 1}) { Circle(cr, 32 + s * 7, 28, 4.5); Fill(cr, Hex(0xFFFFFF)); Circle(cr, 32 + s * 7, 29, 2.4); Fill(cr, Hex(0x101010)); }
         Shine(cr, 24, 15, 5, 3);
       }},
      {"Turtle", [](cairo_t* cr) {
         // The flippers sit at (±18, ±12) from (32, 34). The eye is drawn before the shell, but at
         // x 59 it lies outside the shell's edge at x 50. The shell comes last and covers the
         // roots of the flippers.
         for (int sx : {-1, 1}) for (int sy : {-1, 1}) { Ellipse(cr, 32 + sx * 18, 34 + sy * 12, 8, 5); Gloss(cr, 32 + sx * 18, 34 + sy * 12, 8, Hex(0xB8F0A0), Hex(0x3A8A40)); }
         Circle(cr, 56, 32, 7); Gloss(cr, 56, 32, 7, Hex(0xB8F0A0), Hex(0x3A8A40));
         Circle(cr, 59, 30, 1.5); Fill(cr, Hex(0x101010));
         Ellipse(cr, 30, 33, 20, 15); Gloss(cr, 30, 33, 20, Hex(0xE0C070), Hex(0x6A4A10));
         for (double x : {22.0, 31.0, 40.0}) { Circle(cr, x, 33, 4.5); Stroke(cr, 1.4, Hex(0x5A3A08, 0.7)); }
       }},
      {"Urchin", [](cairo_t* cr) {
         // There are 28 spines, 2π/28 apart, with tips on a 27 x 24 ellipse. The body of radius 15
         // then covers their inner parts.
         for (int i = 0; i < 28; ++i) {
           const double a = i * 2 * kPi / 28;
           Line(cr, 32, 36, 32 + 27 * std::cos(a), 36 + 24 * std::sin(a), 2, Hex(0x3A1060));
         }
         Circle(cr, 32, 36, 15); Gloss(cr, 32, 36, 15, Hex(0xB080E0), Hex(0x301050));
         Shine(cr, 27, 30, 4, 2.5);
       }},
      {"Nautilus", [](cairo_t* cr) {
         Circle(cr, 32, 32, 24); Gloss(cr, 32, 32, 24, Hex(0xFFF4E8), Hex(0xD0A080));
         // There are seven ribs, from -0.6π in steps of 0.42 rad. Each rib's outer end lies 0.2
         // rad further round, which slants it; the last one starts near 0.635 rad.
         for (int i = 0; i < 7; ++i) {
           const double a = -kPi * 0.6 + i * 0.42;
           cairo_move_to(cr, 32 + 9 * std::cos(a), 32 + 9 * std::sin(a));
           cairo_line_to(cr, 32 + 23 * std::cos(a + 0.2), 32 + 23 * std::sin(a + 0.2));
           Stroke(cr, 3, Hex(0xC05A20, 0.75));
         }
         // A centre disc of radius 9 covers the ribs' inner ends, and an open arc from 0.2π to
         // 1.7π outlines it.
         cairo_arc(cr, 32, 32, 9, 0, 2 * kPi); Fill(cr, Hex(0xF8E4D0));
         cairo_arc(cr, 32, 32, 9, kPi * 0.2, kPi * 1.7); Stroke(cr, 1.5, Hex(0x8A5A30));
         Shine(cr, 22, 20, 5, 3);
       }},
      {"Snail", [](cairo_t* cr) {
         cairo_move_to(cr, 6, 52); cairo_curve_to(cr, 14, 42, 46, 44, 58, 50); cairo_line_to(cr, 58, 54); cairo_line_to(cr, 6, 54);
         cairo_close_path(cr); Gloss(cr, 30, 50, 24, Hex(0xC8F0E0), Hex(0x4A9A88));
         Line(cr, 52, 46, 54, 34, 2, Hex(0x4A9A88)); Line(cr, 56, 47, 60, 36, 2, Hex(0x4A9A88));
         Circle(cr, 28, 32, 18); Gloss(cr, 28, 32, 18, Hex(0xFFD0A0), Hex(0xB05020));
         // Both arcs go into one path. The first ends at (28, 21), and cairo joins it to the
         // second arc's start at (30, 25) with a straight segment, so one stroke draws the whole
         // spiral.
         cairo_arc(cr, 28, 32, 11, 0, kPi * 1.5); cairo_arc(cr, 30, 30, 5, kPi * 1.5, kPi * 3);
         Stroke(cr, 2, Hex(0x7A3010, 0.8));
       }},
      {"Mirror", [](cairo_t* cr) {
         // The handle comes first so the frame covers its top.
         RoundedRect(cr, 28, 38, 8, 22, 3); Gloss(cr, 32, 48, 6, kGoldL, kGoldD);
         Ellipse(cr, 32, 24, 17, 20); Gloss(cr, 32, 24, 17, kGoldL, kGoldD);
         // The glass is inset 5 px inside the frame and shaded along a diagonal from the top left.
         Ellipse(cr, 32, 24, 12, 15);
         SetPattern(cr, LinearGradient(20, 10, 44, 38, {{0, Hex(0xF0FFFF)}, {0.5, Hex(0x80C8E0)}, {1, Hex(0x3A7898)}})); cairo_fill(cr);
         Line(cr, 25, 18, 31, 12, 2, Hex(0xFFFFFF, 0.9));
       }},
      {"Comb", [](cairo_t* cr) {
         // Ten teeth stand 4.6 px apart, from x 10 to 54. The spine drawn after them reaches y 32
         // and covers their tops at y 30.
         for (int i = 0; i < 10; ++i) { cairo_rectangle(cr, 10 + i * 4.6, 30, 2.6, 22); Fill(cr, Hex(0xE88A9A)); }
         cairo_move_to(cr, 8, 32); cairo_curve_to(cr, 10, 12, 54, 12, 56, 32); cairo_close_path(cr);
         Gloss(cr, 32, 24, 24, Hex(0xFFD8E0), Hex(0xC05070));
         Circle(cr, 32, 23, 4); Gloss(cr, 32, 23, 4, Hex(0xFFFFFF), Hex(0xC8C0D8));
       }},
      {"Harp", [](cairo_t* cr) {
         // The strings come first so the frame covers their ends. Each string is 5 px further
         // right and starts 3 px lower, which follows the neck's slope.
         for (int i = 0; i < 6; ++i) Line(cr, 18 + i * 5, 14 + i * 3, 18 + i * 5, 54, 1, Hex(0xFFFFF0, 0.9));
         cairo_move_to(cr, 14, 8); cairo_curve_to(cr, 30, 6, 40, 24, 52, 28);
         Stroke(cr, 5, kGoldD);
         Line(cr, 14, 8, 14, 56, 5, kGoldD); Line(cr, 12, 56, 50, 56, 4, kGoldD);
         // The front pillar curves up to (52, 28), the end of the neck curve, which closes the
         // frame.
         cairo_move_to(cr, 50, 56); cairo_curve_to(cr, 56, 46, 56, 34, 52, 28); Stroke(cr, 4, kGoldD);
         Line(cr, 13, 10, 13, 54, 1.5, kGoldL);
       }},
      {"Necklace", [](cairo_t* cr) {
         // There are 13 beads, i = 0..12, at angles from 0.1π to 0.9π on a 24 x 28 ellipse around
         // (32, 16). This forms a hanging lower arc, and the middle bead at (32, 44) sits under
         // the pendant drawn after it.
         for (int i = 0; i <= 12; ++i) {
           const double a = kPi * (0.1 + 0.8 * i / 12.0);
           const double x = 32 + 24 * std::cos(a), y = 16 + 28 * std::sin(a);
           Circle(cr, x, y, 3.6); Gloss(cr, x, y, 3.6, Hex(0xFFFFFF), Hex(0xB8B0C8));
         }
         cairo_move_to(cr, 32, 40); cairo_line_to(cr, 40, 50); cairo_line_to(cr, 32, 60); cairo_line_to(cr, 24, 50); cairo_close_path(cr);
         Gloss(cr, 32, 50, 9, Hex(0xFFB0C8), Hex(0xC01048));
       }},
      {"Gem", [](cairo_t* cr) {
         cairo_move_to(cr, 14, 24); cairo_line_to(cr, 24, 12); cairo_line_to(cr, 40, 12); cairo_line_to(cr, 50, 24);
         cairo_line_to(cr, 32, 54); cairo_close_path(cr);
         Gloss(cr, 32, 28, 24, Hex(0xB0FFD8), Hex(0x088A50));
         // The girdle line and the slanted facet lines are stroked only; the table outline is left
         // open at the top, where the outline already runs.
         cairo_move_to(cr, 14, 24); cairo_line_to(cr, 50, 24); Stroke(cr, 1.2, Hex(0x04402A, 0.7));
         for (double x : {26.0, 38.0}) { cairo_move_to(cr, x, 24); cairo_line_to(cr, 32, 54); Stroke(cr, 1, Hex(0x04402A, 0.5)); }
         cairo_move_to(cr, 24, 12); cairo_line_to(cr, 28, 24); cairo_line_to(cr, 36, 24); cairo_line_to(cr, 40, 12); Stroke(cr, 1, Hex(0x04402A, 0.5));
         Shine(cr, 24, 18, 4, 2);
       }},
      {"Book", [](cairo_t* cr) {
         cairo_move_to(cr, 14, 12); cairo_line_to(cr, 48, 8); cairo_line_to(cr, 52, 50); cairo_line_to(cr, 18, 56); cairo_close_path(cr);
         Gloss(cr, 30, 28, 26, Hex(0xE06060), Hex(0x6A1010));
         // The page edge is a thin cream band below the cover, and a dark stroke near x 17..21
         // forms the spine.
         cairo_move_to(cr, 18, 56); cairo_line_to(cr, 52, 50); cairo_line_to(cr, 52, 54); cairo_line_to(cr, 19, 60); cairo_close_path(cr);
         Fill(cr, Hex(0xFFF4D8));
         Line(cr, 17, 12, 21, 56, 3, Hex(0x4A0808));
         cairo_move_to(cr, 26, 22); cairo_line_to(cr, 44, 20); cairo_line_to(cr, 45, 30); cairo_line_to(cr, 27, 32); cairo_close_path(cr);
         Stroke(cr, 1.6, kGoldL);
       }},
      {"Scroll", [](cairo_t* cr) {
         RoundedRect(cr, 14, 14, 36, 36, 2); Gloss(cr, 30, 30, 22, Hex(0xFFF4D8), Hex(0xD0B080));
         for (double y : {22.0, 28.0, 34.0, 40.0}) Line(cr, 20, y, 44, y, 1.3, Hex(0x6A5030, 0.6));
         // Rollers sit at y 12 and 52 with knobs at x 8 and 56, and they cover the sheet's ends.
         for (double y : {12.0, 52.0}) {
           Ellipse(cr, 32, y, 22, 5); Gloss(cr, 32, y, 22, Hex(0xFFF0C8), Hex(0xA88050));
           for (int s : {-1, 1}) { Circle(cr, 32 + s * 24, y, 3.5); Gloss(cr, 32 + s * 24, y, 3.5, kWoodL, kWoodD); }
         }
         Line(cr, 34, 46, 34, 58, 2, Hex(0xC02020));
       }},
      {"Candle", [](cairo_t* cr) {
         Ellipse(cr, 32, 54, 18, 5); Gloss(cr, 32, 54, 18, kGoldL, kGoldD);
         RoundedRect(cr, 25, 22, 14, 32, 3); Gloss(cr, 30, 36, 12, Hex(0xFFFFF4), Hex(0xD8C8A0));
         Line(cr, 32, 22, 32, 17, 1.5, Hex(0x202020));
         // The flame is a closed teardrop from the tip (32, 4) down to y 19, lit by a radial
         // gradient from a white core to an orange edge.
         cairo_move_to(cr, 32, 4); cairo_curve_to(cr, 38, 12, 37, 18, 32, 19); cairo_curve_to(cr, 27, 18, 26, 12, 32, 4);
         SetPattern(cr, RadialGradient(32, 15, 1, 8, {{0, Hex(0xFFFFF0)}, {0.6, Hex(0xFFD040)}, {1, Hex(0xFF7010)}}));
         cairo_fill(cr);
         Line(cr, 33, 25, 33, 40, 2, Hex(0xFFFFFF, 0.8));
       }},
      {"Amphora", [](cairo_t* cr) {
         // The handles come first so the body covers the ends that meet the neck.
         for (int s : {-1, 1}) { cairo_move_to(cr, 32 + s * 6, 12); cairo_curve_to(cr, 32 + s * 20, 10, 32 + s * 20, 22, 32 + s * 12, 24); Stroke(cr, 3.5, Hex(0x9A4A20)); }
         cairo_move_to(cr, 26, 8); cairo_line_to(cr, 38, 8); cairo_line_to(cr, 36, 18); cairo_curve_to(cr, 52, 24, 50, 46, 32, 58);
         cairo_curve_to(cr, 14, 46, 12, 24, 28, 18); cairo_close_path(cr);
         Gloss(cr, 30, 32, 22, Hex(0xF8B070), Hex(0x8A3A10));
         Line(cr, 20, 34, 44, 34, 3, Hex(0x2A1008, 0.8)); Line(cr, 22, 40, 42, 40, 1.5, Hex(0x2A1008, 0.8));
       }},
      {"Mask", [](cairo_t* cr) {
         cairo_move_to(cr, 12, 14); cairo_curve_to(cr, 24, 8, 40, 8, 52, 14); cairo_curve_to(cr, 54, 36, 46, 56, 32, 58);
         cairo_curve_to(cr, 18, 56, 10, 36, 12, 14); cairo_close_path(cr);
         Gloss(cr, 30, 28, 26, kGoldL, kGoldD);
         // The eye slits are flat dark ellipses with no rim.
         for (int s : {-1, 1}) { Ellipse(cr, 32 + s * 10, 28, 6, 3.5); Fill(cr, Hex(0x2A1808)); }
         Line(cr, 26, 46, 38, 46, 2.5, Hex(0x6A4008));
         Line(cr, 32, 30, 32, 40, 2, Hex(0x8A5A10, 0.7));
       }},
      {"Shield", [](cairo_t* cr) {
         cairo_move_to(cr, 12, 10); cairo_line_to(cr, 52, 10); cairo_curve_to(cr, 52, 38, 44, 50, 32, 58);
         cairo_curve_to(cr, 20, 50, 12, 38, 12, 10); cairo_close_path(cr);
         Gloss(cr, 30, 28, 26, Hex(0x80B8F0), Hex(0x143C7A));
         // The cross is drawn in gold over the glossy field, with a boss where the bars meet.
         cairo_move_to(cr, 32, 10); cairo_line_to(cr, 32, 56); Stroke(cr, 4, kGoldD);
         Line(cr, 13, 26, 51, 26, 4, kGoldD);
         Circle(cr, 32, 26, 5); Gloss(cr, 32, 26, 5, kGoldL, kGoldD);
       }},
      {"Lamp", [](cairo_t* cr) {
         cairo_move_to(cr, 8, 34); cairo_curve_to(cr, 8, 48, 40, 50, 48, 40); cairo_line_to(cr, 58, 32); cairo_line_to(cr, 50, 32);
         cairo_curve_to(cr, 40, 30, 20, 28, 8, 34); cairo_close_path(cr);
         Gloss(cr, 28, 38, 22, kGoldL, kGoldD);
         // The handle arc runs from 0.5π through π to 1.5π, so it sits on the lamp's left end.
         cairo_arc(cr, 8, 40, 6, kPi * 0.5, kPi * 1.5); Stroke(cr, 3, kGoldD);
         Ellipse(cr, 28, 30, 8, 3); Gloss(cr, 28, 30, 8, kGoldL, kGoldD);
         Circle(cr, 28, 24, 3); Gloss(cr, 28, 24, 3, kGoldL, kGoldD);
         Ellipse(cr, 28, 52, 10, 3); Gloss(cr, 28, 52, 10, kGoldL, kGoldD);
       }},
      {"Tablet", [](cairo_t* cr) {
         cairo_move_to(cr, 14, 58); cairo_line_to(cr, 14, 20); cairo_curve_to(cr, 14, 4, 50, 4, 50, 20); cairo_line_to(cr, 50, 58);
         cairo_close_path(cr); Gloss(cr, 30, 28, 26, Hex(0xD8D4C0), Hex(0x6A6858));
         for (double y : {22.0, 30.0, 38.0, 46.0})
           for (int i = 0; i < 4; ++i) { cairo_rectangle(cr, 20 + i * 7 + (static_cast<int>(y) % 3), y, 4, 4); Fill(cr, Hex(0x3A3A30, 0.7)); }
         Line(cr, 40, 8, 36, 26, 1.2, Hex(0x3A3A30, 0.6));
       }},
      {"Quill", [](cairo_t* cr) {
         cairo_move_to(cr, 12, 56); cairo_curve_to(cr, 20, 30, 36, 10, 56, 6); cairo_curve_to(cr, 50, 24, 34, 44, 12, 56);
         cairo_close_path(cr); Gloss(cr, 36, 26, 22, Hex(0xFFFFFF), Hex(0x90A8C0));
         // The shaft is a separate stroke running along the vane. The five barbs step 6 px right
         // and 7 px up.
         cairo_move_to(cr, 10, 58); cairo_curve_to(cr, 24, 40, 38, 22, 54, 8); Stroke(cr, 1.5, Hex(0x506070));
         for (int i = 1; i < 6; ++i) Line(cr, 16 + i * 6, 48 - i * 7, 24 + i * 6, 46 - i * 7, 1, Hex(0x90A8C0, 0.7));
       }},
      {"Dice", [](cairo_t* cr) {
         for (int d = 0; d < 2; ++d) {
           // Die d = 0 sits at (8, 14) with 3 pips, and d = 1 sits at (34, 30) with 5.
           const double x = d ? 34 : 8, y = d ? 30 : 14;
           RoundedRect(cr, x, y, 22, 22, 5); Gloss(cr, x + 11, y + 11, 12, Hex(0xFFFFFF), Hex(0xC8C0B0));
           const int pips = d ? 5 : 3;
           // The pip offsets are ordered so the first three, (6, 6), (16, 16) and (11, 11), make
           // the diagonal of a three. Using all five adds the other two corners.
           const double px[] = {6, 16, 11, 6, 16}, py[] = {6, 16, 11, 16, 6};
           for (int i = 0; i < pips; ++i) { Circle(cr, x + px[i], y + py[i], 2); Fill(cr, Hex(0xC01818)); }
         }
       }},
  };
}

}  // namespace assetgen::hidden
