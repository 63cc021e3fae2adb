/** @file SaveFile.cpp POSIX file work behind the saves: read whole, open without following links, write through a temporary file and rename. */
#include "SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace SaveFile {

namespace {

constexpr size_t kRandomPart = 6;

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool WriteFully(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

int OpenNoFollow(const char* path, int flags, unsigned mode)
{
    return ::open(path, flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

std::FILE* OpenStream(const std::string& path, const char* mode)
{
    const std::string m = mode ? mode : "";
    int flags = 0;
    if (m == "wb")
        flags = O_WRONLY | O_CREAT | O_TRUNC;
    else if (m == "ab")
        flags = O_WRONLY | O_CREAT | O_APPEND;
    else if (m == "r+b")
        flags = O_RDWR;
    else
        return nullptr;
    int fd = OpenNoFollow(path.c_str(), flags);
    if (fd < 0)
        return nullptr;
    // A fifo or a device in the file's place would block or swallow the writes.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream)
        ::close(fd);
    return stream;
}

bool IsRealFolder(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsLeftoverTemp(const std::string& fileName)
{
    const size_t suffix = std::strlen(kTempSuffix);
    if (fileName.size() <= suffix + kRandomPart + 1 || !fileName.ends_with(kTempSuffix))
        return false;
    return fileName[fileName.size() - suffix - kRandomPart - 1] == '.';
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kMaxSaveSize;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                ok = false;
            else
                done += static_cast<size_t>(count);
        }
    }
    ::close(fd);
    return ok;
}

bool WriteAtomically(const std::string& path, const void* data, size_t size)
{
    std::string temp = path + "." + std::string(kRandomPart, 'X') + kTempSuffix;
    // mkstemps creates with O_EXCL: a link in the temporary file's place is never followed.
    int fd = ::mkstemps(temp.data(), static_cast<int>(std::strlen(kTempSuffix)));
    if (fd < 0)
        return false;
    bool ok = WriteFully(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int saved = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    // mkstemps makes the file private; a save is an ordinary user file.
    if (ok)
        ::chmod(temp.c_str(), 0644);
    // rename replaces a link at the target itself, never what it points at.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        saved = ok ? errno : saved;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // The rename itself is only durable once the folder is flushed.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return WriteAtomically(path, bytes.data(), bytes.size());
}

}  // namespace SaveFile
