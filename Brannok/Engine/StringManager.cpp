/** @file StringManager.cpp The empty string table. */
#include "Engine/StringManager.h"

namespace Brannok {

bool StringManager::Load(const std::string& file)
{
    fileName = file;
    return false;
}

const char* StringManager::Lookup(const std::string&) const { return nullptr; }

}  // namespace Brannok
