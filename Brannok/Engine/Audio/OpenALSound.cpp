/** @file OpenALSound.cpp A whole effect on one source; OpenAL's own looping is left off, the manager restarts it. */
#include "Engine/Audio/OpenALSound.h"

#include "Engine/Audio/OpenALSupport.h"

namespace Brannok {

// The header stores the OpenAL names as unsigned int, so both types have to be the same size.
static_assert(sizeof(unsigned int) == sizeof(ALuint));

std::unique_ptr<OpenALSound> OpenALSound::Create(const std::vector<int16_t>& samples, int channels, int rate,
                                                 std::string& error)
{
    // Any error left over from earlier calls is cleared, so each check below sees only its own
    // call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (ALenum code = alGetError(); code != AL_NO_ERROR) {
        error = "no OpenAL buffer: " + OpenAL::ErrorText(code);
        return nullptr;
    }
    alBufferData(buffer, OpenAL::FormatFor(channels), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
    if (ALenum code = alGetError(); code != AL_NO_ERROR) {
        // Every failure path deletes what was made before it, so nothing is left behind.
        alDeleteBuffers(1, &buffer);
        error = "OpenAL refused the sound data: " + OpenAL::ErrorText(code);
        return nullptr;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (ALenum code = alGetError(); code != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = "no OpenAL source left: " + OpenAL::ErrorText(code);
        return nullptr;
    }
    OpenAL::PrepareSource(source, channels);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return std::unique_ptr<OpenALSound>(new OpenALSound(source, buffer));
}

// The source is deleted before the buffer, because OpenAL does not delete a buffer that is still
// attached to a source.
OpenALSound::~OpenALSound()
{
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
}

void OpenALSound::Play()
{
    wanted = true;
    // alSourcePlay would rewind a playing source; a second start lets it run on.
    if (!IsPlaying())
        alSourcePlay(source);
}

void OpenALSound::Stop()
{
    wanted = false;
    alSourceStop(source);
    // The rewind makes the next Play start from the first sample.
    alSourceRewind(source);
}

// A paused source does not count as playing, so Play after Pause calls alSourcePlay, which resumes
// it.
bool OpenALSound::IsPlaying() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenALSound::SetVolume(float value)
{
    volume = value;
    alSourcef(source, AL_GAIN, value);
}

long OpenALSound::GetSamplePosition() const
{
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void OpenALSound::Pause()
{
    // Clearing `wanted` keeps Service from restarting a paused repeating effect.
    wanted = false;
    alSourcePause(source);
}

void OpenALSound::Service()
{
    // Repeating happens here, not in OpenAL: a stopped source that is still wanted starts again
    // from its beginning, up to one Service call after it ended.
    if (repeat && wanted && !IsPlaying())
        alSourcePlay(source);
}

}  // namespace Brannok
