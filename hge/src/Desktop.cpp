/** @file Desktop.cpp The desktop's size, the window's icon, message boxes and the OpenGL description, through SDL. */
#include "GpuProbe.h"
#include "SessionBus.h"
#include "hge.h"
#include "hgeDesktop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// With a null hge there is no window. The handle the layer reports under HGE_HWND is read as the
// SDL window.
SDL_Window* WindowOf(HGE* hge) { return hge ? static_cast<SDL_Window*>(hge->System_GetState(HGE_HWND)) : nullptr; }

}  // namespace

bool hgeGetDesktopSize(HGE* hge, int& width, int& height, bool keepVideo)
{
    // Whether video was already up decides two things: whether a window can be asked about, and
    // whether video has to be shut again before returning.
    const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!running)
        AvoidSessionBusAutolaunch();
    if (!running && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return false;
    }
    int display = 0;
    // A window can exist only when video was already running. Otherwise the first display, index
    // 0, is asked.
    if (running) {
        if (SDL_Window* window = WindowOf(hge))
            display = SDL_GetWindowDisplayIndex(window);
    }
    SDL_DisplayMode mode{};
    // A negative index fails here, and so does an index past the display count. For example, index
    // 1 with a single display gives false.
    const bool known =
        display >= 0 && SDL_GetNumVideoDisplays() > display && SDL_GetDesktopDisplayMode(display, &mode) == 0;
    // Video brought up here is shut again unless the caller asked to keep it and the size was
    // found. A failed query therefore never leaves video running.
    if (!running && (!keepVideo || !known))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // On failure, width and height are left as the caller passed them.
    if (!known)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

bool hgeSetWindowIcon(HGE* hge, const char* file)
{
    SDL_Window* window = WindowOf(hge);
    if (!window || !file)
        return false;
    // Loading through the layer's texture loader means any picture Texture_Load accepts can serve
    // as the icon. The texture is freed on every path after this point.
    const HTEXTURE tex = hge->Texture_Load(file);
    if (!tex)
        return false;
    const int width = hge->Texture_GetWidth(tex, true);
    const int height = hge->Texture_GetHeight(tex, true);
    // Each row is as wide as the stored texture, at four bytes a pixel. The icon takes only the
    // original width and height, so any extra stored width in each row is skipped.
    const int pitch = hge->Texture_GetWidth(tex) * 4;
    bool set = false;
    if (DWORD* pixels = hge->Texture_Lock(tex, true)) {
        // The surface points into the locked pixels, so it is freed before the texture is
        // unlocked.
        if (SDL_Surface* icon =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            set = true;
        }
        hge->Texture_Unlock(tex);
    }
    hge->Texture_Free(tex);
    return set;
}

bool hgeShowMessageBox(hgeMessageKind kind, const char* caption, const char* text)
{
    // Any kind other than error or warning, including an out-of-range value, is shown as
    // information.
    const Uint32 flags = kind == HGE_MESSAGE_ERROR     ? SDL_MESSAGEBOX_ERROR
                         : kind == HGE_MESSAGE_WARNING ? SDL_MESSAGEBOX_WARNING
                                                       : SDL_MESSAGEBOX_INFORMATION;
    // No parent window is given, so the box stands on its own. SDL reports success as 0.
    return SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0;
}

bool hgeDescribeGl(hgeGlDescription& out)
{
    constexpr unsigned kGlVendor = 0x1F00, kGlRenderer = 0x1F01, kGlVersion = 0x1F02;
    constexpr unsigned kGlMaxTextureImageUnits = 0x8872;
    using GetStringFn = const unsigned char* (*)(unsigned);
    using GetIntegerFn = void (*)(unsigned, int*);

    AvoidSessionBusAutolaunch();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool described = false;
    // Reading the GL strings needs a current context, and a context needs a window, so a hidden
    // 1x1 OpenGL window is made only to hold one.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) {
        // Both functions are fetched through SDL, so no GL library is linked directly.
        auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
        auto getInteger = reinterpret_cast<GetIntegerFn>(SDL_GL_GetProcAddress("glGetIntegerv"));
        if (getString && getInteger) {
            auto text = [&](unsigned id) {
                const unsigned char* value = getString(id);
                // A null string from GL leaves that field empty.
                return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
            out.vendor = text(kGlVendor);
            out.renderer = text(kGlRenderer);
            out.version = text(kGlVersion);
            // The count is zeroed first, so it stays 0 if the query writes nothing.
            out.textureUnits = 0;
            getInteger(kGlMaxTextureImageUnits, &out.textureUnits);
            described = true;
        }
        // The context is deleted before the window it was made on.
        SDL_GL_DeleteContext(context);
    }
    if (window)
        SDL_DestroyWindow(window);
    // Video is shut on every path after a successful init, whether or not a description was
    // obtained.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return described;
}

void hgeChooseQuietDrivers()
{
    // The last argument 0 keeps any driver the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
