/** @file CMusicTrack.cpp Fade steps of streamed music; the output volume is set again every frame. */
#include "Engine/CMusicTrack.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/AudioManager.h"

#include <algorithm>

namespace Brannok {

CMusicTrack::CMusicTrack(AudioManager* owner, const std::string& trackName, float trackVolume,
                         std::unique_ptr<AudioStream> output)
    : CTrack(owner, trackName, trackVolume), stream(std::move(output))
{
}

CMusicTrack::~CMusicTrack() = default;

void CMusicTrack::Play(bool repeat)
{
    // While the stream already plays, Play only turns the fade upward from its current level, and
    // `repeat` is not applied.
    fadingIn = 1;
    fadingOut = 0;
    if (stream->IsPlaying())
        return;
    // A fresh start begins at kFadeMin so the stream never opens at full volume.
    fade = kFadeMin;
    stream->SetVolume(fade);
    stream->SetRepeat(repeat);
    stream->Play();
}

void CMusicTrack::FadeOut(bool fadeOn)
{
    SetFadeEnabled(fadeOn);
    fadingIn = 0;
    fadingOut = 1;
}

void CMusicTrack::Update(float dt)
{
    stream->Service();
    if (!stream->IsPlaying())
        return;
    // Example: fade speed 1, fade rate 2 and dt 0.016 move the fade by 0.032 in this update.
    const float step = manager->GetFadeSpeed() * fadeRate * dt;
    if (fadingIn && fade < kFadeMax)
        fade = fadeEnabled ? std::min(fade + step, kFadeMax) : kFadeMax;
    if (fadingOut) {
        if (fade > kFadeMin)
            fade = fadeEnabled ? std::max(fade - step, kFadeMin) : kFadeMin;
        // Reaching the bottom stops the stream, and the volume is applied once more before
        // returning.
        if (fade <= kFadeMin) {
            stream->Stop();
            fadingOut = 0;
            ApplyVolume();
            return;
        }
    }
    ApplyVolume();
}

void CMusicTrack::ApplyVolume()
{
    // Recomputed from the music volume on each call, so a changed setting reaches a playing track
    // in the next update.
    stream->SetVolume(OutputVolume(manager->GetMusicVolume()));
}

}  // namespace Brannok
