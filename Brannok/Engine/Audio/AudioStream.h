/** @file AudioStream.h One playable sound on an output device: a whole effect or a stream fed from its file. */
#pragma once

namespace Brannok {

class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Starting a stream that is already playing leaves it where it is; a
    // stopped stream starts from the beginning of its file.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // The stream's own state: a stream whose queue ran dry between two
    // frames is still playing and picks up again in Service.
    virtual bool IsPlaying() const = 0;
    virtual void SetRepeat(bool repeat) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    // Called once a frame: keeps a streamed file fed and restarts it after a stall.
    virtual void Service() = 0;
    // Sample frames played since the start; -1 from a stream that cannot tell.
    virtual long GetSamplePosition() const { return -1; }
    // Holds the sound where it is, so Play carries on from there; without that, it stops.
    virtual void Pause() { Stop(); }
};

}  // namespace Brannok
