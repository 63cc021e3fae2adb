/** @file AudioManager.cpp Registration, playing by name, the music cross-fade and the per-frame update. */
#include "Engine/AudioManager.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/Audio/NullAudioDevice.h"
#include "Engine/Audio/OggDecoder.h"
#include "Engine/Audio/OpenALDevice.h"
#include "Engine/CAmbientSoundTrack.h"
#include "Engine/CLog.h"
#include "Engine/CMusicTrack.h"
#include "Engine/CSoundTrack.h"

#include "hge.h"

#include <algorithm>

namespace Brannok {

namespace {

// NaN from a damaged configuration counts as silence rather than slipping through.
float Clamp01(float value)
{
    // The test is written so that NaN fails it. For example, 1.5 gives 1.0 and -0.2 gives 0.
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

// The error row combines the caller's location, the message and a "file" field holding the path.
void ReportFileError(const std::string& message, const std::string& file, const SourceLocation& where)
{
    WriteErrorRow(FormatErrorRow(where, message, "file", file));
}

// This is a linear search by name. With duplicate names the earliest registered track wins, and an
// unknown name gives null.
template <class Track>
Track* FindIn(const std::vector<std::unique_ptr<Track>>& tracks, const std::string& name)
{
    for (const auto& track : tracks)
        if (track->GetName() == name)
            return track.get();
    return nullptr;
}

// The current track fades out while the new one fades in.
template <class Track>
void StartFaded(const std::vector<std::unique_ptr<Track>>& tracks, Track*& current, const std::string& name, bool fade,
                bool repeat)
{
    // An unknown name leaves both the current track and whatever is playing untouched.
    Track* track = FindIn(tracks, name);
    if (!track)
        return;
    // The outgoing track is told to fade before the new one starts. If the name is the current
    // track, that same track is faded and then played again.
    if (current)
        current->FadeOut(fade);
    // One fade flag governs both the outgoing and the incoming track.
    track->SetFadeEnabled(fade);
    track->Play(repeat);
    // Stored so that the next StartFaded can fade this track out, or StopFaded can forget it.
    current = track;
}

template <class Track>
void StopFaded(const std::vector<std::unique_ptr<Track>>& tracks, Track*& current, const std::string& name, bool fade)
{
    // An unknown name does nothing.
    Track* track = FindIn(tracks, name);
    if (!track)
        return;
    // The named track fades even when it is not the current one.
    track->FadeOut(fade);
    // Forgetting a current track that was not the one stopped would leave it
    // playing on under the next one, with nothing left to fade it out.
    if (current == track)
        current = nullptr;
}

}  // namespace

// Starting on the null device keeps `device` non-null, so every method can call it before Open
// succeeds.
AudioManager::AudioManager() : device(std::make_unique<NullAudioDevice>())
{
}

AudioManager::~AudioManager()
{
    // The tracks' sources live on the device, so they go first.
    Clear();
    device.reset();
}

// On failure the warning is logged and the manager falls back to the null device.
bool AudioManager::Open(const std::string& parameters)
{
    // The parameters asked DirectSound not to mix while another program had
    // the focus ("global=false"). An OpenAL output has no such setting: the
    // game keeps its sound when it loses the focus, and the streams simply
    // run dry while the loop is suspended.
    (void)parameters;
    std::string error;
    std::unique_ptr<OpenALDevice> output = OpenALDevice::OpenDefault(error);
    if (!output) {
        GetLog().Warning("Audio output is not available: " + error + ".");
        // Passing null also clears every registered track and installs a NullAudioDevice.
        UseDevice(nullptr);
        return false;
    }
    return UseDevice(std::move(output));
}

bool AudioManager::UseDevice(std::unique_ptr<AudioDevice> output)
{
    Clear();
    // Null becomes a NullAudioDevice, so `device` is never null. The result is HasOutput, so a
    // device without output also returns false.
    device = output ? std::move(output) : std::make_unique<NullAudioDevice>();
    return device->HasOutput();
}

bool AudioManager::HasDevice() const
{
    return device->HasOutput();
}

// Every failure is logged with `where` and returns null: a file HGE cannot load, bytes the decoder
// rejects, or a stream the device cannot make.
std::unique_ptr<AudioStream> AudioManager::LoadStream(const std::string& file, bool streamed,
                                                      SourceLocation where, int* sampleRate)
{
    // This HGE reference must be Released; both the failure path and the success path do so before
    // going on.
    HGE* hge = hgeCreate(HGE_VERSION);
    DWORD size = 0;
    void* data = hge->Resource_Load(file.c_str(), &size);
    if (!data) {
        hge->Release();
        ReportFileError("Audio file cannot be read", file, where);
        return nullptr;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied into a vector the decoder can own, because HGE's buffer has to go back
    // through Resource_Free.
    std::vector<unsigned char> contents(bytes, bytes + size);
    hge->Resource_Free(data);
    hge->Release();

    std::string error;
    std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(std::move(contents), error);
    if (!decoder) {
        ReportFileError("Audio file is not playable (" + error + ")", file, where);
        return nullptr;
    }
    // The rate is read here, before the decoder is moved into the device.
    if (sampleRate)
        *sampleRate = decoder->GetRate();
    // `streamed` is false for effects and for OpenSoundFile, and true for music and ambient loops.
    std::unique_ptr<AudioStream> stream = device->CreateStream(std::move(decoder), streamed, error);
    if (!stream)
        ReportFileError("Audio file cannot be played (" + error + ")", file, where);
    return stream;
}

// Without output nothing is registered. Names are not checked for duplicates, and the volume is
// clamped to 0..1.
bool AudioManager::AddSound(const std::string& name, const std::string& file, float volume)
{
    if (!HasDevice())
        return false;
    std::unique_ptr<AudioStream> stream = LoadStream(file, false, SourceLocation::current());
    if (!stream)
        return false;
    sounds.push_back(std::make_unique<CSoundTrack>(this, name, Clamp01(volume), std::move(stream)));
    return true;
}

// `sampleRate` is written only on success; a stream reporting a rate of 0 or less is discarded.
std::unique_ptr<AudioStream> AudioManager::OpenSoundFile(const std::string& file, int& sampleRate)
{
    if (!HasDevice())
        return nullptr;
    int rate = 0;
    std::unique_ptr<AudioStream> stream = LoadStream(file, false, SourceLocation::current(), &rate);
    if (!stream || rate <= 0)
        return nullptr;
    sampleRate = rate;
    // The stream is not registered, so neither Update nor a later SetSoundVolume reaches it. It
    // keeps the sound volume from the moment it was opened.
    stream->SetRepeat(false);
    stream->SetVolume(soundVolume);
    return stream;
}

// Music streams while it plays, with its volume clamped to 0..1.
bool AudioManager::AddMusic(const std::string& name, const std::string& file, float volume)
{
    if (!HasDevice())
        return false;
    std::unique_ptr<AudioStream> stream = LoadStream(file, true, SourceLocation::current());
    if (!stream)
        return false;
    music.push_back(std::make_unique<CMusicTrack>(this, name, Clamp01(volume), std::move(stream)));
    return true;
}

// Ambient loops also stream; they are kept apart from music so that each has its own current
// track.
bool AudioManager::AddAmbient(const std::string& name, const std::string& file, float volume)
{
    if (!HasDevice())
        return false;
    std::unique_ptr<AudioStream> stream = LoadStream(file, true, SourceLocation::current());
    if (!stream)
        return false;
    ambients.push_back(std::make_unique<CAmbientSoundTrack>(this, name, Clamp01(volume), std::move(stream)));
    return true;
}

// Every sound registered under this name plays, not only the first one.
void AudioManager::PlaySound(const std::string& name, bool loop)
{
    if (!HasDevice())
        return;
    for (const auto& sound : sounds)
        if (sound->GetName() == name)
            sound->Play(loop);
}

// As with PlaySound, every sound with a matching name is stopped.
void AudioManager::StopSound(const std::string& name)
{
    if (!HasDevice())
        return;
    for (const auto& sound : sounds)
        if (sound->GetName() == name)
            sound->Stop();
}

void AudioManager::PlayMusic(const std::string& name, bool fade, bool repeat)
{
    if (HasDevice())
        StartFaded(music, currentMusic, name, fade, repeat);
}

void AudioManager::StopMusic(const std::string& name, bool fade)
{
    if (HasDevice())
        StopFaded(music, currentMusic, name, fade);
}

void AudioManager::PlayAmbient(const std::string& name, bool fade)
{
    // Ambient loops are always started repeating.
    if (HasDevice())
        StartFaded(ambients, currentAmbient, name, fade, true);
}

void AudioManager::StopAmbient(const std::string& name, bool fade)
{
    if (HasDevice())
        StopFaded(ambients, currentAmbient, name, fade);
}

void AudioManager::SetSoundVolume(float value)
{
    // Ambient loops read this value every frame through their ApplyVolume.
    soundVolume = Clamp01(value);
}

void AudioManager::SetMusicVolume(float value)
{
    musicVolume = Clamp01(value);
}

void AudioManager::SetFadeSpeed(float value)
{
    // Values below kMinFadeSpeed, and NaN, become 0.01. There is no upper limit.
    fadeSpeed = value >= kMinFadeSpeed ? value : kMinFadeSpeed;
}

void AudioManager::Update(float dt)
{
    if (!HasDevice())
        return;
    // The test is written so that NaN fails it as well, so no track gets a negative or NaN step.
    if (!(dt >= 0.0f))
        dt = 0.0f;
    for (const auto& track : music)
        track->Update(dt);
    for (const auto& track : ambients)
        track->Update(dt);
    // Only looped effects are updated; one-shot sounds get no per-frame call.
    for (const auto& sound : sounds)
        if (sound->IsLooped())
            sound->Update(dt);
}

// Sounds are stopped first, while music and ambient tracks are simply destroyed.
void AudioManager::Clear()
{
    for (const auto& sound : sounds)
        sound->Stop();
    // The current pointers point into the vectors, so they are dropped before the tracks are
    // destroyed.
    currentMusic = nullptr;
    currentAmbient = nullptr;
    sounds.clear();
    music.clear();
    ambients.clear();
}

CSoundTrack* AudioManager::FindSound(const std::string& name) const
{
    return FindIn(sounds, name);
}

CMusicTrack* AudioManager::FindMusic(const std::string& name) const
{
    return FindIn(music, name);
}

CAmbientSoundTrack* AudioManager::FindAmbient(const std::string& name) const
{
    return FindIn(ambients, name);
}

// This is static: it counts every live CTrack, whichever manager made it.
int AudioManager::GetLiveTrackCount()
{
    return CTrack::GetLiveCount();
}

}  // namespace Brannok
