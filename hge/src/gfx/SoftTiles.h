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
    // The texture's contents are left out of the hash: each tile takes the stamps of the
    // parts of the texture it shows instead.
    bool byParts = false;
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
    void ForgetTexture(const TextureRecord* tex)
    {
        opacity.erase(tex);
        parts.erase(tex);
    }
    // The texture's pixels in the rectangle were just written (and stamped). A texture
    // written in parts (a movie's changed blocks) then redraws only the tiles that show them.
    // `before` is its stamp before this write; `written` is false while the writer still holds them.
    void TextureChanged(const TextureRecord& tex, uint64_t before, int x, int y, int w, int h, bool written);
    // What a command's hash takes of its texture's contents: the stamp of its last change,
    // or, for a texture written in parts and drawn as upright rectangles, only the stamp
    // from before its parts changed (then marks the command byParts).
    uint64_t ContentStamp(SoftTileCommand& c);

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

    struct Parts {
        uint64_t stamp = 0;  // the texture's stamp when last written through TextureChanged
        uint64_t base = 0;   // before any part changed
        int columns = 0;
        std::vector<uint64_t> partStamps;  // kPart x kPart texels each
    };
    static constexpr int kPart = 16;
    static constexpr int kBlock = 8;  // texels a side of one opacity block

    ClipRect TileRect(int column, int row) const;
    // The stamps of the parts command c shows in each tile it touches, into tileParts.
    void StampTilesByParts(const SoftTileCommand& c, const Parts& p);
    void UpdateOpacity(const TextureRecord& tex, uint64_t before, int x, int y, int w, int h, bool written);
    // Known in parts up to its latest write: its opacity can follow it part by part.
    bool InParts(const TextureRecord& tex) const;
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
    std::unordered_map<const TextureRecord*, Parts> parts;
    std::vector<uint64_t> tileParts;
    std::vector<int> partColumns, partRows;
};
