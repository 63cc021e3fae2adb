/** @file CAmbientSoundTrack.cpp Ambient loops follow the sound volume, picked up every frame. */
#include "Engine/CAmbientSoundTrack.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/AudioManager.h"

namespace Brannok {

void CAmbientSoundTrack::ApplyVolume()
{
    stream->SetVolume(OutputVolume(manager->GetSoundVolume()));
}

}  // namespace Brannok
