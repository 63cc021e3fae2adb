/** @file Display.SDL.cpp The display check: the game needs a landscape desktop, whatever its size. */
#include "Engine/CEngine.h"
#include "Engine/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace Brannok {

bool CEngine::CheckDisplay(int width, int height)
{
    const std::string resolutionText =
        "The application requires screen resolution " + std::to_string(width) + " x " + std::to_string(height) + ".";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        ShowMessageBox(resolutionText, "Initialization fail.", MessageIcon::Error);
        return false;
    }
    // No display mode is ever changed (the picture is scaled to the desktop),
    // so only the desktop's orientation matters.
    SDL_DisplayMode desktop{};
    const bool known = SDL_GetNumVideoDisplays() > 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    if (!known) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ShowMessageBox(resolutionText, "Initialization fail.", MessageIcon::Error);
        return false;
    }
    if (desktop.w < desktop.h) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ShowMessageBox("The game cannot be run in Portrait mode.", "Portrait Mode", MessageIcon::Error);
        return false;
    }
    // Video stays up for the window that follows: bringing SDL's display connection up
    // again costs tens of milliseconds before the first picture.
    return true;
}

}  // namespace Brannok
