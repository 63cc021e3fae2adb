// The default high-score table, "scores.hsc", and the checksum that guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

// The hash that the game checks at the end of its score and profile files.
std::uint32_t SaveChecksum(const std::uint8_t* bytes, std::size_t count);

// Seven named rows, lowest first, and the checksum: the table a new installation starts with.
std::vector<std::uint8_t> DefaultScoreTable();

}  // namespace assetgen
