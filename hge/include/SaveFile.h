/** @file SaveFile.h Every file the game writes into the save folder goes through here: no links followed, crash-safe replaces. */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace SaveFile {

// A save larger than this is not one the game wrote.
inline constexpr size_t kMaxSaveSize = 16u << 20;

// False when the file cannot be opened, is not a regular file, or is too large.
bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes);

// Writes a temporary file beside the target, flushes it to disk and renames it
// over the target, so that a crash or a full disk leaves the old file whole.
// On failure errno tells why.
bool WriteAtomically(const std::string& path, const void* data, size_t size);
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Temporary files are the target's name, six random characters and this suffix;
// the folder scan removes leftovers of a crash.
inline constexpr const char* kTempSuffix = ".saving";
bool IsLeftoverTemp(const std::string& fileName);

// open(2) that refuses a symbolic link in the last component, so a link planted in
// the save folder never makes the game write elsewhere. Safe in a signal handler.
int OpenNoFollow(const char* path, int flags, unsigned mode = 0644);

// The same as a stdio stream; mode is "wb" (create or empty), "ab" (create or
// append) or "r+b" (an existing file). Null when refused or for another mode.
std::FILE* OpenStream(const std::string& path, const char* mode);

// A folder that is itself a folder, not a link to one.
bool IsRealFolder(const std::string& path);

}  // namespace SaveFile
