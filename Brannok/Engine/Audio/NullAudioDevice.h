/** @file NullAudioDevice.h The device of a machine without sound output: it accepts nothing and plays nothing. */
#pragma once

#include "Engine/Audio/AudioDevice.h"

namespace Brannok {

class NullAudioDevice : public AudioDevice {
public:
    bool HasOutput() const override { return false; }
    std::unique_ptr<AudioStream> CreateStream(std::unique_ptr<OggDecoder> source, bool streamed,
                                              std::string& error) override;
};

}  // namespace Brannok
