/** @file CTrack.cpp The shared part of every track, and the count of tracks still alive. */
#include "Engine/CTrack.h"

#include <cmath>

namespace Brannok {

namespace {
int liveTracks = 0;
}

CTrack::CTrack(AudioManager* owner, const std::string& trackName, float trackVolume)
    : name(trackName), volume(trackVolume), manager(owner)
{
    ++liveTracks;
}

CTrack::~CTrack()
{
    --liveTracks;
}

int CTrack::GetLiveCount()
{
    return liveTracks;
}

float CTrack::OutputVolume(float userVolume) const
{
    return std::floor(volume * fade * userVolume * 100.0f) / 100.0f;
}

}  // namespace Brannok
