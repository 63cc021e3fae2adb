/** @file Graphics.cpp Picks the renderer's back end and places the game picture inside the window. */
#include "Graphics.h"

#include "gfx/GlGraphics.h"
#include "gfx/GlPresenter.h"
#include "gfx/HeadlessGraphics.h"
#include "gfx/SoftGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

Graphics::Backend preferredBackend = Graphics::Backend::kAuto;

}  // namespace

Letterbox ComputeLetterbox(int outerW, int outerH, int gameW, int gameH)
{
    Letterbox box;
    if (gameW <= 0 || gameH <= 0) {
        return box;
    }
    if (outerW <= 0 || outerH <= 0) {
        // A minimised window: nothing is visible, and nothing may divide by it later.
        box.scale = 0.0f;
        return box;
    }
    box.scale = std::min(static_cast<float>(outerW) / gameW, static_cast<float>(outerH) / gameH);
    // Whole pixels, so the picture and the mouse mapping agree to the pixel; the
    // small allowance keeps 2560 - 800 * 2.4 from landing just under 640.
    box.offsetX = std::floor((outerW - gameW * box.scale) / 2.0f + 1e-3f);
    box.offsetY = std::floor((outerH - gameH * box.scale) / 2.0f + 1e-3f);
    box.offsetX = std::max(box.offsetX, 0.0f);
    box.offsetY = std::max(box.offsetY, 0.0f);
    return box;
}

void Graphics::SetPreferredBackend(Backend backend)
{
    preferredBackend = backend;
}

std::unique_ptr<Graphics> Graphics::Create(GraphicsHost& host, SDL_Window* window, int width, int height,
                                           bool zbuffer, bool textureFilter)
{
    if (!window) {
        return std::make_unique<HeadlessGraphics>(host, width, height, zbuffer, textureFilter);
    }
    // The context made to ask who renders is the one the back end goes on with. If it
    // cannot be made, the OpenGL back end tries again in Init and reports why.
    auto presenter = std::make_unique<GlPresenter>(window);
    Backend backend = preferredBackend;
    if (backend == Backend::kAuto) {
        std::string why;
        const bool software = presenter->Open(why) && GlPresenter::IsSoftwareRenderer(presenter->RendererName());
        backend = software ? Backend::kSoftware : Backend::kOpenGl;
    }
    if (backend == Backend::kSoftware) {
        return std::make_unique<SoftGraphics>(host, window, width, height, zbuffer, textureFilter,
                                              std::move(presenter));
    }
    return std::make_unique<GlGraphics>(host, window, width, height, zbuffer, textureFilter, std::move(presenter));
}
