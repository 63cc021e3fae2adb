/** @file DeferredSound.cpp Making the effect on its first Play, and passing everything else on once it exists. */
#include "Engine/Audio/DeferredSound.h"

#include "Engine/CLog.h"

namespace Brannok {

void DeferredSound::Play()
{
    if (!sound && make) {
        std::string error;
        sound = make(error);
        // One try: a file that cannot be played stays silent rather than failing every time.
        make = nullptr;
        if (!sound) {
            GetLog().Warning("A sound effect cannot be played (" + error + ").");
            return;
        }
        sound->SetRepeat(repeat);
        sound->SetVolume(volume);
    }
    if (sound)
        sound->Play();
}

void DeferredSound::Stop()
{
    if (sound)
        sound->Stop();
}

void DeferredSound::SetRepeat(bool value)
{
    repeat = value;
    if (sound)
        sound->SetRepeat(value);
}

void DeferredSound::SetVolume(float value)
{
    volume = value;
    if (sound)
        sound->SetVolume(value);
}

void DeferredSound::Service()
{
    if (sound)
        sound->Service();
}

void DeferredSound::Pause()
{
    if (sound)
        sound->Pause();
}

}  // namespace Brannok
