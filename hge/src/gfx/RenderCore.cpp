/** @file RenderCore.cpp The batching, texture and target bookkeeping that both back ends share. */
#include "gfx/RenderCore.h"

#include "gfx/BmpWriter.h"
#include "gfx/ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Smallest power of two not below v, and 1 for v of 1 or less: 300 goes 1, 2, 4 … 256, 512 and
// gives 512; 256 stays 256.
int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// StartBatch refuses any other type, because Flush and the queue's capacity are worked out per
// primitive type.
bool ValidPrimType(int primType)
{
    return primType == HGEPRIM_LINES || primType == HGEPRIM_TRIPLES || primType == HGEPRIM_QUADS;
}

}  // namespace

RenderCore::RenderCore(GraphicsHost& host, int width, int height, bool zbuffer, bool textureFilter)
    : host(host), screenWidth(width), screenHeight(height), zbuffer(zbuffer), textureFilter(textureFilter)
{
}

// A second call does nothing. A failed DeviceInit is undone at once and initialised stays false,
// so Shutdown will not tear the device down twice.
bool RenderCore::Init()
{
    if (initialised) {
        return true;
    }
    if (!DeviceInit()) {
        DeviceShutdown();
        return false;
    }
    // The filter chosen in the constructor or by SetTextureFilter before Init reaches the device
    // only now.
    DeviceSetFilter(textureFilter);
    initialised = true;
    return true;
}

// Order matters: pending batches go before the records they name, the decode worker is stopped,
// and device objects are released while the tables still own their records; DeviceShutdown comes
// last.
void RenderCore::Shutdown()
{
    if (!initialised) {
        return;
    }
    queue.Clear();
    inScene = false;
    decodedAhead.Clear();
    unreadableAhead.clear();
    // Targets go first: each one's texture is also in textures, and the device frees a target
    // before its texture, as FreeTargetRecord does.
    targets.ForEach([this](TargetRecord& t) { DeviceFreeTarget(t); });
    textures.ForEach([this](TextureRecord& t) { DeviceFreeTexture(t); });
    targets.Clear();
    textures.Clear();
    DeviceShutdown();
    initialised = false;
}

bool RenderCore::BeginScene(HTARGET target)
{
    // Tested before initialised, so a nested BeginScene always posts its error.
    if (inScene) {
        host.PostError("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }
    if (!initialised) {
        return false;
    }
    TargetRecord* rec = nullptr;
    if (target) {
        rec = targets.Get(target);
        if (!rec) {
            host.PostError("Gfx_BeginScene: Invalid render target");
            return false;
        }
    }
    // The device binds the target, or the window for a zero handle, before the scene's clip and
    // transform are sent to it.
    DeviceBeginScene(rec);
    inScene = true;
    curTarget = target;
    queue.Clear();
    // A new target may have another size: the old rectangle means nothing there.
    SetClipping(0, 0, 0, 0);
    // SetTransform only stores a transform set outside a scene; it reaches the device here.
    DeviceSetTransform(transform);
    return true;
}

void RenderCore::EndScene()
{
    if (!inScene) {
        return;
    }
    // Drawn before DeviceEndScene so the queued primitives land in this scene's target.
    Flush();
    DeviceEndScene(targets.Get(curTarget));
    // Only scenes drawn to the window count as frames; scenes drawn into targets do not.
    if (curTarget == 0) {
        ++stats.frames;
    }
    inScene = false;
    curTarget = 0;
}

void RenderCore::Clear(DWORD color)
{
    if (!inScene) {
        return;
    }
    // Keeps the order the game asked for: primitives queued before the clear are drawn, then
    // wiped.
    Flush();
    DeviceClear(color);
}

void RenderCore::Flush()
{
    // Each batch's texture handle is looked up only now, so a stale or zero handle gives a null
    // texture. Vertices are nprim times primType; with HGE's quad constant of 4, three quads add
    // 12.
    queue.Drain([this](const BatchQueue::Batch& b) {
        DrawState state;
        state.primType = b.primType;
        state.texture = textures.Get(b.texture);
        state.blend = b.blend;
        DeviceDraw(state, b.vertices, b.nprim);
        ++stats.flushes;
        stats.primitives += static_cast<uint64_t>(b.nprim);
        stats.vertices += static_cast<uint64_t>(b.nprim) * static_cast<uint64_t>(b.primType);
    });
}

void RenderCore::FlushUses(HTEXTURE tex)
{
    // Flushes only when a queued batch samples tex, so unrelated batches keep growing.
    if (queue.Uses(tex)) {
        Flush();
    }
}

void RenderCore::Queue(int primType, HTEXTURE tex, int blend, const hgeVertex* v)
{
    // Flushed when this primitive would not fit, so the Add below has room and earlier primitives
    // reach the device first.
    if (queue.Full(primType)) {
        Flush();
    }
    // A primitive Add refuses never reaches Flush, so it is counted here instead.
    if (!queue.Add(primType, tex, blend, v, transform, clipRect)) {
        // Submitted all the same: the figures count what the game asked for.
        ++stats.primitives;
        stats.vertices += static_cast<uint64_t>(primType);
    }
}

void RenderCore::RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z)
{
    if (!inScene) {
        return;
    }
    // Through the pixel centres, so a line on whole coordinates lights the pixels it names.
    const hgeVertex v[2] = {{x1 + 0.5f, y1 + 0.5f, z, color, 0, 0}, {x2 + 0.5f, y2 + 0.5f, z, color, 0, 0}};
    Queue(HGEPRIM_LINES, 0, BLEND_DEFAULT, v);
}

void RenderCore::RenderTriple(const hgeTriple* triple)
{
    // Outside a scene, or with a null triple, the call is dropped without an error.
    if (!inScene || !triple) {
        return;
    }
    Queue(HGEPRIM_TRIPLES, triple->tex, triple->blend, triple->v);
}

void RenderCore::RenderQuad(const hgeQuad* quad)
{
    if (!inScene || !quad) {
        return;
    }
    Queue(HGEPRIM_QUADS, quad->tex, quad->blend, quad->v);
}

// The caller writes vertices straight into the queue's buffer and passes their count to
// FinishBatch. Flushing first empties the buffer, so maxPrim is the whole capacity. A bad call
// returns null with maxPrim 0.
hgeVertex* RenderCore::StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim)
{
    if (!inScene || !ValidPrimType(primType)) {
        if (maxPrim) {
            *maxPrim = 0;
        }
        return nullptr;
    }
    Flush();
    // Kept until FinishBatch; a directPrimType of 0 means no batch is open.
    directPrimType = primType;
    directTexture = tex;
    directBlend = blend;
    if (maxPrim) {
        *maxPrim = queue.Capacity(primType);
    }
    return queue.Direct();
}

void RenderCore::FinishBatch(int nprim)
{
    // Without an open StartBatch batch the call does nothing.
    if (!inScene || directPrimType == 0) {
        return;
    }
    // Whatever was queued since StartBatch wrote over the caller's vertices; they start afresh.
    queue.Clear();
    // The count is clamped to the buffer: a negative nprim becomes 0, and one above capacity is
    // cut to capacity.
    queue.AddDirect(directPrimType, directTexture, directBlend, std::clamp(nprim, 0, queue.Capacity(directPrimType)),
                    transform);
    // Closes the batch, so a second FinishBatch is ignored.
    directPrimType = 0;
}

// Zero width and height reset the clip to the whole frame; otherwise the rectangle is cut to the
// frame. On an 800×600 frame, (-10, 50, 100, 1000) gives x0 0, x1 90, y1 600 and the clip (0, 50,
// 90, 550); x 900 gives clip.x 800 and width 0.
void RenderCore::SetClipping(int x, int y, int w, int h)
{
    if (!inScene) {
        return;
    }
    // Queued primitives are drawn under the old clip before the device gets the new one.
    Flush();
    const TargetRecord* target = targets.Get(curTarget);
    const int fw = target ? target->width : screenWidth;
    const int fh = target ? target->height : screenHeight;
    ClipRect clip{0, 0, fw, fh};
    if (w != 0 || h != 0) {
        // Widened to 64 bits: x + w must not wrap for hostile values.
        const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
        const int64_t x1 = std::min<int64_t>(int64_t(x) + w, fw), y1 = std::min<int64_t>(int64_t(y) + h, fh);
        clip.x = static_cast<int>(std::min<int64_t>(x0, fw));
        clip.y = static_cast<int>(std::min<int64_t>(y0, fh));
        clip.w = static_cast<int>(std::max<int64_t>(x1 - x0, 0));
        clip.h = static_cast<int>(std::max<int64_t>(y1 - y0, 0));
    }
    clipRect = clip;
    DeviceSetClip(clip);
}

// Builds a 2×3 matrix that scales and rotates about (x, y) and puts that point at (dx, dy): m0·x +
// m1·y + m2 equals dx. With rot 0 and unit scales, (10, 10, 30, 40) shifts everything by (20, 30).
void RenderCore::SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale)
{
    Flush();
    Affine2D t;
    // Scales of zero on both axes are the interface's defaults: they mean "unscaled",
    // so a call with only offsets moves the picture instead of collapsing it.
    if (hscale == 0.0f && vscale == 0.0f) {
        hscale = vscale = 1.0f;
    }
    const float c = std::cos(rot), s = std::sin(rot);
    t.m[0] = c * hscale;
    t.m[1] = -s * vscale;
    t.m[3] = s * hscale;
    t.m[4] = c * vscale;
    t.m[2] = dx - (t.m[0] * x + t.m[1] * y);
    t.m[5] = dy - (t.m[3] * x + t.m[4] * y);
    transform = t;
    // Outside a scene it is only stored; BeginScene sends it.
    if (inScene) {
        DeviceSetTransform(transform);
    }
}

void RenderCore::SetTextureFilter(bool on)
{
    Flush();
    // Stored even before Init, which applies it.
    textureFilter = on;
    if (initialised) {
        DeviceSetFilter(on);
    }
}

HTEXTURE RenderCore::AddTexture(std::unique_ptr<TextureRecord> rec)
{
    // DeviceFreeTexture is called even when creation failed, so a device has to accept freeing a
    // half-made texture.
    if (!DeviceCreateTexture(*rec)) {
        DeviceFreeTexture(*rec);
        return 0;
    }
    TextureRecord* raw = rec.get();
    const HTEXTURE handle = textures.Add(std::move(rec));
    if (!handle) {
        DeviceFreeTexture(*raw);
    }
    return handle;
}

HTEXTURE RenderCore::TextureCreate(int width, int height)
{
    const int limit = std::min(DeviceMaxTextureSize(), int(kMaxTextureSize));
    if (!initialised || width <= 0 || height <= 0 || width > limit || height > limit) {
        host.PostError("Can't create texture");
        return 0;
    }
    auto rec = std::make_unique<TextureRecord>();
    // Rounded up to powers of two: 100×30 gives a 128×32 texture of zero pixels.
    rec->width = NextPowerOfTwo(width);
    rec->height = NextPowerOfTwo(height);
    rec->pixels.assign(static_cast<size_t>(rec->width) * rec->height, 0);
    const HTEXTURE handle = AddTexture(std::move(rec));
    if (!handle) {
        host.PostError("Can't create texture");
    }
    return handle;
}

void RenderCore::AddTransparentEdge(std::vector<DWORD>& pixels, int width, int height, int stride, int rows)
{
    if (stride == width && rows == height) {
        return;
    }
    // Rows move down from the last one, so no row is overwritten before it has moved.
    pixels.resize(static_cast<size_t>(stride) * rows);
    for (int y = height - 1; y >= 0; --y) {
        DWORD* row = &pixels[static_cast<size_t>(y) * stride];
        std::memmove(row, &pixels[static_cast<size_t>(y) * width], sizeof(DWORD) * width);
        std::fill(row + width, row + stride, 0);
    }
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(height) * stride, pixels.end(), 0);
}

std::vector<DWORD> RenderCore::PaddedPixels(const TextureRecord& tex)
{
    std::vector<DWORD> padded(static_cast<size_t>(tex.width) * tex.height, 0);
    const int rowLength = std::min(tex.RowLength(), tex.width);
    const int rowCount = std::min(tex.RowCount(), tex.height);
    for (int y = 0; y < rowCount && !tex.pixels.empty(); ++y) {
        std::memcpy(&padded[static_cast<size_t>(y) * tex.width], &tex.pixels[static_cast<size_t>(y) * tex.RowLength()],
                    sizeof(DWORD) * rowLength);
    }
    return padded;
}

HTEXTURE RenderCore::TextureLoad(const char* filename, DWORD size, bool mipmap)
{
    if (!filename) {
        host.PostError("Can't create texture");
        return 0;
    }
    // A file that TextureDecodeAhead could not read fails here once, without a second read or
    // another error; the name is erased, so the next load tries again. A nonzero size means
    // filename points at file bytes, not a name.
    if (size == 0 && unreadableAhead.erase(filename) != 0) {
        return 0;
    }
    DecodedImage image;
    std::string why;
    bool decoded = false;
    // A nonzero size skips the decode-ahead queue; otherwise a queued decode is taken if there is
    // one, else the file is loaded and decoded here.
    if (size != 0 || !decodedAhead.Take(filename, image, decoded, why)) {
        const void* data = filename;
        void* owned = nullptr;
        if (size == 0) {
            owned = host.LoadResource(filename, &size);
            if (!owned) {
                return 0;  // the loader has said why
            }
            data = owned;
        }
        decoded = ImageDecoder::Decode(data, size, image, why);
        if (owned) {
            host.FreeResource(owned);
        }
    }

    HTEXTURE handle = 0;
    const int limit = std::min(DeviceMaxTextureSize(), int(kMaxTextureSize));
    // The rounded sizes are checked against the limit: a 600-wide image needs a texture 1024 wide.
    if (decoded && initialised && NextPowerOfTwo(image.width) <= limit && NextPowerOfTwo(image.height) <= limit) {
        auto rec = std::make_unique<TextureRecord>();
        rec->width = NextPowerOfTwo(image.width);
        rec->height = NextPowerOfTwo(image.height);
        rec->imageWidth = image.width;
        rec->imageHeight = image.height;
        rec->compressed = image.compressed;
        rec->mipmap = mipmap;
        // One extra transparent column or row only where the texture is larger than the image:
        // 100×64 in a 128×64 texture gives stride 101 and 64 rows.
        rec->stride = image.width + (image.width < rec->width ? 1 : 0);
        rec->rows = image.height + (image.height < rec->height ? 1 : 0);
        rec->pixels = std::move(image.pixels);
        AddTransparentEdge(rec->pixels, image.width, image.height, rec->stride, rec->rows);
        handle = AddTexture(std::move(rec));
    }
    if (!handle) {
        host.PostError("Can't create texture");
    }
    return handle;
}

// The file is read now on the caller's thread and only its decoding is queued; TextureLoad of the
// same name collects it. Empty names and names already queued are ignored.
void RenderCore::TextureDecodeAhead(const char* filename)
{
    if (!filename || !*filename || decodedAhead.Has(filename))
        return;
    DWORD size = 0;
    void* data = host.LoadResource(filename, &size);
    if (!data) {
        // Remembered so the TextureLoad that follows fails at once instead of reading the file
        // again.
        unreadableAhead.insert(filename);
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    decodedAhead.Add(filename, std::vector<unsigned char>(bytes, bytes + size));
    host.FreeResource(data);
}

void RenderCore::TextureFree(HTEXTURE tex)
{
    TextureRecord* rec = textures.Get(tex);
    if (!rec || rec->ownerTarget) {
        return;  // a target's texture goes with Target_Free
    }
    // Queued batches that sample it are drawn while the device texture still exists.
    FlushUses(tex);
    DeviceFreeTexture(*rec);
    // The emptied slot makes tex resolve to null from now on, and a reuse of the slot gets a new
    // generation.
    textures.Remove(tex);
}

int RenderCore::TextureGetWidth(HTEXTURE tex, bool original)
{
    const TextureRecord* rec = textures.Get(tex);
    // original picks the image's own size over the power-of-two texture size, e.g. 100 instead of
    // 128.
    return rec ? (original ? rec->imageWidth : rec->width) : 0;
}

int RenderCore::TextureGetHeight(HTEXTURE tex, bool original)
{
    const TextureRecord* rec = textures.Get(tex);
    return rec ? (original ? rec->imageHeight : rec->height) : 0;
}

DWORD* RenderCore::TextureLock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height)
{
    TextureRecord* rec = textures.Get(tex);
    // Checked before the lock test, so a compressed texture gives null without an error even when
    // it is locked.
    if (rec && rec->compressed) {
        return nullptr;  // no 32-bit pixels to hand out, and not an error
    }
    if (!rec || rec->locked) {
        host.PostError("Can't lock texture");
        return nullptr;
    }
    // Zero width or height locks the whole texture from (0, 0); otherwise the rectangle must lie
    // inside, tested by subtraction so left + width cannot overflow.
    if (width == 0 || height == 0) {
        left = top = 0;
        width = rec->width;
        height = rec->height;
    } else if (left < 0 || top < 0 || width < 0 || height < 0 || left > rec->width - width ||
               top > rec->height - height) {
        host.PostError("Can't lock texture");
        return nullptr;
    }
    // Pixels held only by the device are read back; a result of any size other than width×height
    // fails the lock and leaves no pixels.
    if (rec->onDeviceOnly) {
        rec->stride = rec->rows = 0;
        DeviceReadTexture(*rec);
        if (rec->pixels.size() != static_cast<size_t>(rec->width) * rec->height) {
            rec->pixels.clear();
            host.PostError("Can't lock texture");
            return nullptr;
        }
        rec->onDeviceOnly = false;  // hit tests lock the same few textures again and again
    }
    // A single row read from the kept texels needs no pitch; anything else is handed out
    // with the padded pitch callers expect, and the texture stays that way.
    if (rec->Compact() &&
        !(readOnly && height == 1 && top < rec->RowCount() && left + width <= rec->RowLength())) {
        rec->pixels = PaddedPixels(*rec);
        rec->stride = rec->rows = 0;
    }
    if (!readOnly) {
        // Primitives already queued were meant to show the old pixels; a device that
        // samples this very memory must see them before the caller writes.
        FlushUses(tex);
    }
    // For a target's texture, primitives queued into that very target are drawn first, then the
    // target's picture is read into pixels so the caller sees what was rendered.
    if (rec->ownerTarget) {
        if (inScene && curTarget == rec->ownerTarget) {
            Flush();
        }
        if (TargetRecord* target = targets.Get(rec->ownerTarget)) {
            DeviceReadTarget(*target, *rec);
        }
    }
    // The rectangle is kept for TextureUnlock, which uploads only that part.
    rec->locked = true;
    rec->lockReadOnly = readOnly;
    rec->lockX = left;
    rec->lockY = top;
    rec->lockW = width;
    rec->lockH = height;
    // Offset of the rectangle's first texel: with a row length of 128, top 2 and left 3 it is 259.
    return &rec->pixels[static_cast<size_t>(top) * rec->RowLength() + left];
}

// A stale handle or a texture that is not locked is ignored; a read-only lock only clears the
// flag, without an upload.
void RenderCore::TextureUnlock(HTEXTURE tex)
{
    TextureRecord* rec = textures.Get(tex);
    if (!rec || !rec->locked) {
        return;
    }
    rec->locked = false;
    if (!rec->lockReadOnly) {
        // Primitives already queued were meant to show the old pixels.
        FlushUses(tex);
        DeviceUploadTexture(*rec, rec->lockX, rec->lockY, rec->lockW, rec->lockH);
    }
}

// The target's texture is exactly width×height, not rounded up. The device objects are made before
// either record enters a table.
HTARGET RenderCore::TargetCreate(int width, int height, bool wantDepth)
{
    const int limit = std::min(DeviceMaxTextureSize(), int(kMaxTextureSize));
    if (!initialised || width <= 0 || height <= 0 || width > limit || height > limit) {
        host.PostError("Can't create render target texture");
        return 0;
    }
    auto target = std::make_unique<TargetRecord>();
    target->width = width;
    target->height = height;
    target->zbuffer = wantDepth;
    auto tex = std::make_unique<TextureRecord>();
    tex->width = width;
    tex->height = height;
    tex->pixels.assign(static_cast<size_t>(width) * height, 0);

    switch (DeviceCreateTarget(*target, *tex)) {
    case TargetError::kNone:
        break;
    case TargetError::kTexture:
        host.PostError("Can't create render target texture");
        return 0;
    case TargetError::kDepth:
        host.PostError("Can't create render target depth buffer");
        return 0;
    }
    TargetRecord* targetRaw = target.get();
    TextureRecord* texRaw = tex.get();
    const HTEXTURE texHandle = textures.Add(std::move(tex));
    const HTARGET handle = texHandle ? targets.Add(std::move(target)) : 0;
    // If either table is full, whatever was registered is removed and both device objects are
    // released, so no half-made target remains.
    if (!handle) {
        if (texHandle) {
            textures.Remove(texHandle);
        }
        DeviceFreeTarget(*targetRaw);
        DeviceFreeTexture(*texRaw);
        host.PostError("Can't create render target texture");
        return 0;
    }
    // Linked both ways: the target finds its picture, and TextureFree sees ownerTarget and leaves
    // the texture alone.
    targetRaw->texture = texHandle;
    texRaw->ownerTarget = handle;
    return handle;
}

void RenderCore::TargetFree(HTARGET target)
{
    if (!targets.Get(target)) {
        return;
    }
    if (inScene && curTarget == target) {
        // Nothing may be drawn into a target that is gone; the scene ends here.
        Flush();
        // curTarget is still target, so the record is still found; with inScene false a later
        // EndScene returns at once.
        DeviceEndScene(targets.Get(target));
        inScene = false;
        curTarget = 0;
    }
    FreeTargetRecord(target);
}

void RenderCore::FreeTargetRecord(HTARGET handle)
{
    // Needs a live handle: the removed record is used without a test, which both callers make sure
    // of.
    std::unique_ptr<TargetRecord> target = targets.Remove(handle);
    // Batches sampling the target's texture are drawn before it goes.
    FlushUses(target->texture);
    DeviceFreeTarget(*target);
    if (std::unique_ptr<TextureRecord> tex = textures.Remove(target->texture)) {
        DeviceFreeTexture(*tex);
    }
}

HTEXTURE RenderCore::TargetGetTexture(HTARGET target)
{
    const TargetRecord* rec = targets.Get(target);
    return rec ? rec->texture : 0;
}

bool RenderCore::ReadPixels(int x, int y, int w, int h, DWORD* out)
{
    if (!initialised || !out || x < 0 || y < 0 || w <= 0 || h <= 0) {
        return false;
    }
    // Reads the target being drawn in the current scene, else the window.
    TargetRecord* target = inScene ? targets.Get(curTarget) : nullptr;
    const int fw = target ? target->width : screenWidth;
    const int fh = target ? target->height : screenHeight;
    // Tested by subtraction so x + w cannot overflow: on an 800-wide frame, x 790 with w 20 fails
    // because 790 > 780.
    if (x > fw - w || y > fh - h) {
        return false;
    }
    Flush();
    return DeviceReadPixels(target, x, y, w, h, out);
}

bool RenderCore::SaveSnapshot(const std::string& path)
{
    if (!initialised) {
        return false;
    }
    Flush();
    std::vector<DWORD> picture(static_cast<size_t>(screenWidth) * screenHeight);
    // Always the window at the game's size, whatever target a scene has bound.
    if (!DeviceReadPixels(nullptr, 0, 0, screenWidth, screenHeight, picture.data())) {
        return false;
    }
    return BmpWriter::Write(path, picture.data(), screenWidth, screenHeight);
}
