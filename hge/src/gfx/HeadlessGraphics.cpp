/** @file HeadlessGraphics.cpp The renderer without a display: textures in memory, batches counted, nothing drawn. */
#include "gfx/HeadlessGraphics.h"

#include <algorithm>

void HeadlessGraphics::DeviceClear(DWORD color)
{
    // With no target bound the scene is the window, which keeps no pixels here; only the colour is
    // kept, and DeviceReadPixels repeats it for every pixel.
    if (!boundTarget) {
        screenColor = color;
        return;
    }
    // A target's picture is its texture's pixel array, so the clear fills the whole array.
    if (TextureRecord* tex = FindTexture(boundTarget->texture)) {
        std::fill(tex->pixels.begin(), tex->pixels.end(), color);
    }
}

void HeadlessGraphics::DeviceFreeTarget(TargetRecord& target)
{
    // Dropped so that a later clear or read cannot reach a freed record.
    if (boundTarget == &target) {
        boundTarget = nullptr;
    }
}

bool HeadlessGraphics::DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out)
{
    const TextureRecord* tex = target ? FindTexture(target->texture) : nullptr;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            out[static_cast<size_t>(row) * w + col] =
                tex ? tex->pixels[static_cast<size_t>(y + row) * tex->width + x + col] : screenColor;
        }
    }
    return true;
}
