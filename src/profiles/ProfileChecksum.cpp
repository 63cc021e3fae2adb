/** @file ProfileChecksum.cpp The save files' checksum. */
#include "profiles/ProfileChecksum.h"

namespace TarnFramework {

uint32_t ProfileChecksum(const uint8_t* data, size_t size)
{
    uint32_t h = 0;
    for (size_t i = 0; i < size; ++i) {
        uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(data[i])));
        h ^= value + 0x9E3779B9u + (h << 6) + (h >> 2);
    }
    return h;
}

}  // namespace TarnFramework
