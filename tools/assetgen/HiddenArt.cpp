// The hidden-object screen's own pictures: the bottom panel, the hint button, the zone and its particles.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "ParticleFile.h"
#include "HiddenPaint.h"
#include "Stages.h"

namespace assetgen {

namespace {

using namespace hidden;

void MakeHiddenParticles(const std::string& folder) {
  ParticleFile glow;  // the lit zone: a slow shimmer that rises
  glow.emission = 40;
  glow.lifeMin = 0.8f;
  glow.lifeMax = 1.6f;
  glow.speedMin = 10;
  glow.speedMax = 40;
  glow.gravityMin = -30;
  glow.gravityMax = -10;
  glow.sizeStart = 1.2f;
  glow.sizeEnd = 0.3f;
  glow.sizeVar = 0.3f;
  WriteParticleFile(folder + "/ObjectHighlight.psi", glow);

  ParticleFile tail;  // sparkles behind a found object on its way to the list
  tail.emission = 80;
  tail.lifeMin = 0.3f;
  tail.lifeMax = 0.7f;
  tail.speedMin = 5;
  tail.speedMax = 30;
  tail.sizeStart = 0.8f;
  tail.sizeEnd = 0.1f;
  tail.sizeVar = 0.2f;
  WriteParticleFile(folder + "/ObjectMoveTail.psi", tail);

  ParticleFile burst;  // the hint's one puff of light where an object hides
  burst.emission = 250;
  burst.lifetime = 0.15f;
  burst.lifeMin = 0.5f;
  burst.lifeMax = 1.0f;
  burst.speedMin = 40;
  burst.speedMax = 140;
  burst.radialMin = -60;
  burst.radialMax = -20;
  burst.sizeStart = 0.9f;
  burst.sizeEnd = 0.1f;
  burst.sizeVar = 0.3f;
  WriteParticleFile(folder + "/mapbonus.psi", burst);
}

}  // namespace

void MakeHiddenArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Images/Hidden");

  // Panel, hint frame and fill, blast wave and zone area share one small sheet.
  Canvas ui(800, 256);
  cairo_t* cr = ui.cr();
  RoundedRect(cr, 4, 4, 792, 104, 18);
  SetPattern(cr, LinearGradient(0, 0, 0, 108, {{0, Hex(0x3AA8C8)}, {0.1, Hex(0x1A6A90)}, {1, Hex(0x0A2A48)}}));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xBFF4FF, 0.8)); cairo_set_line_width(cr, 3); cairo_stroke(cr);
  RoundedRect(cr, 120, 14, 570, 88, 10); SetColour(cr, Hex(0x04182C, 0.45)); cairo_fill(cr);
  // Hint frame at (0,112) and fill at (64,112).
  Circle(cr, 32, 144, 28); SetColour(cr, Hex(0xFFE080)); cairo_set_line_width(cr, 4); cairo_stroke(cr);
  Circle(cr, 32, 144, 22); SetColour(cr, Hex(0x000000, 0.0)); cairo_fill(cr);
  cairo_move_to(cr, 26, 150); cairo_curve_to(cr, 18, 130, 46, 122, 40, 146); cairo_line_to(cr, 32, 152);
  SetColour(cr, Hex(0xFFFFFF, 0.9)); cairo_set_line_width(cr, 3); cairo_stroke(cr);
  Circle(cr, 32, 160, 2.5); cairo_fill(cr);
  Circle(cr, 96, 144, 24); SetPattern(cr, RadialGradient(88, 134, 2, 30, {{0, Hex(0xB0FFE0)}, {1, Hex(0x10A070)}})); cairo_fill(cr);
  // Blast wave at (128,112), 128 x 128.
  Circle(cr, 192, 176, 56); SetPattern(cr, RadialGradient(192, 176, 30, 60, {{0, Hex(0xFFFFFF, 0)}, {0.8, Hex(0xFFFFC0, 0.9)}, {1, Hex(0xFFFFFF, 0)}}));
  cairo_fill(cr);
  // Zone area (264,112) 16 x 16 and the zone's particle (288,112) 32 x 32.
  cairo_rectangle(cr, 264, 112, 16, 16); SetColour(cr, Hex(0xFFFFFF)); cairo_fill(cr);
  Circle(cr, 304, 128, 14); SetPattern(cr, RadialGradient(304, 128, 0, 14, {{0, Hex(0xFFFFE0)}, {1, Hex(0xFFE080, 0)}})); cairo_fill(cr);
  ui.savePng(folder + "/ui.png");

  MakeHiddenParticles(EnsureFolder(dataDir, "Particle"));
}

}  // namespace assetgen
