/** @file DecodedImage.h A picture decoded from an image file, as 32-bit ARGB rows. */
#pragma once

#include "hge.h"

#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // width * height, top row first
    bool compressed = false;    // stored as DXT in the file

    // Sizes the picture, with room for the transparent column and row the renderer adds
    // to a padded picture, so that adding them moves rows in place instead of copying.
    void Allocate(int w, int h)
    {
        width = w;
        height = h;
        pixels.reserve(size_t(w + 1) * (h + 1));
        pixels.resize(size_t(w) * h);
    }
};
