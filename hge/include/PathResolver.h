/** @file PathResolver.h Windows-style paths found on a case-sensitive file system; every file access goes through it. */
#pragma once

#include <string>

namespace PathResolver {

// Backslashes become slashes; each component loses its trailing blanks.
std::string Normalize(const std::string& path);

// Finds the file or folder that the path means, matching each component without
// regard to letter case. Components that do not exist are kept as written, so the
// result also serves for files about to be created.
std::string Resolve(const std::string& path);

// Case-insensitive match of a name against a pattern with '*' and '?'.
bool WildcardMatch(const char* pattern, const char* name);

}  // namespace PathResolver
