/** @file JpegReader.cpp Reads a baseline or progressive JPEG file into ARGB pixels through libjpeg-turbo. */
#include "gfx/JpegReader.h"

#include <bit>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

// The decoder writes B, G, R, A bytes; read as one little-endian word that is ARGB.
static_assert(std::endian::native == std::endian::little);

namespace {

// A hostile progressive file can hold thousands of tiny scans, each costing a pass
// over the whole picture; real encoders write about a dozen.
constexpr int kMaxScans = 500;

// All that libjpeg touches, in plain memory. Its errors jump back into ReadHeader or
// ReadRows, whose frames own nothing, so no destructor is ever skipped.
struct JpegJob {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegJob* JobOf(j_common_ptr info) { return static_cast<JpegJob*>(info->client_data); }

[[noreturn]] void OnError(j_common_ptr info)
{
    JpegJob* job = JobOf(info);
    (*info->err->format_message)(info, job->message);
    std::longjmp(job->jump, 1);
}

// Warnings (a truncated scan, stray bytes) leave a usable picture; nothing is printed.
void OnMessage(j_common_ptr) {}

void WatchScans(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        JpegJob* job = JobOf(info);
        std::snprintf(job->message, sizeof job->message, "more than %d scans", kMaxScans);
        std::longjmp(job->jump, 1);
    }
}

bool ReadHeader(JpegJob* job, const unsigned char* data, unsigned long size)
{
    if (setjmp(job->jump)) {
        return false;
    }
    jpeg_create_decompress(&job->info);
    job->info.progress = &job->progress;  // creating cleared it
    jpeg_mem_src(&job->info, data, size);
    jpeg_read_header(&job->info, TRUE);
    return true;
}

bool ReadRows(JpegJob* job, unsigned char* pixels)
{
    if (setjmp(job->jump)) {
        return false;
    }
    j_decompress_ptr info = &job->info;
    info->out_color_space = JCS_EXT_BGRA;  // grey and YCbCr alike; the fourth byte is 0xFF
    jpeg_start_decompress(info);
    if (info->output_components != 4 || info->output_width != info->image_width ||
        info->output_height != info->image_height) {
        ERREXIT(info, JERR_CONVERSION_NOTIMPL);
    }
    const size_t rowBytes = size_t(info->output_width) * 4;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels + rowBytes * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    return true;
}

}  // namespace

bool JpegReader::IsJpeg(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

bool JpegReader::Read(const void* data, size_t size, int maxDimension, DecodedImage& out, std::string& error)
{
    JpegJob job{};
    job.info.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = OnError;
    job.errors.output_message = OnMessage;
    job.info.client_data = &job;
    job.progress.progress_monitor = WatchScans;
    struct Release {
        JpegJob& job;
        ~Release() { jpeg_destroy_decompress(&job.info); }
    } release{job};
    if (!ReadHeader(&job, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size))) {
        error = job.message;
        return false;
    }
    const int w = int(job.info.image_width), h = int(job.info.image_height);
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension) {
        error = "image too large";
        return false;
    }
    out.Allocate(w, h);
    if (!ReadRows(&job, reinterpret_cast<unsigned char*>(out.pixels.data()))) {
        error = job.message;
        out = DecodedImage{};
        return false;
    }
    return true;
}
