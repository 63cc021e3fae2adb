/** @file OpenALSound.h An effect decoded whole into one OpenAL buffer, played by its own source. */
#pragma once

#include "Engine/Audio/AudioStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {

class OpenALSound : public AudioStream {
public:
    // Null, with the reason in `error`, when OpenAL refuses the data or has no source left.
    static std::unique_ptr<OpenALSound> Create(const std::vector<int16_t>& samples, int channels, int rate,
                                               std::string& error);
    ~OpenALSound() override;
    OpenALSound(const OpenALSound&) = delete;
    OpenALSound& operator=(const OpenALSound&) = delete;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetRepeat(bool value) override { repeat = value; }
    void SetVolume(float value) override;
    float GetVolume() const override { return volume; }
    void Service() override;
    long GetSamplePosition() const override;
    void Pause() override;

private:
    OpenALSound(unsigned int sourceId, unsigned int bufferId) : source(sourceId), buffer(bufferId) {}

    unsigned int source;
    unsigned int buffer;
    float volume = 1.0f;
    bool repeat = false;
    // Play was asked for and Stop was not: a repeating effect that ended goes again.
    bool wanted = false;
};

}  // namespace Brannok
