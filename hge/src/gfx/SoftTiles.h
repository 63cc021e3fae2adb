/** @file SoftTiles.h Which tiles of the screen picture a scene changes, and which drawing an opaque one hides there. */
#pragma once

#include "gfx/SoftRaster.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// A recorded drawing command as the tiles see it.
struct SoftTileCommand {
    const SoftBatchState* state = nullptr;  // null for a clear
    ClipRect clip;
    const hgeVertex* vertices = nullptr;  // in screen pixels
    int nprim = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels it may touch, clip applied; exclusive
    uint64_t hash = 0;  // everything that decides its pixels, texture contents included
};

// Adjacent tiles of one tile row to be drawn again, sharing the first command that shows in them.
struct SoftTileRun {
    ClipRect rect;
    size_t firstCommand = 0;
};

// A menu redraws its picture for a movie under a still backdrop: most of the screen
// would come out as it already is. Each tile remembers a signature of the commands
// that show in it; only tiles whose signature changed are drawn again. Commands under
// an opaque upright rectangle that covers a whole tile do not show in that tile.
class SoftTileMap {
public:
    static constexpr int kTile = 32;

    void Resize(int width, int height);
    // Every tile is drawn next time (the picture was drawn some other way, or lost).
    void Forget() { known = false; }
    // The texture's pixels are gone; its opacity is no longer asked for.
    void ForgetTexture(const TextureRecord* tex) { opacity.erase(tex); }

    // Tiles whose pixels the commands would change, in runs by tile row; remembers the
    // new signatures as shown. False when nothing changed. A texture stamped after `settled`
    // (a movie's, changing every picture) hides nothing unless it is opaque throughout:
    // working out where it is would cost more than drawing what it hides.
    bool Plan(const std::vector<SoftTileCommand>& commands, uint64_t settled,
              std::vector<std::vector<SoftTileRun>>& runsByRow);
    int Rows() const { return rows; }

    static uint64_t Hash(const void* bytes, size_t size, uint64_t seed);

private:
    struct Opacity {
        uint64_t stamp = ~uint64_t{0};
        int columns = 0;
        std::vector<uint8_t> opaqueBlocks;  // 8 x 8 texels each, 1 when all are opaque
    };

    ClipRect TileRect(int column, int row) const;
    // Marks the tiles in which this quad of command `index` paints every pixel opaque.
    void MarkCovered(const SoftTileCommand& c, const hgeVertex* quad, uint32_t index);
    bool TexelsOpaque(const TextureRecord& tex, int64_t u0, int64_t v0, int64_t u1, int64_t v1);

    int width = 0, height = 0, columns = 0, rows = 0;
    bool known = false;
    uint64_t settledStamp = 0;
    std::vector<uint64_t> shown;
    std::vector<uint64_t> next;
    std::vector<uint32_t> firstShowing;
    std::unordered_map<const TextureRecord*, Opacity> opacity;
};
