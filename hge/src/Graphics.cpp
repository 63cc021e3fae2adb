/** @file Graphics.cpp Picks the renderer's back end and places the game picture inside the window. */
#include "Graphics.h"

#include "GpuProbe.h"

#include "gfx/GlFramePresenter.h"
#include "gfx/GlGraphics.h"
#include "gfx/GlPresenter.h"
#include "gfx/HeadlessGraphics.h"
#include "gfx/SoftGraphics.h"
#include "gfx/SurfacePresenter.h"

#include <SDL_video.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {

Graphics::Backend preferredBackend = Graphics::Backend::kAuto;

}  // namespace

bool hgeGpuAvailable(const char* renderNodeFolder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(renderNodeFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
}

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

Graphics::Backend Graphics::ParseBackend(const std::string& name)
{
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "opengl") {
        return Backend::kOpenGl;
    }
    return lower == "software" ? Backend::kSoftware : Backend::kAuto;
}

Graphics::Choice Graphics::ChooseBackend(Backend setting, const std::string& renderNodes)
{
    if (preferredBackend != Backend::kAuto) {
        setting = preferredBackend;
    }
    switch (setting) {
    case Backend::kOpenGl: return {Backend::kOpenGl, "OpenGL, as set"};
    case Backend::kSoftware: return {Backend::kSoftware, "software rasteriser on the window surface, as set"};
    case Backend::kAuto: break;
    }
    if (!hgeGpuAvailable(renderNodes.c_str())) {
        // OpenGL could only be Mesa's CPU rasteriser, slower than ours: not worth loading.
        return {Backend::kSoftware, "software rasteriser on the window surface (no GPU render node in " + renderNodes + ")"};
    }
    return {Backend::kAuto, "OpenGL, asked who renders (a GPU render node in " + renderNodes + ")"};
}

std::unique_ptr<Graphics> Graphics::Create(GraphicsHost& host, SDL_Window* window, int width, int height,
                                           bool zbuffer, bool textureFilter)
{
    if (!window) {
        return std::make_unique<HeadlessGraphics>(host, width, height, zbuffer, textureFilter);
    }
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        return std::make_unique<SoftGraphics>(host, width, height, zbuffer, textureFilter,
                                              std::make_unique<SurfacePresenter>(window));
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
        // A CPU rasteriser behind OpenGL: ours draws, and the context only shows the picture.
        return std::make_unique<SoftGraphics>(host, width, height, zbuffer, textureFilter,
                                              std::make_unique<GlFramePresenter>(window, std::move(presenter)));
    }
    return std::make_unique<GlGraphics>(host, window, width, height, zbuffer, textureFilter, std::move(presenter));
}
