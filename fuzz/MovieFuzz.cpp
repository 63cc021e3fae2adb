/** @file MovieFuzz.cpp The movie decoder under the fuzzer: any bytes end in pictures of the promised size, packed or converted, or a refusal. */
#include "GameFuzzTargets.h"

#include "Engine/MovieDecoder.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Enough pictures to reach the packets after the headers without making each run slow.
constexpr int kMaxPictures = 48;

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

int FuzzMovie(const uint8_t* data, size_t size)
{
    auto source = std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size));
    Brannok::MovieDecoder decoder;
    std::string why;
    if (!decoder.Open(std::move(source), why)) {
        Require(!why.empty());
        return 0;
    }
    const int width = decoder.GetPictureWidth(), height = decoder.GetPictureHeight();
    Require(width > 0 && height > 0 && width <= Brannok::MovieDecoder::kMaxPictureSide &&
            height <= Brannok::MovieDecoder::kMaxPictureSide);
    Require(decoder.GetFpsNumerator() > 0 && decoder.GetFpsDenominator() > 0);
    // Packed and converted pictures in turn: the conversion only where blocks changed reads the
    // planes wherever the stream's offsets and chroma layout put them.
    std::vector<uint32_t> packed, argb;
    for (int i = 0; i < kMaxPictures; ++i) {
        if (i % 2 == 0) {
            if (!decoder.NextPicture(packed))
                break;
            Require(packed.size() == static_cast<size_t>(width) * height);
            Require((Brannok::PackedToArgb(packed[packed.size() / 2]) >> 24) == 0xFF);
        } else {
            if (!decoder.NextArgbPicture(argb))
                break;
            Require(argb.size() == static_cast<size_t>(width) * height);
            Require((argb[argb.size() / 2] >> 24) == 0xFF);
        }
    }
    return 0;
}
