/** @file PngBytes.h Writes a small PNG file of any colour type and depth, for the decoder's tests. */
#pragma once

#include "hge.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pngbytes {

// Appends one PNG chunk: a big-endian length, the four-letter type, the data, then a CRC-32. The
// CRC covers the type and data but not the length, which is why start is taken after the length is
// written.
inline void PutChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data)
{
    auto put32 = [&](uint32_t v) {
        // The most significant byte goes first, since PNG stores its integers big-endian.
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<unsigned char>(v >> shift));
    };
    put32(uint32_t(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    put32(uint32_t(crc32(0, file.data() + start, uInt(file.size() - start))));
}

// rows: the raw scanlines without their filter bytes (filter 0 is added), one string per row.
inline std::vector<unsigned char> Make(int width, int colourType, int depth, const std::vector<std::string>& rows,
                                       const std::string& palette = {}, const std::string& transparency = {})
{
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const uint32_t w = uint32_t(width), h = uint32_t(rows.size());
    // Width and height are big-endian, and the height is the number of rows. The three zeros
    // choose deflate compression, adaptive filtering and no interlacing.
    PutChunk(file, "IHDR", {BYTE(w >> 24), BYTE(w >> 16), BYTE(w >> 8), BYTE(w), BYTE(h >> 24), BYTE(h >> 16),
                            BYTE(h >> 8), BYTE(h), BYTE(depth), BYTE(colourType), 0, 0, 0});
    if (!palette.empty()) PutChunk(file, "PLTE", {palette.begin(), palette.end()});
    if (!transparency.empty()) PutChunk(file, "tRNS", {transparency.begin(), transparency.end()});
    std::string raw;
    // Each scanline gets filter byte 0 (None), so the rows must already be packed at the given
    // depth. For example, width 3 in 8-bit greyscale needs 3 bytes per row.
    for (const std::string& row : rows) raw += '\0' + row;
    std::vector<unsigned char> packed(compressBound(uLong(raw.size())));
    uLongf packedSize = uLongf(packed.size());
    // compress produces a zlib stream, which is the form IDAT expects; packedSize comes back as
    // the real length.
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);
    PutChunk(file, "IDAT", packed);
    // IEND carries no data, only its zero length, its type and its CRC.
    PutChunk(file, "IEND", {});
    return file;
}

}  // namespace pngbytes
