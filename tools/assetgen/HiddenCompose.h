// Putting a hidden-object scene together: the backdrop strewn with litter and look-alike things, the listed
// objects turned and tinted into the scene's own atlas, and a foreground that half hides each of them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Rng.h"

namespace assetgen::hidden {

// A piece of scenery around (x, y), about `size` pixels from its middle to its edge, turned by `angle`.
using PieceArt = std::function<void(cairo_t* cr, double x, double y, double size, double angle, Rng& rng)>;

struct SceneStyle {
  const char* level;  // the scene file under the source data folder, e.g. "Level/hidden_01.xml"
  const char* backdrop;  // picture names written under Images/Hidden
  const char* front;
  std::uint32_t seed;
  std::function<void(cairo_t*)> landscape;  // the scene's own ground, walls and light
  double ground;                            // where the ground begins: litter lies below this line
  std::vector<PieceArt> litter;             // small things strewn over the whole picture
  int litterCount;
  int decoyCount;                           // unlisted object pictures mixed into the litter
  std::function<void(cairo_t*)> water;      // drawn over the litter: rays, haze, bubbles
  std::vector<PieceArt> covers;             // what may lie in front of an object
  std::vector<PieceArt> frame;              // large pieces along the bottom and the sides of the foreground
};

// Reads the scene file and hidden.res from the source data folder and writes the backdrop, the foreground
// and every atlas that the scene's sprites cut, into dataDir.
void ComposeScene(const std::string& dataDir, const SceneStyle& style);

}  // namespace assetgen::hidden
