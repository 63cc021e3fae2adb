/** @file ProfileChecksum.h The 32-bit checksum that ends every profile and the score file. */
#pragma once

#include <cstddef>
#include <cstdint>

namespace TarnFramework {

// The combine step of Boost's hash_range over the bytes taken as signed chars,
// in 32-bit arithmetic so that files written by the game stay checkable:
//   h ^= hash(b) + 0x9E3779B9 + (h << 6) + (h >> 2), hash(b) = b sign-extended.
uint32_t ProfileChecksum(const uint8_t* data, size_t size);

}  // namespace TarnFramework
