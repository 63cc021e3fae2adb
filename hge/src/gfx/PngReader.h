/** @file PngReader.h Reads a PNG file of any colour type into ARGB pixels through libpng. */
#pragma once

#include "gfx/DecodedImage.h"

#include <cstddef>
#include <string>

class PngReader {
public:
    static bool IsPng(const void* data, size_t size);
    static bool Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error);
};
