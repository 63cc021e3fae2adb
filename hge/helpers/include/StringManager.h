/** @file StringManager.h The current string table, through which every visible text is looked up by key. */
#pragma once

#include "hgeTextTable.h"

#include <memory>

class StringManager {
public:
    // Replaces the current table; texts handed out from the old one are gone.
    // False when the file could not be read as a table (every lookup then finds nothing).
    bool Load(const char* filename);
    // The text of the key, or null when there is no table or no such key.
    const char* Lookup(const char* key) const;
    const hgeTextTable* Table() const { return table.get(); }

private:
    std::unique_ptr<hgeTextTable> table;
};
