/** @file OpenALDevice.h The sound card, or an in-memory mixer for tests, through OpenAL Soft. */
#pragma once

#include "Engine/Audio/AudioDevice.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Brannok {

class OpenALDevice : public AudioDevice {
public:
    // The system's default output; null, with the reason, when there is none.
    static std::unique_ptr<OpenALDevice> OpenDefault(std::string& error);
    // A device that mixes only when asked, into memory, as 32-bit float stereo.
    static std::unique_ptr<OpenALDevice> OpenLoopback(int rate, std::string& error);

    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    bool HasOutput() const override { return true; }
    std::unique_ptr<AudioStream> CreateStream(std::unique_ptr<OggDecoder> source, bool streamed,
                                              std::string& error) override;

    // Loopback devices only: mixes the next `frames` frames, left and right interleaved.
    bool Render(float* out, size_t frames);

private:
    OpenALDevice(void* device, void* context, bool loopback);
    std::unique_ptr<AudioStream> MakeEffect(OggDecoder& source, std::string& error);

    void* device;
    void* context;
    bool loopback;
};

}  // namespace Brannok
