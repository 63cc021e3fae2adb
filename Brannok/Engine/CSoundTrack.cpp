/** @file CSoundTrack.cpp Effects take the sound volume when they start, not while they play. */
#include "Engine/CSoundTrack.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/AudioManager.h"

namespace Brannok {

CSoundTrack::CSoundTrack(AudioManager* owner, const std::string& trackName, float trackVolume,
                         std::unique_ptr<AudioStream> output)
    : CTrack(owner, trackName, trackVolume), stream(std::move(output))
{
}

CSoundTrack::~CSoundTrack() = default;

void CSoundTrack::Update(float)
{
    // A looping effect that has ended is restarted with the sound volume read now, so a changed
    // setting reaches a loop only at its next restart.
    if (!stream->IsPlaying() && loop) {
        ApplyVolume();
        stream->Play();
    }
}

void CSoundTrack::ApplyVolume()
{
    stream->SetVolume(OutputVolume(manager->GetSoundVolume()));
}

void CSoundTrack::Play(bool looped)
{
    loop = looped ? 1 : 0;
    // The volume is set before Play so the effect starts at the current sound volume.
    ApplyVolume();
    stream->Play();
}

void CSoundTrack::Stop()
{
    stream->Stop();
    // Cleared so that Update does not restart the stopped effect.
    loop = 0;
}

}  // namespace Brannok
