/** @file MessageBox.cpp Message boxes through the system layer, falling back to standard error. */
#include "Engine/MessageBox.h"

#include "hgeDesktop.h"

#include <cstdio>

namespace Brannok {

namespace {

MessageBoxHandler handler;
constexpr size_t kLineWidth = 64;

// The desktop's box never wraps: a long notice would run off both sides of the screen.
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
    const hgeMessageKind kind = icon == MessageIcon::Error     ? HGE_MESSAGE_ERROR
                                : icon == MessageIcon::Warning ? HGE_MESSAGE_WARNING
                                                               : HGE_MESSAGE_INFORMATION;
    if (!hgeShowMessageBox(kind, caption.c_str(), Wrapped(text).c_str()))
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace Brannok
