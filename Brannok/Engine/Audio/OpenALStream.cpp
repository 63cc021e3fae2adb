/** @file OpenALStream.cpp Streaming playback: refill the buffers OpenAL has finished with, once a frame. */
#include "Engine/Audio/OpenALStream.h"

#include "Engine/Audio/OggDecoder.h"
#include "Engine/Audio/OpenALSupport.h"
#include "Engine/CLog.h"

namespace Brannok {

std::unique_ptr<OpenALStream> OpenALStream::Create(std::unique_ptr<OggDecoder> decoder, std::string& error)
{
    alGetError();
    std::array<ALuint, kBufferCount> buffers{};
    alGenBuffers(kBufferCount, buffers.data());
    if (ALenum code = alGetError(); code != AL_NO_ERROR) {
        error = "no OpenAL buffers: " + OpenAL::ErrorText(code);
        return nullptr;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (ALenum code = alGetError(); code != AL_NO_ERROR) {
        alDeleteBuffers(kBufferCount, buffers.data());
        error = "no OpenAL source left: " + OpenAL::ErrorText(code);
        return nullptr;
    }
    OpenAL::PrepareSource(source, decoder->GetChannels());
    return std::unique_ptr<OpenALStream>(new OpenALStream(std::move(decoder), source, buffers));
}

OpenALStream::OpenALStream(std::unique_ptr<OggDecoder> source, unsigned int sourceId,
                           const std::array<unsigned int, kBufferCount>& bufferIds)
    : decoder(std::move(source)), source(sourceId), buffers(bufferIds)
{
    framesPerBuffer = static_cast<size_t>(static_cast<float>(decoder->GetRate()) * kSecondsPerBuffer);
    scratch.resize(framesPerBuffer * static_cast<size_t>(decoder->GetChannels()));
    format = OpenAL::FormatFor(decoder->GetChannels());
}

OpenALStream::~OpenALStream()
{
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(kBufferCount, buffers.data());
}

bool OpenALStream::Fill(unsigned int bufferId)
{
    const size_t channels = static_cast<size_t>(decoder->GetChannels());
    size_t frames = 0;
    bool rewoundWithoutData = false;
    while (frames < framesPerBuffer && !drained) {
        const size_t got = decoder->Read(scratch.data() + frames * channels, framesPerBuffer - frames);
        if (got > 0) {
            frames += got;
            rewoundWithoutData = false;
            continue;
        }
        if (decoder->Failed())
            ReportDecodeFailure();
        // A file that yields nothing even from its start would spin here forever.
        if (!repeat || rewoundWithoutData || !decoder->Rewind()) {
            drained = true;
            break;
        }
        rewoundWithoutData = true;
    }
    if (frames == 0)
        return false;
    alBufferData(bufferId, format, scratch.data(), static_cast<ALsizei>(frames * channels * sizeof(int16_t)),
                 decoder->GetRate());
    return alGetError() == AL_NO_ERROR;
}

void OpenALStream::ReportDecodeFailure()
{
    if (failureReported)
        return;
    failureReported = true;
    GetLog().Warning("Streamed audio stopped early: " + decoder->GetFailure() + ".");
}

void OpenALStream::Play()
{
    if (playing)
        return;
    alGetError();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    drained = !decoder->Rewind();
    ALuint queued[kBufferCount];
    int count = 0;
    for (ALuint buffer : buffers) {
        if (!Fill(buffer))
            break;
        queued[count++] = buffer;
    }
    if (count == 0)
        return;
    alSourceQueueBuffers(source, count, queued);
    alSourcePlay(source);
    playing = true;
}

void OpenALStream::Stop()
{
    // The next Play starts the file again from its beginning.
    playing = false;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

void OpenALStream::SetRepeat(bool value)
{
    repeat = value;
    // A stream that reached its end while not repeating may go on after all.
    if (repeat && playing)
        drained = false;
}

void OpenALStream::SetVolume(float value)
{
    volume = value;
    alSourcef(source, AL_GAIN, value);
}

void OpenALStream::Service()
{
    if (!playing)
        return;
    alGetError();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!drained && Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        // Played out to the end of a file that does not repeat.
        playing = false;
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // The queue ran dry between two frames; OpenAL stopped the source, and it
    // goes on with the fresh buffers rather than staying silent for good.
    if (state != AL_PLAYING)
        alSourcePlay(source);
}

}  // namespace Brannok
