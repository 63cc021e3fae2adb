/** @file BenchShot.h The picture of the 800 x 600 frame on the display, written as a PNG; include it in one source per benchmark. */
#pragma once

#include "hge.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

namespace BenchGame {

inline void Shot(HGE* hge, const std::string& path)
{
    std::vector<DWORD> argb(800 * 600);
    if (!hge->Gfx_ReadPixels(0, 0, 800, 600, argb.data())) {
        std::fprintf(stderr, "no picture for %s (is there a display?)\n", path.c_str());
        return;
    }
    std::vector<unsigned char> rgb(800 * 600 * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgb[i * 3] = static_cast<unsigned char>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(argb[i]);
    }
    stbi_write_png(path.c_str(), 800, 600, 3, rgb.data(), 800 * 3);
    std::printf("  picture: %s\n", path.c_str());
}

}  // namespace BenchGame
