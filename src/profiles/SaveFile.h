/** @file SaveFile.h Whole-file reads and crash-safe writes for the save folder. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TarnFramework::SaveFile {

// A save larger than this is not one the game wrote.
inline constexpr size_t kMaxSaveSize = 16u << 20;

// False when the file cannot be opened, is not a regular file, or is too large.
bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes);

// Writes a temporary file beside the target, flushes it to disk and renames it
// over the target, so that a crash or a full disk leaves the old file whole.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Temporary files end with this; the folder scan removes leftovers of a crash.
inline constexpr const char* kTempSuffix = ".saving";

}  // namespace TarnFramework::SaveFile
