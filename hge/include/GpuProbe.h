/** @file GpuProbe.h Whether the machine has a GPU this process may draw with, asked without loading any driver. */
#pragma once

// True when this process may open a GPU's render node. Without one OpenGL could only be a
// CPU rasteriser, which the layer does not load at all.
bool hgeGpuAvailable(const char* renderNodeFolder = "/dev/dri");
