// The colour conversion to 4:2:0 and the Theora and Ogg calls behind MovieEncoder.
#include "MovieEncoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace assetgen {

namespace {

// Casts the opaque pointers kept in the header back to their libtheora and libogg types. Every
// library call in this file goes through these two.
th_enc_ctx* Encoder(void* p) { return static_cast<th_enc_ctx*>(p); }
ogg_stream_state* Stream(void* p) { return static_cast<ogg_stream_state*>(p); }

// Clamps a converted value into a byte, so rounding past either end gives 0 or 255 instead of
// wrapping.
unsigned char Byte(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

}  // namespace

MovieEncoder::MovieEncoder(const std::string& path, int width, int height, int fps, int quality)
    : width_(width), height_(height) {
  // Theora frames are built from 16 x 16 macroblocks. The picture size is used as the frame size
  // here, so both must fit that grid, which also keeps the 2 x 2 chroma loop in addFrame even.
  if (width % 16 || height % 16) throw std::runtime_error("movie size must be a multiple of 16");
  th_info info;
  th_info_init(&info);
  info.frame_width = info.pic_width = static_cast<ogg_uint32_t>(width);
  info.frame_height = info.pic_height = static_cast<ogg_uint32_t>(height);
  info.fps_numerator = static_cast<ogg_uint32_t>(fps);
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = quality;
  // Six low granule bits count frames since the last keyframe, so the encoder puts in a keyframe
  // at least every 64 frames.
  info.keyframe_granule_shift = 6;
  encoder_ = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder_) throw std::runtime_error("theora encoder refused the settings");
  // The fastest level: the pictures are smooth and build time matters more than a few bytes.
  int speed = 0;
  th_encode_ctl(Encoder(encoder_), TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof(speed));
  th_encode_ctl(Encoder(encoder_), TH_ENCCTL_SET_SPLEVEL, &speed, sizeof(speed));

  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    th_encode_free(Encoder(encoder_));
    throw std::runtime_error("cannot write " + path);
  }
  stream_ = new ogg_stream_state;
  // The serial comes from the name, so equal pictures give equal bytes.
  ogg_stream_init(Stream(stream_), static_cast<int>(std::hash<std::string>{}(path.substr(path.find_last_of('/') + 1)) & 0x7FFFFFFF));
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  bool first = true;
  // th_encode_flushheader yields the identification, comment and setup packets in turn and returns
  // 0 once all are out. The flush after the loop puts the last two on a page, so the first frame
  // starts a fresh one.
  while (th_encode_flushheader(Encoder(encoder_), &comment, &packet) > 0) {
    ogg_stream_packetin(Stream(stream_), &packet);
    // The identification header has a page of its own.
    if (first) writePages(true);
    first = false;
  }
  writePages(true);
  th_comment_clear(&comment);
  // One frame's planes, reused for every frame: 640 x 480 gives 307200 luma bytes and 76800 for
  // each quarter-size chroma plane.
  y_.resize(static_cast<size_t>(width) * height);
  cb_.resize(y_.size() / 4);
  cr_.resize(y_.size() / 4);
}

MovieEncoder::~MovieEncoder() {
  if (encoder_) th_encode_free(Encoder(encoder_));
  if (stream_) {
    ogg_stream_clear(Stream(stream_));
    delete Stream(stream_);
  }
  if (file_) std::fclose(file_);
}

void MovieEncoder::writePages(bool flush) {
  ogg_page page;
  // With flush set, every buffered packet is pushed out, even onto a part-filled page; without it
  // only full pages leave and the rest waits for later frames.
  while (flush ? ogg_stream_flush(Stream(stream_), &page) : ogg_stream_pageout(Stream(stream_), &page)) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file_);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file_);
  }
}

void MovieEncoder::addFrame(cairo_surface_t* picture, bool last) {
  // Makes cairo finish pending drawing into memory before the pixels are read.
  cairo_surface_flush(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  if (cairo_image_surface_get_width(picture) != width_ || cairo_image_surface_get_height(picture) != height_)
    throw std::runtime_error("movie frame has the wrong size");
  // Studio-swing BT.601, the inverse of what the player does; chroma averaged over 2 x 2.
  for (int row = 0; row < height_; row += 2) {
    for (int col = 0; col < width_; col += 2) {
      int sumB = 0, sumR = 0;
      for (int dy = 0; dy < 2; ++dy) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(row + dy) * stride) + col;
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint32_t v = px[dx];
          // An ARGB32 pixel is one native 32-bit word with red, green and blue in the three low
          // bytes. For white, Y is (220 x 255 + 128) / 256 + 16 = 235, and the chroma coefficients
          // cancel to give 128.
          const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
          y_[static_cast<size_t>(row + dy) * width_ + col + dx] = Byte((66 * r + 129 * g + 25 * b + 128) / 256 + 16);
          sumB += -38 * r - 74 * g + 112 * b;
          sumR += 112 * r - 94 * g - 18 * b;
        }
      }
      // Each chroma sum holds four pixels at a scale of 256, hence the division by 1024. The block
      // at row 2, column 4 of a 640-wide frame lands at 1 x 320 + 2 = 322.
      const size_t c = static_cast<size_t>(row / 2) * (width_ / 2) + col / 2;
      cb_[c] = Byte((sumB + 512) / 1024 + 128);
      cr_[c] = Byte((sumR + 512) / 1024 + 128);
    }
  }
  th_ycbcr_buffer planes;
  planes[0] = {width_, height_, width_, y_.data()};
  planes[1] = {width_ / 2, height_ / 2, width_ / 2, cb_.data()};
  planes[2] = {width_ / 2, height_ / 2, width_ / 2, cr_.data()};
  if (th_encode_ycbcr_in(Encoder(encoder_), planes) != 0) throw std::runtime_error("theora refused a frame");
  ogg_packet packet;
  while (th_encode_packetout(Encoder(encoder_), last ? 1 : 0, &packet) > 0) ogg_stream_packetin(Stream(stream_), &packet);
  writePages(last);
}

}  // namespace assetgen
