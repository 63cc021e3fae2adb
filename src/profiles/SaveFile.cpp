/** @file SaveFile.cpp POSIX file work behind the saves: read whole, write through a temporary file and rename. */
#include "profiles/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TarnFramework::SaveFile {

namespace {

// The trailing slash is kept, so "saves/p1.dat" gives "saves/"; a bare file name gives "." and the
// folder sync then opens the current directory.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// write may take fewer bytes than asked, so the loop advances past each partial write and retries
// on EINTR; true means every byte reached the kernel.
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

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // The size is checked before resize, so an oversized file, or a pipe or device, is refused
    // without allocating for it.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kMaxSaveSize;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read of 0 before st_size bytes arrive means the file shrank after fstat, and it
            // counts as failure.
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

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The six X characters sit just before the suffix; mkstemps replaces only them with a unique
    // string. The temporary file lies in the target's folder, so the rename stays on one file
    // system.
    std::string temp = path + ".XXXXXX" + kTempSuffix;
    int fd = ::mkstemps(temp.data(), static_cast<int>(std::strlen(kTempSuffix)));
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the name never points at a file whose bytes are
    // not yet on disk.
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Close runs even after a failed write so the descriptor is released; a failed close also
    // fails the save.
    ok = ::close(fd) == 0 && ok;
    // mkstemps makes the file private; a save is an ordinary user file.
    if (ok)
        ::chmod(temp.c_str(), 0644);
    // On any failure the temporary file is removed and the target keeps its old contents.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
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

}  // namespace TarnFramework::SaveFile
