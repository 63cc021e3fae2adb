// Ogg Theora encoding of pictures drawn with cairo, for the game's movies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen {

class MovieEncoder {
 public:
  // Width and height must be multiples of 16. Throws std::runtime_error.
  MovieEncoder(const std::string& path, int width, int height, int fps, int quality);
  ~MovieEncoder();
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  // An ARGB32 surface of the movie's size; `last` closes the stream.
  void addFrame(cairo_surface_t* picture, bool last);

 private:
  void writePages(bool flush);

  std::FILE* file_ = nullptr;
  int width_, height_;
  void* encoder_ = nullptr;  // th_enc_ctx, kept out of the header
  void* stream_ = nullptr;   // ogg_stream_state
  std::vector<unsigned char> y_, cb_, cr_;
};

}  // namespace assetgen
