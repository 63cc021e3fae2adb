/** @file AudioManager.h Every sound of the game, registered by name at start-up and played by name. */
#pragma once

#include <memory>
#include "Engine/ErrorRow.h"
#include <string>
#include <vector>

namespace Brannok {

class AudioDevice;
class AudioStream;
class CAmbientSoundTrack;
class CMusicTrack;
class CSoundTrack;

class AudioManager {
public:
    static constexpr float kDefaultSoundVolume = 1.0f;
    static constexpr float kDefaultMusicVolume = 0.8f;
    static constexpr float kDefaultFadeSpeed = 0.2f;
    static constexpr float kMinFadeSpeed = 0.01f;

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Opens the system's default output. False leaves the manager silent:
    // nothing registers, every call returns at once.
    bool Open(const std::string& parameters);
    // Plays through the given device instead (tests hand in an in-memory
    // mixer); null or a device without output means silence. Drops every
    // registered track, since they belong to the old device.
    bool UseDevice(std::unique_ptr<AudioDevice> output);
    bool HasDevice() const;

    // The file is read through the system layer, so Windows-style paths work.
    bool AddSound(const std::string& name, const std::string& file, float volume);
    bool AddMusic(const std::string& name, const std::string& file, float volume);
    bool AddAmbient(const std::string& name, const std::string& file, float volume);

    void PlaySound(const std::string& name, bool loop);
    void StopSound(const std::string& name);
    // `repeat` false plays the music once, for a jingle such as the intro.
    void PlayMusic(const std::string& name, bool fade, bool repeat = true);
    void StopMusic(const std::string& name, bool fade);
    void PlayAmbient(const std::string& name, bool fade);
    void StopAmbient(const std::string& name, bool fade);

    void SetSoundVolume(float value);
    void SetMusicVolume(float value);
    float GetSoundVolume() const { return soundVolume; }
    float GetMusicVolume() const { return musicVolume; }
    void SetFadeSpeed(float value);
    float GetFadeSpeed() const { return fadeSpeed; }

    // Once a frame, after the entities: feeds the streams, moves the fades,
    // restarts looping effects that ended.
    void Update(float dt);
    void Clear();

    CSoundTrack* FindSound(const std::string& name) const;
    CMusicTrack* FindMusic(const std::string& name) const;
    CAmbientSoundTrack* FindAmbient(const std::string& name) const;
    CMusicTrack* GetCurrentMusic() const { return currentMusic; }
    CAmbientSoundTrack* GetCurrentAmbient() const { return currentAmbient; }

    // A sound of the caller's own (a movie's sound track): decoded whole, not registered,
    // not repeating, at the sound volume. Null when silent or unreadable (logged).
    std::unique_ptr<AudioStream> OpenSoundFile(const std::string& file, int& sampleRate);

    // Tracks still alive, for the shut-down leak report.
    static int GetLiveTrackCount();

private:
    std::unique_ptr<AudioStream> LoadStream(const std::string& file, bool streamed, SourceLocation where,
                                            int* sampleRate = nullptr);

    std::unique_ptr<AudioDevice> device;
    std::vector<std::unique_ptr<CSoundTrack>> sounds;
    std::vector<std::unique_ptr<CMusicTrack>> music;
    std::vector<std::unique_ptr<CAmbientSoundTrack>> ambients;
    float soundVolume = kDefaultSoundVolume;
    float musicVolume = kDefaultMusicVolume;
    float fadeSpeed = kDefaultFadeSpeed;
    CMusicTrack* currentMusic = nullptr;
    CAmbientSoundTrack* currentAmbient = nullptr;
};

}  // namespace Brannok
