/** @file System.cpp The layer's single instance, its states, start-up and shut-down, and the system log. */
#include "HGE_Impl.h"

#include "PathResolver.h"
#include "SaveFile.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {
// The one instance hgeCreate hands out; Release clears it at the last reference, so a later
// hgeCreate builds a new one.
HGE_Impl* gInstance = nullptr;
}

// Each call adds one reference and needs one matching Release; the version argument is ignored.
HGE* hgeCreate(int /*ver*/)
{
    HGE_Impl* impl = HGE_Impl::Instance();
    impl->AddRef();
    return impl;
}

// Creates the instance on first use but adds no reference itself; hgeCreate does that.
HGE_Impl* HGE_Impl::Instance()
{
    if (!gInstance)
        gInstance = new HGE_Impl();
    return gInstance;
}

// The base folder starts as the program's own folder, and the clock starts as the real clock the
// instance owns.
HGE_Impl::HGE_Impl() : baseFolder(ExecutableFolder()), realClock(MakeRealClock())
{
    clock = realClock.get();
}

// Shutting down here covers a final Release without an earlier System_Shutdown; it returns at once
// if nothing was initiated.
HGE_Impl::~HGE_Impl()
{
    System_Shutdown();
}

// At a count of zero the instance deletes itself, clearing the global only if it still points
// here.
void HGE_Impl::Release()
{
    if (--refCount > 0)
        return;
    if (gInstance == this)
        gInstance = nullptr;
    delete this;
}

// Without a log file, logging does nothing. The file is reopened for appending and closed for
// every line, so each line reaches the file before the next call; OpenStream refuses links and
// non-regular files. A newline follows every line, so a format ending in "\n" leaves a blank line.
void HGE_Impl::System_Log(const char* format, ...)
{
    if (logFile.empty())
        return;
    FILE* f = SaveFile::OpenStream(logFile, "ab");
    if (!f)
        return;
    va_list ap;
    va_start(ap, format);
    std::vfprintf(f, format, ap);
    va_end(ap);
    std::fputc('\n', f);
    std::fclose(f);
}

// The text is logged and kept as the last error, replacing any earlier one.
void HGE_Impl::PostError(const char* text)
{
    System_Log("%s", text);
    errorText = text;
}

bool HGE_Impl::System_Initiate()
{
    // A second call returns true without logging or starting anything again.
    if (initiated)
        return true;
    System_Log("HGE Started..\n");
    System_Log("HGE version: %X.%X", HGE_VERSION >> 8, HGE_VERSION & 0xFF);
    std::time_t now = std::time(nullptr);
    char date[64];
    std::strftime(date, sizeof(date), "%d.%m.%Y, %H:%M:%S", std::localtime(&now));
    System_Log("Date: %s\n", date);
    System_Log("Application: %s", title.c_str());
    LogMachineLines();

    // On failure initiated stays false, so System_Start refuses to run and System_Shutdown does
    // nothing.
    if (!StartGraphics())
        return false;
    if (window) {
        UpdateOutputSize();
        System_Log("Video: %s", gfx->DeviceDescription().c_str());
    }

    // The loop's timers start at zero here; System_Start sets t0 again from the clock before its
    // first frame.
    t0 = fpsStart = 0;
    time = deltaTime = 0.0f;
    active = true;
    exitRequested = quitLoop = false;
    initiated = true;
    System_Log("Init done.\n");
    return true;
}

bool HGE_Impl::StartGraphics()
{
    bool openGl = false;
    // Headless runs skip the renderer choice and the window; graphics are created with no window.
    if (!headless) {
        const Graphics::Choice choice =
            Graphics::ChooseBackend(Graphics::ParseBackend(Ini_GetString("SYSTEM", "Renderer", "auto")));
        System_Log("Renderer: %s", choice.reason.c_str());
        openGl = choice.backend != Graphics::Backend::kSoftware;
    }
    // At most two passes: a window-surface renderer that fails is tried once more with OpenGL,
    // while a failed OpenGL or headless start is final.
    for (;;) {
        if (!headless && !CreateWindow(openGl))
            return false;
        gfx = Graphics::Create(*this, window, screenWidth, screenHeight, zbuffer, textureFilter);
        if (gfx && gfx->Init())
            return true;
        // Both the renderer and its window are torn down before the retry, so the next window is
        // made for the other backend.
        gfx.reset();
        DestroyWindow();
        if (headless || openGl)
            return false;
        // Some displays offer no window surface; OpenGL may still show the picture.
        System_Log("Renderer: the window surface failed, OpenGL is asked instead");
        openGl = true;
    }
}

void HGE_Impl::System_Shutdown()
{
    if (!initiated)
        return;
    System_Log("\nFinishing..");
    // Packs close first, then the renderer before the window it draws into; clearing initiated
    // makes a second call do nothing.
    packs.RemoveAll();
    if (gfx)
        gfx->Shutdown();
    gfx.reset();
    DestroyWindow();
    initiated = false;
    inScene = false;
    System_Log("The End.");
}

void HGE_Impl::System_Snapshot(const char* filename)
{
    // Does nothing until graphics exist.
    if (!gfx)
        return;
    std::string path;
    if (filename && *filename) {
        // A given name is resolved like any other file path, letter case included.
        path = ResolveFile(filename);
    } else {
        // Screenshots go beside the system log, in the save folder, never beside the program.
        std::string folder = logFile.empty() ? baseFolder : logFile.substr(0, logFile.find_last_of('/') + 1);
        // The first free name from shot000.bmp to shot999.bmp is taken; a name counts as taken
        // when it can be opened for reading. With no log file set, the base folder is used.
        for (int i = 0; i < 1000; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "shot%03d.bmp", i);
            path = folder + name;
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fclose(f);
                continue;
            }
            break;
        }
    }
    gfx->SaveSnapshot(path);
}

// The z-buffer and headless states are ignored once initiated; windowed and texture filter apply
// at once when a window or renderer exists.
void HGE_Impl::System_SetStateBool(hgeBoolState state, bool value)
{
    switch (state) {
    case HGE_WINDOWED:
        if (windowed != value) {
            windowed = value;
            if (window)
                ApplyWindowMode();
        }
        break;
    case HGE_ZBUFFER:
        if (!initiated)
            zbuffer = value;
        break;
    case HGE_TEXTUREFILTER:
        textureFilter = value;
        if (gfx)
            gfx->SetTextureFilter(value);
        break;
    case HGE_USESOUND: useSound = value; break;
    case HGE_DONTSUSPEND: dontSuspend = value; break;
    case HGE_HIDEMOUSE:
        hideMouse = value;
        // ApplyCursor runs whether or not a window exists yet.
        ApplyCursor();
        break;
    case HGE_SHOWSPLASH: showSplash = value; break;
    case HGE_HEADLESS:
        if (!initiated)
            headless = value;
        break;
    }
}

void HGE_Impl::System_SetStateFunc(hgeFuncState state, hgeCallback value)
{
    switch (state) {
    case HGE_FRAMEFUNC: frameFunc = value; break;
    case HGE_RENDERFUNC: renderFunc = value; break;
    case HGE_FOCUSLOSTFUNC: focusLostFunc = value; break;
    case HGE_FOCUSGAINFUNC: focusGainFunc = value; break;
    case HGE_GFXRESTOREFUNC: gfxRestoreFunc = value; break;
    case HGE_EXITFUNC: exitFunc = value; break;
    case HGE_TOGGLEDFUNC: toggledFunc = value; break;
    case HGE_MAYTOGGLEFUNC: mayToggleFunc = value; break;
    }
}

void HGE_Impl::System_SetStateHwnd(hgeHwndState state, void* value)
{
    // Only the parent can be set, and only before System_Initiate.
    if (state == HGE_HWNDPARENT && !initiated)
        hwndParent = value;
}

void HGE_Impl::System_SetStateInt(hgeIntState state, int value)
{
    switch (state) {
    case HGE_SCREENWIDTH:
        if (!initiated)
            screenWidth = value;
        break;
    case HGE_SCREENHEIGHT:
        if (!initiated)
            screenHeight = value;
        break;
    case HGE_SCREENBPP:
        if (!initiated)
            screenBpp = value;
        break;
    case HGE_SAMPLERATE: sampleRate = value; break;
    case HGE_FXVOLUME: fxVolume = value; break;
    case HGE_MUSVOLUME: musVolume = value; break;
    case HGE_STREAMVOLUME: streamVolume = value; break;
    // A cap of 0 or less makes MinFrameMs return 0, so the main loop runs uncapped.
    case HGE_FPS: fpsCap = value; break;
    // Power status cannot be set; reading it always gives AC power.
    case HGE_POWERSTATUS: break;
    }
}

void HGE_Impl::System_SetStateString(hgeStringState state, const char* value)
{
    // A null string is taken as empty.
    std::string v = value ? value : "";
    switch (state) {
    case HGE_ICON: icon = v; break;
    case HGE_TITLE:
        title = v;
        if (window)
            SDL_SetWindowTitle(window, title.c_str());
        break;
    case HGE_INIFILE:
        // An empty ini name clears it, any other is resolved through ResolveFile; the ini object
        // is pointed at the result either way.
        iniFile = v.empty() ? std::string() : ResolveFile(v.c_str());
        ini.SetPath(iniFile);
        break;
    case HGE_LOGFILE:
        logFile = v.empty() ? std::string() : ResolveFile(v.c_str());
        if (!logFile.empty()) {
            // Setting a log file truncates it at once, so each run starts a fresh log.
            if (FILE* f = SaveFile::OpenStream(logFile, "wb"))
                std::fclose(f);
        }
        break;
    case HGE_BASEFOLDER:
        // An empty value goes back to the program's folder; any other is normalized and given a
        // trailing slash, e.g. "data\saves" becomes "data/saves/".
        baseFolder = v.empty() ? ExecutableFolder() : PathResolver::Normalize(v);
        if (!baseFolder.empty() && baseFolder.back() != '/')
            baseFolder += '/';
        break;
    }
}

bool HGE_Impl::System_GetStateBool(hgeBoolState state)
{
    switch (state) {
    case HGE_WINDOWED: return windowed;
    case HGE_ZBUFFER: return zbuffer;
    case HGE_TEXTUREFILTER: return textureFilter;
    case HGE_USESOUND: return useSound;
    case HGE_DONTSUSPEND: return dontSuspend;
    case HGE_HIDEMOUSE: return hideMouse;
    case HGE_SHOWSPLASH: return showSplash;
    case HGE_HEADLESS: return headless;
    }
    // An unknown state reads as false.
    return false;
}

hgeCallback HGE_Impl::System_GetStateFunc(hgeFuncState state)
{
    switch (state) {
    case HGE_FRAMEFUNC: return frameFunc;
    case HGE_RENDERFUNC: return renderFunc;
    case HGE_FOCUSLOSTFUNC: return focusLostFunc;
    case HGE_FOCUSGAINFUNC: return focusGainFunc;
    case HGE_GFXRESTOREFUNC: return gfxRestoreFunc;
    case HGE_EXITFUNC: return exitFunc;
    case HGE_TOGGLEDFUNC: return toggledFunc;
    case HGE_MAYTOGGLEFUNC: return mayToggleFunc;
    }
    return nullptr;
}

void* HGE_Impl::System_GetStateHwnd(hgeHwndState state)
{
    // Any state other than HGE_HWND returns the parent; the window is null before one is created.
    return state == HGE_HWND ? static_cast<void*>(window) : hwndParent;
}

int HGE_Impl::System_GetStateInt(hgeIntState state)
{
    switch (state) {
    case HGE_SCREENWIDTH: return screenWidth;
    case HGE_SCREENHEIGHT: return screenHeight;
    case HGE_SCREENBPP: return screenBpp;
    case HGE_SAMPLERATE: return sampleRate;
    case HGE_FXVOLUME: return fxVolume;
    case HGE_MUSVOLUME: return musVolume;
    case HGE_STREAMVOLUME: return streamVolume;
    case HGE_FPS: return fpsCap;
    case HGE_POWERSTATUS: return HGEPWR_AC;
    }
    return 0;
}

const char* HGE_Impl::System_GetStateString(hgeStringState state)
{
    switch (state) {
    case HGE_ICON: return icon.c_str();
    case HGE_TITLE: return title.c_str();
    // Empty ini and log names read back as null, not as an empty string.
    case HGE_INIFILE: return iniFile.empty() ? nullptr : iniFile.c_str();
    case HGE_LOGFILE: return logFile.empty() ? nullptr : logFile.c_str();
    case HGE_BASEFOLDER: return baseFolder.c_str();
    }
    return nullptr;
}
