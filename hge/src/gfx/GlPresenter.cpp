/** @file GlPresenter.cpp The window's OpenGL context and the letterboxed showing of a finished picture. */
#include "gfx/GlPresenter.h"

#include "Graphics.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <cmath>

bool GlPresenter::Open(std::string& why)
{
    if (context) {
        return MakeCurrent();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context = SDL_GL_CreateContext(window);
    if (!context) {
        why = SDL_GetError();
        return false;
    }
    MakeCurrent();
    // The loop draws at the display's rate already; the vertical blank only keeps tears
    // out. Where the driver offers no such wait the loop's own timer is all there is.
    SDL_GL_SetSwapInterval(1);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    SetOutputSize(w, h);
    return true;
}

void GlPresenter::Close()
{
    if (context) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
}

bool GlPresenter::MakeCurrent()
{
    // SDL returns at once when this context is current already.
    return context && SDL_GL_MakeCurrent(window, context) == 0;
}

std::string GlPresenter::RendererName()
{
    if (!MakeCurrent()) {
        return "";
    }
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

std::string GlPresenter::Describe()
{
    if (!MakeCurrent()) {
        return "";
    }
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + " (" + text(GL_VENDOR) + "), " + text(GL_VERSION);
}

bool GlPresenter::IsSoftwareRenderer(const std::string& rendererName)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (rendererName.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void GlPresenter::SetOutputSize(int drawableW, int drawableH)
{
    outputW = drawableW;
    outputH = drawableH;
}

void GlPresenter::Present(unsigned readFbo, int width, int height)
{
    const Letterbox box = ComputeLetterbox(outputW, outputH, width, height);
    const int x0 = static_cast<int>(box.offsetX);
    const int y0 = static_cast<int>(box.offsetY);
    const int w = static_cast<int>(std::lround(width * box.scale));
    const int h = static_cast<int>(std::lround(height * box.scale));

    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (w < outputW || h < outputH) {
        // Only the bars: clearing under the picture would double the fill cost.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        const int bars[4][4] = {{0, 0, x0, outputH},
                                {x0 + w, 0, outputW - x0 - w, outputH},
                                {x0, 0, w, outputH - y0 - h},
                                {x0, outputH - y0, w, y0}};
        for (const auto& bar : bars) {
            if (bar[2] > 0 && bar[3] > 0) {
                glScissor(bar[0], bar[1], bar[2], bar[3]);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    if (w > 0 && h > 0) {
        // Row 0 of the picture is its top: the destination rows run downwards from the window's top.
        const GLenum filter = (w % width == 0 && h % height == 0) ? GL_NEAREST : GL_LINEAR;
        glBlitFramebuffer(0, 0, width, height, x0, outputH - y0, x0 + w, outputH - y0 - h, GL_COLOR_BUFFER_BIT, filter);
    }
    SDL_GL_SwapWindow(window);
}
