/** @file StringManager.h Placeholder string manager: remembers which table was asked for, holds no texts yet. */
#pragma once

#include <string>

namespace Brannok {

// Stands in until the string tables land: every lookup answers "no entry",
// which callers already handle by showing nothing.
class StringManager {
public:
    StringManager() = default;
    ~StringManager() = default;
    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    bool Load(const std::string& file);
    const char* Lookup(const std::string& key) const;
    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};

}  // namespace Brannok
