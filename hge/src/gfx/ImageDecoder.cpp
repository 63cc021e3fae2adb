/** @file ImageDecoder.cpp Turns the bytes of a PNG, JPEG or DDS file into ARGB pixels. */
#include "gfx/ImageDecoder.h"

#include "gfx/DdsReader.h"
#include "gfx/JpegReader.h"
#include "gfx/PngReader.h"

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
    if (PngReader::IsPng(data, size)) {
        return PngReader::Read(data, size, kMaxDimension, out, error);
    }
    if (JpegReader::IsJpeg(data, size)) {
        return JpegReader::Read(data, size, kMaxDimension, out, error);
    }
    error = "unknown image format";
    return false;
}
