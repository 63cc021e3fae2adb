// Helpers for tests that read the generated data folder.
#include "DataFolder.h"

#include <cairo.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace datatest {

// The data folder comes from the GAME_DATA_DIR build definition.
std::string DataDir() { return GAME_DATA_DIR; }

namespace {

// Both arguments are copies, so lowering them in place leaves the callers' strings alone; the cast
// to unsigned char keeps bytes above 127 valid for tolower.
bool SameLetters(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(a);
  lower(b);
  return a == b;
}

}  // namespace

std::string Resolve(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // The walk starts at the data folder's parent, so a game path begins with the data folder's own
  // name, as in "data\sound\x.ogg".
  fs::path at = fs::path(DataDir()).parent_path();
  std::size_t from = 0;
  // Each pass takes the text up to the next slash, or to the end when there is none. After the
  // last part, from passes the end and the loop stops: "data\sound\x.ogg" walks data, sound,
  // x.ogg.
  while (from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    const std::string part = path.substr(from, slash - from);
    from = slash + 1;
    // Empty parts, from doubled or leading slashes, and "." are skipped; ".." climbs one folder.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    bool found = false;
    std::error_code ec;
    // Each part is matched against the folder's entries whatever the letter case, and the first
    // entry the iteration yields wins. With the error code, an unreadable folder, or a file
    // reached mid-path, yields no entries, and the path counts as missing.
    for (const auto& entry : fs::directory_iterator(at, ec)) {
      if (SameLetters(entry.path().filename().string(), part)) {
        at = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return {};
  }
  // A path that ends at a folder resolves to nothing.
  return fs::is_regular_file(at) ? at.string() : std::string();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Decoded DecodeOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    d.error = "not an Ogg Vorbis file: " + path;
    return d;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = static_cast<int>(info->rate);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Reads up to 4096 frames per call as one array per channel and interleaves them frame by
    // frame. 0 means the end. A negative value is a decode error, and the samples decoded so far
    // are kept.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      d.error = "decode error in " + path;
      break;
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&vf);
  return d;
}

std::pair<int, int> PngSize(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  // Cairo returns an error surface when the file cannot be read, so the size is taken only on
  // success, and the surface is destroyed either way.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  }
  cairo_surface_destroy(s);
  return size;
}

FontFile ParseFont(const std::string& path) {
  FontFile f;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty()) continue;
    // The first non-empty line must be the header. A wrong header records an error, but the
    // remaining lines are still parsed.
    if (first) {
      if (line != "[HGEFONT]") f.error = "first line is not [HGEFONT]";
      first = false;
      continue;
    }
    if (line.rfind("Bitmap", 0) == 0) {
      char name[256] = {};
      // Accepts both "Bitmap = name" and "Bitmap=name"; the first Bitmap line that yields a name
      // wins.
      if (f.bitmap.empty() && std::sscanf(line.c_str(), "Bitmap = %255s", name) == 1) f.bitmap = name;
      if (f.bitmap.empty() && std::sscanf(line.c_str(), "Bitmap=%255s", name) == 1) f.bitmap = name;
    } else if (line.rfind("Char", 0) == 0) {
      std::size_t p = line.find('=');
      if (p == std::string::npos) {
        f.error = "Char line without '=': " + line;
        continue;
      }
      ++p;
      while (p < line.size() && line[p] == ' ') ++p;
      int code = -1;
      std::size_t rest = p;
      // After '=' comes either a quoted character, whose byte is the code (bytes above 127 give
      // 128..255), or a hex number, so "41" gives 65.
      if (p + 2 < line.size() && line[p] == '"') {
        code = static_cast<unsigned char>(line[p + 1]);
        rest = p + 3;
      } else {
        unsigned hex = 0;
        int used = 0;
        if (std::sscanf(line.c_str() + p, "%x%n", &hex, &used) == 1) {
          code = static_cast<int>(hex);
          rest = p + used;
        }
      }
      Rect r;
      int pre = 0, post = 0;
      // The six numbers after the code are x, y, width, height, and the pre and post offsets. A
      // code outside 0..255, or fewer than six numbers, makes the line an error, and a later error
      // replaces an earlier one.
      if (code < 0 || code > 255 ||
          std::sscanf(line.c_str() + rest, " , %d , %d , %d , %d , %d , %d", &r.x, &r.y, &r.w, &r.h, &pre, &post) != 6) {
        f.error = "unreadable Char line: " + line;
        continue;
      }
      f.glyphs[code] = r;
      f.offsets[code] = {pre, post};
    }
  }
  // first still being set means the file had no non-empty line.
  if (first) f.error = "empty font file";
  // A missing Bitmap line is reported only when nothing else went wrong.
  if (f.error.empty() && f.bitmap.empty()) f.error = "no Bitmap line";
  return f;
}

StringTable ParseStringTable(const std::string& path) {
  StringTable t;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const std::string s(bytes.begin(), bytes.end());
  const std::string header = "[HGESTRINGTABLE]";
  if (s.compare(0, header.size(), header) != 0) {
    t.error = "no [HGESTRINGTABLE] header";
    return t;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // Parsing starts one character past the header, skipping the line break that follows it.
  std::size_t i = header.size() + 1;
  while (i < s.size()) {
    while (i < s.size() && blank(s[i])) ++i;
    if (i >= s.size()) break;
    if (s[i] == ';') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    std::string key;
    while (i < s.size() && s[i] != '=' && !blank(s[i])) key += s[i++];
    while (i < s.size() && blank(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') {
      t.error = "no '=' after key " + key;
      return t;
    }
    ++i;
    while (i < s.size() && blank(s[i])) ++i;
    if (i >= s.size() || s[i] != '"') {
      t.error = "text of " + key + " is not quoted";
      return t;
    }
    ++i;
    std::string text;
    bool closed = false;
    while (i < s.size()) {
      const char c = s[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      // A backslash takes the next character as written, except n, which becomes a line break, so
      // \" puts a quote into the text.
      if (c == '\\' && i < s.size()) {
        const char e = s[i++];
        text += e == 'n' ? '\n' : e;
      } else if (c == '\r' || c == '\n') {
        while (!text.empty() && blank(text.back())) text.pop_back();
        while (i < s.size() && blank(s[i])) ++i;
        text += ' ';
      } else {
        text += c;
      }
    }
    if (!closed) {
      t.error = "text of " + key + " runs to the end of the file";
      return t;
    }
    // An overlong key is recorded as an error, but it is still stored and parsing continues; a
    // repeated key replaces the earlier text.
    if (key.size() > 63) t.error = "key longer than 63 characters: " + key;
    t.texts[key] = text;
  }
  return t;
}

}  // namespace datatest
