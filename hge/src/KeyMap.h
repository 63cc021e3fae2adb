/** @file KeyMap.h SDL keys as the game's virtual-key numbers, key names, and the text code page. */
#pragma once

#include <SDL_keycode.h>

#include <string>

namespace KeyMap {

// The virtual-key number of an SDL key, or 0 for keys the game never sees.
int ToVirtualKey(SDL_Keycode key, bool numLock);
// The scan code that holds a virtual key, for asking whether it is down now.
SDL_Scancode ToScancode(int vk);
// The name shown for a virtual key ("?" when it has none).
const char* Name(int vk);
// Converts UTF-8 text to Windows-1252, dropping what the code page cannot show.
std::string Utf8ToCp1252(const char* utf8);

}  // namespace KeyMap
