/** @file CTrack.h A named sound registered with the audio manager: its volume, its fade and the live count. */
#pragma once

#include <string>

namespace Brannok {

class AudioManager;

class CTrack {
public:
    static constexpr float kFadeMin = 0.001f;
    static constexpr float kFadeMax = 0.999f;

    CTrack(AudioManager* owner, const std::string& trackName, float trackVolume);
    virtual ~CTrack();
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;

    virtual void Update(float dt) = 0;
    virtual void ApplyVolume() = 0;

    const std::string& GetName() const { return name; }
    float GetFade() const { return fade; }
    float GetTrackVolume() const { return volume; }

    // Tracks not yet destroyed, for the shut-down report.
    static int GetLiveCount();

protected:
    // The track's share of the user volume, cut to hundredths.
    float OutputVolume(float userVolume) const;

    std::string name;
    float fade = kFadeMax;
    float volume = 1.0f;
    AudioManager* manager;
};

}  // namespace Brannok
