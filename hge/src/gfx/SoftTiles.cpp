/** @file SoftTiles.cpp Which tiles of the screen picture a scene changes, and which drawing an opaque one hides there. */
#include "gfx/SoftTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kBlock = 8;  // texels a side of one opacity block
constexpr uint64_t kSeed = 0x6A09E667F3BCC909ull;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t h, uint64_t v)
{
    h = (h ^ v) * kMultiplier;
    return h ^ (h >> 32);
}

int64_t FloorToInt(double v)
{
    return static_cast<int64_t>(std::floor(v));
}

}  // namespace

uint64_t SoftTileMap::Hash(const void* bytes, size_t size, uint64_t seed)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint64_t h = Mix(seed, size);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        h = Mix(h, word);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, p + i, size - i);
    return Mix(h, rest);
}

void SoftTileMap::Resize(int w, int h)
{
    width = w;
    height = h;
    columns = (w + kTile - 1) / kTile;
    rows = (h + kTile - 1) / kTile;
    shown.assign(static_cast<size_t>(columns) * rows, 0);
    known = false;
}

ClipRect SoftTileMap::TileRect(int column, int row) const
{
    const int x = column * kTile, y = row * kTile;
    return {x, y, std::min(kTile, width - x), std::min(kTile, height - y)};
}

bool SoftTileMap::TexelsOpaque(const TextureRecord& tex, int64_t u0, int64_t v0, int64_t u1, int64_t v1)
{
    if (tex.opaque) {
        return true;
    }
    if (tex.softStamp > settledStamp) {
        return false;
    }
    Opacity& o = opacity[&tex];
    const int stride = tex.RowLength(), kept = tex.RowCount();
    if (o.stamp != tex.softStamp) {
        o.stamp = tex.softStamp;
        o.columns = (stride + kBlock - 1) / kBlock;
        const int blockRows = (kept + kBlock - 1) / kBlock;
        o.opaqueBlocks.assign(static_cast<size_t>(o.columns) * blockRows, 1);
        for (int y = 0; y < kept; ++y) {
            const DWORD* row = tex.pixels.data() + static_cast<size_t>(y) * stride;
            uint8_t* blocks = o.opaqueBlocks.data() + static_cast<size_t>(y / kBlock) * o.columns;
            for (int x = 0; x < stride; ++x) {
                if ((row[x] >> 24) != 0xFF) {
                    blocks[x / kBlock] = 0;
                }
            }
        }
    }
    for (int64_t by = v0 / kBlock; by <= v1 / kBlock; ++by) {
        for (int64_t bx = u0 / kBlock; bx <= u1 / kBlock; ++bx) {
            if (!o.opaqueBlocks[static_cast<size_t>(by) * o.columns + static_cast<size_t>(bx)]) {
                return false;
            }
        }
    }
    return true;
}

void SoftTileMap::MarkCovered(const SoftTileCommand& c, const hgeVertex* v, uint32_t index)
{
    const SoftBatchState& state = *c.state;
    // Only a blend that puts an opaque source over anything as it is hides what lies under it.
    if ((state.blend & BLEND_COLORADD) || !(state.blend & BLEND_ALPHABLEND)) {
        return;
    }
    const TextureRecord* tex = state.texture;
    SoftUprightRect rect;
    if ((tex && !SoftPipe::From(state).texels) || !SoftUprightRect::Of(v, tex != nullptr, rect) ||
        (rect.col >> 24) != 0xFF) {
        return;
    }
    const auto [xa, xb, ya, yb, ua, ub, va, vb, col] = rect;
    auto [px0, px1] = SoftCoveredRange(xa, xb);
    auto [py0, py1] = SoftCoveredRange(ya, yb);
    px0 = std::max<int64_t>(px0, c.clip.x);
    px1 = std::min<int64_t>(px1, c.clip.x + c.clip.w);
    py0 = std::max<int64_t>(py0, c.clip.y);
    py1 = std::min<int64_t>(py1, c.clip.y + c.clip.h);
    if (px1 - px0 < kTile || py1 - py0 < kTile) {
        return;  // too small to cover a whole tile
    }
    const double dudx = tex ? (ub - ua) * tex->width / (xb - xa) : 0;
    const double dvdy = tex ? (vb - va) * tex->height / (yb - ya) : 0;
    const int texColumns = tex ? std::min(tex->RowLength(), tex->width) : 0;
    const int texRows = tex ? std::min(tex->RowCount(), tex->height) : 0;
    // The texels a run of pixel centres samples, with a texel to spare for the filter and
    // for rounding; false when any would fall outside the texels kept (wrapped or padding).
    auto texels = [](double at0, double at1, int64_t limit, int64_t& first, int64_t& last) {
        if (!(std::fabs(at0) < 1.0e9 && std::fabs(at1) < 1.0e9)) {
            return false;
        }
        first = FloorToInt(std::min(at0, at1) - 0.5) - 1;
        last = FloorToInt(std::max(at0, at1) + 0.5) + 1;
        return first >= 0 && last < limit;
    };
    const int firstColumn = static_cast<int>((px0 + kTile - 1) / kTile);
    const int firstRow = static_cast<int>((py0 + kTile - 1) / kTile);
    for (int row = firstRow; row < rows; ++row) {
        const ClipRect r0 = TileRect(0, row);
        if (r0.y + r0.h > py1) {
            break;
        }
        int64_t v0 = 0, v1 = 0;
        if (tex && !texels(va * tex->height + (r0.y + 0.5 - ya) * dvdy,
                           va * tex->height + (r0.y + r0.h - 0.5 - ya) * dvdy, texRows, v0, v1)) {
            continue;
        }
        for (int column = firstColumn; column < columns; ++column) {
            const ClipRect r = TileRect(column, row);
            if (r.x + r.w > px1) {
                break;
            }
            if (tex) {
                int64_t u0 = 0, u1 = 0;
                if (!texels(ua * tex->width + (r.x + 0.5 - xa) * dudx, ua * tex->width + (r.x + r.w - 0.5 - xa) * dudx,
                            texColumns, u0, u1) ||
                    !TexelsOpaque(*tex, u0, v0, u1, v1)) {
                    continue;
                }
            }
            firstShowing[static_cast<size_t>(row) * columns + column] = index;
        }
    }
}

bool SoftTileMap::Plan(const std::vector<SoftTileCommand>& commands, uint64_t settled,
                       std::vector<std::vector<SoftTileRun>>& runsByRow)
{
    settledStamp = settled;
    const size_t tiles = static_cast<size_t>(columns) * rows;
    firstShowing.assign(tiles, 0);
    for (size_t i = 0; i < commands.size(); ++i) {
        const SoftTileCommand& c = commands[i];
        if (!c.state) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const ClipRect r = TileRect(column, row);
                    if (r.x >= c.clip.x && r.y >= c.clip.y && r.x + r.w <= c.clip.x + c.clip.w &&
                        r.y + r.h <= c.clip.y + c.clip.h) {
                        firstShowing[static_cast<size_t>(row) * columns + column] = static_cast<uint32_t>(i);
                    }
                }
            }
        } else if (c.state->primType == HGEPRIM_QUADS) {
            for (int q = 0; q < c.nprim; ++q) {
                MarkCovered(c, c.vertices + static_cast<size_t>(q) * 4, static_cast<uint32_t>(i));
            }
        }
    }
    next.assign(tiles, kSeed);
    for (size_t i = 0; i < commands.size(); ++i) {
        const SoftTileCommand& c = commands[i];
        if (c.right <= c.left || c.bottom <= c.top) {
            continue;
        }
        for (int row = c.top / kTile; row <= (c.bottom - 1) / kTile && row < rows; ++row) {
            for (int column = c.left / kTile; column <= (c.right - 1) / kTile && column < columns; ++column) {
                const size_t t = static_cast<size_t>(row) * columns + column;
                if (i >= firstShowing[t]) {
                    next[t] = Mix(next[t], c.hash);
                }
            }
        }
    }
    runsByRow.resize(static_cast<size_t>(rows));
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        std::vector<SoftTileRun>& runs = runsByRow[static_cast<size_t>(row)];
        runs.clear();
        for (int column = 0; column < columns; ++column) {
            const size_t t = static_cast<size_t>(row) * columns + column;
            if (known && next[t] == shown[t]) {
                continue;
            }
            any = true;
            const ClipRect r = TileRect(column, row);
            if (!runs.empty() && runs.back().firstCommand == firstShowing[t] &&
                runs.back().rect.x + runs.back().rect.w == r.x) {
                runs.back().rect.w += r.w;
            } else {
                runs.push_back({r, firstShowing[t]});
            }
        }
    }
    shown.swap(next);
    known = true;
    return any;
}
