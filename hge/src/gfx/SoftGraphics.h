/** @file SoftGraphics.h The software back end: rasterises on the CPU in bands and hands the picture to the window. */
#pragma once

#include "gfx/FramePresenter.h"
#include "gfx/RenderCore.h"
#include "gfx/SoftRaster.h"
#include "gfx/SoftThreadPool.h"
#include "gfx/SoftTiles.h"

#include <atomic>
#include <memory>
#include <vector>

// For machines whose OpenGL is itself a CPU rasteriser (Mesa's llvmpipe): there a
// general-purpose pipeline pays for shaders and blending it does not need, while
// the game draws almost only upright sprites. Batches are recorded as they come
// and rasterised when a result is needed (end of scene, read-back, a lock, a
// target or texture going away), each band of rows by whichever thread of the
// pool takes it; the order within a band is the order of drawing, so the pixels
// are the same whatever the number of bands. A render target's texture is its
// surface: drawing lands directly in the pixels that sampling reads.
class SoftGraphics final : public RenderCore {
public:
    SoftGraphics(GraphicsHost& host, int width, int height, bool zbuffer, bool textureFilter,
                 std::unique_ptr<FramePresenter> presenter);
    ~SoftGraphics() override { Shutdown(); }

    void SetOutputSize(int drawableW, int drawableH) override;
    void Invalidate() override { showAgain = true; }
    std::string DeviceDescription() override;
    DWORD* TextureLock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height) override;

    // How many bands a picture is cut into (0 = two per thread). For tests.
    void SetBandCount(int bands)
    {
        bandCount = bands;
        showAgain = true;
    }
    // Screen pictures rasterised and shown so far. For tests.
    uint64_t ScreensShown() const { return screensShown; }
    // Tiles of the screen drawn again so far. For tests.
    uint64_t TilesDrawn() const { return tilesDrawn; }
    // The screen picture is drawn straight into the window's memory. For tests.
    bool DrawsIntoWindow() const { return canvas != nullptr; }
    // Off, every picture is drawn whole and nothing filtered is kept from the last. For tests.
    void SetKeepAcrossPictures(bool on)
    {
        keepAcrossPictures = on;
        showAgain = true;
    }

protected:
    bool DeviceInit() override;
    void DeviceShutdown() override;
    void DeviceBeginScene(TargetRecord* target) override;
    void DeviceEndScene(TargetRecord* target) override;
    void DeviceClear(DWORD color) override;
    void DeviceDraw(const DrawState& state, const hgeVertex* vertices, int nprim) override;
    void DeviceSetClip(const ClipRect& clip) override;
    void DeviceSetTransform(const Affine2D& transform) override;
    void DeviceSetFilter(bool on) override { filter = on; }
    bool DeviceCreateTexture(TextureRecord& tex) override;
    void DeviceUploadTexture(TextureRecord& tex, int x, int y, int w, int h) override;
    void DeviceFreeTexture(TextureRecord& tex) override;
    TargetError DeviceCreateTarget(TargetRecord& target, TextureRecord& tex) override;
    void DeviceFreeTarget(TargetRecord& target) override;
    void DeviceReadTarget(TargetRecord& target, TextureRecord& tex) override;
    bool DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out) override;

private:
    struct Command {
        SoftBatchState state;
        ClipRect clip;
        DWORD color = 0;  // of a clear
        bool clear = false;
        int nprim = 0;
        size_t first = 0;  // into recorded
        int top = 0;       // rows the command may touch, bottom exclusive
        int bottom = 0;
        int left = 0;  // columns likewise
        int right = 0;
        int bins = -1;  // its quads sorted into the screen's tile rows, or -1
    };

    // Runs every recorded command into the surface, band by band; the vertices are the
    // recorded ones unless the caller has already moved them elsewhere.
    void Rasterise(const hgeVertex* vertices = nullptr);
    // True when the screen scene just recorded would give the picture already shown.
    bool SameAsShown() const;
    // Draws the shown scene only into the tiles where it differs from the picture; false
    // when it cannot tell and the whole picture has to be drawn.
    bool RasteriseChangedTiles();
    void ForgetRecorded()
    {
        commands.clear();
        recorded.clear();
        binsRecorded = 0;
    }
    // Marks a texture's pixels as changed.
    void Touch(TextureRecord& tex) { tex.softStamp = pixelChanges = NextChange(); }
    // Only the rectangle's pixels change: the tiles redraw only where it shows.
    void TouchPart(TextureRecord& tex, int x, int y, int w, int h, bool written)
    {
        const uint64_t before = tex.softStamp;
        Touch(tex);
        tiles.TextureChanged(tex, before, x, y, w, h, written);
    }
    // Counted across every instance, so that a texture's stamp is never another's too.
    static uint64_t NextChange()
    {
        static std::atomic<uint64_t> changes{0};
        return ++changes;
    }
    void Present(const std::vector<ClipRect>* changed = nullptr);
    // Points the scene's drawing at a target's pixels, or at the screen picture for null.
    void BindSurface(TargetRecord* target);

    std::unique_ptr<FramePresenter> presenter;
    std::unique_ptr<SoftThreadPool> pool;
    int bandCount = 0;

    std::vector<DWORD> picture;
    std::vector<uint16_t> pictureDepth;
    DWORD* canvas = nullptr;  // the window's own memory, when the picture is drawn there instead
    DWORD* ScreenPixels() { return canvas ? canvas : picture.data(); }

    SoftSurface surface;  // where the scene draws
    const TargetRecord* surfaceTarget = nullptr;
    TextureRecord* surfaceTexture = nullptr;  // the target's texture, when it is one
    std::vector<Command> commands;
    std::vector<hgeVertex> recorded;  // already transformed into the surface's pixels
    // A still screen is neither drawn nor shown again. Any change to pixels that drawing
    // may read (a texture written, a target drawn, the screen flushed early) counts here.
    uint64_t pixelChanges = 0, shownChanges = ~uint64_t{0};
    uint64_t lastShownChanges = 0;  // shownChanges of the picture before
    std::vector<Command> shownCommands;
    std::vector<hgeVertex> shownRecorded;
    bool showAgain = true;  // the window lost its picture (resized, uncovered)
    bool screenDrawnEarly = false;  // part of the scene went into the picture before its end
    uint64_t screensShown = 0;
    uint64_t tilesDrawn = 0;
    bool keepAcrossPictures = true;
    SoftTileMap tiles;
    std::vector<SoftTileCommand> tileCommands;
    std::vector<std::vector<SoftTileRun>> tileRuns;
    std::vector<ClipRect> changedRects;
    // Of the recorded and of the shown commands with many quads.
    std::vector<SoftQuadBins> recordedBins;
    size_t binsRecorded = 0;
    std::vector<SoftQuadBins> shownBins;
    // What each shown command's vertices hash to, for the tiles; and the same for the scene
    // shown before, with its commands and vertices.
    std::vector<uint64_t> vertexSignatures;
    std::vector<uint64_t> previousSignatures;
    std::vector<Command> previousCommands;
    std::vector<hgeVertex> previousRecorded;
    ClipRect clip;
    Affine2D transform;
    bool identity = true;
    bool filter = true;
};
