/** @file HGE_Impl.h The system layer's one object: states, loop, window, input, files. */
#pragma once

#include "Graphics.h"
#include "IniFile.h"
#include "ResourcePacks.h"
#include "hge.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A forward declaration is enough here because events are only taken by const reference in the
// members below.
union SDL_Event;

// Implements both the public HGE interface and GraphicsHost, so the Graphics object it owns
// reports errors and loads files back through this same object.
class HGE_Impl final : public HGE, public GraphicsHost {
public:
    // The constructor and destructor are private, so outside code can only reach the object
    // through this call.
    static HGE_Impl* Instance();  // creates it on first use, without a reference
    // Plain increment with no limit; Release is the matching way to give a reference back.
    void AddRef() { ++refCount; }

    void Release() override;

    bool System_Initiate() override;
    void System_Shutdown() override;
    bool System_Start() override;
    // The pointer comes from errorText, so it stays valid only until errorText is next assigned.
    const char* System_GetErrorMessage() override { return errorText.c_str(); }
    // Argument 2 is the format string because argument 1 is the implicit this, which lets the
    // compiler check the variadic arguments like printf's.
    void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool System_Launch(const char* url) override;
    void System_Snapshot(const char* filename) override;

    void System_SetStateBool(hgeBoolState state, bool value) override;
    void System_SetStateFunc(hgeFuncState state, hgeCallback value) override;
    void System_SetStateHwnd(hgeHwndState state, void* value) override;
    void System_SetStateInt(hgeIntState state, int value) override;
    void System_SetStateString(hgeStringState state, const char* value) override;
    bool System_GetStateBool(hgeBoolState state) override;
    hgeCallback System_GetStateFunc(hgeFuncState state) override;
    void* System_GetStateHwnd(hgeHwndState state) override;
    int System_GetStateInt(hgeIntState state) override;
    const char* System_GetStateString(hgeStringState state) override;

    void* Resource_Load(const char* filename, DWORD* size) override;
    void Resource_Free(void* res) override;
    bool Resource_AttachPack(const char* filename, const char* password) override;
    void Resource_RemovePack(const char* filename) override;
    void Resource_RemoveAllPacks() override;
    const char* Resource_MakePath(const char* filename) override;
    const char* Resource_EnumFiles(const char* wildcard) override;
    const char* Resource_EnumFolders(const char* wildcard) override;

    void Ini_SetInt(const char* section, const char* name, int value) override;
    int Ini_GetInt(const char* section, const char* name, int def_val) override;
    void Ini_SetFloat(const char* section, const char* name, float value) override;
    float Ini_GetFloat(const char* section, const char* name, float def_val) override;
    void Ini_SetString(const char* section, const char* name, const char* value) override;
    const char* Ini_GetString(const char* section, const char* name, const char* def_val) override;

    void Random_Seed(int seed) override;
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;

    // These three return stored fields; no clock is read at the time of the call.
    float Timer_GetTime() override { return time; }
    float Timer_GetDelta() override { return deltaTime; }
    int Timer_GetFPS() override { return fps; }

    void Input_GetMousePos(float* x, float* y) override;
    void Input_SetMousePos(float x, float y) override;
    // The sum of every wheel event queued since the last ClearFrameInput, so two notches up in one
    // frame read 2.
    int Input_GetMouseWheel() override { return wheel; }
    bool Input_IsMouseOver() override;
    bool Input_KeyDown(int key) override;
    bool Input_KeyUp(int key) override;
    bool Input_GetKeyState(int key) override;
    const char* Input_GetKeyName(int key) override;
    // Set by QueueEvent and cleared by ClearFrameInput and TakeKeyboard, so both report only the
    // current frame.
    int Input_GetKey() override { return lastKey; }
    int Input_GetChar() override { return lastChar; }
    bool Input_GetEvent(hgeInputEvent* event) override;
    void Input_SetCursor(void* cursor) override;
    // Drops keyboard state and queued key events but keeps the mouse buttons, which share the same
    // key table; hgeTakeKeyboard reaches it through a dynamic_cast.
    void TakeKeyboard();  // hgeKeyboard.h

    bool Gfx_BeginScene(HTARGET target) override;
    void Gfx_EndScene() override;
    void Gfx_Clear(DWORD color) override;
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
    void Gfx_RenderTriple(const hgeTriple* triple) override;
    void Gfx_RenderQuad(const hgeQuad* quad) override;
    hgeVertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) override;
    void Gfx_FinishBatch(int nprim) override;
    void Gfx_SetClipping(int x, int y, int w, int h) override;
    void Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) override;

    HTARGET Target_Create(int width, int height, bool zbuffer) override;
    void Target_Free(HTARGET target) override;
    HTEXTURE Target_GetTexture(HTARGET target) override;

    HTEXTURE Texture_Create(int width, int height) override;
    HTEXTURE Texture_Load(const char* filename, DWORD size, bool bMipmap) override;
    void Texture_DecodeAhead(const char* filename) override;
    void Texture_Free(HTEXTURE tex) override;
    int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
    int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
    DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override;
    void Texture_Unlock(HTEXTURE tex) override;

    void System_SetClock(hgeClock* clock) override;
    bool System_RunFrame(float dt) override;
    void Input_InjectEvent(const hgeInputEvent& event) override;
    hgeDrawStats Gfx_GetStats() override;
    void Gfx_ResetStats() override;
    bool Gfx_ReadPixels(int x, int y, int w, int h, DWORD* out) override;

    // GraphicsHost
    void PostError(const char* text) override;
    // Forwarding to Resource_Load and Resource_Free means the graphics side reads files through
    // the same packs and path rules as the game does.
    void* LoadResource(const char* name, DWORD* size) override { return Resource_Load(name, size); }
    void FreeResource(void* data) override { Resource_Free(data); }

private:
    // Private so that only Instance can create the object and only members can delete it.
    HGE_Impl();
    ~HGE_Impl() override;

    // Main loop (MainLoop.cpp)
    static std::unique_ptr<hgeClock> MakeRealClock();
    int MinFrameMs() const;
    bool RunTimedFrame(uint32_t now, uint32_t dtMs);
    bool RunDueFrame(uint32_t now, uint32_t dtMs);
    // render tells the step whether to draw as well; RunFrameBody takes the same choice.
    bool RunStep(uint32_t now, float frameTime, bool render);
    bool StepsBetweenPictures() const;  // a window wakes once a picture and catches up in steps
    uint32_t MsToNextPicture(uint32_t now) const;
    bool RenderDue(uint32_t now);           // a window shows no more pictures than its display can
    bool RunFrameBody(bool render = true);  // frame and render callbacks, then the per-frame input reset
    void ReadDisplayRate();

    // Window and events (Window.cpp)
    bool CreateWindow(bool openGl);  // a plain window is shown through its surface
    void DestroyWindow();
    bool PumpEvents();  // false when the loop must end
    void HandleEvent(const SDL_Event& e);
    void HandleWindowEvent(const SDL_Event& e);
    void HandleKey(const SDL_Event& e, bool down);
    void HandleText(const char* utf8);
    bool RequestExit();  // true when the window may close
    void SetActive(bool nowActive);
    void ToggleWindowMode();
    void ApplyWindowMode();
    void ApplyCursor();
    void UpdateOutputSize();
    void WindowToGame(float wx, float wy, float* gx, float* gy) const;
    void UpdateMouseOver();

    // Input (Input.cpp)
    void ClearFrameInput();
    void QueueEvent(const hgeInputEvent& event);

    // Platform (Platform.Linux.cpp)
    static std::string ExecutableFolder();
    void LogMachineLines();
    bool StartGraphics();  // the window and the renderer, falling back to OpenGL once

    // The returned string is a copy, unlike Resource_MakePath, which hands out a const char*.
    std::string ResolveFile(const char* filename);  // MakePath plus the case resolver

    // Starts at 0; Instance does not add a reference.
    int refCount = 0;
    // Backs System_GetErrorMessage.
    std::string errorText;

    // States
    bool windowed = false, zbuffer = false, textureFilter = true, useSound = true;
    bool dontSuspend = false, hideMouse = true, showSplash = false, headless = false;
    hgeCallback frameFunc = nullptr, renderFunc = nullptr, focusLostFunc = nullptr, focusGainFunc = nullptr;
    hgeCallback gfxRestoreFunc = nullptr, exitFunc = nullptr, toggledFunc = nullptr, mayToggleFunc = nullptr;
    void* hwndParent = nullptr;
    // The size of the game picture; mouse coordinates are clamped to 0..screenWidth-1 and
    // 0..screenHeight-1, so at 800x600 x never exceeds 799.
    int screenWidth = 800, screenHeight = 600, screenBpp = 32, sampleRate = 44100;
    int fxVolume = 100, musVolume = 100, streamVolume = 100, fpsCap = 0;
    std::string icon, title = "HGE", iniFile, logFile, baseFolder;

    // Run state
    bool initiated = false, active = true, exitRequested = false, quitLoop = false, inScene = false;
    struct SDL_Window* window = nullptr;
    std::unique_ptr<Graphics> gfx;
    // realClock owns its clock, while clock is only a pointer and owns nothing.
    std::unique_ptr<hgeClock> realClock;
    hgeClock* clock = nullptr;  // never null
    uint32_t t0 = 0, fpsStart = 0;
    int framesCounted = 0, fps = 0;
    float time = 0.0f, deltaTime = 0.0f;
    int displayHz = 0;        // 0: every frame is drawn (no window)
    uint32_t renderBase = 0;  // the next picture is due renderDue ms after this
    double renderDue = 0.0;
    uint32_t seed = 0;
    int windowScale = 1;

    // Input
    std::deque<hgeInputEvent> queue;
    // The bits are OR-ed together, so a key pressed and released within one frame reads 3, and
    // both Input_KeyDown and Input_KeyUp report it.
    uint8_t keyFrame[256] = {};  // bit 0 went down, bit 1 went up, this frame
    // Survives ClearFrameInput and TakeKeyboard, and is what Input_GetKeyState falls back on when
    // SDL does not report the key down or there is no window.
    bool keyHeld[256] = {};
    int lastKey = 0, lastChar = 0, wheel = 0;
    // Game coordinates, not window ones; QueueEvent and Input_SetMousePos both clamp them to the
    // picture.
    float mouseX = 0, mouseY = 0;
    // Input_IsMouseOver reports true when either of these is set.
    bool mouseOver = false, captured = false;
    // Input_GetEvent decrements it on every pop so that it keeps naming the same element; when
    // that element itself is popped it becomes -1.
    int charTarget = -1;  // index in queue of the key-down that text input should complete
    // Stored by Input_SetCursor before ApplyCursor is called.
    void* cursor = nullptr;
    std::set<int32_t> swallowedKeys;  // shortcut keys whose release must not reach the game

    // Files
    IniFile ini;
    ResourcePacks packs;
    std::string pathBuffer, iniBuffer;
    std::vector<std::string> enumResults;
    size_t enumPos = 0;
};
