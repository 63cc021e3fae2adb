/** @file SurfacePresenter.cpp Shows a finished picture through the window's own surface, without OpenGL. */
#include "gfx/SurfacePresenter.h"

#include "Graphics.h"

#include <SDL.h>

#include <cmath>

bool SurfacePresenter::Open(std::string& why)
{
    // Left to itself SDL would put the surface behind an accelerated renderer, which
    // on these machines is OpenGL again. Read once per video start, so set before the first use.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) {
        why = std::string("Can't open the window surface: ") + SDL_GetError();
        return false;
    }
    open = true;
    return true;
}

void SurfacePresenter::Close()
{
    open = false;  // the surface belongs to the window
}

std::string SurfacePresenter::Describe()
{
    if (!open) {
        return "";
    }
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string("window surface (") + (driver ? driver : "?") + ", " +
           (s ? SDL_GetPixelFormatName(s->format->format) : "no surface") + ")";
}

namespace {

// The window's pixels are laid out as ours, alpha aside.
bool SameLayout(const SDL_Surface* s)
{
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u && s->format->Gmask == 0x0000FF00u &&
           s->format->Bmask == 0x000000FFu;
}

}  // namespace

DWORD* SurfacePresenter::Canvas(int width, int height, bool& fresh)
{
    SDL_Surface* out = open ? SDL_GetWindowSurface(window) : nullptr;
    if (!out || out->w != width || out->h != height || out->pitch != width * 4 || !SameLayout(out) ||
        SDL_MUSTLOCK(out)) {
        fresh = false;
        canvasSurface = nullptr;
        canvas = nullptr;
        return nullptr;
    }
    fresh = out != canvasSurface || out->pixels != canvas;
    canvasSurface = out;
    canvas = static_cast<DWORD*>(out->pixels);
    return canvas;
}

void SurfacePresenter::Show(const DWORD* pixels, int width, int height, const std::vector<ClipRect>* changed)
{
    if (!open) {
        return;
    }
    // After a resize SDL makes a new surface here; the old one is gone.
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (canvas && pixels == canvas) {
        // Drawn straight into the window: nothing to copy, only to tell the display what changed.
        if (out != canvasSurface || out->w != width || out->h != height) {
            // The surface went away under the picture (and its memory with it): the next canvas is fresh.
            canvasSurface = nullptr;
            canvas = nullptr;
            return;
        }
        shownSurface = out;
        shownW = out->w;
        shownH = out->h;
        if (!changed) {
            SDL_UpdateWindowSurface(window);
            return;
        }
        rects.clear();
        for (const ClipRect& c : *changed) {
            rects.push_back({c.x, c.y, c.w, c.h});
        }
        if (!rects.empty()) {
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        }
        return;
    }
    if (!out || out->w <= 0 || out->h <= 0) {
        return;
    }
    // A surface new since the last picture holds none of it yet.
    const bool sameSurface = out == shownSurface && out->w == shownW && out->h == shownH;
    shownSurface = out;
    shownW = out->w;
    shownH = out->h;
    // Where the window's pixels are laid out as ours (alpha aside), the picture is read in the
    // window's own format: copies without conversion, and the filtered stretch accepts it.
    const bool sameLayout = SameLayout(out);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<DWORD*>(pixels), width, height, 32, width * 4,
                                           sameLayout ? out->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!picture) {
        return;
    }
    const Letterbox box = ComputeLetterbox(out->w, out->h, width, height);
    SDL_Rect to{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                static_cast<int>(std::lround(width * box.scale)), static_cast<int>(std::lround(height * box.scale))};
    if (to.w < out->w || to.h < out->h) {
        // Only the bars: filling under the picture would double the cost.
        const SDL_Rect bars[4] = {{0, 0, to.x, out->h},
                                  {to.x + to.w, 0, out->w - to.x - to.w, out->h},
                                  {to.x, 0, to.w, to.y},
                                  {to.x, to.y + to.h, to.w, out->h - to.y - to.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) {
                SDL_FillRect(out, &bar, SDL_MapRGB(out->format, 0, 0, 0));
            }
        }
    }
    if (changed && sameSurface && to.w == width && to.h == height) {
        // Only what changed crosses to the display server: a menu's movie leaves most of it as it is.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        rects.clear();
        for (const ClipRect& c : *changed) {
            SDL_Rect from{c.x, c.y, c.w, c.h};
            SDL_Rect at{to.x + c.x, to.y + c.y, c.w, c.h};
            SDL_BlitSurface(picture, &from, out, &at);
            rects.push_back({to.x + c.x, to.y + c.y, c.w, c.h});
        }
        SDL_FreeSurface(picture);
        if (!rects.empty()) {
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        }
        return;
    }
    if (to.w > 0 && to.h > 0) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        const bool wholeMultiple = to.w % width == 0 && to.h % height == 0;
        if (to.w == width && to.h == height) {
            SDL_BlitSurface(picture, nullptr, out, &to);
        } else if (!wholeMultiple && sameLayout) {
            // As OpenGL would: filtered where a pixel cannot map onto whole pixels.
            SDL_SoftStretchLinear(picture, nullptr, out, &to);
        } else {
            SDL_BlitScaled(picture, nullptr, out, &to);
        }
    }
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(window);
}
