/** @file CMusicTrack.h A streamed music track that fades in when started and fades out to a stop. */
#pragma once

#include "Engine/CTrack.h"

#include <memory>

namespace Brannok {

class AudioStream;

class CMusicTrack : public CTrack {
public:
    CMusicTrack(AudioManager* owner, const std::string& trackName, float trackVolume,
                std::unique_ptr<AudioStream> output);
    ~CMusicTrack() override;

    // Feeds the stream, then moves the fade one step while it plays.
    void Update(float dt) override;
    void ApplyVolume() override;

    // Fades up from silence, or back up from wherever a fade-out had got to.
    // `repeat` false plays the file once (a jingle such as the intro).
    void Play(bool repeat = true);
    // Fades down and stops; without `fadeOn` it stops in the next update.
    void FadeOut(bool fadeOn);
    void SetFadeEnabled(bool fadeOn) { fadeEnabled = fadeOn ? 1 : 0; }
    void SetFadeRate(float rate) { fadeRate = rate; }

    bool IsFadingIn() const { return fadingIn != 0; }
    bool IsFadingOut() const { return fadingOut != 0; }
    AudioStream& GetStream() { return *stream; }

protected:
    unsigned char fadingIn = 0;
    unsigned char fadingOut = 0;
    unsigned char fadeEnabled = 1;
    float fadeRate = 1.0f;
    std::unique_ptr<AudioStream> stream;
};

}  // namespace Brannok
