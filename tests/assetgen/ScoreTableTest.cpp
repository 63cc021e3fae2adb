// The default score table: seven named rows and a checksum the game accepts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "DataFolder.h"
#include "ScoreFile.h"

namespace {

using assetgen::SaveChecksum;

TEST(ScoreTable, ChecksumMatchesTheGamesHash) {
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(SaveChecksum(abc, 3), 0xFB515711u);
  EXPECT_EQ(SaveChecksum(nullptr, 0), 0u);
  // Bytes above 127 count as negative: the hash must differ from an unsigned reading.
  const std::uint8_t high[] = {0xE9};
  EXPECT_EQ(SaveChecksum(high, 1), 0xFFFFFFE9u + 0x9E3779B9u);
}

TEST(ScoreTable, ShippedFileHoldsSevenNamedRowsLowestFirstWithAValidChecksum) {
  const std::string file = datatest::Resolve("data\\scores.hsc");
  ASSERT_FALSE(file.empty());
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(file);
  ASSERT_EQ(bytes.size(), 928u);
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= std::uint32_t(bytes[924 + i]) << (8 * i);
  EXPECT_EQ(stored, SaveChecksum(bytes.data(), 924));
  std::int32_t previous = 0;
  for (int row = 0; row < 7; ++row) {
    // A new player meets a table of names, not seven "-- empty --" rows; each name is one a player could type.
    const char* name = reinterpret_cast<const char*>(bytes.data() + row * 132);
    const std::size_t length = strnlen(name, 128);
    EXPECT_TRUE(length > 0 && length <= 10) << "row " << row;
    for (std::size_t i = 0; i < length; ++i) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(name[i]))) << name;
    for (std::size_t i = length; i < 128; ++i) EXPECT_EQ(name[i], 0) << "row " << row;
    std::int32_t score = 0;
    for (int i = 0; i < 4; ++i) score |= std::int32_t(bytes[row * 132 + 128 + i]) << (8 * i);
    EXPECT_GT(score, previous) << "row " << row << ": the file keeps the table in ascending order";
    previous = score;
  }
}

}  // namespace
