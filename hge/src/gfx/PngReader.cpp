/** @file PngReader.cpp Reads a PNG file of any colour type into ARGB pixels through libpng. */
#include "gfx/PngReader.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// libpng writes B, G, R, A bytes; read as one little-endian word that is ARGB.
static_assert(std::endian::native == std::endian::little);

namespace {

// All that libpng touches between the two steps, in plain memory. An error inside
// libpng jumps back into ReadHeader or ReadRows, whose frames own nothing, so no
// destructor is ever skipped.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const png_byte* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    char message[160] = "";
};

void ReadBytes(png_structp png, png_bytep out, size_t count)
{
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (count > job->size - job->offset) {
        png_error(png, "file is truncated");
    }
    std::memcpy(out, job->data + job->offset, count);
    job->offset += count;
}

void OnError(png_structp png, png_const_charp message)
{
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// A damaged ancillary chunk is skipped; the picture itself is still good.
void OnWarning(png_structp, png_const_charp) {}

bool ReadHeader(PngJob* job, int maxDimension)
{
    if (setjmp(png_jmpbuf(job->png))) {
        return false;
    }
    png_structp png = job->png;
    png_infop info = job->info;
    png_set_user_limits(png, png_uint_32(maxDimension), png_uint_32(maxDimension));
    png_set_read_fn(png, job, ReadBytes);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);    // palettes, small grey depths and tRNS become 8-bit channels
    png_set_strip_16(png);  // keeps the high byte, as the textures always had
    png_set_gray_to_rgb(png);
    if (!hasAlpha) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(job->width) * 4) {
        png_error(png, "unexpected pixel layout");
    }
    return true;
}

bool ReadRows(PngJob* job, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(job->png))) {
        return false;
    }
    png_read_image(job->png, rows);
    return true;
}

}  // namespace

bool PngReader::IsPng(const void* data, size_t size)
{
    return size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0;
}

bool PngReader::Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error)
{
    PngJob job;
    job.data = static_cast<const png_byte*>(data);
    job.size = size;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (job.png) {
        job.info = png_create_info_struct(job.png);
    }
    struct Release {
        PngJob& job;
        ~Release() { png_destroy_read_struct(&job.png, &job.info, nullptr); }
    } release{job};
    if (!job.info) {
        error = "out of memory";
        return false;
    }
    if (!ReadHeader(&job, maxDimension)) {
        error = job.message;
        return false;
    }
    const int w = int(job.width), h = int(job.height);
    out.Allocate(w, h);
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        rows[size_t(y)] = reinterpret_cast<png_bytep>(&out.pixels[size_t(y) * w]);
    }
    if (!ReadRows(&job, rows.data())) {
        error = job.message;
        out = DecodedImage{};
        return false;
    }
    return true;
}
