// The second hidden-object atlas, "objects2.png": the things the later scenes bring in.
#pragma once

#include <vector>

#include "HiddenPaint.h"

namespace assetgen::hidden {

// In atlas order; hidden.res cuts the same cells.
std::vector<ObjectArt> MoreObjects();

}  // namespace assetgen::hidden
