/** @file BmpWriter.h Writes ARGB pixels as a 24-bit uncompressed BMP file. */
#pragma once

#include "hge.h"

#include <string>

class BmpWriter {
public:
    // pixels: width * height ARGB, top row first (the file itself is stored bottom-up).
    static bool Write(const std::string& path, const DWORD* pixels, int width, int height);
};
