/** @file AudioManager.h Placeholder audio manager: the "no output device" path, until the OpenAL one lands. */
#pragma once

#include <string>

namespace Brannok {

// Every call is the no-device behaviour of the real manager: nothing plays,
// nothing is registered, volumes are only remembered.
class AudioManager {
public:
    AudioManager() = default;
    ~AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    bool Open(const std::string& parameters);
    bool HasDevice() const { return false; }

    bool AddSound(const std::string& name, const std::string& file, float volume);
    bool AddMusic(const std::string& name, const std::string& file, float volume);
    bool AddAmbient(const std::string& name, const std::string& file, float volume);
    void PlaySound(const std::string& name, bool loop);
    void StopSound(const std::string& name);
    void PlayMusic(const std::string& name, bool fade);
    void StopMusic(const std::string& name, bool fade);
    void PlayAmbient(const std::string& name, bool fade);
    void StopAmbient(const std::string& name, bool fade);
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);
    float GetSoundVolume() const { return soundVolume; }
    float GetMusicVolume() const { return musicVolume; }
    void SetFadeSpeed(float value);
    void Update(float dt);

    // Tracks still alive, for the shut-down leak report; no tracks exist here.
    static int GetLiveTrackCount() { return 0; }

private:
    float soundVolume = 1.0f;
    float musicVolume = 0.8f;
    float fadeSpeed = 0.2f;
};

}  // namespace Brannok
