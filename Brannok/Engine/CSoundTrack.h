/** @file CSoundTrack.h A short effect held whole in memory, played once or over and over. */
#pragma once

#include "Engine/CTrack.h"

#include <memory>

namespace Brannok {

class AudioStream;

class CSoundTrack : public CTrack {
public:
    CSoundTrack(AudioManager* owner, const std::string& trackName, float trackVolume,
                std::unique_ptr<AudioStream> output);
    ~CSoundTrack() override;

    // Restarts a looping effect once it has ended.
    void Update(float dt) override;
    void ApplyVolume() override;

    void Play(bool looped);
    void Stop();
    bool IsLooped() const { return loop != 0; }
    AudioStream& GetStream() { return *stream; }

private:
    std::unique_ptr<AudioStream> stream;
    unsigned char loop = 0;
};

}  // namespace Brannok
