/** @file Files.cpp Resource files, packs, folder listing and the settings file. */
#include "HGE_Impl.h"

#include "PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Loose resource files are read whole into memory, so any file larger than this cap is refused.
constexpr long kMaxResourceFile = 512L << 20;
}

const char* HGE_Impl::Resource_MakePath(const char* filename)
{
    std::string name = filename ? filename : "";
    // A name starting with a slash or backslash is absolute. Any other name is joined to
    // baseFolder by plain concatenation, with no separator added.
    bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::string path = absolute ? name : baseFolder + name;
    // The path lives in pathBuffer, so the returned pointer is only valid until the next call.
    pathBuffer = PathResolver::Normalize(path);
    return pathBuffer.c_str();
}

std::string HGE_Impl::ResolveFile(const char* filename)
{
    // Each component of the full path is matched without regard to case. Names that are not found
    // are kept as written.
    return PathResolver::Resolve(Resource_MakePath(filename));
}

void* HGE_Impl::Resource_Load(const char* filename, DWORD* size)
{
    if (!filename || !*filename) {
        PostError("Can't load resource: ");
        return nullptr;
    }
    // Packs are searched before the folder. Only NotFound falls through; a pack that holds the
    // file but fails to read it does not fall back to the loose file.
    if (!packs.Empty()) {
        void* data = nullptr;
        uint32_t length = 0;
        switch (packs.Load(filename, &data, &length)) {
        case ResourcePacks::Result::Loaded:
            if (size)
                *size = length;
            return data;
        case ResourcePacks::Result::Failed: {
            std::string text = std::string("Can't read file from resource pack: ") + filename;
            PostError(text.c_str());
            return nullptr;
        }
        case ResourcePacks::Result::NotFound: break;
        }
    }

    std::string path = ResolveFile(filename);
    std::string failure = std::string("Can't load resource: ") + filename;
    FILE* f = std::fopen(path.c_str(), "rb");
    struct stat st;
    // The checks are made with fstat on the open stream, so they apply to the file actually
    // opened. Folders, devices and files over the cap are all refused.
    if (!f || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxResourceFile) {
        if (f)
            std::fclose(f);
        PostError(failure.c_str());
        return nullptr;
    }
    size_t length = static_cast<size_t>(st.st_size);
    // An empty file still gets a non-null one-byte block. This lets an empty resource load
    // successfully, with *size set to 0.
    void* data = std::malloc(length ? length : 1);
    // A short read counts as a failure.
    bool ok = data && std::fread(data, 1, length, f) == length;
    std::fclose(f);
    if (!ok) {
        std::free(data);
        PostError(failure.c_str());
        return nullptr;
    }
    if (size)
        *size = static_cast<DWORD>(length);
    // Loose-file data comes from malloc, which is what Resource_Free releases.
    return data;
}

void HGE_Impl::Resource_Free(void* res)
{
    std::free(res);
}

bool HGE_Impl::Resource_AttachPack(const char* filename, const char* password)
{
    if (!filename)
        return false;
    std::string path = ResolveFile(filename);
    // Removing the path first means that attaching the same pack again replaces it rather than
    // adding it twice.
    packs.Remove(path);
    // A null password is passed as an empty one.
    return packs.Attach(path, password ? password : "");
}

void HGE_Impl::Resource_RemovePack(const char* filename)
{
    if (filename)
        packs.Remove(ResolveFile(filename));
}

void HGE_Impl::Resource_RemoveAllPacks()
{
    packs.RemoveAll();
}

// A wildcard starts a new listing and returns its first name; null continues it.
static const char* NextEnumResult(std::vector<std::string>& results, size_t& pos)
{
    // Each call moves one entry forward. Once past the end, every further call returns null until
    // a new wildcard starts a listing.
    return pos < results.size() ? results[pos++].c_str() : nullptr;
}

const char* HGE_Impl::Resource_EnumFiles(const char* wildcard)
{
    if (wildcard) {
        // Files and folders share enumResults and enumPos, so starting one listing abandons the
        // other.
        enumResults.clear();
        enumPos = 0;
        std::string full = Resource_MakePath(wildcard);
        // With no slash, find_last_of gives npos, and npos + 1 wraps to 0. The folder is then
        // empty, so "." is opened, and the whole string becomes the pattern.
        size_t slash = full.find_last_of('/');
        // Only the folder is resolved. The pattern is matched against each name by WildcardMatch,
        // also without regard to case.
        std::string folder = PathResolver::Resolve(full.substr(0, slash + 1));
        std::string pattern = full.substr(slash + 1);
        if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
            while (dirent* e = readdir(dir)) {
                struct stat st;
                // stat follows links, so a link to a regular file is listed like the file itself.
                if (stat((folder + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                    PathResolver::WildcardMatch(pattern.c_str(), e->d_name))
                    enumResults.push_back(e->d_name);
            }
            closedir(dir);
        }
        // Sorting makes the order independent of readdir.
        std::sort(enumResults.begin(), enumResults.end());
    }
    return NextEnumResult(enumResults, enumPos);
}

const char* HGE_Impl::Resource_EnumFolders(const char* wildcard)
{
    if (wildcard) {
        enumResults.clear();
        enumPos = 0;
        std::string full = Resource_MakePath(wildcard);
        size_t slash = full.find_last_of('/');
        std::string folder = PathResolver::Resolve(full.substr(0, slash + 1));
        std::string pattern = full.substr(slash + 1);
        if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
            while (dirent* e = readdir(dir)) {
                std::string name = e->d_name;
                struct stat st;
                // The entries "." and ".." are skipped, so they are never offered as folders.
                if (name != "." && name != ".." && stat((folder + name).c_str(), &st) == 0 &&
                    S_ISDIR(st.st_mode) && PathResolver::WildcardMatch(pattern.c_str(), name.c_str()))
                    enumResults.push_back(name);
            }
            closedir(dir);
        }
        std::sort(enumResults.begin(), enumResults.end());
    }
    return NextEnumResult(enumResults, enumPos);
}

void HGE_Impl::Ini_SetInt(const char* section, const char* name, int value)
{
    ini.SetInt(section, name, value);
}

int HGE_Impl::Ini_GetInt(const char* section, const char* name, int def_val)
{
    return ini.GetInt(section, name, def_val);
}

void HGE_Impl::Ini_SetFloat(const char* section, const char* name, float value)
{
    ini.SetFloat(section, name, value);
}

float HGE_Impl::Ini_GetFloat(const char* section, const char* name, float def_val)
{
    return ini.GetFloat(section, name, def_val);
}

void HGE_Impl::Ini_SetString(const char* section, const char* name, const char* value)
{
    // A null value is stored as an empty string.
    ini.Set(section, name, value ? value : "");
}

const char* HGE_Impl::Ini_GetString(const char* section, const char* name, const char* def_val)
{
    auto v = ini.Get(section, name);
    // The result is copied into iniBuffer, which the next call overwrites. A missing key with a
    // null default gives "".
    iniBuffer = v ? *v : (def_val ? def_val : "");
    return iniBuffer.c_str();
}
