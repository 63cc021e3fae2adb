/** @file hgeTextTable.h A string table: texts by key, read from an "[HGESTRINGTABLE]" file. */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class hgeTextTable {
public:
    static constexpr size_t kMaxKeyLength = 63;
    static constexpr size_t kMaxTextLength = 8191;

    explicit hgeTextTable(const char* filename);
    // The same reading over bytes already in memory; the name is used in messages only.
    hgeTextTable(const char* data, size_t size, const char* name);

    // The text of the key (exact, case-sensitive), or null.
    const char* Lookup(const char* key) const;
    // The file was read and had the right header (a malformed entry may still have cut it short).
    bool IsLoaded() const { return loaded; }
    size_t Count() const { return entries.size(); }
    // False when an entry was malformed or its text never closed: the entries after it are lost.
    bool IsWhole() const { return loaded && whole; }
    std::vector<std::string> Keys() const;

private:
    struct Entry {
        std::string key;
        std::string text;
    };

    void Parse(const char* data, size_t size, const char* name);

    std::vector<Entry> entries;  // in file order; a later duplicate wins
    bool loaded = false;
    bool whole = true;
};
