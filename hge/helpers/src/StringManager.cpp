/** @file StringManager.cpp Loading and replacing the current string table. */
#include "StringManager.h"

bool StringManager::Load(const char* filename)
{
    table.reset();
    table = std::make_unique<hgeTextTable>(filename);
    return table->IsLoaded();
}

const char* StringManager::Lookup(const char* key) const { return table ? table->Lookup(key) : nullptr; }
