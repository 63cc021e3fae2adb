/** @file DdsReader.cpp Reads the top level of a DDS file: uncompressed RGB(A) or DXT1/3/5. */
#include "gfx/DdsReader.h"

#include <bit>
#include <cstring>

namespace {

// The header is the 4-byte magic followed by the 124-byte header, and the pixel data starts right
// after it.
constexpr size_t kHeaderSize = 4 + 124;
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfFourCC = 0x4;
constexpr uint32_t kPfRgb = 0x40;

// Packs four characters in file order, matching the little-endian value that Read32 returns.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(BYTE(a)) | uint32_t(BYTE(b)) << 8 | uint32_t(BYTE(c)) << 16 | uint32_t(BYTE(d)) << 24;
}

uint32_t Read32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }

// Widens 5:6:5 colour to 8 bits per channel by repeating the top bits, so 31 maps to 255 and 0
// stays 0.
DWORD Expand565(uint16_t c)
{
    const DWORD r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return ARGB(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

// Takes a weighted average of each colour channel with integer division and forces alpha to 255.
// Example: weights 2 and 1 over 3 on 255 and 0 give 170.
DWORD Mix(DWORD a, DWORD b, int wa, int wb, int div)
{
    auto ch = [&](int shift) { return ((((a >> shift) & 0xFF) * wa + ((b >> shift) & 0xFF) * wb) / div) & 0xFF; };
    return ARGB(255, ch(16), ch(8), ch(0));
}

// Colour part of a block; fourColour is forced for DXT3/5, where the order of the
// end points does not choose the punch-through mode.
void DecodeColourBlock(const BYTE* block, bool fourColour, DWORD out[16])
{
    const uint16_t c0 = Read16(block), c1 = Read16(block + 2);
    DWORD palette[4];
    palette[0] = Expand565(c0);
    palette[1] = Expand565(c1);
    // Compares the raw 16-bit end points. With c0 > c1 there are four opaque colours; otherwise
    // there are three, and entry 3 is transparent black. The fourColour flag forces the first case
    // for DXT3/5.
    if (fourColour || c0 > c1) {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3);
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2);
        palette[3] = 0;  // transparent black
    }
    const uint32_t bits = Read32(block + 4);
    for (int i = 0; i < 16; ++i) {
        // Each texel uses two bits, texel 0 in the lowest bits, row by row.
        out[i] = palette[(bits >> (2 * i)) & 3];
    }
}

void ApplyExplicitAlpha(const BYTE* block, DWORD out[16])
{
    for (int i = 0; i < 16; ++i) {
        // Each texel uses four bits, low nibble first. Multiplying by 17 maps 15 to 255.
        const DWORD a = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
        out[i] = (out[i] & 0x00FFFFFF) | ((a * 17) << 24);
    }
}

void ApplyInterpolatedAlpha(const BYTE* block, DWORD out[16])
{
    const DWORD a0 = block[0], a1 = block[1];
    DWORD table[8] = {a0, a1};
    // With a0 > a1, six values lie between the end points. Otherwise four do, and 0 and 255 fill
    // the last two entries. Example: a0 = 255 and a1 = 0 give table[2] = 6*255/7 = 218.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i) {
            table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        }
    } else {
        for (int i = 1; i < 5; ++i) {
            table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        }
        table[6] = 0;
        table[7] = 255;
    }
    // The 48 bits of 3-bit indices are gathered least significant byte first, so texel i's index
    // is read at bit 3*i.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        bits |= uint64_t(block[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        out[i] = (out[i] & 0x00FFFFFF) | (table[(bits >> (3 * i)) & 7] << 24);
    }
}

// Scales a masked channel to 8 bits; an absent channel reads as def.
DWORD Channel(uint32_t pixel, uint32_t mask, DWORD def)
{
    if (mask == 0) {
        return def;
    }
    // Example: mask 0xF800 gives shift 11 and 5 bits, so the maximum is 31. A value of 31 becomes
    // 255, and 16 becomes (16*255+15)/31 = 132.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> shift;
    // The 32-bit case avoids a shift by the full width of the type.
    const uint32_t maxValue = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return static_cast<DWORD>((uint64_t(value) * 255 + maxValue / 2) / maxValue);
}

}  // namespace

bool DdsReader::IsDds(const void* data, size_t size)
{
    // Only the magic is checked here; Read checks the rest of the header.
    return data && size >= 4 && Read32(static_cast<const BYTE*>(data)) == kMagic;
}

bool DdsReader::Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error)
{
    // out is reset first, so a failed read leaves no earlier image behind.
    out = DecodedImage{};
    if (!IsDds(data, size) || size < kHeaderSize) {
        error = "truncated DDS header";
        return false;
    }
    const BYTE* bytes = static_cast<const BYTE*>(data);
    const BYTE* header = bytes + 4;
    if (Read32(header) != 124) {
        error = "bad DDS header size";
        return false;
    }
    const uint32_t height = Read32(header + 8);
    const uint32_t width = Read32(header + 12);
    const BYTE* pf = header + 72;
    const uint32_t pfFlags = Read32(pf + 4);
    const uint32_t fourCC = Read32(pf + 8);
    const uint32_t bitCount = Read32(pf + 12);
    const uint32_t masks[4] = {Read32(pf + 16), Read32(pf + 20), Read32(pf + 24), Read32(pf + 28)};

    // maxDimension bounds both sides before any buffer is sized from them.
    if (width == 0 || height == 0 || width > uint32_t(maxDimension) || height > uint32_t(maxDimension)) {
        error = "bad DDS size";
        return false;
    }
    const BYTE* body = bytes + kHeaderSize;
    const size_t bodySize = size - kHeaderSize;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);

    if (pfFlags & kPfFourCC) {
        size_t blockBytes;
        if (fourCC == FourCC('D', 'X', 'T', '1')) {
            blockBytes = 8;
        } else if (fourCC == FourCC('D', 'X', 'T', '3') || fourCC == FourCC('D', 'X', 'T', '5')) {
            blockBytes = 16;
        } else {
            error = "unsupported DDS compression";
            return false;
        }
        // Blocks cover 4x4 texels, so sizes round up: a 10x6 image needs 3x2 blocks.
        const size_t blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
        if (bodySize < blocksX * blocksY * blockBytes) {
            error = "truncated DDS data";
            return false;
        }
        out.compressed = true;
        out.pixels.assign(size_t(width) * height, 0);
        DWORD texels[16];
        for (size_t by = 0; by < blocksY; ++by) {
            for (size_t bx = 0; bx < blocksX; ++bx) {
                const BYTE* block = body + (by * blocksX + bx) * blockBytes;
                if (blockBytes == 8) {
                    DecodeColourBlock(block, false, texels);
                } else {
                    // DXT3/5 blocks hold their 8 bytes of alpha before the 8-byte colour part.
                    DecodeColourBlock(block + 8, true, texels);
                    if (fourCC == FourCC('D', 'X', 'T', '3')) {
                        ApplyExplicitAlpha(block, texels);
                    } else {
                        ApplyInterpolatedAlpha(block, texels);
                    }
                }
                for (size_t i = 0; i < 16; ++i) {
                    const size_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    // Texels of edge blocks that lie beyond the image are discarded.
                    if (x < width && y < height) {
                        out.pixels[y * width + x] = texels[i];
                    }
                }
            }
        }
        return true;
    }

    if (!(pfFlags & kPfRgb) || (bitCount != 16 && bitCount != 24 && bitCount != 32)) {
        error = "unsupported DDS pixel format";
        return false;
    }
    const size_t pixelBytes = bitCount / 8;
    // Rows are taken as width times pixel size, with no padding between them.
    const size_t rowBytes = size_t(width) * pixelBytes;
    // Dividing avoids an overflowing multiply, so the check is that the body holds height full
    // rows.
    if (bodySize / height < rowBytes) {
        error = "truncated DDS data";
        return false;
    }
    // Alpha is used only when the flags say the format has alpha pixels; otherwise every pixel
    // gets 255.
    const uint32_t alphaMask = (pfFlags & kPfAlphaPixels) ? masks[3] : 0;
    out.pixels.resize(size_t(width) * height);
    for (size_t y = 0; y < height; ++y) {
        const BYTE* row = body + y * rowBytes;
        for (size_t x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * pixelBytes, pixelBytes);  // little-endian files, little-endian host
            out.pixels[y * width + x] = ARGB(Channel(pixel, alphaMask, 255), Channel(pixel, masks[0], 0),
                                             Channel(pixel, masks[1], 0), Channel(pixel, masks[2], 0));
        }
    }
    return true;
}
