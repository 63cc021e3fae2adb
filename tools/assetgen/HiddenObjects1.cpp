// The first hidden-object atlas: shells, sea creatures and the treasure of the early scenes.
#include <cmath>

#include "HiddenObjects.h"
#include "Scenery.h"

namespace assetgen::hidden {

// Each object is drawn in a 64 x 64 cell around (32, 32).
std::vector<ObjectArt> FirstObjects() {
  // Each entry pairs the name used in the atlas with a callback that builds paths in the 64 x 64
  // cell's own pixel coordinates. Gloss fills and outlines the current path and then clears it, so
  // each shape starts from an empty path.
  return {
      {"Scallop", [](cairo_t* cr) {
         // The fan starts at the hinge point (32, 54). The loop adds nine rim points on a 26 x 30
         // ellipse around (32, 40), at angles from 1.05π to 1.95π. With cairo's y pointing down
         // these lie on the upper half: i = 0 lands near (6.3, 35.3), i = 4 at (32, 10) and i = 8
         // near (57.7, 35.3).
         cairo_move_to(cr, 32, 54);
         for (int i = 0; i <= 8; ++i) {
           const double a = kPi * (1.05 + 0.9 * i / 8.0);
           cairo_line_to(cr, 32 + 26 * std::cos(a), 40 + 30 * std::sin(a));
         }
         cairo_close_path(cr);
         Gloss(cr, 32, 30, 26, Hex(0xFFE0D0), Hex(0xE0705A));
         // Ribs use only i = 1..7, so none lies on the shell's two straight edges. They end on a
         // 24 x 28 ellipse, just inside the 26 x 30 rim.
         for (int i = 1; i < 8; ++i) {
           const double a = kPi * (1.05 + 0.9 * i / 8.0);
           Line(cr, 32, 52, 32 + 24 * std::cos(a), 40 + 28 * std::sin(a), 1.2, Hex(0x9A3A2A, 0.6));
         }
       }},
      {"Conch", [](cairo_t* cr) {
         cairo_move_to(cr, 10, 40); cairo_curve_to(cr, 14, 14, 44, 6, 56, 22);
         cairo_curve_to(cr, 50, 34, 40, 52, 22, 54); cairo_close_path(cr);
         Gloss(cr, 30, 30, 26, Hex(0xFFF0E0), Hex(0xD89A70));
         // Each of the four ridges steps 8 px to the right and tilts a little more, from (18,
         // 46)-(24, 20) for i = 0 to (42, 37)-(48, 26) for i = 3.
         for (int i = 0; i < 4; ++i) Line(cr, 18 + i * 8, 46 - i * 3, 24 + i * 8, 20 + i * 2, 1.3, Hex(0xA05A30, 0.6));
       }},
      {"Anchor", [](cairo_t* cr) {
         Line(cr, 32, 14, 32, 52, 6, kIronD);
         Line(cr, 20, 22, 44, 22, 5, kIronD);
         // Cairo angles grow clockwise when y points down. The arc from 0.15π to 0.85π therefore
         // swings through 0.5π at the bottom, and its lowest point is (32, 54).
         cairo_arc(cr, 32, 36, 18, 0.15 * kPi, 0.85 * kPi);
         cairo_set_line_width(cr, 6); SetColour(cr, kIronD); cairo_stroke(cr);
         // The ring is stroked without a new colour, because the source is still kIronD from the
         // arc above.
         Circle(cr, 32, 10, 5); cairo_set_line_width(cr, 3); cairo_stroke(cr);
         // A thin light stroke 1 px left of the shank acts as its highlight.
         Line(cr, 31, 15, 31, 50, 2, kIronL);
       }},
      {"Bottle", [](cairo_t* cr) {
         RoundedRect(cr, 20, 26, 24, 32, 7); Gloss(cr, 32, 40, 18, Hex(0x9CF0B0, 0.9), Hex(0x1E7A3A, 0.9));
         cairo_rectangle(cr, 27, 10, 10, 18); Gloss(cr, 32, 18, 8, Hex(0x9CF0B0, 0.9), Hex(0x1E7A3A, 0.9));
         cairo_rectangle(cr, 26, 5, 12, 7); Gloss(cr, 32, 8, 6, Hex(0xE0B080), Hex(0x8A5A2A));
         // The label is a flat fill with no rim, laid over the body after its gloss.
         cairo_rectangle(cr, 24, 34, 16, 14); SetColour(cr, Hex(0xF4E8C8)); cairo_fill(cr);
         Shine(cr, 25, 38, 2, 8);
       }},
      {"Key", [](cairo_t* cr) {
         // Two concentric circles filled with the even-odd rule leave a hole of radius 5 in the
         // bow. The fill rule stays set on cr, so it is put back to winding at once, before the
         // solid shapes that follow on the same context.
         Circle(cr, 18, 32, 10); Circle(cr, 18, 32, 5);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         Gloss(cr, 18, 32, 10, kGoldL, kGoldD);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         cairo_rectangle(cr, 27, 29, 28, 6); Gloss(cr, 40, 32, 14, kGoldL, kGoldD);
         // Both teeth, 8 and 6 px deep, go into one path so a single Gloss fills both.
         cairo_rectangle(cr, 46, 35, 4, 8); cairo_rectangle(cr, 52, 35, 4, 6); Gloss(cr, 50, 38, 6, kGoldL, kGoldD);
       }},
      {"Lantern", [](cairo_t* cr) {
         // The glass gets a warm radial glow. The fill consumes the path, so the frame below has
         // to build the same rectangle again before it can stroke it.
         cairo_rectangle(cr, 20, 20, 24, 30); SetPattern(cr, RadialGradient(32, 35, 2, 20, {{0, Hex(0xFFFFC0)}, {1, Hex(0xFFA020)}}));
         cairo_fill(cr);
         cairo_rectangle(cr, 20, 20, 24, 30); SetColour(cr, Hex(0x2A2A30)); cairo_set_line_width(cr, 3); cairo_stroke(cr);
         Line(cr, 32, 20, 32, 50, 2, Hex(0x2A2A30));
         // The roof triangle and the base plate both sit over the frame's top and bottom edges.
         cairo_move_to(cr, 16, 20); cairo_line_to(cr, 32, 9); cairo_line_to(cr, 48, 20); cairo_close_path(cr);
         Gloss(cr, 32, 15, 14, kIronL, kIronD);
         cairo_rectangle(cr, 17, 50, 30, 5); Gloss(cr, 32, 52, 14, kIronL, kIronD);
         Circle(cr, 32, 6, 3); cairo_set_line_width(cr, 2); SetColour(cr, kIronD); cairo_stroke(cr);
       }},
      {"Coin", [](cairo_t* cr) {
         Circle(cr, 32, 32, 22); Gloss(cr, 32, 32, 22, kGoldL, kGoldD);
         // The inner circle is only stroked, as a rim line inside the glossy disc.
         Circle(cr, 32, 32, 16); SetColour(cr, Hex(0x8A5A08, 0.7)); cairo_set_line_width(cr, 2); cairo_stroke(cr);
         Line(cr, 32, 22, 32, 42, 3, Hex(0x8A5A08, 0.8)); Line(cr, 26, 27, 38, 27, 3, Hex(0x8A5A08, 0.8));
         Shine(cr, 24, 22, 6, 3);
       }},
      {"Starfish", [](cairo_t* cr) {
         // This is the only object that uses Scenery.h; it draws with the shared Starfish routine
         // instead of its own paths.
         Starfish(cr, 32, 33, 27, -kPi / 2, Hex(0xFF8A3C));
       }},
      {"Pearl", [](cairo_t* cr) {
         // The open shell is a lens shape below y 40, and the pearl drawn after it sits over its
         // upper edge.
         cairo_move_to(cr, 6, 40); cairo_curve_to(cr, 12, 60, 52, 60, 58, 40); cairo_close_path(cr);
         Gloss(cr, 32, 48, 26, Hex(0xE0D0F0), Hex(0x7A5A9A));
         Circle(cr, 32, 34, 12); Gloss(cr, 32, 34, 12, Hex(0xFFFFFF), Hex(0xC8C0D8));
         Shine(cr, 28, 30, 4, 3);
       }},
      {"Crab", [](cairo_t* cr) {
         // s = -1 draws the left side and s = 1 its mirror. The three legs fan out from (18,
         // 40)-(4, 46) down to (18, 48)-(4, 58) on the left, and each side gets a claw of radius 8
         // at x 10 or 54.
         for (int s : {-1, 1}) {
           for (int i = 0; i < 3; ++i) Line(cr, 32 + s * 14, 40 + i * 4, 32 + s * 28, 46 + i * 6, 3, Hex(0xB83018));
           Circle(cr, 32 + s * 22, 18, 8); Gloss(cr, 32 + s * 22, 18, 8, Hex(0xFF9070), Hex(0xB02810));
         }
         // The body is a unit circle under a scale. Cairo keeps path points in device space, so
         // after restore the path is still an 18 x 12 ellipse, while Gloss's rim line is drawn at
         // an unscaled width.
         cairo_save(cr); cairo_translate(cr, 32, 38); cairo_scale(cr, 18, 12); cairo_arc(cr, 0, 0, 1, 0, 2 * kPi); cairo_restore(cr);
         Gloss(cr, 32, 38, 18, Hex(0xFF9070), Hex(0xB02810));
         for (int s : {-1, 1}) { Circle(cr, 32 + s * 6, 28, 3); SetColour(cr, Hex(0x101010)); cairo_fill(cr); }
       }},
      {"Seahorse", [](cairo_t* cr) {
         // One closed outline runs over the head, belly, curled tail and back, then out to the
         // snout tip at (16, 20).
         cairo_move_to(cr, 30, 8); cairo_curve_to(cr, 46, 6, 48, 20, 38, 24);
         cairo_curve_to(cr, 48, 34, 44, 48, 32, 50); cairo_curve_to(cr, 24, 52, 22, 60, 30, 58);
         cairo_curve_to(cr, 18, 62, 16, 48, 28, 44); cairo_curve_to(cr, 34, 36, 26, 28, 28, 22);
         cairo_line_to(cr, 16, 20); cairo_line_to(cr, 26, 14); cairo_close_path(cr);
         Gloss(cr, 32, 30, 24, Hex(0xFFE870), Hex(0xD08A10));
         Circle(cr, 35, 14, 2); SetColour(cr, Hex(0x101010)); cairo_fill(cr);
       }},
      {"Trident", [](cairo_t* cr) {
         Line(cr, 32, 22, 32, 60, 4, kGoldD);
         // The head is an open U that is stroked, not closed, so the middle prong added next
         // completes the three tines.
         cairo_move_to(cr, 16, 6); cairo_line_to(cr, 16, 22); cairo_line_to(cr, 48, 22); cairo_line_to(cr, 48, 6);
         cairo_set_line_width(cr, 4); SetColour(cr, kGoldD); cairo_stroke(cr);
         Line(cr, 32, 22, 32, 4, 4, kGoldD);
         Line(cr, 31, 24, 31, 58, 1.5, kGoldL);
       }},
      {"Compass", [](cairo_t* cr) {
         Circle(cr, 32, 32, 24); Gloss(cr, 32, 32, 24, kGoldL, kGoldD);
         Circle(cr, 32, 32, 18); SetColour(cr, Hex(0xFAF4E0)); cairo_fill(cr);
         // Both needle halves share their base at y 32: the red tip points to (32, 16) and the
         // dark one to (32, 48).
         cairo_move_to(cr, 32, 16); cairo_line_to(cr, 36, 32); cairo_line_to(cr, 28, 32); cairo_close_path(cr);
         SetColour(cr, Hex(0xD02020)); cairo_fill(cr);
         cairo_move_to(cr, 32, 48); cairo_line_to(cr, 36, 32); cairo_line_to(cr, 28, 32); cairo_close_path(cr);
         SetColour(cr, Hex(0x303848)); cairo_fill(cr);
       }},
      {"Ring", [](cairo_t* cr) {
         // The same even-odd trick as the key leaves a band between radii 12 and 18, and the
         // diamond sits above it.
         Circle(cr, 32, 38, 18); Circle(cr, 32, 38, 12);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         Gloss(cr, 32, 38, 18, kGoldL, kGoldD);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         cairo_move_to(cr, 32, 8); cairo_line_to(cr, 42, 18); cairo_line_to(cr, 32, 26); cairo_line_to(cr, 22, 18); cairo_close_path(cr);
         Gloss(cr, 32, 17, 10, Hex(0xE0FFFF), Hex(0x2090D0));
       }},
      {"Goblet", [](cairo_t* cr) {
         // The bowl curve is closed by a straight line along y 10, which forms the rim.
         cairo_move_to(cr, 16, 10); cairo_curve_to(cr, 16, 34, 48, 34, 48, 10); cairo_close_path(cr);
         Gloss(cr, 32, 18, 18, Hex(0xF0F4FF), Hex(0x8890A8));
         cairo_rectangle(cr, 29, 30, 6, 16); Gloss(cr, 32, 38, 6, Hex(0xF0F4FF), Hex(0x8890A8));
         // The foot is a unit circle scaled to a flat 14 x 5 ellipse.
         cairo_save(cr); cairo_translate(cr, 32, 50); cairo_scale(cr, 14, 5); cairo_arc(cr, 0, 0, 1, 0, 2 * kPi); cairo_restore(cr);
         Gloss(cr, 32, 50, 14, Hex(0xF0F4FF), Hex(0x8890A8));
         Circle(cr, 32, 20, 3); SetColour(cr, Hex(0xE02050)); cairo_fill(cr);
       }},
      {"Bell", [](cairo_t* cr) {
         cairo_move_to(cr, 12, 48); cairo_curve_to(cr, 20, 44, 16, 12, 32, 12);
         cairo_curve_to(cr, 48, 12, 44, 44, 52, 48); cairo_close_path(cr);
         Gloss(cr, 30, 30, 24, Hex(0xFFD890), Hex(0xA05A10));
         // The clapper hangs below the bell's rim at y 48, and a stroked loop forms the hanger on
         // top.
         Circle(cr, 32, 52, 5); Gloss(cr, 32, 52, 5, Hex(0xFFD890), Hex(0xA05A10));
         Circle(cr, 32, 8, 4); cairo_set_line_width(cr, 2.5); SetColour(cr, Hex(0xA05A10)); cairo_stroke(cr);
       }},
      {"Spyglass", [](cairo_t* cr) {
         // The whole spyglass is drawn in a frame turned -0.6 rad about the cell's middle. Gloss
         // runs before restore because a pattern's coordinates are fixed when it is set as the
         // source, so its light follows the turned axes too. The three tubes get taller, 10, 14
         // and 18 px, along x from -28 to 28.
         cairo_save(cr); cairo_translate(cr, 32, 32); cairo_rotate(cr, -0.6);
         cairo_rectangle(cr, -28, -5, 20, 10); Gloss(cr, -18, 0, 10, Hex(0xC08850), Hex(0x5A3010));
         cairo_rectangle(cr, -8, -7, 18, 14); Gloss(cr, 0, 0, 10, kGoldL, kGoldD);
         cairo_rectangle(cr, 10, -9, 18, 18); Gloss(cr, 19, 0, 10, kGoldL, kGoldD);
         cairo_restore(cr);
       }},
      {"Boot", [](cairo_t* cr) {
         // The leg runs from x 18 to 38, then the toe curves out to x 58, and a dark line along y
         // 52 marks the sole.
         cairo_move_to(cr, 18, 8); cairo_line_to(cr, 38, 8); cairo_line_to(cr, 38, 40);
         cairo_curve_to(cr, 54, 40, 58, 46, 58, 54); cairo_line_to(cr, 14, 54); cairo_line_to(cr, 18, 40); cairo_close_path(cr);
         Gloss(cr, 30, 30, 26, Hex(0xB07850), Hex(0x4A2810));
         Line(cr, 14, 52, 58, 52, 3, Hex(0x2A1808));
       }},
      {"Chest", [](cairo_t* cr) {
         cairo_rectangle(cr, 8, 30, 48, 24); Gloss(cr, 32, 42, 24, Hex(0xC88850), Hex(0x6A3A10));
         // The lid dome is drawn after the box, and the straps and lock are laid over both.
         cairo_move_to(cr, 8, 30); cairo_curve_to(cr, 8, 12, 56, 12, 56, 30); cairo_close_path(cr);
         Gloss(cr, 32, 22, 24, Hex(0xD89860), Hex(0x6A3A10));
         for (double x : {14.0, 50.0}) Line(cr, x, 18, x, 54, 3, kGoldD);
         cairo_rectangle(cr, 28, 27, 8, 10); Gloss(cr, 32, 32, 6, kGoldL, kGoldD);
       }},
      {"Sword", [](cairo_t* cr) {
         // The sword is built pointing up, with its tip at -32, then turned 0.78 rad, about 45°,
         // around the cell's middle.
         cairo_save(cr); cairo_translate(cr, 32, 32); cairo_rotate(cr, 0.78);
         cairo_move_to(cr, -3, -6); cairo_line_to(cr, -3, -28); cairo_line_to(cr, 0, -32); cairo_line_to(cr, 3, -28); cairo_line_to(cr, 3, -6);
         cairo_close_path(cr); Gloss(cr, 0, -18, 10, Hex(0xFFFFFF), Hex(0x8898A8));
         cairo_rectangle(cr, -11, -7, 22, 4); Gloss(cr, 0, -5, 10, kGoldL, kGoldD);
         cairo_rectangle(cr, -2.5, -3, 5, 16); Gloss(cr, 0, 5, 6, Hex(0xA05A30), Hex(0x4A2010));
         Circle(cr, 0, 15, 4); Gloss(cr, 0, 15, 4, kGoldL, kGoldD);
         cairo_restore(cr);
       }},
      {"Horseshoe", [](cairo_t* cr) {
         // The arc from 0.8π to 2.2π passes through 1.5π at the top, so the gap falls around 0.5π
         // at the bottom. The highlight below covers only the inner stretch from 0.85π to 1.4π.
         cairo_arc(cr, 32, 30, 20, kPi * 0.8, kPi * 2.2);
         cairo_set_line_width(cr, 9); SetColour(cr, kIronD); cairo_stroke(cr);
         cairo_arc(cr, 32, 30, 20, kPi * 0.85, kPi * 1.4);
         cairo_set_line_width(cr, 3); SetColour(cr, kIronL); cairo_stroke(cr);
         // The nail holes sit on the arc's centre line at 1.0π, 1.3π, 1.7π and 2.0π, two on each
         // side of the top.
         for (double a : {1.0, 1.3, 1.7, 2.0}) { Circle(cr, 32 + 20 * std::cos(a * kPi), 30 + 20 * std::sin(a * kPi), 1.5); SetColour(cr, Hex(0x101418)); cairo_fill(cr); }
       }},
      {"Crown", [](cairo_t* cr) {
         // Three points rise to (8, 18), (32, 12) and (56, 18), with dips to y 32 at x 21 and 43
         // between them.
         cairo_move_to(cr, 10, 48); cairo_line_to(cr, 8, 18); cairo_line_to(cr, 21, 32); cairo_line_to(cr, 32, 12);
         cairo_line_to(cr, 43, 32); cairo_line_to(cr, 56, 18); cairo_line_to(cr, 54, 48); cairo_close_path(cr);
         Gloss(cr, 32, 32, 24, kGoldL, kGoldD);
         for (double x : {20.0, 32.0, 44.0}) { Circle(cr, x, 42, 3.5); Gloss(cr, x, 42, 3.5, Hex(0xFF9090), Hex(0xB01020)); }
       }},
      {"SandDollar", [](cairo_t* cr) {
         Circle(cr, 32, 32, 22); Gloss(cr, 32, 32, 22, Hex(0xFFF6E0), Hex(0xC8B088));
         // There are five petals, starting at the top and 72° apart, each at distance 9 from the
         // centre. Each petal is a 6 x 2.5 ellipse turned along its ray so its long side points
         // outward, and it is filled after restore.
         for (int i = 0; i < 5; ++i) {
           const double a = -kPi / 2 + i * 2 * kPi / 5;
           cairo_save(cr); cairo_translate(cr, 32 + 9 * std::cos(a), 32 + 9 * std::sin(a)); cairo_rotate(cr, a);
           cairo_scale(cr, 6, 2.5); cairo_arc(cr, 0, 0, 1, 0, 2 * kPi); cairo_restore(cr);
           SetColour(cr, Hex(0x9A8058, 0.8)); cairo_fill(cr);
         }
       }},
      {"Watch", [](cairo_t* cr) {
         Circle(cr, 32, 36, 20); Gloss(cr, 32, 36, 20, Hex(0xF0F4FF), Hex(0x7880A0));
         Circle(cr, 32, 36, 15); SetColour(cr, Hex(0xFFFDF4)); cairo_fill(cr);
         // The short hand points up to y 25 and the long one towards (40, 38).
         Line(cr, 32, 36, 32, 25, 2, Hex(0x202020)); Line(cr, 32, 36, 40, 38, 2, Hex(0x202020));
         Circle(cr, 32, 11, 5); cairo_set_line_width(cr, 2.5); SetColour(cr, Hex(0x7880A0)); cairo_stroke(cr);
       }},
      {"Teapot", [](cairo_t* cr) {
         // The spout is drawn first, so the body drawn over it hides the spout's root.
         cairo_move_to(cr, 48, 32); cairo_curve_to(cr, 56, 28, 58, 18, 60, 16); cairo_line_to(cr, 52, 40); cairo_close_path(cr);
         Gloss(cr, 54, 28, 8, Hex(0xB0E0FF), Hex(0x2060A0));
         cairo_save(cr); cairo_translate(cr, 30, 38); cairo_scale(cr, 20, 16); cairo_arc(cr, 0, 0, 1, 0, 2 * kPi); cairo_restore(cr);
         Gloss(cr, 30, 38, 20, Hex(0xB0E0FF), Hex(0x2060A0));
         // The handle arc runs from 0.5π to 1.5π through π, so it bulges to the left of the body.
         cairo_arc(cr, 10, 38, 8, kPi * 0.5, kPi * 1.5); cairo_set_line_width(cr, 3.5); SetColour(cr, Hex(0x2060A0)); cairo_stroke(cr);
         Circle(cr, 30, 20, 4); Gloss(cr, 30, 20, 4, Hex(0xB0E0FF), Hex(0x2060A0));
       }},
      {"Hook", [](cairo_t* cr) {
         // The shank ends at (36, 40), which is exactly where the arc around (26, 40) starts at
         // angle 0. The arc sweeps through the bottom (26, 50) to (16, 40), and a line then rises
         // to the point at (16, 32).
         cairo_move_to(cr, 36, 6); cairo_line_to(cr, 36, 40);
         cairo_arc(cr, 26, 40, 10, 0, kPi); cairo_line_to(cr, 16, 32);
         cairo_set_line_width(cr, 4); SetColour(cr, kIronD); cairo_stroke(cr);
         cairo_move_to(cr, 12, 34); cairo_line_to(cr, 16, 28); cairo_line_to(cr, 20, 34); SetColour(cr, kIronD); cairo_fill(cr);
         // The eye is stroked in kIronD, which is still the source from the barb fill.
         Circle(cr, 36, 6, 3); cairo_set_line_width(cr, 2); cairo_stroke(cr);
       }},
      {"Jellyfish", [](cairo_t* cr) {
         // The tentacles come first so the dome covers their tops at y 32.
         for (int i = 0; i < 5; ++i) {
           cairo_move_to(cr, 18 + i * 7, 32);
           cairo_curve_to(cr, 14 + i * 7, 42, 24 + i * 7, 50, 18 + i * 7, 60);
           cairo_set_line_width(cr, 2); SetColour(cr, Hex(0xD080F0, 0.8)); cairo_stroke(cr);
         }
         // The arc from π to 2π is the upper half, so the dome's flat side lies on y 32.
         cairo_arc(cr, 32, 32, 20, kPi, 2 * kPi); cairo_close_path(cr);
         Gloss(cr, 32, 24, 20, Hex(0xF8D0FF, 0.95), Hex(0xA040C0, 0.9));
       }},
      {"Helmet", [](cairo_t* cr) {
         Circle(cr, 32, 30, 22); Gloss(cr, 32, 30, 22, Hex(0xFFD890), Hex(0x9A5A18));
         Circle(cr, 32, 30, 10); Gloss(cr, 32, 30, 10, Hex(0xC0F0FF), Hex(0x206080));
         cairo_rectangle(cr, 12, 50, 40, 8); Gloss(cr, 32, 54, 20, Hex(0xFFD890), Hex(0x9A5A18));
         // The bolts sit at quarter turns offset by 0.4 rad, on radius 16, between the porthole at
         // radius 10 and the rim at radius 22.
         for (double a : {0.0, 0.5, 1.0, 1.5}) { Circle(cr, 32 + 16 * std::cos(a * kPi + 0.4), 30 + 16 * std::sin(a * kPi + 0.4), 2); SetColour(cr, Hex(0x6A3A08)); cairo_fill(cr); }
       }},
  };
}

}  // namespace assetgen::hidden
