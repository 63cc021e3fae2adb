/** @file MessageBox.SDL.cpp Message boxes through SDL, falling back to standard error. */
#include "Engine/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace Brannok {

namespace {

MessageBoxHandler handler;
constexpr size_t kLineWidth = 64;

// SDL's X11 box never wraps: a long notice would run off both sides of the screen.
std::string Wrapped(const std::string& text)
{
    std::string out;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (char c : text) {
        if (c == '\n') {
            lineStart = out.size() + 1;
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = out.size();
        }
        out += c;
        if (out.size() - lineStart > kLineWidth && lastSpace != std::string::npos && lastSpace >= lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

}  // namespace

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
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), Wrapped(text).c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace Brannok
