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

// A new player's first table: names of the reef, lowest first as the file keeps them, the lowest in
// reach within the first location and the best a goal for the whole journey.
struct DefaultRow {
  const char* name;
  std::int32_t score;
};
constexpr DefaultRow kDefaultRows[kRows] = {
    {"Pip", 5000},      {"Coralie", 10000}, {"Finn", 15000}, {"Nerissa", 20000},
    {"Oskar", 30000},   {"Marina", 40000},  {"Pearl", 50000},
};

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

std::vector<std::uint8_t> DefaultScoreTable() {
  std::vector<std::uint8_t> out;
  for (const DefaultRow& row : kDefaultRows) {
    std::uint8_t name[kNameBytes] = {};
    std::memcpy(name, row.name, std::strlen(row.name));
    out.insert(out.end(), name, name + kNameBytes);
    PutInt32(out, static_cast<std::uint32_t>(row.score));
  }
  PutInt32(out, SaveChecksum(out.data(), out.size()));
  return out;
}

void MakeScores(const std::string& dataDir) {
  const std::vector<std::uint8_t> table = DefaultScoreTable();
  std::ofstream out(EnsureFolder(dataDir, ".") + "/scores.hsc", std::ios::binary);
  out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  if (!out.flush()) throw std::runtime_error("cannot write scores.hsc");
}

}  // namespace assetgen
