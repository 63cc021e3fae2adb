/** @file AudioManager.cpp The silent audio manager: no device ever opens. */
#include "Engine/AudioManager.h"

#include <algorithm>

namespace Brannok {

bool AudioManager::Open(const std::string&) { return false; }

bool AudioManager::AddSound(const std::string&, const std::string&, float) { return false; }
bool AudioManager::AddMusic(const std::string&, const std::string&, float) { return false; }
bool AudioManager::AddAmbient(const std::string&, const std::string&, float) { return false; }
void AudioManager::PlaySound(const std::string&, bool) {}
void AudioManager::StopSound(const std::string&) {}
void AudioManager::PlayMusic(const std::string&, bool) {}
void AudioManager::StopMusic(const std::string&, bool) {}
void AudioManager::PlayAmbient(const std::string&, bool) {}
void AudioManager::StopAmbient(const std::string&, bool) {}
void AudioManager::SetSoundVolume(float value) { soundVolume = std::clamp(value, 0.0f, 1.0f); }
void AudioManager::SetMusicVolume(float value) { musicVolume = std::clamp(value, 0.0f, 1.0f); }
void AudioManager::SetFadeSpeed(float value) { fadeSpeed = std::max(value, 0.01f); }
void AudioManager::Update(float) {}

}  // namespace Brannok
