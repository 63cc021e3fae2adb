/** @file GameFolder.cpp Choosing the game folder from the program's own path and changing into it. */
#include "app/GameFolder.h"

#include "Engine/Paths.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace TarnFramework {

namespace {
constexpr const char* kInstalledFolder = "../share/marelune3/";
}

std::string ChooseGameFolder(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A program started from its own build folder has "data" beside it, so that folder wins. The
    // error code keeps a missing or unreadable path from throwing; such a path just reads as not a
    // directory.
    if (fs::is_directory(fs::path(programFolder) / "data", error))
        return programFolder;
    // The installed folder is resolved to a plain path. If resolving fails, or the result has no
    // "data", the program folder is returned unchanged.
    const fs::path installed = fs::weakly_canonical(fs::path(programFolder) / kInstalledFolder, error);
    if (error || !fs::is_directory(installed / "data", error))
        return programFolder;
    std::string folder = installed.string();
    // The result always ends with '/', like the program folder it stands in for, so relative names
    // can be appended directly.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void EnterGameFolder()
{
    Brannok::Paths::Reset();
    const std::string folder = ChooseGameFolder(Brannok::Paths::GameFolder());
    Brannok::Paths::SetGameFolder(folder);
    // A failed chdir is only reported on stderr. The game folder stays set and start-up goes on.
    if (chdir(folder.c_str()) != 0)
        std::perror(folder.c_str());
}

}  // namespace TarnFramework
