/** @file hge.h The system layer: window, renderer, clock, input, configuration and files. */
#pragma once

#include <cstdint>
#include <functional>

#define HGE_VERSION 0x180

typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;

// Opaque 32-bit handles; 0 means none.
typedef uint32_t HTEXTURE;
typedef uint32_t HTARGET;

// Blend mode bits, as the resource script writes them.
enum : int {
    BLEND_COLORMUL = 0,
    BLEND_COLORADD = 1,
    BLEND_ALPHAADD = 0,
    BLEND_ALPHABLEND = 2,
    BLEND_NOZWRITE = 0,
    BLEND_ZWRITE = 4,
    BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE,
    BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE,
};

inline constexpr DWORD ARGB(DWORD a, DWORD r, DWORD g, DWORD b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}
inline constexpr DWORD GETA(DWORD c) { return c >> 24; }
inline constexpr DWORD GETR(DWORD c) { return (c >> 16) & 0xFF; }
inline constexpr DWORD GETG(DWORD c) { return (c >> 8) & 0xFF; }
inline constexpr DWORD GETB(DWORD c) { return c & 0xFF; }

enum hgeBoolState {
    HGE_WINDOWED = 1,
    HGE_ZBUFFER = 2,
    HGE_TEXTUREFILTER = 3,
    HGE_USESOUND = 4,
    HGE_DONTSUSPEND = 5,
    HGE_HIDEMOUSE = 6,
    HGE_SHOWSPLASH = 7,
    // Runs the layer without a display: no window, textures kept in memory,
    // drawing counted but not rasterised. Only before System_Initiate.
    HGE_HEADLESS = 100,
};

enum hgeFuncState {
    HGE_FRAMEFUNC = 8,
    HGE_RENDERFUNC = 9,
    HGE_FOCUSLOSTFUNC = 10,
    HGE_FOCUSGAINFUNC = 11,
    HGE_GFXRESTOREFUNC = 12,
    HGE_EXITFUNC = 13,
    HGE_TOGGLEDFUNC = 14,
    HGE_MAYTOGGLEFUNC = 53,
};

enum hgeHwndState {
    HGE_HWND = 15,
    HGE_HWNDPARENT = 16,
};

enum hgeIntState {
    HGE_SCREENWIDTH = 17,
    HGE_SCREENHEIGHT = 18,
    HGE_SCREENBPP = 19,
    HGE_SAMPLERATE = 20,
    HGE_FXVOLUME = 21,
    HGE_MUSVOLUME = 22,
    HGE_STREAMVOLUME = 23,
    HGE_FPS = 24,
    HGE_POWERSTATUS = 25,
};

enum hgeStringState {
    HGE_ICON = 26,
    HGE_TITLE = 27,
    HGE_INIFILE = 28,
    HGE_LOGFILE = 29,
    // The folder that relative paths start from (default: the program's folder).
    HGE_BASEFOLDER = 100,
};

inline constexpr int HGEFPS_UNLIMITED = 0;
inline constexpr int HGEFPS_VSYNC = -1;
inline constexpr int HGEPWR_AC = -1;

typedef bool (*hgeCallback)();

struct hgeVertex {
    float x, y, z;
    DWORD col;
    float tx, ty;
};

struct hgeTriple {
    hgeVertex v[3];
    HTEXTURE tex;
    int blend;
};

struct hgeQuad {
    hgeVertex v[4];
    HTEXTURE tex;
    int blend;
};

enum hgeInputEventType {
    INPUT_KEYDOWN = 1,
    INPUT_KEYUP = 2,
    INPUT_MBUTTONDOWN = 3,
    INPUT_MBUTTONUP = 4,
    INPUT_MOUSEMOVE = 5,
    INPUT_MOUSEWHEEL = 6,
};

enum : int {
    HGEINP_SHIFT = 1,
    HGEINP_CTRL = 2,
    HGEINP_ALT = 4,
    HGEINP_CAPSLOCK = 8,
    HGEINP_SCROLLLOCK = 16,
    HGEINP_NUMLOCK = 32,
    HGEINP_REPEAT = 64,
};

struct hgeInputEvent {
    int type = 0;
    int key = 0;
    int flags = 0;
    int chr = 0;
    int wheel = 0;
    float x = 0, y = 0;
};

// Primitive kinds of the vertex batch.
enum : int {
    HGEPRIM_LINES = 2,
    HGEPRIM_TRIPLES = 3,
    HGEPRIM_QUADS = 4,
};

// Virtual key codes, numbered as the game's data expects them.
enum : int {
    HGEK_LBUTTON = 0x01, HGEK_RBUTTON = 0x02, HGEK_MBUTTON = 0x04,
    HGEK_ESCAPE = 0x1B, HGEK_BACKSPACE = 0x08, HGEK_TAB = 0x09, HGEK_ENTER = 0x0D,
    HGEK_SPACE = 0x20, HGEK_SHIFT = 0x10, HGEK_CTRL = 0x11, HGEK_ALT = 0x12,
    HGEK_LWIN = 0x5B, HGEK_RWIN = 0x5C, HGEK_APPS = 0x5D,
    HGEK_PAUSE = 0x13, HGEK_CAPSLOCK = 0x14, HGEK_NUMLOCK = 0x90, HGEK_SCROLLLOCK = 0x91,
    HGEK_PGUP = 0x21, HGEK_PGDN = 0x22, HGEK_HOME = 0x24, HGEK_END = 0x23,
    HGEK_INSERT = 0x2D, HGEK_DELETE = 0x2E,
    HGEK_LEFT = 0x25, HGEK_UP = 0x26, HGEK_RIGHT = 0x27, HGEK_DOWN = 0x28,
    HGEK_0 = 0x30, HGEK_9 = 0x39,
    HGEK_A = 0x41, HGEK_Z = 0x5A,
    HGEK_GRAVE = 0xC0, HGEK_MINUS = 0xBD, HGEK_EQUALS = 0xBB, HGEK_BACKSLASH = 0xDC,
    HGEK_LBRACKET = 0xDB, HGEK_RBRACKET = 0xDD, HGEK_SEMICOLON = 0xBA,
    HGEK_APOSTROPHE = 0xDE, HGEK_COMMA = 0xBC, HGEK_PERIOD = 0xBE, HGEK_SLASH = 0xBF,
    HGEK_NUMPAD0 = 0x60, HGEK_NUMPAD9 = 0x69,
    HGEK_MULTIPLY = 0x6A, HGEK_DIVIDE = 0x6F, HGEK_ADD = 0x6B, HGEK_SUBTRACT = 0x6D,
    HGEK_DECIMAL = 0x6E,
    HGEK_F1 = 0x70, HGEK_F12 = 0x7B,
};

// Figures of what the renderer was asked to draw since the last reset.
struct hgeDrawStats {
    uint64_t frames = 0;
    uint64_t flushes = 0;     // batches handed to the device
    uint64_t primitives = 0;  // lines, triangles and quads submitted
    uint64_t vertices = 0;
};

// The clock the main loop runs on; tests replace it to prove the timing rules.
class hgeClock {
public:
    virtual ~hgeClock() = default;
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

class HGE {
public:
    virtual void Release() = 0;

    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    virtual void System_Log(const char* format, ...) = 0;
    virtual bool System_Launch(const char* url) = 0;
    virtual void System_Snapshot(const char* filename = nullptr) = 0;

    virtual void System_SetStateBool(hgeBoolState state, bool value) = 0;
    virtual void System_SetStateFunc(hgeFuncState state, hgeCallback value) = 0;
    virtual void System_SetStateHwnd(hgeHwndState state, void* value) = 0;
    virtual void System_SetStateInt(hgeIntState state, int value) = 0;
    virtual void System_SetStateString(hgeStringState state, const char* value) = 0;
    virtual bool System_GetStateBool(hgeBoolState state) = 0;
    virtual hgeCallback System_GetStateFunc(hgeFuncState state) = 0;
    virtual void* System_GetStateHwnd(hgeHwndState state) = 0;
    virtual int System_GetStateInt(hgeIntState state) = 0;
    virtual const char* System_GetStateString(hgeStringState state) = 0;

    void System_SetState(hgeBoolState s, bool v) { System_SetStateBool(s, v); }
    void System_SetState(hgeFuncState s, hgeCallback v) { System_SetStateFunc(s, v); }
    void System_SetState(hgeHwndState s, void* v) { System_SetStateHwnd(s, v); }
    void System_SetState(hgeIntState s, int v) { System_SetStateInt(s, v); }
    void System_SetState(hgeStringState s, const char* v) { System_SetStateString(s, v); }
    bool System_GetState(hgeBoolState s) { return System_GetStateBool(s); }
    hgeCallback System_GetState(hgeFuncState s) { return System_GetStateFunc(s); }
    void* System_GetState(hgeHwndState s) { return System_GetStateHwnd(s); }
    int System_GetState(hgeIntState s) { return System_GetStateInt(s); }
    const char* System_GetState(hgeStringState s) { return System_GetStateString(s); }

    virtual void* Resource_Load(const char* filename, DWORD* size = nullptr) = 0;
    virtual void Resource_Free(void* res) = 0;
    virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
    virtual void Resource_RemovePack(const char* filename) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    virtual const char* Resource_MakePath(const char* filename = nullptr) = 0;
    virtual const char* Resource_EnumFiles(const char* wildcard = nullptr) = 0;
    virtual const char* Resource_EnumFolders(const char* wildcard = nullptr) = 0;

    virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
    virtual int Ini_GetInt(const char* section, const char* name, int def_val) = 0;
    virtual void Ini_SetFloat(const char* section, const char* name, float value) = 0;
    virtual float Ini_GetFloat(const char* section, const char* name, float def_val) = 0;
    virtual void Ini_SetString(const char* section, const char* name, const char* value) = 0;
    virtual const char* Ini_GetString(const char* section, const char* name, const char* def_val) = 0;

    virtual void Random_Seed(int seed = 0) = 0;
    virtual int Random_Int(int min, int max) = 0;
    virtual float Random_Float(float min, float max) = 0;

    virtual float Timer_GetTime() = 0;
    virtual float Timer_GetDelta() = 0;
    virtual int Timer_GetFPS() = 0;

    virtual void Input_GetMousePos(float* x, float* y) = 0;
    virtual void Input_SetMousePos(float x, float y) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;
    virtual bool Input_KeyUp(int key) = 0;
    virtual bool Input_GetKeyState(int key) = 0;
    virtual const char* Input_GetKeyName(int key) = 0;
    virtual int Input_GetKey() = 0;
    virtual int Input_GetChar() = 0;
    virtual bool Input_GetEvent(hgeInputEvent* event) = 0;
    virtual void Input_SetCursor(void* cursor) = 0;

    virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
    virtual void Gfx_EndScene() = 0;
    virtual void Gfx_Clear(DWORD color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF,
                                float z = 0.5f) = 0;
    virtual void Gfx_RenderTriple(const hgeTriple* triple) = 0;
    virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
    virtual hgeVertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim) = 0;
    virtual void Gfx_FinishBatch(int nprim) = 0;
    virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;
    virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0,
                                  float hscale = 0, float vscale = 0) = 0;

    virtual HTARGET Target_Create(int width, int height, bool zbuffer) = 0;
    virtual void Target_Free(HTARGET target) = 0;
    virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;

    virtual HTEXTURE Texture_Create(int width, int height) = 0;
    virtual HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool bMipmap = false) = 0;
    // Reads the file now and decodes it on a worker thread; the next Texture_Load of that name
    // takes the picture (waiting for it if need be). For pictures wanted soon, such as while a logo shows.
    virtual void Texture_DecodeAhead(const char* filename) = 0;
    virtual void Texture_Free(HTEXTURE tex) = 0;
    virtual int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) = 0;
    virtual DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0,
                                int width = 0, int height = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE tex) = 0;

    // Hooks for tests, tools and benchmarks; the game does not call them.
    virtual void System_SetClock(hgeClock* clock) = 0;  // null restores the real clock
    virtual bool System_RunFrame(float dt) = 0;          // one frame with a given time step
    virtual void Input_InjectEvent(const hgeInputEvent& event) = 0;  // as if it came from the window
    virtual hgeDrawStats Gfx_GetStats() = 0;
    virtual void Gfx_ResetStats() = 0;
    // Reads the 800 x 600 picture (or the bound target) as ARGB rows, top row first.
    virtual bool Gfx_ReadPixels(int x, int y, int w, int h, DWORD* out) = 0;

protected:
    virtual ~HGE() = default;
};

// Returns the process-wide instance and adds a reference to it.
HGE* hgeCreate(int ver);
