/** @file SaveFolder.Posix.cpp Choosing the per-user save folder among the XDG data folders. */
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Brannok {

namespace {

constexpr const char* kProbeName = "writetest.dat";
constexpr char kProbeBytes[5] = {'V', 'o', 'r', 'n', '\n'};

bool EnsureFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes every missing folder of an absolute path, like the shell's lookup does.
bool EnsureFolderTree(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        if (!EnsureFolder(folder.substr(0, slash)))
            return false;
    }
    return EnsureFolder(folder);
}

bool IsSharedWithEveryone(const std::string& folder)
{
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && (st.st_mode & S_IWOTH);
}

}  // namespace

bool CEngine::IsFolderWritable(const std::string& folder)
{
    const std::string path = folder + kProbeName;
    // A probe left by an earlier crash is replaced; unlinking never follows a link.
    unlink(path.c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    const bool sized = fstat(fd, &st) == 0;
    const ssize_t written = write(fd, kProbeBytes, sizeof kProbeBytes);
    close(fd);
    unlink(path.c_str());
    return sized && written >= 1;
}

std::string CEngine::FindSaveFolder(const std::string& subPath, const std::string& fallback)
{
    for (std::string folder : Paths::SaveRoots()) {
        // A failed lookup would mean the working directory; it is no save folder.
        if (folder.empty() || folder[0] != '/')
            continue;
        if (folder.back() != '/')
            folder += '/';
        if (!EnsureFolderTree(folder.substr(0, folder.size() - 1)))
            continue;
        bool made = true;
        std::string component;
        for (size_t i = 0; i <= subPath.size() && made; ++i) {
            if (i == subPath.size() || subPath[i] == '\\' || subPath[i] == '/') {
                // "." and ".." would lead out of the candidate.
                if (!component.empty() && component != "." && component != "..") {
                    folder += component + "/";
                    made = EnsureFolder(folder.substr(0, folder.size() - 1));
                }
                component.clear();
            } else {
                component += subPath[i];
            }
        }
        // A folder anybody may write to is no place for one player's files.
        if (made && !IsSharedWithEveryone(folder) && IsFolderWritable(folder))
            return folder;
    }
    GetLog().Warning("Unable to find suitable folder to save data.");
    std::fprintf(stderr, "Unable to find suitable folder to save data.\n");
    std::string result = Paths::InGameFolder(fallback);
    if (!result.empty() && result.back() != '/')
        result += '/';
    return result;
}

}  // namespace Brannok
