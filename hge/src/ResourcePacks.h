/** @file ResourcePacks.h Zip archives attached as a first place to look for files. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ResourcePacks {
public:
    ~ResourcePacks() { RemoveAll(); }

    bool Attach(const std::string& path, const std::string& password);
    void Remove(const std::string& path);
    void RemoveAll();
    bool Empty() const { return packs.empty(); }

    enum class Result { NotFound, Loaded, Failed };
    // Looks for the name (any letter case, either slash) in the newest pack first.
    // On Loaded, *data is a malloc'd block the caller frees.
    Result Load(const std::string& name, void** data, uint32_t* size);

private:
    struct Pack {
        std::string path;
        std::string password;
        void* zip = nullptr;
    };
    std::vector<Pack> packs;  // newest first
};
