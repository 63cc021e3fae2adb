/** @file test_fuzz_corpus.cpp Replays every kept fuzzing input, so that old findings stay fixed. */
#include "ResTestSupport.h"
#include "ResFuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using restest::LayerTest;

class FuzzCorpusTest : public LayerTest {
protected:
    // Returns how many inputs were replayed.
    size_t Replay(const char* folder, int (*target)(const uint8_t*, size_t))
    {
        // Thousands of error lines would only slow the replay down.
        hge->System_SetState(HGE_LOGFILE, "");
        size_t count = 0;
        const std::filesystem::path dir = std::filesystem::path(RES_FUZZ_CORPUS) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
        return count;
    }
};

TEST_F(FuzzCorpusTest, ResourceScripts) { EXPECT_GT(Replay("script", FuzzResourceScript), 0u); }
TEST_F(FuzzCorpusTest, FontFiles) { EXPECT_GT(Replay("font", FuzzFontFile), 0u); }
TEST_F(FuzzCorpusTest, StringTables) { EXPECT_GT(Replay("table", FuzzStringTable), 0u); }
TEST_F(FuzzCorpusTest, DdsFiles) { EXPECT_GT(Replay("dds", FuzzDdsFile), 0u); }
// Holds the two files that broke the earlier decoder: a JPEG whose Huffman code counts add
// up to more than 256, and a PNG with an empty IDAT chunk.
TEST_F(FuzzCorpusTest, PictureFiles) { EXPECT_GT(Replay("image", FuzzImageFile), 0u); }

} // namespace
