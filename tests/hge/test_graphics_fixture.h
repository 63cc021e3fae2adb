/** @file test_graphics_fixture.h A fake host, an off-screen GL window and quad helpers for the renderer tests. */
#pragma once

#include "Graphics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Stands in for the rest of the layer: remembers errors and serves files from memory.
class FakeGraphicsHost : public GraphicsHost {
public:
    void PostError(const char* text) override { errors.emplace_back(text); }

    void* LoadResource(const char* name, DWORD* size) override
    {
        auto it = files.find(name);
        if (it == files.end()) {
            errors.push_back(std::string("Can't load resource: ") + name);
            return nullptr;
        }
        void* copy = std::malloc(it->second.size());
        std::memcpy(copy, it->second.data(), it->second.size());
        if (size) {
            *size = static_cast<DWORD>(it->second.size());
        }
        ++loads;
        return copy;
    }

    void FreeResource(void* data) override
    {
        std::free(data);
        ++frees;
    }

    std::vector<std::string> errors;
    std::map<std::string, std::vector<unsigned char>> files;
    int loads = 0;
    int frees = 0;
};

inline hgeQuad MakeQuad(float x, float y, float w, float h, DWORD color, HTEXTURE tex = 0, int blend = BLEND_DEFAULT,
                        float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1)
{
    hgeQuad q{};
    q.v[0] = {x, y, 0.5f, color, u1, v1};
    q.v[1] = {x + w, y, 0.5f, color, u2, v1};
    q.v[2] = {x + w, y + h, 0.5f, color, u2, v2};
    q.v[3] = {x, y + h, 0.5f, color, u1, v2};
    q.tex = tex;
    q.blend = blend;
    return q;
}

// Colours compared channel by channel, alpha ignored: the screen's alpha is not part of the picture.
inline ::testing::AssertionResult ColorNear(DWORD actual, DWORD expected, int tolerance = 3)
{
    for (int shift : {16, 8, 0}) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof(text), "pixel %06X, expected %06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::string BackendName(const ::testing::TestParamInfo<Graphics::Backend>& info)
{
    return info.param == Graphics::Backend::kSoftware ? "Software" : "OpenGl";
}

// One off-screen OpenGL window per test, as the game would have it (800 x 600, depth
// buffer on), drawn by the back end the test is given: both must leave the same pixels.
class RasterGraphicsTest : public ::testing::TestWithParam<Graphics::Backend> {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("gfx test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Graphics::SetPreferredBackend(GetParam());
        gfx = Graphics::Create(host, window, kWidth, kHeight, true, false);
        Graphics::SetPreferredBackend(Graphics::Backend::kAuto);
        ASSERT_TRUE(gfx->Init()) << (host.errors.empty() ? "" : host.errors.back());
    }

    void TearDown() override
    {
        if (gfx) {
            gfx->Shutdown();
            gfx.reset();
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    DWORD Pixel(int x, int y)
    {
        DWORD out = 0;
        EXPECT_TRUE(gfx->ReadPixels(x, y, 1, 1, &out));
        return out;
    }

    // A texture of one colour, so filtering cannot change what is sampled.
    HTEXTURE SolidTexture(DWORD color, int size = 8)
    {
        HTEXTURE tex = gfx->TextureCreate(size, size);
        DWORD* p = gfx->TextureLock(tex, false, 0, 0, 0, 0);
        for (int i = 0; i < size * size; ++i) {
            p[i] = color;
        }
        gfx->TextureUnlock(tex);
        return tex;
    }

    void Draw(const hgeQuad& q) { gfx->RenderQuad(&q); }

    FakeGraphicsHost host;
    SDL_Window* window = nullptr;
    std::unique_ptr<Graphics> gfx;
};
