/** @file MessageBox.SDL.cpp Message boxes through SDL, falling back to standard error. */
#include "Engine/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace Brannok {

namespace {
MessageBoxHandler handler;
}

void SetMessageBoxHandler(MessageBoxHandler newHandler) { handler = std::move(newHandler); }

void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    if (handler) {
        handler(text, caption, icon);
        return;
    }
    Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                   : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                  : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace Brannok
