/** @file BmpWriter.cpp Writes ARGB pixels as a 24-bit uncompressed BMP file. */
#include "gfx/BmpWriter.h"

#include <cstdio>
#include <vector>

namespace {

// Writes the low 16 bits least significant byte first, the byte order of every BMP field.
void Put16(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<BYTE>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

bool BmpWriter::Write(const std::string& path, const DWORD* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) {
        return false;
    }
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, which rounds up to
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t kHeaderBytes = 14 + 40;

    std::vector<BYTE> file;
    file.reserve(kHeaderBytes + imageBytes);
    file.push_back('B');
    file.push_back('M');
    // Writes the file size, a zero reserved word, and then the pixel-data offset, which falls
    // right after the 14-byte file header and the 40-byte info header.
    Put32(file, kHeaderBytes + imageBytes);
    Put32(file, 0);
    Put32(file, kHeaderBytes);
    Put32(file, 40);
    Put32(file, static_cast<uint32_t>(width));
    Put32(file, static_cast<uint32_t>(height));  // positive: bottom-up
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);  // no compression
    Put32(file, imageBytes);
    Put32(file, 2835);  // 72 dpi
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);

    // Rows are written last row first, as a positive height requires. Each pixel is stored as
    // blue, green, red, and its alpha is dropped.
    for (int y = height - 1; y >= 0; --y) {
        const DWORD* row = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            file.push_back(GETB(row[x]));
            file.push_back(GETG(row[x]));
            file.push_back(GETR(row[x]));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) {
            file.push_back(0);
        }
    }

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose is checked as well, because buffered data may only fail to reach the file at that
    // point.
    return std::fclose(f) == 0 && ok;
}
