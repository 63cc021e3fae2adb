/** @file Graphics.h Drawing, textures and render targets behind the system layer. */
#pragma once

#include "hge.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

// What the graphics part needs from the rest of the layer.
class GraphicsHost {
public:
    virtual ~GraphicsHost() = default;
    virtual void PostError(const char* text) = 0;  // log it and remember it as the last error
    virtual void* LoadResource(const char* name, DWORD* size) = 0;
    virtual void FreeResource(void* data) = 0;
};

// Where the game picture lies inside a window of another size.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};
Letterbox ComputeLetterbox(int outerW, int outerH, int gameW, int gameH);

// Owns the renderer, the textures and the targets. The same batching and texture
// bookkeeping serves both back ends; only the device differs.
class Graphics {
public:
    virtual ~Graphics() = default;

    // Which rasteriser draws when there is a window. kAuto on an OpenGL window asks OpenGL:
    // on Mesa's CPU rasterisers our own software one is faster, elsewhere OpenGL is.
    enum class Backend { kAuto, kOpenGl, kSoftware };
    // For tests and benchmarks; wins over the player's setting. Applies to later Create calls.
    static void SetPreferredBackend(Backend backend);
    // "auto", "opengl" or "software" (any case); kAuto for anything else.
    static Backend ParseBackend(const std::string& name);

    // Decided before the window exists, since an OpenGL window already loads the driver.
    struct Choice {
        Backend backend = Backend::kAuto;  // kSoftware: a plain window, shown through its surface
        std::string reason;                // for the log
    };
    // setting: the player's choice; renderNodes: where the GPUs' render nodes would be.
    static Choice ChooseBackend(Backend setting, const std::string& renderNodes = "/dev/dri");

    // window null = headless (nothing rasterised). A window made without OpenGL is drawn by
    // the software back end and shown through its surface. Sizes are the game picture's.
    static std::unique_ptr<Graphics> Create(GraphicsHost& host, SDL_Window* window, int width, int height,
                                            bool zbuffer, bool textureFilter);

    virtual bool Init() = 0;  // false after PostError
    virtual void Shutdown() = 0;

    virtual bool BeginScene(HTARGET target) = 0;
    virtual void EndScene() = 0;
    virtual void Clear(DWORD color) = 0;
    virtual void RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) = 0;
    virtual void RenderTriple(const hgeTriple* triple) = 0;
    virtual void RenderQuad(const hgeQuad* quad) = 0;
    virtual hgeVertex* StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim) = 0;
    virtual void FinishBatch(int nprim) = 0;
    virtual void SetClipping(int x, int y, int w, int h) = 0;
    virtual void SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) = 0;
    virtual void SetTextureFilter(bool on) = 0;

    virtual HTARGET TargetCreate(int width, int height, bool zbuffer) = 0;
    virtual void TargetFree(HTARGET target) = 0;
    virtual HTEXTURE TargetGetTexture(HTARGET target) = 0;

    virtual HTEXTURE TextureCreate(int width, int height) = 0;
    virtual HTEXTURE TextureLoad(const char* filename, DWORD size, bool mipmap) = 0;
    // Starts decoding the file on a worker; a later TextureLoad of the same name takes the picture.
    virtual void TextureDecodeAhead(const char*) {}
    virtual void TextureFree(HTEXTURE tex) = 0;
    virtual int TextureGetWidth(HTEXTURE tex, bool original) = 0;
    virtual int TextureGetHeight(HTEXTURE tex, bool original) = 0;
    virtual DWORD* TextureLock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height) = 0;
    virtual void TextureUnlock(HTEXTURE tex) = 0;

    // The window's drawable changed size (full screen, scaling); the picture is letterboxed into it.
    virtual void SetOutputSize(int drawableW, int drawableH) = 0;
    // The window has to be shown again even if the picture did not change (uncovered).
    virtual void Invalidate() {}
    // Writes the last finished picture as a 24-bit BMP.
    virtual bool SaveSnapshot(const std::string& path) = 0;
    virtual bool ReadPixels(int x, int y, int w, int h, DWORD* out) = 0;
    // Renderer name and version for the log ("" when headless).
    virtual std::string DeviceDescription() = 0;

    virtual hgeDrawStats Stats() const = 0;
    virtual void ResetStats() = 0;
};
