/** @file OpenALSupport.h Small helpers shared by the OpenAL sound, stream and device files. */
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>

namespace Brannok::OpenAL {

inline ALenum FormatFor(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

inline std::string ErrorText(ALenum code)
{
    switch (code) {
        case AL_INVALID_NAME:
            return "invalid name";
        case AL_INVALID_ENUM:
            return "invalid enum";
        case AL_INVALID_VALUE:
            return "invalid value";
        case AL_INVALID_OPERATION:
            return "invalid operation";
        case AL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "error " + std::to_string(code);
    }
}

// Sounds of a 2D game sit on the listener: no distance, no panning, and a
// stereo file keeps its own left and right instead of being placed at two
// virtual speakers.
inline void PrepareSource(ALuint source, int channels)
{
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    if (channels == 2 && alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

}  // namespace Brannok::OpenAL
