/** @file OpenALStream.h A file decoded while it plays, through a few OpenAL buffers queued on one source. */
#pragma once

#include "Engine/Audio/AudioStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {

class OggDecoder;

class OpenALStream : public AudioStream {
public:
    // Enough queued to ride out a long frame (a level loading in one step).
    static constexpr int kBufferCount = 4;
    static constexpr float kSecondsPerBuffer = 0.4f;

    static std::unique_ptr<OpenALStream> Create(std::unique_ptr<OggDecoder> decoder, std::string& error);
    ~OpenALStream() override;
    OpenALStream(const OpenALStream&) = delete;
    OpenALStream& operator=(const OpenALStream&) = delete;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    void SetRepeat(bool value) override;
    void SetVolume(float value) override;
    float GetVolume() const override { return volume; }
    void Service() override;

private:
    OpenALStream(std::unique_ptr<OggDecoder> decoder, unsigned int sourceId,
                 const std::array<unsigned int, kBufferCount>& bufferIds);

    // Decodes the next stretch into `bufferId`, wrapping to the start of the
    // file when repeating so that the loop point falls inside a buffer.
    bool Fill(unsigned int bufferId);
    void ReportDecodeFailure();

    std::unique_ptr<OggDecoder> decoder;
    unsigned int source;
    std::array<unsigned int, kBufferCount> buffers;
    std::vector<int16_t> scratch;
    size_t framesPerBuffer = 0;
    int format = 0;
    float volume = 1.0f;
    bool repeat = false;
    bool playing = false;
    // The file has no more data for this run.
    bool drained = false;
    bool failureReported = false;
};

}  // namespace Brannok
