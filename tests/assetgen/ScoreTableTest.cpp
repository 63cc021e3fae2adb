// The default score table: seven empty rows and a checksum the game accepts.
#include <gtest/gtest.h>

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

TEST(ScoreTable, ShippedFileHoldsSevenEmptyRowsWithAValidChecksum) {
  const std::string file = datatest::Resolve("data\\scores.hsc");
  ASSERT_FALSE(file.empty());
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(file);
  ASSERT_EQ(bytes.size(), 928u);
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= std::uint32_t(bytes[924 + i]) << (8 * i);
  EXPECT_EQ(stored, SaveChecksum(bytes.data(), 924));
  for (int row = 0; row < 7; ++row) {
    const char* name = reinterpret_cast<const char*>(bytes.data() + row * 132);
    EXPECT_STREQ(name, "-- empty --");
    for (int i = std::strlen(name); i < 128; ++i) EXPECT_EQ(name[i], 0) << "row " << row;
    for (int i = 128; i < 132; ++i) EXPECT_EQ(bytes[row * 132 + i], 0) << "row " << row;
  }
}

}  // namespace
