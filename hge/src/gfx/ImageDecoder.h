/** @file ImageDecoder.h Turns the bytes of a PNG, JPEG or DDS file into ARGB pixels. */
#pragma once

#include "gfx/DecodedImage.h"

#include <cstddef>
#include <string>

class ImageDecoder {
public:
    // Files larger than this on either side are refused: a hostile header must not
    // make us allocate gigabytes.
    static constexpr int kMaxDimension = 8192;

    // The format is recognised from the bytes, never from a name. On failure
    // returns false and says why in error.
    static bool Decode(const void* data, size_t size, DecodedImage& out, std::string& error);
};
