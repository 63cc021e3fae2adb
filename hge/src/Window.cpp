/** @file Window.cpp The SDL window: creation, window modes, focus and the events that become input. */
#include "HGE_Impl.h"

#include "KeyMap.h"
#include "SessionBus.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Only 90% of the desktop size is offered to the window, and the integer scale in CreateWindow is
// worked out against that reduced size.
constexpr float kDesktopShare = 0.9f;  // a scaled window leaves room for panels and frames
constexpr int kDefaultDisplayHz = 60;
constexpr int kLowestDisplayHz = 30;  // a rate below this is a misreport, not a display
constexpr int kHighestDisplayHz = 240;

// Translates SDL's modifier bits into HGEINP_ flags. The default argument reads the live modifier
// state, while HandleKey passes the state that was recorded with the key event.
int ModifierFlags(SDL_Keymod mod = SDL_GetModState())
{
    int flags = 0;
    if (mod & KMOD_SHIFT)
        flags |= HGEINP_SHIFT;
    if (mod & KMOD_CTRL)
        flags |= HGEINP_CTRL;
    if (mod & KMOD_ALT)
        flags |= HGEINP_ALT;
    if (mod & KMOD_CAPS)
        flags |= HGEINP_CAPSLOCK;
    if (mod & KMOD_SCROLL)
        flags |= HGEINP_SCROLLLOCK;
    if (mod & KMOD_NUM)
        flags |= HGEINP_NUMLOCK;
    return flags;
}

// Control keys that text input never reports but name entry needs.
int ControlChar(int vk)
{
    // Returns the ASCII code for these four keys. A result of 0 means the key carries no
    // character, and HandleKey then leaves it for the next text event to fill.
    switch (vk) {
    case HGEK_BACKSPACE: return 8;
    case HGEK_TAB: return 9;
    case HGEK_ENTER: return 13;
    case HGEK_ESCAPE: return 27;
    default: return 0;
    }
}

// Only the left, right and middle buttons map to HGE keys. A result of 0 makes HandleEvent drop
// the click completely, mouse capture included.
int MouseButtonKey(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT: return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return HGEK_MBUTTON;
    default: return 0;
    }
}

}  // namespace

// Starts SDL video and events, sizes the window at the largest whole multiple of the game
// resolution that fits, and creates the window. On failure it posts the SDL error and returns
// false, and a failed window creation shuts the subsystems down again.
bool HGE_Impl::CreateWindow(bool openGl)
{
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // one close click asks the game once
    // Keeps a full-screen window from minimising when focus leaves. Focus loss still reaches
    // SetActive.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click that gives the window focus also reaches the game as a button event.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    AvoidSessionBusAutolaunch();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        PostError((std::string("Can't create window: ") + SDL_GetError()).c_str());
        return false;
    }

    SDL_DisplayMode desktop;
    // Scale 1 is kept when the desktop mode can't be read.
    windowScale = 1;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Example: a 1920x1080 desktop gives 1728x972. For a 640x360 game, 1728/640 = 2 and
        // 972/360 = 2, so the scale is 2 and the window is 1280x720. For an 800x600 game, 972/600
        // = 1 gives scale 1.
        int byWidth = static_cast<int>(desktop.w * kDesktopShare) / screenWidth;
        int byHeight = static_cast<int>(desktop.h * kDesktopShare) / screenHeight;
        // The max stops a desktop smaller than the game from giving a quotient of 0, which would
        // make a zero-size window.
        windowScale = std::max(1, std::min(byWidth, byHeight));
    }

    // Asks for a double-buffered OpenGL 3.3 core context. These attributes must be set before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (openGl ? SDL_WINDOW_OPENGL : 0);
    // Full screen uses the desktop's own mode, so the scaled size below only matters once the
    // window is switched back to windowed mode.
    if (!windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screenWidth * windowScale, screenHeight * windowScale, flags);
    if (!window) {
        PostError((std::string("Can't create window: ") + SDL_GetError()).c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Turns on text input so that SDL_TEXTINPUT events reach HandleText.
    SDL_StartTextInput();
    ApplyCursor();
    return true;
}

// Releases mouse capture before the window goes, then shuts down the subsystems that CreateWindow
// started. A second call stops at the null check.
void HGE_Impl::DestroyWindow()
{
    if (!window)
        return;
    if (captured)
        SDL_CaptureMouse(SDL_FALSE);
    captured = false;
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Handles queued events until none are left or an exit is accepted, and returns false once the
// loop should stop. Events still pending after an accepted exit stay in SDL's queue.
bool HGE_Impl::PumpEvents()
{
    if (!window)
        return !quitLoop;
    SDL_Event e;
    while (!quitLoop && SDL_PollEvent(&e))
        HandleEvent(e);
    return !quitLoop;
}

// Sets exitRequested on every request. quitLoop is set only when there is no exit callback or the
// callback returns true, so the game can refuse a close.
bool HGE_Impl::RequestExit()
{
    exitRequested = true;
    if (exitFunc && !exitFunc())
        return false;
    quitLoop = true;
    return true;
}

void HGE_Impl::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: RequestExit(); break;  // also SIGTERM
    case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
    case SDL_KEYDOWN: HandleKey(e, true); break;
    case SDL_KEYUP: HandleKey(e, false); break;
    case SDL_TEXTINPUT: HandleText(e.text.text); break;
    case SDL_MOUSEMOTION: {
        hgeInputEvent ev;
        ev.type = INPUT_MOUSEMOVE;
        ev.flags = ModifierFlags();
        WindowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), &ev.x, &ev.y);
        QueueEvent(ev);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int key = MouseButtonKey(e.button.button);
        if (!key)
            break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        hgeInputEvent ev;
        ev.type = down ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP;
        ev.key = key;
        // A press with clicks >= 2 carries HGEINP_REPEAT, so a double click reads as a repeated
        // button-down.
        ev.flags = ModifierFlags() | (down && e.button.clicks >= 2 ? HGEINP_REPEAT : 0);
        WindowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &ev.x, &ev.y);
        // Hold the mouse while a button is down, so a drag that leaves the window still ends here.
        if (down && !captured) {
            captured = SDL_CaptureMouse(SDL_TRUE) == 0;
        } else if (!down && captured && (SDL_GetMouseState(nullptr, nullptr) == 0)) {
            SDL_CaptureMouse(SDL_FALSE);
            captured = false;
        }
        QueueEvent(ev);
        break;
    }
    case SDL_MOUSEWHEEL: {
        hgeInputEvent ev;
        ev.type = INPUT_MOUSEWHEEL;
        ev.flags = ModifierFlags();
        // Flipped wheel directions are negated, so a positive value means the same direction on
        // every system. The position is the stored mouseX/mouseY rather than a point taken from
        // the event.
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        ev.x = mouseX;
        ev.y = mouseY;
        QueueEvent(ev);
        break;
    }
    default: break;
    }
}

// Acts only on a change, so repeated focus events call each callback once. The cursor is reapplied
// first, because ApplyCursor hides it only while the window is active.
void HGE_Impl::SetActive(bool nowActive)
{
    if (active == nowActive)
        return;
    active = nowActive;
    ApplyCursor();
    hgeCallback cb = active ? focusGainFunc : focusLostFunc;
    if (cb)
        cb();
}

void HGE_Impl::HandleWindowEvent(const SDL_Event& e)
{
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: RequestExit(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // Minimising counts as losing focus. Restoring counts as regaining focus only if the window
    // really has input focus.
    case SDL_WINDOWEVENT_MINIMIZED: SetActive(false); break;
    case SDL_WINDOWEVENT_RESTORED:
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)
            SetActive(true);
        break;
    case SDL_WINDOWEVENT_ENTER: mouseOver = true; break;
    case SDL_WINDOWEVENT_LEAVE: mouseOver = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateOutputSize(); break;
    // An exposed window invalidates the device. When the window is windowed, initiated and not
    // inside a scene, one frame is also drawn at once instead of waiting for the loop.
    case SDL_WINDOWEVENT_EXPOSED:
        if (gfx)
            gfx->Invalidate();
        if (windowed && renderFunc && !inScene && initiated)
            renderFunc();
        break;
    default: break;
    }
}

void HGE_Impl::HandleKey(const SDL_Event& e, bool down)
{
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    const bool numLock = (e.key.keysym.mod & KMOD_NUM) != 0;
    // The window-mode and close shortcuts are the system's, never the game's Enter, F4 or F11; their
    // release is swallowed too, even when Alt was let go first. F11 is the desktop's usual full-screen key.
    if (!down && swallowedKeys.erase(sym))
        return;
    // F11 toggles the window mode on its own, Enter toggles it only with Alt held, and Alt+F4
    // requests exit. Auto-repeats of these keys are swallowed too, but only the first press acts.
    const bool toggleKey = (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) || sym == SDLK_F11;
    if (down && (toggleKey || (alt && sym == SDLK_F4))) {
        swallowedKeys.insert(sym);
        if (!e.key.repeat) {
            if (!toggleKey)
                RequestExit();
            else
                ToggleWindowMode();
        }
        return;
    }

    // Keys with no HGE virtual key are dropped without an event.
    int vk = KeyMap::ToVirtualKey(sym, numLock);
    if (!vk)
        return;
    hgeInputEvent ev;
    ev.type = down ? INPUT_KEYDOWN : INPUT_KEYUP;
    ev.key = vk;
    ev.flags = ModifierFlags(static_cast<SDL_Keymod>(e.key.keysym.mod)) | (e.key.repeat ? HGEINP_REPEAT : 0);
    // Only backspace, tab, enter and escape get a character here. Every other key-down waits for a
    // text event to supply one.
    ev.chr = down ? ControlChar(vk) : 0;
    ev.x = mouseX;
    ev.y = mouseY;
    QueueEvent(ev);
    // Records the index of a key-down that has no character so the following text event can fill
    // it, and any other key event clears it. Example: pressing 'a' queues a KEYDOWN at index 3
    // with chr 0, so charTarget is 3 and HandleText writes 'a' into queue[3].
    charTarget = down && ev.chr == 0 ? static_cast<int>(queue.size()) - 1 : -1;
}

void HGE_Impl::HandleText(const char* utf8)
{
    // Each byte that KeyMap::Utf8ToCp1252 returns is handled as one character.
    for (char c : KeyMap::Utf8ToCp1252(utf8)) {
        int chr = static_cast<unsigned char>(c);
        // Only the first character can fill the pending key-down, and only if the queue still
        // holds it and its chr is still 0. lastChar is updated only on this path.
        if (charTarget >= 0 && charTarget < static_cast<int>(queue.size()) && queue[charTarget].chr == 0) {
            queue[charTarget].chr = chr;
            lastChar = chr;
            charTarget = -1;
            continue;
        }
        // Text without a key of its own (composed characters): a key-down that carries only the character.
        hgeInputEvent ev;
        ev.type = INPUT_KEYDOWN;
        ev.chr = chr;
        ev.flags = ModifierFlags();
        ev.x = mouseX;
        ev.y = mouseY;
        QueueEvent(ev);
    }
}

void HGE_Impl::ToggleWindowMode()
{
    // mayToggleFunc can veto the switch. The change goes through System_SetStateBool, and
    // toggledFunc runs only after the change is made.
    if (mayToggleFunc && !mayToggleFunc())
        return;
    System_SetStateBool(HGE_WINDOWED, !windowed);
    if (toggledFunc)
        toggledFunc();
}

void HGE_Impl::ApplyWindowMode()
{
    // Leaving full screen restores the scaled size and centres the window. Both paths end by
    // re-reading the drawable size.
    if (windowed) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, screenWidth * windowScale, screenHeight * windowScale);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    UpdateOutputSize();
}

void HGE_Impl::ApplyCursor()
{
    if (!window)
        return;
    // A custom cursor is set when one exists. The system cursor is hidden only while hideMouse is
    // set and the window is active, so it comes back when focus is lost.
    if (cursor)
        SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
    SDL_ShowCursor(hideMouse && active ? SDL_DISABLE : SDL_ENABLE);
}

void HGE_Impl::UpdateOutputSize()
{
    if (!window || !gfx)
        return;
    // The display rate is read again on every size change, before the drawable size in pixels goes
    // to the device.
    ReadDisplayRate();
    int w, h;
    SDL_GL_GetDrawableSize(window, &w, &h);
    gfx->SetOutputSize(w, h);
}

void HGE_Impl::ReadDisplayRate()
{
    // Virtual and some remote displays report no rate: they get the common 60 Hz.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    // A reported 144 Hz stays 144, 20 becomes 30 and 360 becomes 240. A rate of 0 or an unreadable
    // mode gives 60.
    displayHz = known ? std::clamp(mode.refresh_rate, kLowestDisplayHz, kHighestDisplayHz) : kDefaultDisplayHz;
}

void HGE_Impl::WindowToGame(float wx, float wy, float* gx, float* gy) const
{
    // Uses the window size in SDL coordinates, the same units as mouse positions, rather than the
    // drawable size. Before a window exists, the game size itself is used.
    int w = screenWidth, h = screenHeight;
    if (window)
        SDL_GetWindowSize(window, &w, &h);
    Letterbox box = ComputeLetterbox(w, h, screenWidth, screenHeight);
    *gx = (wx - box.offsetX) / box.scale;
    *gy = (wy - box.offsetY) / box.scale;
}

void HGE_Impl::UpdateMouseOver()
{
    if (!window)
        return;
    int wx, wy;
    SDL_GetMouseState(&wx, &wy);
    float gx, gy;
    WindowToGame(static_cast<float>(wx), static_cast<float>(wy), &gx, &gy);
    // Points over the letterbox bars map outside 0..screen size, so this test excludes them.
    bool inPicture = gx >= 0 && gy >= 0 && gx < screenWidth && gy < screenHeight;
    // Over the black bars the system cursor shows, so the game's own cursor must not.
    mouseOver = SDL_GetMouseFocus() == window && inPicture;
}
