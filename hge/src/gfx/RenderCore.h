/** @file RenderCore.h The batching, texture and target bookkeeping that both back ends share. */
#pragma once

#include "Graphics.h"
#include "gfx/BatchQueue.h"
#include "gfx/HandleTable.h"
#include "gfx/ImageDecodeQueue.h"
#include "gfx/RenderRecords.h"

#include <set>
#include <string>
#include <vector>

// Collects primitives into one vertex buffer and hands the device a batch for each
// texture, blend mode and primitive kind in it (see BatchQueue) when a state that
// the batches share changes, the buffer fills or the scene ends. Back ends supply
// the Device* hooks; the figures in Stats() are counted here so that they agree
// whatever the device does.
class RenderCore : public Graphics {
public:
    static constexpr int kMaxQuads = 4000;
    static constexpr int kMaxVertices = kMaxQuads * 4;
    static constexpr int kMaxTextureSize = 8192;

    RenderCore(GraphicsHost& host, int width, int height, bool zbuffer, bool textureFilter);

    bool Init() override;
    void Shutdown() override;

    bool BeginScene(HTARGET target) override;
    void EndScene() override;
    void Clear(DWORD color) override;
    void RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
    void RenderTriple(const hgeTriple* triple) override;
    void RenderQuad(const hgeQuad* quad) override;
    hgeVertex* StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim) override;
    void FinishBatch(int nprim) override;
    void SetClipping(int x, int y, int w, int h) override;
    void SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) override;
    void SetTextureFilter(bool on) override;

    HTARGET TargetCreate(int width, int height, bool zbuffer) override;
    void TargetFree(HTARGET target) override;
    HTEXTURE TargetGetTexture(HTARGET target) override;

    HTEXTURE TextureCreate(int width, int height) override;
    HTEXTURE TextureLoad(const char* filename, DWORD size, bool mipmap) override;
    void TextureDecodeAhead(const char* filename) override;
    void TextureFree(HTEXTURE tex) override;
    int TextureGetWidth(HTEXTURE tex, bool original) override;
    int TextureGetHeight(HTEXTURE tex, bool original) override;
    DWORD* TextureLock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height) override;
    void TextureUnlock(HTEXTURE tex) override;

    bool SaveSnapshot(const std::string& path) override;
    bool ReadPixels(int x, int y, int w, int h, DWORD* out) override;

    hgeDrawStats Stats() const override { return stats; }
    void ResetStats() override { stats = {}; }

    // The texture's texels at the full padded size, the padding transparent black.
    static std::vector<DWORD> PaddedPixels(const TextureRecord& tex);
    // Turns width x height texels into `rows` rows of `stride` texels, zero beyond the picture.
    static void AddTransparentEdge(std::vector<DWORD>& pixels, int width, int height, int stride, int rows);

protected:
    enum class TargetError { kNone, kTexture, kDepth };

    virtual bool DeviceInit() = 0;
    virtual void DeviceShutdown() = 0;
    // Binds the screen picture (target null) or the target for drawing.
    virtual void DeviceBeginScene(TargetRecord* target) = 0;
    // Shows the screen picture when target is null.
    virtual void DeviceEndScene(TargetRecord* target) = 0;
    virtual void DeviceClear(DWORD color) = 0;
    virtual void DeviceDraw(const DrawState& state, const hgeVertex* vertices, int nprim) = 0;
    virtual void DeviceSetClip(const ClipRect& clip) = 0;
    virtual void DeviceSetTransform(const Affine2D& transform) = 0;
    virtual void DeviceSetFilter(bool on) = 0;
    virtual bool DeviceCreateTexture(TextureRecord& tex) = 0;
    virtual void DeviceUploadTexture(TextureRecord& tex, int x, int y, int w, int h) = 0;
    virtual void DeviceFreeTexture(TextureRecord& tex) = 0;
    virtual TargetError DeviceCreateTarget(TargetRecord& target, TextureRecord& tex) = 0;
    virtual void DeviceFreeTarget(TargetRecord& target) = 0;
    // Brings tex.pixels up to date with what was drawn into the target.
    virtual void DeviceReadTarget(TargetRecord& target, TextureRecord& tex) = 0;
    // Fills tex.pixels at the padded size from a texture marked onDeviceOnly.
    virtual void DeviceReadTexture(TextureRecord&) {}
    // Rows top first, ARGB; target null = the screen picture. Bounds already checked.
    virtual bool DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out) = 0;
    virtual int DeviceMaxTextureSize() const { return kMaxTextureSize; }

    void Flush();
    TextureRecord* FindTexture(HTEXTURE tex) const { return textures.Get(tex); }

    GraphicsHost& host;
    const int screenWidth;
    const int screenHeight;
    const bool zbuffer;
    bool textureFilter;

private:
    // Queues one primitive, flushing first when the buffer cannot take it.
    void Queue(int primType, HTEXTURE tex, int blend, const hgeVertex* v);
    // Flushes when a queued batch samples the texture, which is about to change or go.
    void FlushUses(HTEXTURE tex);
    HTEXTURE AddTexture(std::unique_ptr<TextureRecord> rec);
    void FreeTargetRecord(HTARGET handle);

    HandleTable<TextureRecord> textures;
    ImageDecodeQueue decodedAhead;
    // Files the decode-ahead could not read: the loader logged it then, so the load does not again.
    std::set<std::string> unreadableAhead;
    HandleTable<TargetRecord> targets;

    BatchQueue queue{kMaxVertices};
    ClipRect clipRect;
    // The state of a batch opened by StartBatch, until FinishBatch says how much it holds.
    int directPrimType = 0;
    HTEXTURE directTexture = 0;
    int directBlend = BLEND_DEFAULT;

    bool initialised = false;
    bool inScene = false;
    HTARGET curTarget = 0;
    Affine2D transform;
    hgeDrawStats stats;
};
