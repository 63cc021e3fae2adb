/** @file DesktopSize.SDL.cpp The desktop the game window is on, asked of SDL; before start-up SDL's video is brought up for the question. */
#include "app/CGameApp.h"

#include <SDL.h>

namespace TarnFramework {

std::pair<int, int> CGameApp::QueryDesktopSize()
{
    const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!running && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {0, 0};
    int display = 0;
    if (running && hge) {
        if (auto* window = static_cast<SDL_Window*>(hge->System_GetState(HGE_HWND)))
            display = SDL_GetWindowDisplayIndex(window);
    }
    SDL_DisplayMode mode{};
    const bool known = display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0;
    if (!running)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? std::make_pair(mode.w, mode.h) : std::make_pair(0, 0);
}

}  // namespace TarnFramework
