/** @file ResourcePacks.cpp Reading files out of attached zip archives. */
#include "ResourcePacks.h"

#include "PathResolver.h"

#include <unzip.h>
#include <strings.h>

#include <cstdlib>

namespace {

constexpr uint32_t kMaxPackedFile = 256u << 20;  // a damaged header must not make us allocate gigabytes

std::string Canonical(const std::string& name)
{
    std::string n = PathResolver::Normalize(name);
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    return n;
}

}  // namespace

bool ResourcePacks::Attach(const std::string& path, const std::string& password)
{
    unzFile zip = unzOpen(path.c_str());
    if (!zip)
        return false;
    packs.insert(packs.begin(), Pack{path, password, zip});
    return true;
}

void ResourcePacks::Remove(const std::string& path)
{
    for (auto it = packs.begin(); it != packs.end(); ++it) {
        if (it->path == path) {
            unzClose(it->zip);
            packs.erase(it);
            return;
        }
    }
}

void ResourcePacks::RemoveAll()
{
    for (Pack& p : packs)
        unzClose(p.zip);
    packs.clear();
}

ResourcePacks::Result ResourcePacks::Load(const std::string& name, void** data, uint32_t* size)
{
    const std::string wanted = Canonical(name);
    for (Pack& pack : packs) {
        if (unzGoToFirstFile(pack.zip) != UNZ_OK)
            continue;
        do {
            char entryName[1024];
            unz_file_info info;
            if (unzGetCurrentFileInfo(pack.zip, &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) !=
                UNZ_OK)
                break;
            if (strcasecmp(Canonical(entryName).c_str(), wanted.c_str()) != 0)
                continue;

            if (info.uncompressed_size > kMaxPackedFile)
                return Result::Failed;
            const char* pw = pack.password.empty() ? nullptr : pack.password.c_str();
            if (unzOpenCurrentFilePassword(pack.zip, pw) != UNZ_OK)
                return Result::Failed;
            uint32_t length = static_cast<uint32_t>(info.uncompressed_size);
            void* block = std::malloc(length ? length : 1);
            int read = block ? unzReadCurrentFile(pack.zip, block, length) : -1;
            // A wrong password shows as a read error or a checksum mismatch at close.
            int closed = unzCloseCurrentFile(pack.zip);
            if (read != static_cast<int>(length) || closed != UNZ_OK) {
                std::free(block);
                return Result::Failed;
            }
            *data = block;
            *size = length;
            return Result::Loaded;
        } while (unzGoToNextFile(pack.zip) == UNZ_OK);
    }
    return Result::NotFound;
}
