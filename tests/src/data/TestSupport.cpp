/** @file TestSupport.cpp Fixture paths, scratch folders and the log's recent rows for the tests. */
#include "data/TestSupport.h"

#include "Engine/CLog.h"

#include <cstdlib>
#include <vector>

namespace TarnTest {

std::string Fixture(const std::string& name)
{
    return (std::filesystem::path(MARELUNE_SOURCE_DIR) / "tests/src/data/fixtures" / name).string();
}

std::string RecentLogRows()
{
    std::vector<char> buffer(32 * 1024);
    Brannok::CLog::CopyRecentRows(buffer.data(), buffer.size());
    return buffer.data();
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marelune-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    path = made ? made : pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

}  // namespace TarnTest
