/** @file SoftTiles.cpp Which tiles of the screen picture a scene changes, and which drawing an opaque one hides there. */
#include "gfx/SoftTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// kSeed starts every tile's hash and every tile's part mix; kMultiplier is odd, so the multiply in
// Mix loses no bits modulo 2^64.
constexpr uint64_t kSeed = 0x6A09E667F3BCC909ull;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Xors the value in, multiplies, then folds the high half onto the low so that differences in high
// bits reach the low bits too.
uint64_t Mix(uint64_t h, uint64_t v)
{
    h = (h ^ v) * kMultiplier;
    return h ^ (h >> 32);
}

// Floors before casting because the cast alone truncates toward zero: -0.5 gives -1 here, but 0
// from a bare cast.
int64_t FloorToInt(double v)
{
    return static_cast<int64_t>(std::floor(v));
}

// The texels a run of pixel centres samples (at0 to at1, in texels), with a texel to spare
// for the filter and for rounding; false when the centres are absurdly far.
bool TexelSpan(double at0, double at1, int64_t& first, int64_t& last)
{
    // The negated test also rejects NaN, and the bound keeps the floors well inside int64_t.
    if (!(std::fabs(at0) < 1.0e9 && std::fabs(at1) < 1.0e9)) {
        return false;
    }
    // Half a texel either side for the sample's extent and one more for filter and rounding: at0 =
    // 3.2 and at1 = 7.9 give first = 1 and last = 9, and swapped arguments give the same.
    first = FloorToInt(std::min(at0, at1) - 0.5) - 1;
    last = FloorToInt(std::max(at0, at1) + 0.5) + 1;
    return true;
}

// The parts of one axis a span of texels reads, whether the sampler wraps or clamps it.
void PartsOfSpan(int64_t first, int64_t last, int size, int part, std::vector<int>& out)
{
    out.clear();
    if (size <= 0) {
        return;
    }
    // Parts are part texels wide, the last one shorter when size is not a multiple: size 20 and
    // part 16 give 2 parts.
    const int count = (size + part - 1) / part;
    // A span at least as wide as the axis reaches every texel once wrapped, so every part is
    // listed.
    if (last - first + 1 >= size) {
        for (int i = 0; i < count; ++i) {
            out.push_back(i);
        }
        return;
    }
    auto add = [&](int64_t texel) {
        // The double modulo keeps negative texels in range under wrapping, so texel -1 of size 64
        // lands on 63; out never holds a part twice.
        const int at = static_cast<int>(((texel % size) + size) % size) / part;
        if (std::find(out.begin(), out.end(), at) == out.end()) {
            out.push_back(at);
        }
    };
    // Any part-wide stretch of the span holds one of these steps, so no whole part inside it is
    // skipped; last is added because the final step may stop short of it.
    for (int64_t t = first; t <= last; t += part) {
        add(t);
    }
    add(last);
    // Once the span crosses an end, a clamping sampler reads texel 0 or size - 1 and a wrapping
    // one reaches both. The short last part can also fall between two steps: with size 20, part 16
    // and the span 10..26, both steps land in part 0.
    if (first < 0 || last >= size) {  // either end of the axis, whichever way the sampler goes
        add(0);
        add(size - 1);
    }
}

// All the texels from..to of a row ANDed together, two at a time in four chains.
DWORD AndOfTexels(const DWORD* row, int from, int to)
{
    // All bits start set, so the result's alpha byte is 0xFF only when every texel from..to-1 has
    // alpha 0xFF; memcpy reads two texels per word with no alignment needs.
    uint64_t a = ~uint64_t{0}, b = a, c = a, d = a;
    int k = from;
    for (; k + 8 <= to; k += 8) {
        uint64_t w, x, y, z;
        std::memcpy(&w, row + k, sizeof w);
        std::memcpy(&x, row + k + 2, sizeof x);
        std::memcpy(&y, row + k + 4, sizeof y);
        std::memcpy(&z, row + k + 6, sizeof z);
        a &= w;
        b &= x;
        c &= y;
        d &= z;
    }
    const uint64_t both = a & b & c & d;
    // Each word holds two texels, so its halves are ANDed together; the loop after takes the fewer
    // than eight texels left.
    DWORD all = static_cast<DWORD>(both) & static_cast<DWORD>(both >> 32);
    for (; k < to; ++k) {
        all &= row[k];
    }
    return all;
}

}  // namespace

uint64_t SoftTileMap::Hash(const void* bytes, size_t size, uint64_t seed)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The length goes in first because the tail below is zero-padded: without it, a buffer and the
    // same buffer with trailing zero bytes would mix the same words.
    uint64_t h = Mix(seed, size);
    size_t i = 0;
    // A burst of particles hashes thousands of vertices a picture: four chains side by side do not
    // wait on each other's multiplies. Each starts apart, so words trading lanes change the result.
    constexpr size_t kLanes = 4;
    if (size >= kLanes * sizeof(uint64_t)) {
        uint64_t lane[kLanes] = {h, Mix(h, 1), Mix(h, 2), Mix(h, 3)};
        // Takes 32 bytes a step, lane k getting the k-th word; a 40-byte input runs this once,
        // then one word in the loop below, then an empty tail.
        for (; i + kLanes * sizeof(uint64_t) <= size; i += kLanes * sizeof(uint64_t)) {
            for (size_t k = 0; k < kLanes; ++k) {
                uint64_t word;
                std::memcpy(&word, p + i + k * sizeof word, sizeof word);
                lane[k] = Mix(lane[k], word);
            }
        }
        // The lanes are folded in a fixed order, so the word loop below continues from a single
        // value.
        h = Mix(Mix(Mix(lane[0], lane[1]), lane[2]), lane[3]);
    }
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        h = Mix(h, word);
    }
    uint64_t rest = 0;
    // Copies the 0..7 bytes left into the zeroed word; when none are left, a zero word is still
    // mixed in.
    std::memcpy(&rest, p + i, size - i);
    return Mix(h, rest);
}

void SoftTileMap::Resize(int w, int h)
{
    width = w;
    height = h;
    columns = (w + kTile - 1) / kTile;
    rows = (h + kTile - 1) / kTile;
    // Every shown hash becomes 0 and known becomes false, so the next Plan reports each tile as
    // changed whatever its hash.
    shown.assign(static_cast<size_t>(columns) * rows, 0);
    known = false;
}

ClipRect SoftTileMap::TileRect(int column, int row) const
{
    const int x = column * kTile, y = row * kTile;
    // Tiles in the last column and row are cut at the picture's edge, so they can be narrower or
    // shorter than kTile.
    return {x, y, std::min(kTile, width - x), std::min(kTile, height - y)};
}

bool SoftTileMap::TexelsOpaque(const TextureRecord& tex, int64_t u0, int64_t v0, int64_t u1, int64_t v1)
{
    if (tex.opaque) {
        return true;
    }
    // A texture stamped after the settled stamp and not tracked in parts counts as not opaque, so
    // its pixels are not scanned here.
    if (tex.softStamp > settledStamp && !InParts(tex)) {
        return false;
    }
    Opacity& o = opacity[&tex];
    const int stride = tex.RowLength(), kept = tex.RowCount();
    // The per-block cache is rebuilt whenever the texture's stamp differs from the one it was
    // built for; a block stays 1 only if each of its texels has alpha 255.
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
    // u0..u1 and v0..v1 are inclusive texel ranges that the callers keep inside the texels held,
    // so every block read exists; one non-opaque block fails the whole range.
    for (int64_t by = v0 / kBlock; by <= v1 / kBlock; ++by) {
        for (int64_t bx = u0 / kBlock; bx <= u1 / kBlock; ++bx) {
            if (!o.opaqueBlocks[static_cast<size_t>(by) * o.columns + static_cast<size_t>(bx)]) {
                return false;
            }
        }
    }
    return true;
}

// Sets firstShowing to index for each tile this quad covers wholly with opaque pixels; Plan calls
// it in command order, so the latest covering command wins a tile.
void SoftTileMap::MarkCovered(const SoftTileCommand& c, const hgeVertex* v, uint32_t index)
{
    const SoftBatchState& state = *c.state;
    // Only a blend that puts an opaque source over anything as it is hides what lies under it.
    if ((state.blend & BLEND_COLORADD) || !(state.blend & BLEND_ALPHABLEND)) {
        return;
    }
    const TextureRecord* tex = state.texture;
    SoftUprightRect rect;
    // Left out: textured quads whose pipe samples no texels, quads that are not upright
    // rectangles, and vertex colours with alpha below 255.
    if ((tex && !SoftPipe::From(state).texels) || !SoftUprightRect::Of(v, tex != nullptr, rect) ||
        (rect.col >> 24) != 0xFF) {
        return;
    }
    const auto [xa, xb, ya, yb, ua, ub, va, vb, col] = rect;
    auto [px0, px1] = SoftCoveredRange(xa, xb);
    auto [py0, py1] = SoftCoveredRange(ya, yb);
    // Limited to the command's clip rectangle, since nothing outside it is drawn.
    px0 = std::max<int64_t>(px0, c.clip.x);
    px1 = std::min<int64_t>(px1, c.clip.x + c.clip.w);
    py0 = std::max<int64_t>(py0, c.clip.y);
    py1 = std::min<int64_t>(py1, c.clip.y + c.clip.h);
    if (px1 - px0 < kTile || py1 - py0 < kTile) {
        return;  // too small to cover a whole tile
    }
    // Texels moved per pixel along each axis; an untextured quad needs none.
    const double dudx = tex ? (ub - ua) * tex->width / (xb - xa) : 0;
    const double dvdy = tex ? (vb - va) * tex->height / (yb - ya) : 0;
    // Only the texels actually held, the smaller of the stored rows and the texture's size, can
    // vouch for opacity.
    const int texColumns = tex ? std::min(tex->RowLength(), tex->width) : 0;
    const int texRows = tex ? std::min(tex->RowCount(), tex->height) : 0;
    // False when any texel would fall outside the texels kept (wrapped or padding).
    auto texels = [](double at0, double at1, int64_t limit, int64_t& first, int64_t& last) {
        return TexelSpan(at0, at1, first, last) && first >= 0 && last < limit;
    };
    // Rounds up to the first tile starting at or after px0, so partly covered tiles are skipped:
    // px0 = 0 starts at tile 0, px0 = 1 at tile 1.
    const int firstColumn = static_cast<int>((px0 + kTile - 1) / kTile);
    const int firstRow = static_cast<int>((py0 + kTile - 1) / kTile);
    for (int row = firstRow; row < rows; ++row) {
        const ClipRect r0 = TileRect(0, row);
        // Lower tiles end further down still, so the first tile reaching past py1 ends the rows;
        // the column loop stops the same way.
        if (r0.y + r0.h > py1) {
            break;
        }
        int64_t v0 = 0, v1 = 0;
        // The tile's pixel centres, half a pixel in from each edge, give the texel rows sampled;
        // if any lie outside the held texels, that whole row of tiles stays unmarked.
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

// Part stamps hold only while the record was last updated for the texture's current stamp.
bool SoftTileMap::InParts(const TextureRecord& tex) const
{
    const auto it = parts.find(&tex);
    return it != parts.end() && it->second.stamp == tex.softStamp;
}

// Keeps per-part stamps for textures written in pieces; the record is updated in place only while
// its stamp equals before.
void SoftTileMap::TextureChanged(const TextureRecord& tex, uint64_t before, int x, int y, int w, int h, bool written)
{
    const bool whole = x <= 0 && y <= 0 && x + w >= tex.width && y + h >= tex.height;
    const auto found = parts.find(&tex);
    if (whole && found == parts.end()) {
        return;  // an ordinary texture, written whole
    }
    Parts& p = parts[&tex];
    const int columns = (tex.width + kPart - 1) / kPart;
    const int rows = (tex.height + kPart - 1) / kPart;
    // Written whole, or some other way since (or never): every part counts as changed now.
    if (whole || found == parts.end() || p.stamp != before || p.columns != columns) {
        // base, the stamp ContentStamp hands out for this texture, moves only here, so a partial
        // write leaves it alone and shows up only in the part stamps.
        p.base = tex.softStamp;
        p.columns = columns;
        p.partStamps.assign(static_cast<size_t>(columns) * rows, tex.softStamp);
        p.stamp = tex.softStamp;
        return;
    }
    // The region is clamped to the texture, and each part it overlaps takes the new stamp.
    const int right = std::min(tex.width, x + w), bottom = std::min(tex.height, y + h);
    for (int row = std::max(0, y) / kPart; row * kPart < bottom; ++row) {
        for (int column = std::max(0, x) / kPart; column * kPart < right; ++column) {
            p.partStamps[static_cast<size_t>(row) * columns + column] = tex.softStamp;
        }
    }
    p.stamp = tex.softStamp;
    // Reached only on a partial update; after a reset the opacity cache is left alone and is
    // rebuilt once its stamp no longer matches.
    UpdateOpacity(tex, before, x, y, w, h, written);
}

void SoftTileMap::UpdateOpacity(const TextureRecord& tex, uint64_t before, int x, int y, int w, int h, bool written)
{
    const auto found = opacity.find(&tex);
    if (found == opacity.end() || found->second.stamp != before) {
        return;  // worked out afresh when next asked
    }
    Opacity& o = found->second;
    o.stamp = tex.softStamp;
    if (!written) {
        return;  // the pixels are read once the writer is done with them
    }
    const int stride = tex.RowLength();
    // Block columns covering x..x+w, clamped to the row length and rounded outward: x = 0 with w =
    // 1 gives block 0 alone.
    const int left = std::max(0, x) / kBlock, right = (std::min(stride, x + w) + kBlock - 1) / kBlock;
    const int top = std::max(0, y) / kBlock, bottom = std::min(tex.RowCount(), y + h);
    for (int by = top; by * kBlock < bottom; ++by) {
        uint8_t* blocks = o.opaqueBlocks.data() + static_cast<size_t>(by) * o.columns;
        // The blocks touched are reset to opaque and then rescanned in full, texels outside the
        // written region included, so a partly written block is judged on all its texels.
        std::fill(blocks + left, blocks + right, 1);
        // Mostly every texel written is opaque (a movie's always are): one pass over the rows says so.
        DWORD all = 0xFFFFFFFFu;
        for (int ty = by * kBlock; ty < std::min((by + 1) * kBlock, tex.RowCount()); ++ty) {
            all &= AndOfTexels(tex.pixels.data() + static_cast<size_t>(ty) * stride, left * kBlock,
                               std::min(stride, right * kBlock));
        }
        // Every texel across this band of blocks is opaque, so the reset blocks stand.
        if ((all >> 24) == 0xFF) {
            continue;
        }
        for (int ty = by * kBlock; ty < std::min((by + 1) * kBlock, tex.RowCount()); ++ty) {
            const DWORD* row = tex.pixels.data() + static_cast<size_t>(ty) * stride;
            for (int bx = left; bx < right; ++bx) {
                const DWORD* texels = row + bx * kBlock;
                const int count = std::min(kBlock, stride - bx * kBlock);
                DWORD all = 0xFFFFFFFFu;
                if (count == kBlock) {
                    // A whole block: a fixed count the compiler can unroll, as every movie block is.
                    for (int k = 0; k < kBlock; ++k) {
                        all &= texels[k];
                    }
                } else {
                    for (int k = 0; k < count; ++k) {
                        all &= texels[k];
                    }
                }
                // ANDs in 1 or 0, so a block stays opaque only while every row scanned so far was.
                blocks[bx] &= static_cast<uint8_t>((all >> 24) == 0xFF);
            }
        }
    }
}

// Gives the texture stamp for a command's hash: 0 when it has no texture, the plain stamp unless
// every quad is an upright rectangle of a texture tracked in parts, and otherwise the record's
// base with byParts set, which leaves partial writes to StampTilesByParts.
uint64_t SoftTileMap::ContentStamp(SoftTileCommand& c)
{
    const TextureRecord* tex = c.state ? c.state->texture : nullptr;
    if (!tex) {
        return 0;
    }
    const auto found = parts.find(tex);
    if (found == parts.end()) {
        return tex->softStamp;
    }
    if (found->second.stamp != tex->softStamp) {
        parts.erase(found);  // written some other way: no longer known in parts
        return tex->softStamp;
    }
    // Part lookup needs each primitive to be an upright rectangle, so other primitive types fall
    // back to the whole-texture stamp.
    if (c.state->primType != HGEPRIM_QUADS) {
        return tex->softStamp;
    }
    for (int q = 0; q < c.nprim; ++q) {
        SoftUprightRect r;
        if (!SoftUprightRect::Of(c.vertices + static_cast<size_t>(q) * 4, true, r)) {
            return tex->softStamp;
        }
    }
    c.byParts = true;
    return found->second.base;
}

// For each tile, mixes the newest stamp among the texture parts its quads sample there into
// tileParts, so a partial write changes only the tiles that read what was written.
void SoftTileMap::StampTilesByParts(const SoftTileCommand& c, const Parts& p)
{
    const TextureRecord& tex = *c.state->texture;
    const int rowsOfParts = static_cast<int>(p.partStamps.size()) / p.columns;
    // Tiles in the command's bounds start from kSeed even if no quad reaches them.
    for (int row = c.top / kTile; row <= (c.bottom - 1) / kTile && row < rows; ++row) {
        for (int column = c.left / kTile; column <= (c.right - 1) / kTile && column < columns; ++column) {
            tileParts[static_cast<size_t>(row) * columns + column] = kSeed;
        }
    }
    std::vector<int>& across = partColumns;
    std::vector<int>& down = partRows;
    for (int q = 0; q < c.nprim; ++q) {
        SoftUprightRect r;
        SoftUprightRect::Of(c.vertices + static_cast<size_t>(q) * 4, true, r);
        if (!(r.xb > r.xa && r.yb > r.ya)) {
            continue;  // covers no pixel
        }
        // Every pixel the quad may touch, with one to spare each side.
        const int px0 = std::max<int64_t>(c.left, FloorToInt(r.xa) - 1);
        const int px1 = std::min<int64_t>(c.right, FloorToInt(r.xb) + 2);
        const int py0 = std::max<int64_t>(c.top, FloorToInt(r.ya) - 1);
        const int py1 = std::min<int64_t>(c.bottom, FloorToInt(r.yb) + 2);
        if (px0 >= px1 || py0 >= py1) {
            continue;
        }
        const double dudx = (r.ub - r.ua) * tex.width / (r.xb - r.xa);
        const double dvdy = (r.vb - r.va) * tex.height / (r.yb - r.ya);
        for (int row = py0 / kTile; row <= (py1 - 1) / kTile && row < rows; ++row) {
            // Only the part of the quad's pixel range that lies inside this tile is looked up.
            const int y0 = std::max(py0, row * kTile), y1 = std::min(py1, (row + 1) * kTile);
            int64_t v0 = 0, v1 = 0;
            const bool rowKnown = TexelSpan(r.va * tex.height + (y0 + 0.5 - r.ya) * dvdy,
                                            r.va * tex.height + (y1 - 0.5 - r.ya) * dvdy, v0, v1);
            PartsOfSpan(v0, v1, tex.height, kPart, down);
            for (int column = px0 / kTile; column <= (px1 - 1) / kTile && column < columns; ++column) {
                const int x0 = std::max(px0, column * kTile), x1 = std::min(px1, (column + 1) * kTile);
                int64_t u0 = 0, u1 = 0;
                uint64_t latest = 0;
                if (!rowKnown || !TexelSpan(r.ua * tex.width + (x0 + 0.5 - r.xa) * dudx,
                                            r.ua * tex.width + (x1 - 0.5 - r.xa) * dudx, u0, u1)) {
                    // Samples too far off to place take the texture's newest stamp, so the tile
                    // changes with any write.
                    latest = p.stamp;
                } else {
                    PartsOfSpan(u0, u1, tex.width, kPart, across);
                    for (int pr : down) {
                        for (int pc : across) {
                            if (pr < rowsOfParts) {
                                latest = std::max(latest, p.partStamps[static_cast<size_t>(pr) * p.columns + pc]);
                            }
                        }
                    }
                }
                uint64_t& t = tileParts[static_cast<size_t>(row) * columns + column];
                // Mixed once per quad in quad order, so a tile under several quads collects each
                // quad's newest stamp.
                t = Mix(t, latest);
            }
        }
    }
}

// Finds which tiles change. It first finds the command each tile starts showing from, then hashes
// each tile over the commands from there on, then builds runs of changed tiles per row. The hashes
// are compared with the previous call's and then kept.
bool SoftTileMap::Plan(const std::vector<SoftTileCommand>& commands, uint64_t settled,
                       std::vector<std::vector<SoftTileRun>>& runsByRow)
{
    settledStamp = settled;
    const size_t tiles = static_cast<size_t>(columns) * rows;
    // Index 0 means every command may show in the tile.
    firstShowing.assign(tiles, 0);
    for (size_t i = 0; i < commands.size(); ++i) {
        const SoftTileCommand& c = commands[i];
        // A command without state marks each tile lying wholly inside its clip as showing from it.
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
    // Only sized here; StampTilesByParts sets the tiles it uses to kSeed before mixing.
    tileParts.resize(tiles);
    for (size_t i = 0; i < commands.size(); ++i) {
        const SoftTileCommand& c = commands[i];
        if (c.right <= c.left || c.bottom <= c.top) {
            continue;
        }
        const auto byParts = c.byParts ? parts.find(c.state->texture) : parts.end();
        if (byParts != parts.end()) {
            StampTilesByParts(c, byParts->second);
        }
        for (int row = c.top / kTile; row <= (c.bottom - 1) / kTile && row < rows; ++row) {
            for (int column = c.left / kTile; column <= (c.right - 1) / kTile && column < columns; ++column) {
                const size_t t = static_cast<size_t>(row) * columns + column;
                // Commands before the tile's first showing one are hidden there and leave its hash
                // alone, so changing them redraws nothing.
                if (i >= firstShowing[t]) {
                    next[t] = Mix(next[t], c.hash);
                    if (byParts != parts.end()) {
                        next[t] = Mix(next[t], tileParts[t]);
                    }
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
            // Before the first Plan after Resize, every tile counts as changed.
            if (known && next[t] == shown[t]) {
                continue;
            }
            any = true;
            const ClipRect r = TileRect(column, row);
            // Adjacent changed tiles of a row that start from the same command merge into one
            // wider run.
            if (!runs.empty() && runs.back().firstCommand == firstShowing[t] &&
                runs.back().rect.x + runs.back().rect.w == r.x) {
                runs.back().rect.w += r.w;
            } else {
                runs.push_back({r, firstShowing[t]});
            }
        }
    }
    // The old shown buffer becomes next and is refilled by assign on the next call.
    shown.swap(next);
    known = true;
    return any;
}
