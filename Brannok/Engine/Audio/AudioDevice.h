/** @file AudioDevice.h The output the audio manager plays through; the OpenAL one or none at all. */
#pragma once

#include <memory>
#include <string>

namespace Brannok {

class AudioStream;
class OggDecoder;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // False for the stand-in that is used when no sound card answered.
    virtual bool HasOutput() const = 0;

    // A whole effect is decoded at once; a streamed one keeps the decoder and
    // reads from it while it plays. Null, with the reason in `error`, when the
    // device cannot take it.
    virtual std::unique_ptr<AudioStream> CreateStream(std::unique_ptr<OggDecoder> source, bool streamed,
                                                      std::string& error) = 0;
};

}  // namespace Brannok
