/** @file SoftGraphics.cpp The software back end: rasterises on the CPU in bands and hands the picture to the window. */
#include "gfx/SoftGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

constexpr int kMaxThreads = 16;
// Below this many rows a band costs more in hand-over than it saves.
constexpr int kMinBandRows = 32;

constexpr size_t kOpaqueRun = 64;

// A batch of many quads is sorted into the tile rows once, rather than walked by every row.
constexpr int kBinnedQuads = 256;

// A command of this many vertices is compared with the one of the picture before rather than
// hashed: a burst of particles seldom stands still, and a comparison stops at the first change.
constexpr size_t kComparedVertices = 4096;

bool AllOpaque(const DWORD* p, size_t n)
{
    // In runs, so a padded texture (a movie's) answers at its first transparent run rather than
    // after reading every texel.
    for (size_t start = 0; start < n; start += kOpaqueRun) {
        const size_t end = std::min(n, start + kOpaqueRun);
        DWORD all = 0xFF000000u;
        for (size_t i = start; i < end; ++i) {
            all &= p[i];
        }
        if ((all & 0xFF000000u) != 0xFF000000u) {
            return false;
        }
    }
    return true;
}

bool RectOpaque(const TextureRecord& tex, int x, int y, int w, int h)
{
    for (int row = y; row < y + h; ++row) {
        if (!AllOpaque(&tex.pixels[static_cast<size_t>(row) * tex.width + x], static_cast<size_t>(w))) {
            return false;
        }
    }
    return true;
}

int RowLimit(double y, int height)
{
    return static_cast<int>(std::clamp(y, 0.0, double(height)));
}

}  // namespace

SoftGraphics::SoftGraphics(GraphicsHost& host, int width, int height, bool zbuffer, bool textureFilter,
                           std::unique_ptr<FramePresenter> presenter)
    : RenderCore(host, width, height, zbuffer, textureFilter), presenter(std::move(presenter))
{
}

bool SoftGraphics::DeviceInit()
{
    std::string why;
    if (!presenter->Open(why)) {
        host.PostError(why.c_str());
        return false;
    }
    picture.assign(static_cast<size_t>(screenWidth) * screenHeight, 0xFF000000u);
    if (zbuffer) {
        pictureDepth.assign(picture.size(), 0xFFFF);
    }
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, kMaxThreads);
    pool = std::make_unique<SoftThreadPool>(threads);
    tiles.Resize(screenWidth, screenHeight);
    BindSurface(nullptr);
    return true;
}

void SoftGraphics::DeviceShutdown()
{
    ForgetRecorded();
    pool.reset();  // joins the workers
    presenter->Close();
    picture.clear();
    pictureDepth.clear();
    canvas = nullptr;
    surface = {};
    surfaceTarget = nullptr;
    surfaceTexture = nullptr;
}

std::string SoftGraphics::DeviceDescription()
{
    const std::string gl = presenter->Describe();
    if (gl.empty() || !pool) {
        return gl;
    }
    return "software rasteriser (" + std::to_string(pool->Threads()) + " threads) over " + gl;
}

void SoftGraphics::SetOutputSize(int drawableW, int drawableH)
{
    showAgain = true;
    presenter->SetOutputSize(drawableW, drawableH);
}

void SoftGraphics::BindSurface(TargetRecord* target)
{
    surface = {};
    surfaceTarget = target;
    surfaceTexture = target ? FindTexture(target->texture) : nullptr;
    if (surfaceTexture) {
        surface.pixels = surfaceTexture->pixels.data();
        surface.depth = target->softDepth.empty() ? nullptr : target->softDepth.data();
        surface.width = surfaceTexture->width;
        surface.height = surfaceTexture->height;
    } else if (!picture.empty()) {
        surface.pixels = ScreenPixels();
        surface.depth = pictureDepth.empty() ? nullptr : pictureDepth.data();
        surface.width = screenWidth;
        surface.height = screenHeight;
    }
}

void SoftGraphics::Rasterise(const hgeVertex* vertices)
{
    if (!vertices) {
        vertices = recorded.data();
    }
    if (commands.empty()) {
        return;
    }
    if (!pool || !surface.pixels) {
        ForgetRecorded();
        return;
    }
    pixelChanges = NextChange();
    if (!surfaceTarget) {
        screenDrawnEarly = true;  // the scene's end tells this from its own drawing
    }
    const SoftSurface dst = surface;
    int bands = bandCount > 0 ? bandCount : std::min(pool->Threads() * 2, std::max(1, dst.height / kMinBandRows));
    bands = std::clamp(bands, 1, std::max(1, dst.height));
    const int bandRows = (dst.height + bands - 1) / bands;
    bands = (dst.height + bandRows - 1) / bandRows;
    pool->Run(bands, [&](int band) {
        const int y0 = band * bandRows, y1 = std::min(dst.height, y0 + bandRows);
        for (const Command& c : commands) {
            if (c.bottom <= y0 || c.top >= y1) {
                continue;
            }
            ClipRect r = c.clip;
            const int top = std::max(r.y, y0), bottom = std::min(r.y + r.h, y1);
            if (top >= bottom || r.w <= 0) {
                continue;
            }
            r.y = top;
            r.h = bottom - top;
            if (c.clear) {
                SoftRaster::Clear(dst, r, c.color);
            } else {
                SoftRaster::Draw(dst, r, c.state, vertices + c.first, c.nprim);
            }
        }
    });
    ForgetRecorded();
    if (surfaceTexture) {
        Touch(*surfaceTexture);
        // A target that came out fully opaque is copied, not blended, when it is drawn.
        surfaceTexture->opaque = AllOpaque(surfaceTexture->pixels.data(), surfaceTexture->pixels.size());
    }
}

void SoftGraphics::Present(const std::vector<ClipRect>* changed)
{
    presenter->Show(ScreenPixels(), screenWidth, screenHeight, changed);
}

void SoftGraphics::DeviceBeginScene(TargetRecord* target)
{
    Rasterise();
    if (!target && !picture.empty()) {
        // Drawn straight into the window where it can be, which saves copying the changed parts
        // there. Memory new to the picture holds none of it: the whole scene is drawn.
        bool fresh = false;
        DWORD* shownIn = presenter->Canvas(screenWidth, screenHeight, fresh);
        if (shownIn != canvas || fresh) {
            canvas = shownIn;
            showAgain = true;
        }
    }
    BindSurface(target);
}

bool SoftGraphics::SameAsShown() const
{
    if (pixelChanges != shownChanges || commands.size() != shownCommands.size() ||
        recorded.size() != shownRecorded.size()) {
        return false;
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& a = commands[i];
        const Command& b = shownCommands[i];
        const bool same = a.state.primType == b.state.primType && a.state.blend == b.state.blend &&
                          a.state.bilinear == b.state.bilinear && a.state.texture == b.state.texture &&
                          a.clip == b.clip && a.color == b.color && a.clear == b.clear && a.nprim == b.nprim &&
                          a.first == b.first;
        if (!same) {
            return false;
        }
    }
    return recorded.empty() ||
           std::memcmp(recorded.data(), shownRecorded.data(), recorded.size() * sizeof(hgeVertex)) == 0;
}

void SoftGraphics::DeviceEndScene(TargetRecord* target)
{
    if (target) {
        Rasterise();
        return;
    }
    if (!showAgain && SameAsShown()) {
        ForgetRecorded();
        screenDrawnEarly = false;
        return;
    }
    // The vertices are handed over to the record of the shown scene, not copied: ten
    // thousand particles make most of a megabyte a frame.
    // The shown scene before is kept a picture longer, for the tiles to compare bursts with.
    previousCommands.swap(shownCommands);
    previousRecorded.swap(shownRecorded);
    previousSignatures.swap(vertexSignatures);
    vertexSignatures.clear();
    shownCommands = commands;
    shownRecorded.swap(recorded);
    recorded.clear();
    shownBins.swap(recordedBins);
    binsRecorded = 0;
    if (showAgain) {
        tiles.Forget();
    }
    const bool byTiles = !screenDrawnEarly && RasteriseChangedTiles();
    if (byTiles) {
        commands.clear();
    } else {
        tiles.Forget();
        Rasterise(shownRecorded.data());
    }
    screenDrawnEarly = false;
    lastShownChanges = shownChanges;
    shownChanges = pixelChanges;
    const bool whole = showAgain || !byTiles;
    showAgain = false;
    if (!whole && changedRects.empty()) {
        return;  // every tile came out as it is shown
    }
    ++screensShown;
    Present(whole ? nullptr : &changedRects);
}

bool SoftGraphics::RasteriseChangedTiles()
{
    if (!keepAcrossPictures || !pool || !surface.pixels || surfaceTarget || !pictureDepth.empty()) {
        return false;
    }
    const hgeVertex* vertices = shownRecorded.data();
    vertexSignatures.assign(shownCommands.size(), 0);
    for (size_t i = 0; i < shownCommands.size(); ++i) {
        const Command& c = shownCommands[i];
        if (c.clear) {
            continue;
        }
        const size_t count = static_cast<size_t>(c.nprim) * c.state.primType;
        if (count < kComparedVertices) {
            vertexSignatures[i] = SoftTileMap::Hash(vertices + c.first, count * sizeof(hgeVertex), 0);
        } else if (i < previousSignatures.size() && previousCommands[i].nprim == c.nprim &&
                   previousCommands[i].state.primType == c.state.primType &&
                   std::memcmp(vertices + c.first, previousRecorded.data() + previousCommands[i].first,
                               count * sizeof(hgeVertex)) == 0) {
            vertexSignatures[i] = previousSignatures[i];
        } else {
            // Never given before, so every tile the burst reaches is drawn again.
            const uint64_t fresh = NextChange();
            vertexSignatures[i] = SoftTileMap::Hash(&fresh, sizeof fresh, count);
        }
    }
    tileCommands.clear();
    for (size_t i = 0; i < shownCommands.size(); ++i) {
        const Command& c = shownCommands[i];
        SoftTileCommand t;
        t.state = c.clear ? nullptr : &c.state;
        t.clip = c.clip;
        t.vertices = vertices + c.first;
        t.nprim = c.nprim;
        t.left = std::max(c.left, c.clip.x);
        t.right = std::min(c.right, c.clip.x + c.clip.w);
        t.top = std::max(c.top, c.clip.y);
        t.bottom = std::min(c.bottom, c.clip.y + c.clip.h);
        const TextureRecord* tex = c.state.texture;
        const uint64_t key[] = {uint64_t(c.state.primType), uint64_t(c.state.blend), uint64_t(c.state.bilinear),
                                reinterpret_cast<uintptr_t>(tex), tiles.ContentStamp(t),
                                uint64_t(uint32_t(c.clip.x)), uint64_t(uint32_t(c.clip.y)), uint64_t(uint32_t(c.clip.w)),
                                uint64_t(uint32_t(c.clip.h)), c.color, uint64_t(c.clear), uint64_t(c.nprim),
                                vertexSignatures[i]};
        t.hash = SoftTileMap::Hash(key, sizeof key, 0);
        tileCommands.push_back(t);
    }
    changedRects.clear();
    if (!tiles.Plan(tileCommands, shownChanges, tileRuns)) {
        return true;
    }
    for (const std::vector<SoftTileRun>& runs : tileRuns) {
        for (const SoftTileRun& run : runs) {
            changedRects.push_back(run.rect);
            tilesDrawn += static_cast<uint64_t>((run.rect.w + SoftTileMap::kTile - 1) / SoftTileMap::kTile);
        }
    }
    pixelChanges = NextChange();
    const SoftSurface dst = surface;
    pool->Run(tiles.Rows(), [&](int row) {
        for (const SoftTileRun& run : tileRuns[static_cast<size_t>(row)]) {
            const ClipRect& area = run.rect;
            for (size_t i = run.firstCommand; i < shownCommands.size(); ++i) {
                const Command& c = shownCommands[i];
                const SoftTileCommand& t = tileCommands[i];
                const int x0 = std::max({area.x, t.left}), x1 = std::min(area.x + area.w, t.right);
                const int y0 = std::max({area.y, t.top}), y1 = std::min(area.y + area.h, t.bottom);
                if (x0 >= x1 || y0 >= y1) {
                    continue;
                }
                const ClipRect r{x0, y0, x1 - x0, y1 - y0};
                if (c.clear) {
                    SoftRaster::Clear(dst, r, c.color);
                } else if (c.bins >= 0) {
                    const std::vector<int>& listed = shownBins[static_cast<size_t>(c.bins)].Band(row);
                    SoftRaster::DrawQuads(dst, r, c.state, vertices + c.first, listed.data(),
                                          static_cast<int>(listed.size()));
                } else {
                    SoftRaster::Draw(dst, r, c.state, vertices + c.first, c.nprim);
                }
            }
        }
    });
    return true;
}

void SoftGraphics::DeviceClear(DWORD color)
{
    if (clip.x == 0 && clip.y == 0 && clip.w == surface.width && clip.h == surface.height) {
        // Everything before a full clear would be painted over: it need not be drawn at all.
        ForgetRecorded();
    }
    Command c;
    c.clear = true;
    c.color = color;
    c.clip = clip;
    c.top = clip.y;
    c.bottom = clip.y + clip.h;
    c.left = clip.x;
    c.right = clip.x + clip.w;
    commands.push_back(c);
}

void SoftGraphics::DeviceDraw(const DrawState& state, const hgeVertex* vertices, int nprim)
{
    const size_t count = static_cast<size_t>(nprim) * state.primType;
    Command c;
    c.state.primType = state.primType;
    c.state.blend = state.blend;
    c.state.bilinear = filter;
    c.state.texture = state.texture;
    c.state.stillTexture = keepAcrossPictures && state.texture && state.texture->softStamp <= lastShownChanges;
    c.clip = clip;
    c.nprim = nprim;
    c.first = recorded.size();
    recorded.insert(recorded.end(), vertices, vertices + count);
    hgeVertex* out = recorded.data() + c.first;
    float minX = HUGE_VALF, maxX = -HUGE_VALF, minY = HUGE_VALF, maxY = -HUGE_VALF;
    const float* m = transform.m;
    for (size_t i = 0; i < count; ++i) {
        hgeVertex& v = out[i];
        if (!identity) {
            const float x = v.x, y = v.y;
            v.x = m[0] * x + m[1] * y + m[2];
            v.y = m[3] * x + m[4] * y + m[5];
        }
        minX = std::min(minX, v.x);  // a coordinate that is not a number leaves these alone
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (minY > maxY || minX > maxX) {
        recorded.resize(c.first);
        return;
    }
    if (!surfaceTarget && state.primType == HGEPRIM_QUADS && nprim >= kBinnedQuads) {
        // Sorted into the screen's tile rows while its vertices are at hand.
        if (recordedBins.size() <= binsRecorded) {
            recordedBins.resize(binsRecorded + 1);
        }
        recordedBins[binsRecorded].Build(out, nprim, SoftTileMap::kTile, tiles.Rows());
        c.bins = static_cast<int>(binsRecorded++);
    }
    c.top = RowLimit(std::floor(double(minY)) - 1.0, surface.height);
    c.bottom = RowLimit(std::ceil(double(maxY)) + 2.0, surface.height);
    c.left = RowLimit(std::floor(double(minX)) - 1.0, surface.width);
    c.right = RowLimit(std::ceil(double(maxX)) + 2.0, surface.width);
    commands.push_back(c);
}

void SoftGraphics::DeviceSetClip(const ClipRect& rect)
{
    clip = rect;
}

void SoftGraphics::DeviceSetTransform(const Affine2D& t)
{
    transform = t;
    identity = t == Affine2D{};
}

DWORD* SoftGraphics::TextureLock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height)
{
    DWORD* pixels = RenderCore::TextureLock(tex, readOnly, left, top, width, height);
    if (pixels && !readOnly) {
        // Recorded drawing reads these very pixels: it has to happen before the caller writes.
        Rasterise();
        if (TextureRecord* record = FindTexture(tex)) {
            TouchPart(*record, record->lockX, record->lockY, record->lockW, record->lockH, false);
        }
    }
    return pixels;
}

bool SoftGraphics::DeviceCreateTexture(TextureRecord& tex)
{
    Touch(tex);
    tex.opaque = AllOpaque(tex.pixels.data(), tex.pixels.size());
    return true;
}

void SoftGraphics::DeviceUploadTexture(TextureRecord& tex, int x, int y, int w, int h)
{
    TouchPart(tex, x, y, w, h, true);
    // Outside the rectangle nothing changed: an opaque texture stays so if the rectangle is.
    // One that was not is taken to stay so after a part is written (a movie's blocks in
    // its padded texture): blending where a copy would do gives the same pixels, only slower.
    const bool whole = x <= 0 && y <= 0 && x + w >= tex.width && y + h >= tex.height;
    tex.opaque = tex.opaque ? RectOpaque(tex, x, y, w, h)
                            : whole && AllOpaque(tex.pixels.data(), tex.pixels.size());
}

void SoftGraphics::DeviceFreeTexture(TextureRecord& tex)
{
    pixelChanges = NextChange();
    tiles.ForgetTexture(&tex);
    // Recorded batches may still sample it.
    Rasterise();
}

RenderCore::TargetError SoftGraphics::DeviceCreateTarget(TargetRecord& target, TextureRecord& tex)
{
    Touch(tex);
    if (target.zbuffer) {
        target.softDepth.assign(static_cast<size_t>(target.width) * target.height, 0xFFFF);
    }
    tex.opaque = false;  // a new target is transparent black
    return TargetError::kNone;
}

void SoftGraphics::DeviceFreeTarget(TargetRecord& target)
{
    Rasterise();
    if (surfaceTarget == &target) {
        BindSurface(nullptr);
    }
    target.softDepth.clear();
}

void SoftGraphics::DeviceReadTarget(TargetRecord&, TextureRecord&)
{
    Rasterise();  // the texture's pixels are the target's own
}

bool SoftGraphics::DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out)
{
    Rasterise();
    const TextureRecord* tex = target ? FindTexture(target->texture) : nullptr;
    if (target && !tex) {
        return false;
    }
    const DWORD* src = tex ? tex->pixels.data() : ScreenPixels();
    const int stride = tex ? tex->width : screenWidth;
    if (!src) {
        return false;
    }
    for (int row = 0; row < h; ++row) {
        std::memcpy(out + static_cast<size_t>(row) * w, src + static_cast<size_t>(y + row) * stride + x,
                    sizeof(DWORD) * w);
    }
    return true;
}
