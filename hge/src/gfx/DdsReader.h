/** @file DdsReader.h Reads the top level of a DDS file: uncompressed RGB(A) or DXT1/3/5. */
#pragma once

#include "gfx/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DdsReader {
public:
    static constexpr uint32_t kMagic = 0x20534444;  // "DDS " read little-endian

    static bool IsDds(const void* data, size_t size);
    static bool Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error);
};
