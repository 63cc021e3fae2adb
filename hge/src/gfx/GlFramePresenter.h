/** @file GlFramePresenter.h Shows a finished CPU picture on an OpenGL window: uploaded, then letterboxed by the context. */
#pragma once

#include "gfx/FramePresenter.h"
#include "gfx/GlPresenter.h"

#include <memory>

class GlFramePresenter final : public FramePresenter {
public:
    // context: the window's, when the caller opened it already (to ask what renders).
    GlFramePresenter(SDL_Window* window, std::unique_ptr<GlPresenter> context);
    ~GlFramePresenter() override { Close(); }

    bool Open(std::string& why) override;
    void Close() override;
    void SetOutputSize(int drawableW, int drawableH) override { context->SetOutputSize(drawableW, drawableH); }
    void Show(const DWORD* pixels, int width, int height, const std::vector<ClipRect>* changed) override;
    std::string Describe() override { return context->Describe(); }

private:
    std::unique_ptr<GlPresenter> context;
    unsigned texture = 0, framebuffer = 0;
    int textureW = 0, textureH = 0;
};
