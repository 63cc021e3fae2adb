/** @file HeadlessGraphics.h The renderer without a display: textures in memory, batches counted, nothing drawn. */
#pragma once

#include "gfx/RenderCore.h"

// Every device step either does nothing or keeps a little state in memory, and none of them
// reports failure, so RenderCore's handles, batching and statistics work as they would with a
// display.
class HeadlessGraphics final : public RenderCore {
public:
    using RenderCore::RenderCore;
    ~HeadlessGraphics() override { Shutdown(); }

    void SetOutputSize(int, int) override {}
    std::string DeviceDescription() override { return ""; }

protected:
    bool DeviceInit() override { return true; }
    void DeviceShutdown() override {}
    // Remembered only so DeviceClear knows which texture holds the picture; ending the scene drops
    // it again.
    void DeviceBeginScene(TargetRecord* target) override { boundTarget = target; }
    void DeviceEndScene(TargetRecord*) override { boundTarget = nullptr; }
    void DeviceClear(DWORD color) override;
    // RenderCore's Flush has already counted the batch before calling this.
    void DeviceDraw(const DrawState&, const hgeVertex*, int) override {}
    void DeviceSetClip(const ClipRect&) override {}
    void DeviceSetTransform(const Affine2D&) override {}
    void DeviceSetFilter(bool) override {}
    bool DeviceCreateTexture(TextureRecord&) override { return true; }
    void DeviceUploadTexture(TextureRecord&, int, int, int, int) override {}
    void DeviceFreeTexture(TextureRecord&) override {}
    TargetError DeviceCreateTarget(TargetRecord&, TextureRecord&) override { return TargetError::kNone; }
    void DeviceFreeTarget(TargetRecord& target) override;
    void DeviceReadTarget(TargetRecord&, TextureRecord&) override {}
    bool DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out) override;

private:
    // Nothing is rasterised, so a picture is only ever its last clear colour.
    TargetRecord* boundTarget = nullptr;
    // Opaque black until the window is first cleared.
    DWORD screenColor = 0xFF000000;
};
