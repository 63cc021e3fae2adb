/** @file OggDecoder.h Decodes an Ogg Vorbis file held in memory into 16-bit PCM. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {

class OggDecoder {
public:
    // Takes the whole file. Null, with the reason in `error`, when it is not a
    // Vorbis stream the game can play (mono or stereo, a sane sample rate).
    static std::unique_ptr<OggDecoder> Open(std::vector<unsigned char> file, std::string& error);

    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int GetChannels() const { return channels; }
    int GetRate() const { return rate; }

    // Up to `frames` interleaved frames into `out`; 0 at the end of the file
    // or once the file turned out to be damaged further in.
    size_t Read(int16_t* out, size_t frames);
    // Everything up to `maxFrames`; `truncated` tells whether more was left.
    std::vector<int16_t> ReadAll(size_t maxFrames, bool& truncated);
    bool Rewind();

    // Set when decoding stopped early on damaged data; the reason is kept.
    bool Failed() const { return !failure.empty(); }
    const std::string& GetFailure() const { return failure; }

private:
    struct State;
    explicit OggDecoder(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
    int channels = 0;
    int rate = 0;
    std::string failure;
};

}  // namespace Brannok
