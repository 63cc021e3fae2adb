/** @file JpegReader.h Reads a baseline or progressive JPEG file into ARGB pixels through libjpeg-turbo. */
#pragma once

#include "gfx/DecodedImage.h"

#include <cstddef>
#include <string>

class JpegReader {
public:
    static bool IsJpeg(const void* data, size_t size);
    static bool Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error);
};
