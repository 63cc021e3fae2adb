/** @file hgeFrameAnimation.h A sprite stepping through equally sized frames laid out on its texture. */
#pragma once

#include "hgeQuadSprite.h"

// Mode bits, as the resource script writes them.
enum : int {
    // Each "NO" or forward value is 0, so a mode is the OR of the bits chosen: bit 0 reverses, bit
    // 1 ping-pongs, bit 2 loops; e.g. HGEANIM_REV | HGEANIM_LOOP is 5.
    HGEANIM_FWD = 0,
    HGEANIM_REV = 1,
    HGEANIM_NOPINGPONG = 0,
    HGEANIM_PINGPONG = 2,
    HGEANIM_NOLOOP = 0,
    HGEANIM_LOOP = 4,
};

class hgeFrameAnimation : public hgeQuadSprite {
public:
    hgeFrameAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h);

    void Play();
    void Stop() { playing = false; }
    void Resume() { playing = true; }
    void Update(float dt);

    void SetMode(int newMode);
    void SetFrame(int n);
    // The speed is stored as seconds per frame, the reciprocal of the rate; e.g. 20 fps stores
    // 0.05, and GetSpeed inverts it back to 20.
    void SetSpeed(float fps) { speed = 1.0f / fps; }
    void SetFrames(int n);

    bool IsPlaying() const { return playing; }
    int GetMode() const { return mode; }
    float GetSpeed() const { return 1.0f / speed; }
    int GetFrame() const { return currentFrame; }
    int GetFrames() const { return frames; }
    int GetImageWidth() const { return imageWidth; }

private:
    void Rewind();

    int imageWidth;
    bool playing = false;
    float speed;
    float sinceLastFrame = -1.0f;
    int mode = HGEANIM_LOOP;
    int delta = 1;
    int frames;
    int currentFrame = 0;
};
