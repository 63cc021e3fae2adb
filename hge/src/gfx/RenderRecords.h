/** @file RenderRecords.h What the renderer remembers of each texture and render target. */
#pragma once

#include "hge.h"

#include <cstdint>
#include <vector>

struct TextureRecord {
    int width = 0;  // as created (padded)
    int height = 0;
    int imageWidth = 0;  // image's own size; 0 when not loaded from a file
    int imageHeight = 0;
    bool compressed = false;  // came from DXT data: its pixels are not lockable
    bool mipmap = false;
    HTARGET ownerTarget = 0;  // a target's texture lives and dies with its target
    std::vector<DWORD> pixels;  // ARGB, RowLength() * RowCount(); a GL target's copy is refreshed on lock
    // A loaded picture keeps only its own texels plus one transparent column and row past
    // them: sampling anywhere in the padding can never give anything else, and the padding
    // of a wide sheet can be several times the picture. 0 = the full padded size.
    int stride = 0;
    int rows = 0;
    bool onDeviceOnly = false;  // the driver holds the only copy: a lock reads it back first

    bool locked = false;
    bool lockReadOnly = true;
    int lockX = 0, lockY = 0, lockW = 0, lockH = 0;

    unsigned glTexture = 0;
    bool opaque = false;  // every texel's alpha is 255: the software rasteriser may copy instead of blending
    uint64_t softStamp = 0;  // the software rasteriser's mark of these pixels: new whenever they change

    int RowLength() const { return stride > 0 ? stride : width; }
    int RowCount() const { return rows > 0 ? rows : height; }
    bool Compact() const { return RowLength() < width || RowCount() < height; }
};

struct TargetRecord {
    int width = 0;
    int height = 0;
    bool zbuffer = false;
    HTEXTURE texture = 0;

    unsigned glFramebuffer = 0;
    unsigned glDepth = 0;
    std::vector<uint16_t> softDepth;  // the software rasteriser's depth buffer, when asked for
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect&) const = default;
};

// Row-major 2x3 affine matrix in game pixels: x' = m[0]x + m[1]y + m[2], y' = m[3]x + m[4]y + m[5].
struct Affine2D {
    float m[6] = {1, 0, 0, 0, 1, 0};
    bool operator==(const Affine2D&) const = default;
};

// Everything a device needs to know to draw one batch.
struct DrawState {
    int primType = HGEPRIM_QUADS;
    const TextureRecord* texture = nullptr;
    int blend = BLEND_DEFAULT;
};
