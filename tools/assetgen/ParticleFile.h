// The engine's 128-byte particle description, field for field, and its writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

// Defaults: an endless emitter in every direction that keeps its sprite's own colour.
struct ParticleFile {
  std::uint32_t sprite = 0;
  std::int32_t emission = 0;
  float lifetime = -1, lifeMin = 0, lifeMax = 0, direction = 0, spread = 6.2832f;
  std::uint8_t relative = 0, pad[3] = {0, 0, 0};
  float speedMin = 0, speedMax = 0, gravityMin = 0, gravityMax = 0, radialMin = 0, radialMax = 0;
  float tangentialMin = 0, tangentialMax = 0, sizeStart = 1, sizeEnd = 1, sizeVar = 0;
  float spinStart = 0, spinEnd = 0, spinVar = 0;
  float colourStart[4] = {-1, 1, 1, 1}, colourEnd[4] = {1, 1, 1, 0};
  float colourVar = 0, alphaVar = 0;
};
static_assert(sizeof(ParticleFile) == 128, "a particle file is 128 bytes");

inline void WriteParticleFile(const std::string& path, const ParticleFile& psi) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&psi), sizeof psi);
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
