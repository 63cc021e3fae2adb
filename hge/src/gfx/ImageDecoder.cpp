/** @file ImageDecoder.cpp Turns the bytes of a PNG, JPEG, BMP or DDS file into ARGB pixels. */
#include "gfx/ImageDecoder.h"

#include "gfx/DdsReader.h"

#include <algorithm>
#include <climits>

// Only formats with a real signature: stb's TGA test accepts too much garbage.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

static_assert(ImageDecoder::kMaxDimension == STBI_MAX_DIMENSIONS);

namespace {

// The stb release we build against trusts the symbol counts of a JPEG Huffman table
// and writes past its arrays when they add up to more than 256. Such files are
// refused here, before the decoder sees them.
bool JpegTablesSane(const BYTE* p, size_t n)
{
    if (n < 2 || p[0] != 0xFF || p[1] != 0xD8) {
        return true;  // not a JPEG
    }
    size_t i = 2;
    while (i + 4 <= n) {
        const BYTE marker = p[i + 1];
        if (p[i] != 0xFF || marker == 0xFF) {
            ++i;  // entropy-coded data or fill bytes
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;  // stuffed byte or a marker without a length
            continue;
        }
        if (marker == 0xD9) {
            break;
        }
        const size_t length = size_t(p[i + 2]) << 8 | p[i + 3];
        if (length < 2) {
            return false;
        }
        if (marker == 0xC4) {
            const size_t end = std::min(n, i + 2 + length);
            for (size_t j = i + 4; j + 17 <= end;) {
                size_t count = 0;
                for (size_t k = 1; k <= 16; ++k) {
                    count += p[j + k];
                }
                if (count > 256) {
                    return false;
                }
                j += 17 + count;
            }
        }
        i += 2 + length;
    }
    return true;
}

}  // namespace

bool ImageDecoder::Decode(const void* data, size_t size, DecodedImage& out, std::string& error)
{
    out = DecodedImage{};
    if (!data || size == 0) {
        error = "no data";
        return false;
    }
    if (DdsReader::IsDds(data, size)) {
        return DdsReader::Read(data, size, kMaxDimension, out, error);
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }

    if (!JpegTablesSane(static_cast<const BYTE*>(data), size)) {
        error = "bad JPEG Huffman table";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h,
                                          &channels, 4);
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown image format";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        stbi_image_free(rgba);
        error = "image too large";
        return false;
    }
    out.width = w;
    out.height = h;
    // Room for the transparent column and row the renderer adds to a padded picture, so
    // that adding them moves rows in place instead of copying the whole picture.
    out.pixels.reserve(static_cast<size_t>(w + 1) * (h + 1));
    out.pixels.resize(static_cast<size_t>(w) * h);
    const stbi_uc* p = rgba;
    for (DWORD& px : out.pixels) {
        px = ARGB(p[3], p[0], p[1], p[2]);
        p += 4;
    }
    stbi_image_free(rgba);
    return true;
}
