/** @file GpuProbe.h Whether the machine has a GPU this process may draw with, asked without loading any driver. */
#pragma once

// True when this process may open a GPU's render node. Without one OpenGL could only be a
// CPU rasteriser, which the layer does not load at all.
bool hgeGpuAvailable(const char* renderNodeFolder = "/dev/dri");

#include <string>

// What OpenGL says of itself, asked through a short-lived hidden window before the layer opens its own.
struct hgeGlDescription {
    std::string vendor, renderer, version;
    int textureUnits = 0;
};
// False when no context could be made (the description is left empty).
bool hgeDescribeGl(hgeGlDescription& out);
