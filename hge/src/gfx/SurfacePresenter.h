/** @file SurfacePresenter.h Shows a finished picture through the window's own surface, without OpenGL. */
#pragma once

#include "gfx/FramePresenter.h"

#include <SDL_video.h>

#include <vector>

// On machines without a GPU OpenGL would be Mesa's CPU rasteriser: loading it and LLVM
// costs about 50 MiB and a noticeable start-up only to copy a picture we drew already.
// The window surface is shared memory with the X server (or plain memory elsewhere).
class SurfacePresenter final : public FramePresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window(window) {}
    ~SurfacePresenter() override { Close(); }
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    bool Open(std::string& why) override;
    void Close() override;
    void SetOutputSize(int, int) override {}  // the surface knows its own size
    void Show(const DWORD* pixels, int width, int height, const std::vector<ClipRect>* changed) override;
    // The window's own surface, when it is exactly as big as the picture and laid out as ours.
    DWORD* Canvas(int width, int height, bool& fresh) override;
    std::string Describe() override;

private:
    SDL_Window* window;
    bool open = false;
    const SDL_Surface* shownSurface = nullptr;  // where the last picture went, and its size
    int shownW = 0, shownH = 0;
    std::vector<SDL_Rect> rects;
    const SDL_Surface* canvasSurface = nullptr;  // whose pixels were handed out as the canvas
    DWORD* canvas = nullptr;
};
