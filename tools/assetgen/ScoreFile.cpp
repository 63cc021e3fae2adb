// The default high-score table, "scores.hsc", and the checksum that guards it.
#include "ScoreFile.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "Stages.h"

namespace assetgen {

namespace {

constexpr int kRows = 7;
constexpr int kNameBytes = 128;
constexpr char kEmptyName[] = "-- empty --";

void PutInt32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::uint32_t SaveChecksum(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t h = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Bytes count as signed chars, widened: that is what the game hashes.
    const auto b = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(bytes[i])));
    h ^= b + 0x9E3779B9u + (h << 6) + (h >> 2);
  }
  return h;
}

std::vector<std::uint8_t> EmptyScoreTable() {
  std::vector<std::uint8_t> out;
  for (int row = 0; row < kRows; ++row) {
    std::uint8_t name[kNameBytes] = {};
    std::memcpy(name, kEmptyName, sizeof kEmptyName);
    out.insert(out.end(), name, name + kNameBytes);
    PutInt32(out, 0);
  }
  PutInt32(out, SaveChecksum(out.data(), out.size()));
  return out;
}

void MakeScores(const std::string& dataDir) {
  const std::vector<std::uint8_t> table = EmptyScoreTable();
  std::ofstream out(EnsureFolder(dataDir, ".") + "/scores.hsc", std::ios::binary);
  out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  if (!out.flush()) throw std::runtime_error("cannot write scores.hsc");
}

}  // namespace assetgen
