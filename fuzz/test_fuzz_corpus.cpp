/** @file test_fuzz_corpus.cpp Replays every kept fuzzing input of the game's readers, so old findings stay fixed. */
#include "GameFuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Pairs a folder under GAME_FUZZ_CORPUS with the target that replays each file in it.
struct Corpus {
    const char* folder;
    int (*target)(const uint8_t*, size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<Corpus> {};

TEST_P(FuzzCorpus, EveryKeptInputIsHandled)
{
    FuzzStartGameLayer();
    const std::filesystem::path dir = std::filesystem::path(GAME_FUZZ_CORPUS) / GetParam().folder;
    size_t replayed = 0;
    // Only regular files are replayed and subfolders are skipped; directory_iterator gives no
    // particular order.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Names the current file in any gtest failure reported during this iteration.
        SCOPED_TRACE(entry.path().string());
        GetParam().target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    // An empty folder fails the test, so a corpus that lost its files cannot pass silently; a
    // missing folder makes directory_iterator throw instead.
    EXPECT_GT(replayed, 0u) << "the corpus of " << GetParam().folder << " is empty";
}

// The last argument names each instance by its folder, for example
// .../EveryKeptInputIsHandled/movie.
INSTANTIATE_TEST_SUITE_P(GameReaders, FuzzCorpus,
                         ::testing::Values(Corpus{"profile", FuzzProfile}, Corpus{"scores", FuzzScores},
                                           Corpus{"game_xml", FuzzGameXml}, Corpus{"particle", FuzzParticleFile},
                                           Corpus{"match3_level", FuzzMatch3Level},
                                           Corpus{"match3_record", FuzzMatch3Record},
                                           Corpus{"hidden_level", FuzzHiddenLevel}, Corpus{"movie", FuzzMovie},
                                           Corpus{"bricks_level", FuzzBricksLevel},
                                           Corpus{"lines_level", FuzzLinesLevel}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
