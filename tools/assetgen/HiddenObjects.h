// The pictures of every object a scene can hide; the scenes' atlases draw them turned and tinted.
#pragma once

#include <vector>

#include "HiddenPaint.h"

namespace assetgen::hidden {

// Shells, sea creatures and treasure.
std::vector<ObjectArt> FirstObjects();
// The things of the ship's hold, the coral garden, the grotto and the temple.
std::vector<ObjectArt> MoreObjects();

}  // namespace assetgen::hidden
