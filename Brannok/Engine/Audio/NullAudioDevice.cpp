/** @file NullAudioDevice.cpp The silent device refuses every sound, so nothing is ever registered on it. */
#include "Engine/Audio/NullAudioDevice.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/Audio/OggDecoder.h"

namespace Brannok {

std::unique_ptr<AudioStream> NullAudioDevice::CreateStream(std::unique_ptr<OggDecoder>, bool, std::string& error)
{
    error = "no audio output device";
    return nullptr;
}

}  // namespace Brannok
