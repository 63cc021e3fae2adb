/** @file DataPath.h Finds a data file named the Windows way ("data\Level\tokens.xml") on this file system. */
#pragma once

#include <string>

namespace TarnFramework::DataPath {

// Backslashes become slashes, each component loses its trailing blanks, a
// relative path starts at the game folder, and every component is matched
// without regard to letter case. Components that are not found stay as written.
std::string Resolve(const std::string& path);

}  // namespace TarnFramework::DataPath
