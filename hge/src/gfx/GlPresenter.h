/** @file GlPresenter.h The window's OpenGL context and the letterboxed showing of a finished picture. */
#pragma once

#include <SDL_video.h>

#include <string>

// Shared by the OpenGL and the software back ends: both end a frame with an
// off-screen picture of the game's size that has to be scaled into the window.
class GlPresenter {
public:
    explicit GlPresenter(SDL_Window* window) : window(window) {}
    ~GlPresenter() { Close(); }
    GlPresenter(const GlPresenter&) = delete;
    GlPresenter& operator=(const GlPresenter&) = delete;

    // Creates the OpenGL 3.3 core context unless it exists; false with the reason in why.
    bool Open(std::string& why);
    void Close();
    bool MakeCurrent();

    std::string RendererName();
    // "renderer (vendor), version", or "" without a context.
    std::string Describe();
    // Mesa's CPU rasterisers, on which our own software back end is faster.
    static bool IsSoftwareRenderer(const std::string& rendererName);

    void SetOutputSize(int drawableW, int drawableH);
    // Scales the picture in readFbo (rows stored top first) into the window, blacks the bars
    // and swaps. Leaves the window's framebuffer bound for drawing and scissoring off.
    void Present(unsigned readFbo, int width, int height);

private:
    SDL_Window* window;
    SDL_GLContext context = nullptr;
    int outputW = 0, outputH = 0;
};
