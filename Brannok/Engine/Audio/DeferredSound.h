/** @file DeferredSound.h An effect kept as its compressed file until it is first played. */
#pragma once

#include "Engine/Audio/AudioStream.h"

#include <functional>
#include <memory>
#include <string>

namespace Brannok {

// Most effects of a game are heard only inside levels: decoding all of them at start-up would
// hold megabytes of samples that the menu never plays. The sound is made on the first Play and
// kept from then on; its repeat and volume are remembered until it exists.
class DeferredSound : public AudioStream {
public:
    // Makes the playable sound, or null with the reason.
    using Maker = std::function<std::unique_ptr<AudioStream>(std::string& error)>;

    explicit DeferredSound(Maker make) : make(std::move(make)) {}

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return sound && sound->IsPlaying(); }
    void SetRepeat(bool value) override;
    void SetVolume(float value) override;
    float GetVolume() const override { return volume; }
    void Service() override;
    long GetSamplePosition() const override { return sound ? sound->GetSamplePosition() : 0; }
    void Pause() override;

    bool IsMade() const { return sound != nullptr; }

private:
    Maker make;
    std::unique_ptr<AudioStream> sound;
    float volume = 1.0f;
    bool repeat = false;
};

}  // namespace Brannok
