// Ogg Vorbis encoding of generated sound through libvorbisenc.
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace assetgen {

namespace {

int SerialFor(const std::string& path) {
  // FNV-1a over the file name: fixed per file, different between files.
  std::uint32_t h = 2166136261u;
  for (char c : std::filesystem::path(path).filename().string()) {
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  // Only the name counts, not the folder. The top bit is cleared so the serial is a non-negative
  // int.
  return static_cast<int>(h & 0x7FFFFFFF);
}

class OggFile {
 public:
  explicit OggFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")), path_(path) {
    if (!file_) throw std::runtime_error("cannot write " + path);
  }
  ~OggFile() {
    if (file_) std::fclose(file_);
  }
  // A short write throws; the destructor still closes the file.
  void write(const ogg_page& page) {
    if (std::fwrite(page.header, 1, page.header_len, file_) != static_cast<std::size_t>(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, file_) != static_cast<std::size_t>(page.body_len)) {
      throw std::runtime_error("cannot write " + path_);
    }
  }

 private:
  std::FILE* file_;
  std::string path_;
};

}  // namespace

void WriteOggVorbis(const std::string& path, const std::vector<const std::vector<float>*>& channels,
                    int sampleRate, float quality) {
  const int channelCount = static_cast<int>(channels.size());
  // The first channel sets the frame count, and channels.at throws if the list is empty.
  const long frames = static_cast<long>(channels.at(0)->size());
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channelCount, sampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, SerialFor(path));

  OggFile out(path);
  ogg_packet header, commentPacket, codebook;
  // The identification, comment and codebook headers go in first, in that order.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  ogg_page page;
  // The audio must begin on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) out.write(page);

  constexpr long kChunk = 4096;
  long done = 0;
  bool ended = false;
  while (!ended) {
    if (done < frames) {
      // Audio goes in 4096 frames at a time: 10000 frames are fed as 4096, 4096 and 1808, and
      // calls with 0 then mark the end.
      const long n = std::min(kChunk, frames - done);
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (int c = 0; c < channelCount; ++c) {
        // Copies each channel into the encoder's own per-channel buffer.
        for (long i = 0; i < n; ++i) buffer[c][i] = (*channels[c])[done + i];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    }
    // Each finished block is analysed and passed to the bitrate stage, from which whole packets
    // are then pulled.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        // Once the end-of-stream packet is in, pageout also gives up the last partial page, whose
        // eos flag stops the loop. Until then the outer loop keeps signalling the end and
        // draining.
        while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
          out.write(page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }
  // Cleanup runs in reverse order of setup, with the info cleared last. The file closes when out
  // leaves scope.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

}  // namespace assetgen
