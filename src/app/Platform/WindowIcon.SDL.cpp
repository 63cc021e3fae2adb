/** @file WindowIcon.SDL.cpp The window's icon, read from the data folder through the system layer's image loader. */
#include "app/CGameApp.h"

#include <SDL.h>

namespace TarnFramework {

void CGameApp::ApplyWindowIcon(const std::string& file)
{
    auto* window = hge ? static_cast<SDL_Window*>(hge->System_GetState(HGE_HWND)) : nullptr;
    if (!window)
        return;
    const HTEXTURE tex = hge->Texture_Load(file.c_str());
    if (!tex)
        return;
    const int width = hge->Texture_GetWidth(tex, true);
    const int height = hge->Texture_GetHeight(tex, true);
    const int pitch = hge->Texture_GetWidth(tex) * 4;
    if (DWORD* pixels = hge->Texture_Lock(tex, true)) {
        if (SDL_Surface* icon =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
        hge->Texture_Unlock(tex);
    }
    hge->Texture_Free(tex);
}

}  // namespace TarnFramework
