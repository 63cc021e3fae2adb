// Generating twice gives the same bytes: no clock, no address and no unseeded randomness leaks in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "DataFolder.h"
#include "Stages.h"

namespace fs = std::filesystem;

namespace {

// Each test gets two empty sibling folders under the temp folder, named after the process id so
// that separate test processes never share them.
class TwoFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("assetgen_det_" + std::to_string(::getpid()));
    a_ = root_ / "a";
    b_ = root_ / "b";
    // Clearing first removes leftovers from an earlier run that had the same process id and ended
    // before TearDown.
    fs::remove_all(root_);
    fs::create_directories(a_);
    fs::create_directories(b_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Compares each regular file under a with the file at the same relative path under b. The final
  // count makes an empty output fail instead of passing with nothing compared.
  void ExpectSameFiles() {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a_)) {
      if (!entry.is_regular_file()) continue;
      const fs::path other = b_ / fs::relative(entry.path(), a_);
      ASSERT_TRUE(fs::exists(other)) << other;
      EXPECT_TRUE(datatest::ReadBytes(entry.path()) == datatest::ReadBytes(other)) << entry.path() << " differs";
      ++files;
    }
    EXPECT_GT(files, 0u);
  }

  fs::path root_;
  fs::path a_, b_;
};

TEST_F(TwoFolders, FontStageIsByteForByteRepeatable) {
  // Through the real program, as the build runs it.
  for (const fs::path& dir : {a_, b_}) {
    // Single quotes keep a folder path with blanks as one shell argument.
    const std::string cmd = std::string(ASSETGEN_EXE) + " fonts '" + dir.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  ExpectSameFiles();
}

TEST_F(TwoFolders, EncodedSoundIsByteForByteRepeatable) {
  assetgen::MakeSound("crystal_good", a_.string());
  assetgen::MakeSound("crystal_good", b_.string());
  ExpectSameFiles();
}

}  // namespace
