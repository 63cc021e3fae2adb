/** @file DecodedImage.h A picture decoded from an image file, as 32-bit ARGB rows. */
#pragma once

#include "hge.h"

#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // width * height, top row first
    bool compressed = false;    // stored as DXT in the file
};
