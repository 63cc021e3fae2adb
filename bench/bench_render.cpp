/** @file bench_render.cpp Frame times of our renderer against SDL's own renderers on the same scenes. */
#include "Graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kMinSeconds = 0.4;
constexpr int kMinFrames = 10;
constexpr int kRounds = 3;

enum TextureId { kBackground, kSprite, kParticle, kMovie, kTextureCount };

// The menu movie's pictures: 640 x 480, wholly opaque, drawn over the whole screen.
constexpr int kMovieWidth = 640;
constexpr int kMovieHeight = 480;

// A movie picture changes only part of its blocks: 58 % of them, as the menu's does.
constexpr int kMovieBlock = 16;
constexpr unsigned kChangedPercent = 58;

bool BlockChanges(int bx, int by, int picture)
{
    const unsigned h = unsigned(bx) * 73856093u ^ unsigned(by) * 19349663u ^ unsigned(picture) * 83492791u;
    return (h >> 7) % 100 < kChangedPercent;
}

bool FillsScreen(TextureId id)
{
    return id == kBackground || id == kMovie;
}

struct Sprite {
    float x, y, size;
    DWORD color;
    TextureId texture;
    bool additive;
    float zoom = 1;  // the backdrop's scale: it shows the top-left 1/zoom of its picture
    int rows = kHeight;  // of the backdrop, from the top: its picture is cut, not squeezed
    float angle = 0;     // turned about its centre, as the game's particles spin
};

// The corners in drawing order, from the top left of the upright sprite, w x h.
void Corners(const Sprite& s, float w, float h, float out[4][2])
{
    // An upright sprite takes no trigonometry, as the game's particle system does not either.
    const float c = s.angle == 0 ? 1.0f : std::cos(s.angle), n = s.angle == 0 ? 0.0f : std::sin(s.angle);
    const float cx = s.x + w / 2, cy = s.y + h / 2;
    const float offsets[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 4; ++i) {
        out[i][0] = cx + offsets[i][0] * c - offsets[i][1] * n;
        out[i][1] = cy + offsets[i][0] * n + offsets[i][1] * c;
    }
}

struct Scene {
    const char* name;
    std::vector<Sprite> sprites;
    DWORD clear = 0xFF000000;
};

// Opaque, and different in every picture: what a movie writes into its texture.
DWORD MoviePixel(int x, int y, int picture)
{
    return ARGB(255, (x + 3 * picture) & 0xFF, (2 * y + picture) & 0xFF, (x ^ y) & 0xFF);
}

// Pictures with soft alpha edges, like the game's sprites and particles.
std::vector<DWORD> MakePicture(TextureId id, int& w, int& h)
{
    w = id == kBackground ? 800 : id == kMovie ? kMovieWidth : id == kSprite ? 64 : 16;
    h = id == kBackground ? 600 : id == kMovie ? kMovieHeight : w;
    std::vector<DWORD> px(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (id == kMovie) {
                px[size_t(y) * w + x] = MoviePixel(x, y, 0);
                continue;
            }
            if (id == kBackground) {
                px[size_t(y) * w + x] = ARGB(255, x * 255 / w, y * 255 / h, 128);
                continue;
            }
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2;
            const DWORD a = d >= 1 ? 0 : DWORD((1 - d) * 255);
            px[size_t(y) * w + x] = ARGB(a, 255, 200 + x % 50, 100 + y % 100);
        }
    }
    return px;
}

Scene Particles(bool turned)
{
    std::mt19937 rng(7);
    Scene s{turned ? "10000 turned particles of 8 px" : "10000 particles of 8 px", {}};
    for (int i = 0; i < 10000; ++i) {
        s.sprites.push_back({float(rng() % (kWidth - 8)), float(rng() % (kHeight - 8)), 8,
                             ARGB(160, 255, rng() % 256, 64), kParticle, true});
        if (turned) {
            s.sprites.back().angle = float(rng() % 628) / 100.0f;
        }
    }
    return s;
}

Scene GameFrame()
{
    std::mt19937 rng(11);
    Scene s{"game frame (bg + 300 sprites + 600 particles)", {}};
    s.sprites.push_back({0, 0, 0, 0xFFFFFFFF, kBackground, false});
    for (int i = 0; i < 300; ++i) {
        s.sprites.push_back({float(rng() % (kWidth - 64)), float(rng() % (kHeight - 64)), 64, 0xFFFFFFFF, kSprite,
                             false});
    }
    for (int i = 0; i < 600; ++i) {
        s.sprites.push_back({float(rng() % (kWidth - 16)), float(rng() % (kHeight - 16)), 16,
                             ARGB(200, 255, 255, rng() % 256), kParticle, true});
    }
    return s;
}

// The main menu's case: an opaque backdrop scaled up by 1.25 and filtered.
Scene MenuBackdrop()
{
    Scene s{"menu backdrop at 1.25x (opaque)", {}};
    s.sprites.push_back({0, 0, 0, 0xFFFFFFFF, kBackground, false, 1.25f});
    return s;
}

// The main menu's movie: its texture written every picture, so nothing filtered is kept from
// one to the next, scaled up by 1.25 and filtered over the backdrop.
Scene MenuMovie()
{
    Scene s{"menu movie at 1.25x (texture changing every frame)", {}};
    s.sprites.push_back({0, 0, 0, 0xFFFFFFFF, kBackground, false, 1.25f});
    s.sprites.push_back({0, 0, 0, 0xFFFFFFFF, kMovie, false});
    return s;
}

bool HasMovie(const Scene& scene)
{
    return std::any_of(scene.sprites.begin(), scene.sprites.end(), [](const Sprite& s) { return s.texture == kMovie; });
}

// The blended fill-rate floor: screen-wide additive quads mapped one texel a pixel, where
// nothing but blending is left to do, in the particles' blend and colour. They cover as many
// pixels as the particles do, so that both frames carry the same clear and hand-over to the
// window: scaling a floor of other size to the particles' pixels scaled that fixed cost too.
Scene FillFloor(double pixels)
{
    Scene s{"fill-rate floor (screen-wide blended quads)", {}};
    const int rows = static_cast<int>(pixels / kWidth + 0.5);
    for (int done = 0; done < rows; done += kHeight) {
        s.sprites.push_back({0, 0, 0, ARGB(160, 255, 128, 64), kBackground, true, 1, std::min(kHeight, rows - done)});
    }
    return s;
}

// The clear and the hand-over alone: what every frame costs before anything is drawn.
Scene EmptyFrame(DWORD clear)
{
    return {"empty frame", {}, clear};
}

// The same scene one step of green apart: frames that alternate between the two are never
// identical, so a back end that skips a repeated picture still draws every one of them.
Scene Recoloured(const Scene& scene)
{
    Scene s = scene;
    for (Sprite& sprite : s.sprites) {
        sprite.color ^= 0x00000100;
    }
    return s;
}

double ScenePixels(const Scene& scene)
{
    double pixels = 0;
    for (const Sprite& s : scene.sprites) {
        pixels += FillsScreen(s.texture) ? double(kWidth) * s.rows : double(s.size) * s.size;
    }
    return pixels;
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;  // all threads of the process, the rasteriser's included
};

Timing MsPerFrame(const std::function<void()>& frame)
{
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    int frames = 0;
    double elapsed = 0;
    do {
        frame();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < kMinSeconds || frames < kMinFrames);
    return {elapsed * 1000.0 / frames, (CpuSeconds() - cpuStart) * 1000.0 / frames};
}

void KeepBest(Timing& best, const Timing& t)
{
    best.wallMs = best.wallMs == 0 ? t.wallMs : std::min(best.wallMs, t.wallMs);
    best.cpuMs = best.cpuMs == 0 ? t.cpuMs : std::min(best.cpuMs, t.cpuMs);
}

struct NullHost : GraphicsHost {
    void PostError(const char* text) override { std::fprintf(stderr, "error: %s\n", text); }
    void* LoadResource(const char*, DWORD*) override { return nullptr; }
    void FreeResource(void*) override {}
};

// Our layer: one texture per picture, quads in the scene's order.
class OurRenderer {
public:
    OurRenderer(SDL_Window* window, Graphics::Backend backend) : window(window)
    {
        Graphics::SetPreferredBackend(backend);
        gfx = Graphics::Create(host, window, kWidth, kHeight, false, true);
        Graphics::SetPreferredBackend(Graphics::Backend::kAuto);
        if (!gfx->Init()) {
            std::exit(1);
        }
        for (int id = 0; id < kTextureCount; ++id) {
            int w, h;
            const std::vector<DWORD> px = MakePicture(TextureId(id), w, h);
            textures[id] = gfx->TextureCreate(w, h);
            texW[id] = float(gfx->TextureGetWidth(textures[id], false));
            texH[id] = float(gfx->TextureGetHeight(textures[id], false));
            DWORD* dst = gfx->TextureLock(textures[id], false, 0, 0, 0, 0);
            for (int y = 0; y < h; ++y) {
                std::memcpy(dst + size_t(y) * int(texW[id]), &px[size_t(y) * w], sizeof(DWORD) * w);
            }
            gfx->TextureUnlock(textures[id]);
            imgW[id] = float(w);
            imgH[id] = float(h);
        }
    }

    void Submit(const Scene& scene)
    {
        if (HasMovie(scene)) {
            WriteMovie();
        }
        gfx->BeginScene(0);
        gfx->Clear(scene.clear);
        for (const Sprite& s : scene.sprites) {
            const float w = FillsScreen(s.texture) ? kWidth : s.size;
            const float h = FillsScreen(s.texture) ? float(s.rows) : s.size;
            const float cut = FillsScreen(s.texture) ? h / kHeight : 1.0f;
            const float u = imgW[s.texture] / texW[s.texture] / s.zoom;
            const float v = imgH[s.texture] / texH[s.texture] / s.zoom * cut;
            float p[4][2];
            Corners(s, w, h, p);
            hgeQuad q;
            q.v[0] = {p[0][0], p[0][1], 0.5f, s.color, 0, 0};
            q.v[1] = {p[1][0], p[1][1], 0.5f, s.color, u, 0};
            q.v[2] = {p[2][0], p[2][1], 0.5f, s.color, u, v};
            q.v[3] = {p[3][0], p[3][1], 0.5f, s.color, 0, v};
            q.tex = textures[s.texture];
            q.blend = s.additive ? (BLEND_COLORMUL | BLEND_ALPHAADD) : BLEND_DEFAULT;
            gfx->RenderQuad(&q);
        }
        gfx->EndScene();
    }

    void Frame(const Scene& scene)
    {
        Submit(scene);
        if (window) {
            glFinish();
        }
    }

    // As the menu's movie does: the blocks that changed, in runs along each row of blocks.
    void WriteMovie()
    {
        const int pitch = int(texW[kMovie]);
        ++pictures;
        for (int by = 0; by < kMovieHeight / kMovieBlock; ++by) {
            for (int bx = 0; bx < kMovieWidth / kMovieBlock;) {
                int end = bx;
                while (end < kMovieWidth / kMovieBlock && BlockChanges(end, by, pictures)) {
                    ++end;
                }
                if (end == bx) {
                    ++bx;
                    continue;
                }
                const int x0 = bx * kMovieBlock, y0 = by * kMovieBlock, w = (end - bx) * kMovieBlock;
                DWORD* dst = gfx->TextureLock(textures[kMovie], false, x0, y0, w, kMovieBlock);
                for (int y = 0; y < kMovieBlock; ++y) {
                    for (int x = 0; x < w; ++x) {
                        dst[size_t(y) * pitch + x] = MoviePixel(x0 + x, y0 + y, pictures);
                    }
                }
                gfx->TextureUnlock(textures[kMovie]);
                bx = end;
            }
        }
    }

    NullHost host;
    SDL_Window* window;
    std::unique_ptr<Graphics> gfx;
    HTEXTURE textures[kTextureCount] = {};
    float texW[kTextureCount], texH[kTextureCount], imgW[kTextureCount], imgH[kTextureCount];
    int pictures = 0;
};

// SDL's renderer given its best case: one geometry call per run of equal texture and blend.
class SdlRenderer {
public:
    SdlRenderer(SDL_Window* window, const char* driver)
    {
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0) {
                index = i;
            }
        }
        renderer = SDL_CreateRenderer(window, index, 0);
        if (!renderer) {
            std::fprintf(stderr, "no %s renderer: %s\n", driver, SDL_GetError());
            return;
        }
        for (int id = 0; id < kTextureCount; ++id) {
            int w, h;
            const std::vector<DWORD> px = MakePicture(TextureId(id), w, h);
            textures[id] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(textures[id], nullptr, px.data(), w * 4);
        }
    }
    ~SdlRenderer()
    {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
    }

    void SetFilter(bool linear)
    {
        for (SDL_Texture* tex : textures) {
            SDL_SetTextureScaleMode(tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
    }

    void Frame(const Scene& scene)
    {
        if (HasMovie(scene)) {
            ++pictures;
            for (int y = 0; y < kMovieHeight; ++y) {
                for (int x = 0; x < kMovieWidth; ++x) {
                    movie[size_t(y) * kMovieWidth + x] = MoviePixel(x, y, pictures);
                }
            }
            SDL_UpdateTexture(textures[kMovie], nullptr, movie.data(), kMovieWidth * 4);
        }
        SDL_SetRenderDrawColor(renderer, 0, GETG(scene.clear), 0, 255);
        SDL_RenderClear(renderer);
        size_t begin = 0;
        while (begin < scene.sprites.size()) {
            size_t end = begin;
            while (end < scene.sprites.size() && scene.sprites[end].texture == scene.sprites[begin].texture &&
                   scene.sprites[end].additive == scene.sprites[begin].additive) {
                ++end;
            }
            DrawRun(scene, begin, end);
            begin = end;
        }
        Uint32 pixel;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(renderer);
    }

    SDL_Renderer* renderer = nullptr;

private:
    void DrawRun(const Scene& scene, size_t begin, size_t end)
    {
        vertices.clear();
        indices.clear();
        for (size_t i = begin; i < end; ++i) {
            const Sprite& s = scene.sprites[i];
            const float w = FillsScreen(s.texture) ? kWidth : s.size;
            const float h = FillsScreen(s.texture) ? float(s.rows) : s.size;
            const SDL_Color c{Uint8(GETR(s.color)), Uint8(GETG(s.color)), Uint8(GETB(s.color)), Uint8(GETA(s.color))};
            const int base = int(vertices.size());
            const float t = 1 / s.zoom;
            const float tv = FillsScreen(s.texture) ? t * h / kHeight : t;
            float p[4][2];
            Corners(s, w, h, p);
            vertices.push_back({{p[0][0], p[0][1]}, c, {0, 0}});
            vertices.push_back({{p[1][0], p[1][1]}, c, {t, 0}});
            vertices.push_back({{p[2][0], p[2][1]}, c, {t, tv}});
            vertices.push_back({{p[3][0], p[3][1]}, c, {0, tv}});
            for (int k : {0, 1, 2, 2, 3, 0}) {
                indices.push_back(base + k);
            }
        }
        SDL_Texture* tex = textures[scene.sprites[begin].texture];
        SDL_SetTextureBlendMode(tex, scene.sprites[begin].additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, tex, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }

    SDL_Texture* textures[kTextureCount] = {};
    std::vector<DWORD> movie = std::vector<DWORD>(size_t(kMovieWidth) * kMovieHeight);
    int pictures = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace

int main(int argc, char** argv)
{
    // --floor: only the particles against the floor, for comparing one change quickly.
    const bool floorOnly = argc > 1 && std::string(argv[1]) == "--floor";
    // --floor software: the software back end's bilinear figures alone, a quarter of the wait.
    const bool softwareOnly = floorOnly && argc > 2 && std::string(argv[2]) == "software";
    // --profile NAME: the software back end draws one scene (particles, turned, floor, movie) for a
    // few seconds and nothing else, for a profiler to watch.
    const std::string profiled = argc > 2 && std::string(argv[1]) == "--profile" ? argv[2] : "";
    // The offscreen driver renders without an X server; a caller may still pick another.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const Scene scenes[] = {Particles(false), Particles(true), GameFrame(), MenuBackdrop(), MenuMovie()};
    constexpr int kScenes = std::size(scenes);
    // Every scene alternates with its recoloured twin, so that no back end skips a frame as a repeat.
    // The movie's own pictures already differ, so its scene is its own twin.
    const Scene twins[kScenes] = {Recoloured(scenes[0]), Recoloured(scenes[1]), Recoloured(scenes[2]),
                                  Recoloured(scenes[3]), scenes[4]};
    constexpr int kParticleScenes = 2;  // the first two, each measured against the floor
    const Scene floor = FillFloor(ScenePixels(scenes[0]));
    const Scene floorScenes[2] = {floor, Recoloured(floor)};
    // Two, so that an empty frame is never skipped as a repeat: a clear's colour differs.
    const Scene emptyScenes[2] = {EmptyFrame(0xFF000000), EmptyFrame(0xFF000100)};

    if (!profiled.empty()) {
        SDL_Window* window = SDL_CreateWindow("ours sw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        const int k = profiled == "turned" ? 1 : profiled == "floor" ? 2 : profiled == "movie" ? 3 : 0;
        const Scene* pair[4][2] = {{&scenes[0], &twins[0]},
                                   {&scenes[1], &twins[1]},
                                   {&floorScenes[0], &floorScenes[1]},
                                   {&scenes[4], &twins[4]}};
        {
            OurRenderer ours(window, Graphics::Backend::kSoftware);
            ours.gfx->SetTextureFilter(argc <= 3 || std::string(argv[3]) != "nearest");
            int frames = 0;
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = CpuSeconds();
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
                ours.Frame(*pair[k][frames++ % 2]);
            }
            std::printf("%s: %d frames in 4 s, %.3f ms a frame (CPU %.3f ms)\n", profiled.c_str(), frames,
                        4000.0 / frames, (CpuSeconds() - cpuStart) * 1000.0 / frames);
            ours.gfx->Shutdown();
        }
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }

    // All four live side by side and take turns, each keeping its best round: the
    // machine is shared, and a burst of someone else's work must not land on one of them only.
    const Uint32 glFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_Window* glOursWindow = SDL_CreateWindow("ours gl", 0, 0, kWidth, kHeight, glFlags);
    SDL_Window* swOursWindow = SDL_CreateWindow("ours sw", 0, 0, kWidth, kHeight, glFlags);
    SDL_Window* glWindow = SDL_CreateWindow("sdl gl", 0, 0, kWidth, kHeight, glFlags);
    SDL_Window* swWindow = SDL_CreateWindow("sdl sw", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    OurRenderer oursGl(glOursWindow, Graphics::Backend::kOpenGl);
    OurRenderer oursSoftware(swOursWindow, Graphics::Backend::kSoftware);
    SdlRenderer sdlGl(glWindow, "opengl");
    SdlRenderer sdlSoftware(swWindow, "software");
    std::printf("ours (GL): %s\n", oursGl.gfx->DeviceDescription().c_str());
    std::printf("ours (software): %s\n", oursSoftware.gfx->DeviceDescription().c_str());

    constexpr int kRenderers = 4;
    constexpr int kOurs = 2;  // the first two are ours
    const char* names[kRenderers] = {"ours (GL)", "ours (software)", "SDL opengl", "SDL software"};
    const std::function<void(const Scene&)> frames[kRenderers] = {
        [&](const Scene& s) { oursGl.Frame(s); },
        [&](const Scene& s) { oursSoftware.Frame(s); },
        [&](const Scene& s) { if (sdlGl.renderer) sdlGl.Frame(s); },
        [&](const Scene& s) { if (sdlSoftware.renderer) sdlSoftware.Frame(s); },
    };
    const bool present[kRenderers] = {true, true, sdlGl.renderer != nullptr, sdlSoftware.renderer != nullptr};
    for (bool filter : {true, false}) {
        if (softwareOnly && !filter) {
            continue;
        }
        oursGl.gfx->SetTextureFilter(filter);
        oursSoftware.gfx->SetTextureFilter(filter);
        sdlGl.SetFilter(filter);
        sdlSoftware.SetFilter(filter);
        Timing best[kScenes][kRenderers] = {};
        // Best wall and CPU times: on a shared machine the wall clock also counts other work.
        Timing floorMs[kOurs] = {};
        Timing particleMs[kParticleScenes][kOurs] = {};
        Timing emptyMs[kOurs] = {};
        for (int round = 0; round < kRounds; ++round) {
            for (int r = softwareOnly ? 1 : 0; r < kOurs; ++r) {
                int n = 0;
                KeepBest(floorMs[r], MsPerFrame([&] { frames[r](floorScenes[n++ % 2]); }));
                for (int k = 0; k < kParticleScenes; ++k) {
                    KeepBest(particleMs[k][r], MsPerFrame([&] { frames[r](n++ % 2 ? twins[k] : scenes[k]); }));
                }
                KeepBest(emptyMs[r], MsPerFrame([&] { frames[r](emptyScenes[n++ % 2]); }));
            }
            for (int i = 0; i < (floorOnly ? 0 : kScenes); ++i) {
                for (int r = 0; r < kRenderers; ++r) {
                    if (!present[r]) {
                        continue;
                    }
                    int n = 0;
                    KeepBest(best[i][r], MsPerFrame([&] { frames[r](n++ % 2 ? twins[i] : scenes[i]); }));
                }
            }
        }
        std::printf("\n%s filtering: best ms per frame, wall (CPU of all threads)\n",
                    filter ? "bilinear" : "nearest");
        std::printf("%-52s", "scene");
        for (const char* name : names) {
            std::printf(" %16s", name);
        }
        std::printf(" %10s %10s\n", "GL / best", "sw / best");
        for (int i = 0; i < (floorOnly ? 0 : kScenes); ++i) {
            double sdlBest = 1e9;
            std::printf("%-52s", scenes[i].name);
            for (int r = 0; r < kRenderers; ++r) {
                char cell[32];
                std::snprintf(cell, sizeof(cell), "%.2f (%.2f)", best[i][r].wallMs, best[i][r].cpuMs);
                std::printf(" %16s", cell);
                if (r >= kOurs && present[r]) {
                    sdlBest = std::min(sdlBest, best[i][r].wallMs);
                }
            }
            std::printf(" %10.2f %10.2f\n", best[i][0].wallMs / sdlBest, best[i][1].wallMs / sdlBest);
        }
        // Whole frames of the same pixels; then the drawing alone, an empty frame taken off both.
        std::printf("against the blended fill-rate floor of as many pixels, every frame drawn, wall (CPU); "
                    "floor %.2f (%.2f) / %.2f (%.2f) ms, empty frame %.2f (%.2f) / %.2f (%.2f) ms, GL / software:\n",
                    floorMs[0].wallMs, floorMs[0].cpuMs, floorMs[1].wallMs, floorMs[1].cpuMs, emptyMs[0].wallMs,
                    emptyMs[0].cpuMs, emptyMs[1].wallMs, emptyMs[1].cpuMs);
        for (int k = 0; k < kParticleScenes; ++k) {
            const Timing* p = particleMs[k];
            auto ratio = [&](int r, double Timing::*m, bool drawingAlone) {
                const double empty = drawingAlone ? emptyMs[r].*m : 0.0;
                return (p[r].*m - empty) / std::max(floorMs[r].*m - empty, 1e-3);
            };
            std::printf("  %-32s %.2f / %.2f ms: %.2f x (%.2f x) GL, %.2f x (%.2f x) software; "
                        "drawing alone %.2f x / %.2f x (CPU %.2f x / %.2f x)\n",
                        scenes[k].name, p[0].wallMs, p[1].wallMs, ratio(0, &Timing::wallMs, false),
                        ratio(0, &Timing::cpuMs, false), ratio(1, &Timing::wallMs, false),
                        ratio(1, &Timing::cpuMs, false), ratio(0, &Timing::wallMs, true),
                        ratio(1, &Timing::wallMs, true), ratio(0, &Timing::cpuMs, true),
                        ratio(1, &Timing::cpuMs, true));
        }
    }
    oursGl.gfx->Shutdown();
    oursSoftware.gfx->Shutdown();

    {
        OurRenderer headless(nullptr, Graphics::Backend::kAuto);
        const double submit = MsPerFrame([&] { headless.Frame(scenes[2]); }).wallMs;
        std::printf("\nheadless submit of the game frame: %.3f ms (target < 0.5 ms)\n", submit);
        const hgeDrawStats stats = headless.gfx->Stats();
        std::printf("batches per game frame: %.1f\n", double(stats.flushes) / double(stats.frames));
    }
    SDL_DestroyWindow(glOursWindow);
    SDL_DestroyWindow(swOursWindow);
    SDL_DestroyWindow(glWindow);
    SDL_DestroyWindow(swWindow);
    SDL_Quit();
    return 0;
}
