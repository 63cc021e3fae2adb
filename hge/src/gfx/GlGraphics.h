/** @file GlGraphics.h The OpenGL 3.3 back end: draws into an off-screen picture and letterboxes it onto the window. */
#pragma once

#include "gfx/GlPresenter.h"
#include "gfx/RenderCore.h"

#include <SDL_video.h>

#include <memory>

// The game picture is drawn into a framebuffer object of the game's own size,
// stored top row first (row 0 of the object is the picture's top), so that
// clipping, targets, read-back and snapshots all work in game pixels and a
// target's texture has the same orientation as a loaded one. Only EndScene
// flips and scales it onto the window.
class GlGraphics final : public RenderCore {
public:
    // presenter: the window's context when the caller has opened it already (to ask what renders).
    GlGraphics(GraphicsHost& host, SDL_Window* window, int width, int height, bool zbuffer, bool textureFilter,
               std::unique_ptr<GlPresenter> presenter = nullptr);
    ~GlGraphics() override { Shutdown(); }

    void SetOutputSize(int drawableW, int drawableH) override;
    std::string DeviceDescription() override;

protected:
    bool DeviceInit() override;
    void DeviceShutdown() override;
    void DeviceBeginScene(TargetRecord* target) override;
    void DeviceEndScene(TargetRecord* target) override;
    void DeviceClear(DWORD color) override;
    void DeviceDraw(const DrawState& state, const hgeVertex* vertices, int nprim) override;
    void DeviceSetClip(const ClipRect& clip) override;
    void DeviceSetTransform(const Affine2D& transform) override;
    void DeviceSetFilter(bool on) override;
    bool DeviceCreateTexture(TextureRecord& tex) override;
    void DeviceUploadTexture(TextureRecord& tex, int x, int y, int w, int h) override;
    void DeviceFreeTexture(TextureRecord& tex) override;
    TargetError DeviceCreateTarget(TargetRecord& target, TextureRecord& tex) override;
    void DeviceFreeTarget(TargetRecord& target) override;
    void DeviceReadTarget(TargetRecord& target, TextureRecord& tex) override;
    void DeviceReadTexture(TextureRecord& tex) override;
    bool DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out) override;
    int DeviceMaxTextureSize() const override { return maxTextureSize; }

private:
    bool MakeCurrent() { return presenter->MakeCurrent(); }
    bool CreateProgram();
    bool CreateScreenPicture();
    void Present();
    void BindTexture(unsigned name);
    void UploadMatrix();

    std::unique_ptr<GlPresenter> presenter;
    int maxTextureSize = kMaxTextureSize;

    static constexpr int kModeCount = 3;  // untextured, colour multiplied, colour added
    static constexpr unsigned kAllModes = (1u << kModeCount) - 1;
    unsigned programs[kModeCount] = {};
    int uMatrix[kModeCount] = {-1, -1, -1};
    unsigned vao = 0, vbo = 0, ebo = 0;
    unsigned samplers[4] = {0, 0, 0, 0};  // [bilinear + 2 * mipmapped]
    bool filter = true;
    unsigned screenFbo = 0, screenColor = 0, screenDepth = 0;

    // What is bound now, so that a batch changes only what differs.
    unsigned drawFbo = ~0u;
    int fbWidth = 0, fbHeight = 0;
    bool fbDepth = false;
    unsigned boundTexture = ~0u;
    unsigned boundSampler = ~0u;
    int mode = 0;  // the program in use
    int blendDst = -1;
    int depthMask = -1;
    unsigned matrixDirty = kAllModes;  // one bit per program whose matrix is out of date
    Affine2D deviceTransform;
};
