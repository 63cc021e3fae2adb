/** @file SaveFolder.Posix.cpp Choosing the per-user save folder among the XDG data folders, and saying why when it is not the first. */
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/Paths.h"

#include "SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Brannok {

namespace {

constexpr const char* kProbeName = "writetest.dat";
constexpr char kProbeBytes[5] = {'V', 'o', 'r', 'n', '\n'};

std::string notice;

bool EnsureFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return false;
    errno = ENOTDIR;
    return S_ISDIR(st.st_mode);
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

// The game's files are never written over, whatever the variables say.
bool IsInGameFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path game = fs::weakly_canonical(Paths::GameFolder(), error);
    if (error || game.empty())
        return false;
    const fs::path candidate = fs::weakly_canonical(folder, error);
    auto g = game.begin();
    auto c = candidate.begin();
    for (; g != game.end() && c != candidate.end(); ++g, ++c) {
        if (g->empty())  // the trailing '/'
            return true;
        if (*g != *c)
            return false;
    }
    return g == game.end() || g->empty();
}

// The folder with the sub path made inside it; empty with a reason when it cannot take the saves.
std::string TryCandidate(std::string folder, const std::string& subPath, std::string& reason)
{
    // A failed lookup would mean the working directory; it is no save folder.
    if (folder.empty() || folder[0] != '/') {
        reason = "no home folder is known";
        return "";
    }
    if (folder.back() != '/')
        folder += '/';
    if (IsInGameFolder(folder)) {
        reason = folder + " holds the game's own files";
        return "";
    }
    if (!EnsureFolderTree(folder.substr(0, folder.size() - 1))) {
        reason = folder + ": " + std::strerror(errno);
        return "";
    }
    std::string component;
    for (size_t i = 0; i <= subPath.size(); ++i) {
        if (i < subPath.size() && subPath[i] != '\\' && subPath[i] != '/') {
            component += subPath[i];
            continue;
        }
        // "." and ".." would lead out of the candidate.
        if (!component.empty() && component != "." && component != "..") {
            folder += component + "/";
            if (!EnsureFolder(folder.substr(0, folder.size() - 1))) {
                reason = folder + ": " + std::strerror(errno);
                return "";
            }
        }
        component.clear();
    }
    // A folder anybody may write to is no place for one player's files.
    if (IsSharedWithEveryone(folder)) {
        reason = folder + " is open to every user";
        return "";
    }
    if (!CEngine::IsFolderWritable(folder)) {
        reason = folder + ": " + std::strerror(errno);
        return "";
    }
    return folder;
}

// The last resort must be this user's own folder, not one planted by somebody else.
bool IsPrivateFolder(const std::string& folder)
{
    struct stat st;
    return lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

bool CEngine::IsFolderWritable(const std::string& folder)
{
    const std::string path = folder + kProbeName;
    // A probe left by an earlier crash is replaced; unlinking never follows a link.
    unlink(path.c_str());
    int fd = SaveFile::OpenNoFollow(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    const bool sized = fstat(fd, &st) == 0;
    const ssize_t written = write(fd, kProbeBytes, sizeof kProbeBytes);
    const int error = written < 1 ? errno : 0;
    close(fd);
    unlink(path.c_str());
    errno = error;
    return sized && written >= 1;
}

const std::string& CEngine::SaveFolderNotice() { return notice; }

std::string CEngine::FindSaveFolder(const std::string& subPath, const std::string& fallback)
{
    notice.clear();
    std::string firstReason;
    for (const std::string& root : Paths::SaveRoots()) {
        std::string reason;
        const std::string folder = TryCandidate(root, subPath, reason);
        if (!folder.empty()) {
            if (!firstReason.empty())
                notice = "Progress is saved in " + folder + " because " + firstReason + ".";
            return folder;
        }
        if (firstReason.empty())
            firstReason = reason;
    }
    GetLog().Warning("Unable to find suitable folder to save data.");
    std::fprintf(stderr, "Unable to find suitable folder to save data.\n");
    std::string result = Paths::InGameFolder(fallback);
    if (!result.empty() && result.back() != '/')
        result += '/';
    if (result.empty() || IsInGameFolder(result))
        result = Paths::FallbackSaveRoot();
    if (firstReason.empty())
        firstReason = "there is no folder for saves";
    if (EnsureFolderTree(result.substr(0, result.size() - 1)) && IsPrivateFolder(result) && IsFolderWritable(result))
        notice = "Progress is saved in " + result + " because " + firstReason +
                 ". Files in that folder may be removed when the computer restarts.";
    else
        notice = "Progress cannot be saved: " + firstReason + ", and " + result + " cannot be used either.";
    return result;
}

}  // namespace Brannok
