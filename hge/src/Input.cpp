/** @file Input.cpp The input queue and the per-frame key table. */
#include "HGE_Impl.h"

#include "KeyMap.h"
#include "hgeKeyboard.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
// Bounds both keyFrame and keyHeld, which have 256 entries.
bool ValidKey(int key) { return key >= 0 && key < 256; }
}

// Updates the mouse, key and wheel state from the event before appending it, so the state getters
// and the queue agree.
void HGE_Impl::QueueEvent(const hgeInputEvent& in)
{
    hgeInputEvent e = in;
    if (e.type == INPUT_MOUSEMOVE || e.type == INPUT_MBUTTONDOWN || e.type == INPUT_MBUTTONUP ||
        e.type == INPUT_MOUSEWHEEL) {
        // With a width of 800, x = -5 becomes 0 and x = 900 becomes 799.
        e.x = std::clamp(e.x, 0.0f, static_cast<float>(screenWidth - 1));
        e.y = std::clamp(e.y, 0.0f, static_cast<float>(screenHeight - 1));
        mouseX = e.x;
        mouseY = e.y;
    }
    const bool repeat = (e.flags & HGEINP_REPEAT) != 0;
    switch (e.type) {
    case INPUT_KEYDOWN:
    case INPUT_MBUTTONDOWN:
        if (ValidKey(e.key)) {
            // Auto-repeat and double clicks update the last key, but only a fresh key press counts as
            // going down; every mouse press does.
            if (!repeat || e.type == INPUT_MBUTTONDOWN)
                keyFrame[e.key] |= 1;
            keyHeld[e.key] = true;
        }
        // Key 0 (no virtual key) leaves lastKey alone, but lastChar is always overwritten, even
        // with 0.
        if (e.key)
            lastKey = e.key;
        lastChar = e.chr;
        break;
    case INPUT_KEYUP:
    case INPUT_MBUTTONUP:
        if (ValidKey(e.key)) {
            keyFrame[e.key] |= 2;
            keyHeld[e.key] = false;
        }
        break;
    // Wheel deltas add up: +1 twice in one frame gives 2.
    case INPUT_MOUSEWHEEL: wheel += e.wheel; break;
    default: break;
    }
    queue.push_back(e);
}

void HGE_Impl::Input_InjectEvent(const hgeInputEvent& event)
{
    // Only mouse moves and presses set mouseOver; other injected events leave it unchanged.
    if (event.type == INPUT_MOUSEMOVE || event.type == INPUT_MBUTTONDOWN)
        mouseOver = true;
    QueueEvent(event);
}

// keyHeld is left alone, so a key held down stays held across frames while its down and up bits
// last for one frame only.
void HGE_Impl::ClearFrameInput()
{
    std::memset(keyFrame, 0, sizeof(keyFrame));
    lastKey = lastChar = wheel = 0;
    queue.clear();
    charTarget = -1;
}

// A null event still consumes the front of the queue.
bool HGE_Impl::Input_GetEvent(hgeInputEvent* event)
{
    if (queue.empty())
        return false;
    if (event)
        *event = queue.front();
    queue.pop_front();
    // Example: with charTarget 2, one pop makes it 1, still the same key-down; popping that
    // key-down itself leaves -1.
    if (charTarget >= 0)
        --charTarget;
    return true;
}

// The three mouse button slots keep their bits, and so does lastKey when it holds a button;
// keyHeld is not touched.
void HGE_Impl::TakeKeyboard()
{
    auto isKey = [](const hgeInputEvent& e) { return e.type == INPUT_KEYDOWN || e.type == INPUT_KEYUP; };
    for (int key = 0; key < 256; ++key)
        if (key != HGEK_LBUTTON && key != HGEK_RBUTTON && key != HGEK_MBUTTON)
            keyFrame[key] = 0;
    if (lastKey != HGEK_LBUTTON && lastKey != HGEK_RBUTTON && lastKey != HGEK_MBUTTON)
        lastKey = 0;
    lastChar = 0;
    queue.erase(std::remove_if(queue.begin(), queue.end(), isKey), queue.end());
    // A character still to come belongs to a key-down that is gone.
    charTarget = -1;
}

void hgeTakeKeyboard(HGE* hge)
{
    // Any other HGE implementation casts to null, and the call does nothing.
    if (auto* impl = dynamic_cast<HGE_Impl*>(hge))
        impl->TakeKeyboard();
}

void HGE_Impl::Input_GetMousePos(float* x, float* y)
{
    if (x)
        *x = mouseX;
    if (y)
        *y = mouseY;
}

// The clamped game position is mapped into the window through the letterbox: with scale 2 and
// offsetX 40, game x 100 becomes window x 240, truncated to whole pixels.
void HGE_Impl::Input_SetMousePos(float x, float y)
{
    mouseX = std::clamp(x, 0.0f, static_cast<float>(screenWidth - 1));
    mouseY = std::clamp(y, 0.0f, static_cast<float>(screenHeight - 1));
    if (!window)
        return;
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    Letterbox box = ComputeLetterbox(w, h, screenWidth, screenHeight);
    SDL_WarpMouseInWindow(window, static_cast<int>(box.offsetX + mouseX * box.scale),
                          static_cast<int>(box.offsetY + mouseY * box.scale));
}

bool HGE_Impl::Input_IsMouseOver()
{
    return mouseOver || captured;
}

bool HGE_Impl::Input_KeyDown(int key)
{
    return ValidKey(key) && (keyFrame[key] & 1);
}

bool HGE_Impl::Input_KeyUp(int key)
{
    return ValidKey(key) && (keyFrame[key] & 2);
}

// With a window, SDL's live mouse and keyboard state is checked first; keyHeld then catches keys
// that only came through injected events.
bool HGE_Impl::Input_GetKeyState(int key)
{
    if (!ValidKey(key))
        return false;
    if (window) {
        if (key == HGEK_LBUTTON || key == HGEK_RBUTTON || key == HGEK_MBUTTON) {
            Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
            Uint32 mask = key == HGEK_LBUTTON ? SDL_BUTTON_LMASK
                          : key == HGEK_RBUTTON ? SDL_BUTTON_RMASK
                                                : SDL_BUTTON_MMASK;
            return (buttons & mask) != 0;
        }
        SDL_Scancode sc = KeyMap::ToScancode(key);
        if (sc != SDL_SCANCODE_UNKNOWN) {
            const Uint8* state = SDL_GetKeyboardState(nullptr);
            if (state[sc])
                return true;
        }
    }
    return keyHeld[key];
}

const char* HGE_Impl::Input_GetKeyName(int key)
{
    return KeyMap::Name(key);
}

void HGE_Impl::Input_SetCursor(void* c)
{
    cursor = c;
    ApplyCursor();
}
