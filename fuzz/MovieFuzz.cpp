/** @file MovieFuzz.cpp The movie decoder under the fuzzer: any bytes end in pictures of the promised size or a refusal. */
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
    std::vector<uint32_t> packed;
    for (int i = 0; i < kMaxPictures && decoder.NextPicture(packed); ++i) {
        Require(packed.size() == static_cast<size_t>(width) * height);
        Require((Brannok::PackedToArgb(packed[packed.size() / 2]) >> 24) == 0xFF);
    }
    return 0;
}
