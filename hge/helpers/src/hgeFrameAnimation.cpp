/** @file hgeFrameAnimation.cpp Frame stepping and the layout of frames on the texture. */
#include "hgeFrameAnimation.h"

#include <cmath>

namespace {

// Beyond this many steps in one update the outcome is periodic (or stopped), so the rest is folded away.
constexpr float kMaxStepsPerUpdate = 4096.0f;

} // namespace

hgeFrameAnimation::hgeFrameAnimation(HTEXTURE tex, int nframes, float fps, float x, float y, float w, float h)
    : hgeQuadSprite(tex, x, y, w, h), imageWidth(tex ? hge->Texture_GetWidth(tex, true) : 0), speed(1.0f / fps),
      frames(nframes < 1 ? 1 : nframes)
{
    SetFrame(0);
}

void hgeFrameAnimation::SetFrames(int n)
{
    frames = n < 1 ? 1 : n;
    SetFrame(currentFrame);
}

void hgeFrameAnimation::Rewind()
{
    if (mode & HGEANIM_REV) {
        delta = -1;
        SetFrame(frames - 1);
    } else {
        delta = 1;
        SetFrame(0);
    }
}

void hgeFrameAnimation::Play()
{
    playing = true;
    sinceLastFrame = -1.0f;
    Rewind();
}

void hgeFrameAnimation::SetMode(int newMode)
{
    mode = newMode;
    Rewind();
}

void hgeFrameAnimation::SetFrame(int n)
{
    n %= frames;
    if (n < 0) n += frames;
    currentFrame = n;

    float x = tx + float(n) * width;
    float y = ty;
    // Sizes come from scripts and may be anything, so the row arithmetic stays in floating point
    // until the numbers are known to be small.
    const double frameW = std::trunc(double(width));
    // Frames that run past the image's right edge continue on the next rows from the left edge.
    // Without a usable frame width or image (missing texture, frame wider than the picture)
    // there are no rows to wrap onto, so the frames simply stay on the first row.
    if (frameW >= 1.0 && double(imageWidth) >= frameW && x > float(imageWidth) - width) {
        const long long columns = (long long)(double(imageWidth) / frameW);
        const double firstRow = std::trunc(std::trunc(double(imageWidth) - double(tx)) / frameW);
        long long m = n;
        if (firstRow > 0.0) m -= firstRow < double(n) ? (long long)firstRow : n;
        x = width * float(m % columns);
        y = ty + height * float(1 + m / columns);
    }
    SetCoords(x, y, width, height);
    ReapplyFlip();
}

void hgeFrameAnimation::Update(float dt)
{
    if (!playing) return;
    if (sinceLastFrame == -1.0f)
        sinceLastFrame = 0.0f;
    else
        sinceLastFrame += dt;

    // A rate of zero, a negative or an endless rate would never leave the loop below: hold the frame.
    if (!(speed > 0.0f) || !std::isfinite(speed) || !std::isfinite(sinceLastFrame)) {
        if (!std::isfinite(sinceLastFrame)) sinceLastFrame = 0.0f;
        return;
    }
    if (sinceLastFrame / speed > kMaxStepsPerUpdate) {
        // Whole turns change nothing in a looping mode; a one-shot mode has stopped long before.
        float period = float(frames);
        if (mode & HGEANIM_PINGPONG) period = frames > 1 ? 2.0f * (float(frames) - 1.0f) : 2.0f;
        if (mode & HGEANIM_LOOP)
            sinceLastFrame = std::fmod(sinceLastFrame, speed * period);
        else
            sinceLastFrame = std::fmod(sinceLastFrame, speed) + speed * (2.0f * float(frames) + 2.0f);
    }

    while (sinceLastFrame >= speed) {
        sinceLastFrame -= speed;
        if (currentFrame + delta == frames) {
            switch (mode) {
            case 0:
            case 3: playing = false; break;
            case 2:
            case 6:
            case 7: delta = -delta; break;
            default: break;
            }
        } else if (currentFrame + delta < 0) {
            switch (mode) {
            case 1:
            case 2: playing = false; break;
            case 3:
            case 6:
            case 7: delta = -delta; break;
            default: break;
            }
        }
        if (!playing) {
            sinceLastFrame = std::fmod(sinceLastFrame, speed);
            break;
        }
        SetFrame(currentFrame + delta);
    }
}
