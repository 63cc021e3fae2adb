// Helpers for tests that read the generated data folder.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace datatest {

std::string DataDir();

// Resolves a game path ("data\Fonts\Main.fnt", any letter case) under the data folder's parent;
// empty when no such file exists.
std::string Resolve(const std::string& gamePath);

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Decoded Ogg Vorbis, channels interleaved, or an empty result with `error` set.
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;
  std::string error;
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};
Decoded DecodeOgg(const std::string& path);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Width and height of a PNG file, or (0, 0) when it cannot be read.
std::pair<int, int> PngSize(const std::string& path);

// A parsed "[HGEFONT]" file; `error` is empty when it parsed.
struct FontFile {
  std::string error;
  std::string bitmap;
  std::map<int, Rect> glyphs;
  std::map<int, std::pair<int, int>> offsets;  // pre, post
};
FontFile ParseFont(const std::string& path);

// Key -> text of a "[HGESTRINGTABLE]" file; `error` is empty when the whole file parsed.
struct StringTable {
  std::string error;
  std::map<std::string, std::string> texts;
};
StringTable ParseStringTable(const std::string& path);

}  // namespace datatest
