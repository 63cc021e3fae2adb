/** @file TestSupport.h Helpers shared by the game-layer tests: fixture paths, scratch folders, recent log rows. */
#pragma once

#include <filesystem>
#include <string>

namespace TarnTest {

// A fixture of tests/src/data/fixtures.
std::string Fixture(const std::string& name);

// The texts of the last rows written to the game log, one per line.
std::string RecentLogRows();

// A fresh folder that is removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // With the final '/', as the save folder is given.
    std::string Folder() const { return path.string() + "/"; }

private:
    std::filesystem::path path;
};

}  // namespace TarnTest
