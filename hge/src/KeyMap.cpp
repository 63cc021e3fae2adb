/** @file KeyMap.cpp Virtual-key numbering, key names and Windows-1252 conversion. */
#include "KeyMap.h"

#include "hge.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace KeyMap {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Several SDL keys share one virtual key (left and right Shift, three Enter keys); ToScancode
// takes the first pair it finds, so HGEK_SHIFT maps to left Shift's scancode only.
constexpr KeyPair kFixedKeys[] = {
    {SDLK_ESCAPE, HGEK_ESCAPE}, {SDLK_BACKSPACE, HGEK_BACKSPACE}, {SDLK_TAB, HGEK_TAB},
    {SDLK_RETURN, HGEK_ENTER}, {SDLK_KP_ENTER, HGEK_ENTER}, {SDLK_RETURN2, HGEK_ENTER},
    {SDLK_SPACE, HGEK_SPACE}, {SDLK_LSHIFT, HGEK_SHIFT}, {SDLK_RSHIFT, HGEK_SHIFT},
    {SDLK_LCTRL, HGEK_CTRL}, {SDLK_RCTRL, HGEK_CTRL}, {SDLK_LALT, HGEK_ALT}, {SDLK_RALT, HGEK_ALT},
    {SDLK_PAUSE, HGEK_PAUSE}, {SDLK_CAPSLOCK, HGEK_CAPSLOCK}, {SDLK_NUMLOCKCLEAR, HGEK_NUMLOCK},
    {SDLK_SCROLLLOCK, HGEK_SCROLLLOCK}, {SDLK_PAGEUP, HGEK_PGUP}, {SDLK_PAGEDOWN, HGEK_PGDN},
    {SDLK_HOME, HGEK_HOME}, {SDLK_END, HGEK_END}, {SDLK_INSERT, HGEK_INSERT}, {SDLK_DELETE, HGEK_DELETE},
    {SDLK_LEFT, HGEK_LEFT}, {SDLK_UP, HGEK_UP}, {SDLK_RIGHT, HGEK_RIGHT}, {SDLK_DOWN, HGEK_DOWN},
    {SDLK_BACKQUOTE, HGEK_GRAVE}, {SDLK_MINUS, HGEK_MINUS}, {SDLK_EQUALS, HGEK_EQUALS},
    {SDLK_BACKSLASH, HGEK_BACKSLASH}, {SDLK_LEFTBRACKET, HGEK_LBRACKET}, {SDLK_RIGHTBRACKET, HGEK_RBRACKET},
    {SDLK_SEMICOLON, HGEK_SEMICOLON}, {SDLK_QUOTE, HGEK_APOSTROPHE}, {SDLK_COMMA, HGEK_COMMA},
    {SDLK_PERIOD, HGEK_PERIOD}, {SDLK_SLASH, HGEK_SLASH}, {SDLK_KP_MULTIPLY, HGEK_MULTIPLY},
    {SDLK_KP_DIVIDE, HGEK_DIVIDE}, {SDLK_KP_PLUS, HGEK_ADD}, {SDLK_KP_MINUS, HGEK_SUBTRACT},
    {SDLK_APPLICATION, HGEK_APPS},
};

// Keypad keys: their digit while Num Lock is on, their navigation meaning otherwise.
struct KeypadKey {
    SDL_Keycode sdl;
    int withNumLock;
    // 0 for keypad 5 without Num Lock, so that key gives no virtual key.
    int without;
};
constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_0, HGEK_NUMPAD0, HGEK_INSERT}, {SDLK_KP_1, HGEK_NUMPAD0 + 1, HGEK_END},
    {SDLK_KP_2, HGEK_NUMPAD0 + 2, HGEK_DOWN}, {SDLK_KP_3, HGEK_NUMPAD0 + 3, HGEK_PGDN},
    {SDLK_KP_4, HGEK_NUMPAD0 + 4, HGEK_LEFT}, {SDLK_KP_5, HGEK_NUMPAD0 + 5, 0},
    {SDLK_KP_6, HGEK_NUMPAD0 + 6, HGEK_RIGHT}, {SDLK_KP_7, HGEK_NUMPAD0 + 7, HGEK_HOME},
    {SDLK_KP_8, HGEK_NUMPAD0 + 8, HGEK_UP}, {SDLK_KP_9, HGEK_NUMPAD0 + 9, HGEK_PGUP},
    {SDLK_KP_PERIOD, HGEK_DECIMAL, HGEK_DELETE},
};

const std::array<const char*, 256>& NameTable()
{
    // Built once on first use; a function-local static is initialised once, even under concurrent
    // first calls.
    static const std::array<const char*, 256> table = [] {
        std::array<const char*, 256> t{};
        // Every slot not named below reads "?".
        t.fill("?");
        static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        static const char* const kNumpad[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                              "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
        static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
        // The letter, digit, numpad and F-key loops rely on each of those HGEK runs being
        // consecutive numbers.
        for (int i = 0; i < 26; ++i)
            t[HGEK_A + i] = kLetters[i];
        for (int i = 0; i < 10; ++i) {
            t[HGEK_0 + i] = kDigits[i];
            t[HGEK_NUMPAD0 + i] = kNumpad[i];
        }
        for (int i = 0; i < 12; ++i)
            t[HGEK_F1 + i] = kF[i];
        t[HGEK_LBUTTON] = "Left Mouse Button";
        t[HGEK_RBUTTON] = "Right Mouse Button";
        t[HGEK_MBUTTON] = "Middle Mouse Button";
        t[HGEK_ESCAPE] = "Escape";
        t[HGEK_BACKSPACE] = "Backspace";
        t[HGEK_TAB] = "Tab";
        t[HGEK_ENTER] = "Enter";
        t[HGEK_SPACE] = "Space";
        t[HGEK_SHIFT] = "Shift";
        t[HGEK_CTRL] = "Ctrl";
        t[HGEK_ALT] = "Alt";
        t[HGEK_LWIN] = "Left Win";
        t[HGEK_RWIN] = "Right Win";
        t[HGEK_APPS] = "Application";
        t[HGEK_PAUSE] = "Pause";
        t[HGEK_CAPSLOCK] = "Caps Lock";
        t[HGEK_NUMLOCK] = "Num Lock";
        t[HGEK_SCROLLLOCK] = "Scroll Lock";
        t[HGEK_PGUP] = "Page Up";
        t[HGEK_PGDN] = "Page Down";
        t[HGEK_HOME] = "Home";
        t[HGEK_END] = "End";
        t[HGEK_INSERT] = "Insert";
        t[HGEK_DELETE] = "Delete";
        t[HGEK_LEFT] = "Left Arrow";
        t[HGEK_UP] = "Up Arrow";
        t[HGEK_RIGHT] = "Right Arrow";
        t[HGEK_DOWN] = "Down Arrow";
        t[HGEK_GRAVE] = "Grave";
        t[HGEK_MINUS] = "Minus";
        t[HGEK_EQUALS] = "Equals";
        t[HGEK_BACKSLASH] = "Backslash";
        t[HGEK_LBRACKET] = "Left Bracket";
        t[HGEK_RBRACKET] = "Right Bracket";
        t[HGEK_SEMICOLON] = "Semicolon";
        t[HGEK_APOSTROPHE] = "Apostrophe";
        t[HGEK_COMMA] = "Comma";
        t[HGEK_PERIOD] = "Period";
        t[HGEK_SLASH] = "Slash";
        t[HGEK_MULTIPLY] = "Numpad *";
        t[HGEK_DIVIDE] = "Numpad /";
        t[HGEK_ADD] = "Numpad +";
        t[HGEK_SUBTRACT] = "Numpad -";
        t[HGEK_DECIMAL] = "Numpad .";
        return t;
    }();
    return table;
}

// Code points of Windows-1252 bytes 0x80-0x9F; 0 where the byte is unused.
constexpr uint16_t kHigh1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// ASCII and 0xA0-0xFF map to themselves; any other code point maps to 0x80 plus its index in
// kHigh1252 if listed there and to -1 otherwise, so U+4E2D gives -1.
int CodePointTo1252(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] && kHigh1252[i] == cp)
            return 0x80 + i;
    return -1;
}

}  // namespace

// The ranges are tested first and the keypad before the fixed keys, so keypad 8 gives HGEK_NUMPAD0
// + 8 with Num Lock on and HGEK_UP, the same as the arrow key, with it off.
int ToVirtualKey(SDL_Keycode key, bool numLock)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return HGEK_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return HGEK_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return HGEK_F1 + (key - SDLK_F1);
    for (const KeypadKey& k : kKeypad)
        if (k.sdl == key)
            return numLock ? k.withNumLock : k.without;
    for (const KeyPair& p : kFixedKeys)
        if (p.sdl == key)
            return p.vk;
    return 0;  // the Windows keys and anything else the game has no number for
}

// Fixed keys go through SDL_GetScancodeFromKey with the current layout, while letters, digits and
// F keys are taken from the scancode order directly.
SDL_Scancode ToScancode(int vk)
{
    for (const KeyPair& p : kFixedKeys)
        if (p.vk == vk)
            return SDL_GetScancodeFromKey(p.sdl);
    if (vk >= HGEK_A && vk <= HGEK_Z)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - HGEK_A));
    // SDL numbers the digit scancodes 1 to 9 and then 0, so 0 is handled on its own below.
    if (vk >= HGEK_0 + 1 && vk <= HGEK_9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - HGEK_0 - 1));
    if (vk == HGEK_0)
        return SDL_SCANCODE_0;
    if (vk >= HGEK_F1 && vk <= HGEK_F12)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - HGEK_F1));
    // Only the Num Lock meaning is searched here; navigation keys such as HGEK_UP were already
    // found in kFixedKeys and map to the arrow key, not to keypad 8.
    for (const KeypadKey& k : kKeypad)
        if (k.withNumLock == vk)
            return SDL_GetScancodeFromKey(k.sdl);
    return SDL_SCANCODE_UNKNOWN;
}

const char* Name(int vk)
{
    if (vk < 0 || vk > 255)
        return "?";
    return NameTable()[static_cast<size_t>(vk)];
}

// A null pointer gives an empty string. Characters with no Windows-1252 byte are dropped; for
// example C3 A9 decodes to U+00E9 and becomes the single byte 0xE9.
std::string Utf8ToCp1252(const char* utf8)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (p && *p) {
        uint32_t cp;
        int extra;
        if (*p < 0x80) {
            cp = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            ++p;  // a stray continuation byte
            continue;
        }
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // On a missing continuation byte, p is left on the byte that failed, so it is read
            // again as a lead byte; a NUL also fails here, so the terminator is never skipped.
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
        }
        int c = valid ? CodePointTo1252(cp) : -1;
        // A result of 0 is never appended, so the output has no embedded NUL bytes.
        if (c > 0)
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace KeyMap
