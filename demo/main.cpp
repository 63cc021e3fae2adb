/** @file main.cpp A small undersea scene that exercises the system layer: drawing, input, window modes. */
#include "hge.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The bubble count at start; each left click adds eight more, so the vector grows past this.
constexpr int kBubbles = 120;
// Colour at the bottom of the water gradient; kShallow is the colour at the top.
constexpr DWORD kDeep = 0xFF04324A;
constexpr DWORD kShallow = 0xFF1C8FA8;

// Shared by Frame and Render, which the layer calls with no arguments; it is set before
// System_Initiate and released last in main.
HGE* hge = nullptr;
// Made after System_Initiate and freed only after System_Start returns, so every Render can draw
// with it.
HTEXTURE bubbleTex = 0;

struct Bubble {
    float x, y, speed, size;
};
std::vector<Bubble> bubbles;

// A soft round bubble with a highlight at the top left, drawn into a texture.
HTEXTURE MakeBubbleTexture()
{
    HTEXTURE tex = hge->Texture_Create(32, 32);
    if (!tex)
        return 0;
    DWORD* px = hge->Texture_Lock(tex, false);
    // Rows of the locked pixels are stepped by the width the texture reports, not by the 32 that
    // was asked for.
    int pitch = hge->Texture_GetWidth(tex);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Maps the pixel grid to -1..1 around the centre 15.5: x = 0 gives -1, x = 31 gives 1.
            float dx = (x - 15.5f) / 15.5f, dy = (y - 15.5f) / 15.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Outside the circle alpha is 0; inside it rises from 0.1 at the centre to 1.0 at the
            // rim, so r = 0.5 gives 0.5^4 * 0.9 + 0.1 ≈ 0.156, a thin ring.
            float rim = r > 1.0f ? 0.0f : std::pow(r, 4.0f) * 0.9f + 0.1f;
            float hx = dx + 0.4f, hy = dy + 0.4f;
            // The glint centres at dx = dy = -0.4, top left, and fades to 0 within 0.25 of it.
            float glint = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) * 4.0f);
            float a = std::min(1.0f, rim + glint);
            // The colour is one pale tint; only alpha carries the shape.
            px[y * pitch + x] = ARGB(static_cast<DWORD>(a * 255), 220, 245, 255);
        }
    hge->Texture_Unlock(tex);
    return tex;
}

// With anywhere set the bubble lands anywhere on the 800x600 screen; otherwise it starts at y =
// 620, below the bottom edge, and rises into view.
void ResetBubble(Bubble& b, bool anywhere)
{
    b.x = hge->Random_Float(0, 800);
    b.y = anywhere ? hge->Random_Float(0, 600) : 620;
    b.speed = hge->Random_Float(20, 80);
    b.size = hge->Random_Float(6, 24);
}

// Returning true ends the System_Start loop in main, which Escape does.
bool Frame()
{
    if (hge->Input_KeyDown(HGEK_ESCAPE))
        return true;
    float dt = hge->Timer_GetDelta();
    float t = hge->Timer_GetTime();
    for (Bubble& b : bubbles) {
        b.y -= b.speed * dt;
        // Sideways sway of up to 10 px/s; the phase is offset by size so bubbles of different
        // sizes do not sway together.
        b.x += std::sin(t * 2.0f + b.size) * 10.0f * dt;
        // Above -30 even the largest bubble (24 px) is off the top, so it is reused from below.
        if (b.y < -30)
            ResetBubble(b, false);
    }
    if (hge->Input_KeyDown(HGEK_LBUTTON)) {
        float mx, my;
        hge->Input_GetMousePos(&mx, &my);
        for (int i = 0; i < 8; ++i)
            bubbles.push_back({mx + hge->Random_Float(-10, 10), my, hge->Random_Float(40, 90), 10});
    }
    return false;
}

// Corners run clockwise from the top left; the top colour goes on the upper two and the bottom
// colour on the lower two, giving a vertical gradient over the whole texture.
void Quad(float x, float y, float w, float h, DWORD top, DWORD bottom, HTEXTURE tex, int blend)
{
    hgeQuad q{};
    q.v[0] = {x, y, 0.5f, top, 0, 0};
    q.v[1] = {x + w, y, 0.5f, top, 1, 0};
    q.v[2] = {x + w, y + h, 0.5f, bottom, 1, 1};
    q.v[3] = {x, y + h, 0.5f, bottom, 0, 1};
    q.tex = tex;
    q.blend = blend;
    hge->Gfx_RenderQuad(&q);
}

// Drawn back to front: water, rays, sand, bubbles, then the cursor cross on top.
bool Render()
{
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);
    Quad(0, 0, 800, 600, kShallow, kDeep, 0, BLEND_DEFAULT);
    float t = hge->Timer_GetTime();
    for (int i = 0; i < 5; ++i) {  // light rays from the surface
        // Five rays start 160 px apart from x = 80 and sway ±40 px slowly.
        float x = 80.0f + i * 160.0f + std::sin(t * 0.3f + i) * 40.0f;
        // Alpha fades from 0x30 at the surface to 0 at the bottom, and the additive blend
        // brightens the water under each ray.
        Quad(x, 0, 60, 600, 0x30FFFFFF, 0x00FFFFFF, 0, BLEND_COLORMUL | BLEND_ALPHAADD);
    }
    Quad(0, 540, 800, 60, 0xFFC8B27A, 0xFF8A7346, 0, BLEND_DEFAULT);  // sand
    for (const Bubble& b : bubbles)
        Quad(b.x, b.y, b.size, b.size, 0xC0FFFFFF, 0xC0FFFFFF, bubbleTex, BLEND_DEFAULT);
    float mx, my;
    hge->Input_GetMousePos(&mx, &my);
    hge->Gfx_RenderLine(mx - 8, my, mx + 8, my, 0xFFFFE080);
    hge->Gfx_RenderLine(mx, my - 8, mx, my + 8, 0xFFFFE080);
    hge->Gfx_EndScene();
    return false;
}

}  // namespace

int main()
{
    hge = hgeCreate(HGE_VERSION);
    const char* home = std::getenv("HOME");
    // Falls back to /tmp when HOME is unset.
    std::string logPath = std::string(home ? home : "/tmp") + "/.marelune3-demo.log";
    hge->System_SetState(HGE_LOGFILE, logPath.c_str());
    hge->System_SetState(HGE_FRAMEFUNC, Frame);
    hge->System_SetState(HGE_RENDERFUNC, Render);
    hge->System_SetState(HGE_TITLE, "Marelune 3");
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_HIDEMOUSE, false);
    hge->System_SetState(HGE_FPS, 300);
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "%s\n", hge->System_GetErrorMessage());
        hge->Release();
        return 1;
    }
    bubbleTex = MakeBubbleTexture();
    // A fixed seed gives the same starting layout on every run.
    hge->Random_Seed(0);
    bubbles.resize(kBubbles);
    for (Bubble& b : bubbles)
        ResetBubble(b, true);
    // Blocks, calling Frame and Render each frame, until Frame returns true; only then are the
    // texture and the layer let go.
    hge->System_Start();
    hge->Texture_Free(bubbleTex);
    hge->System_Shutdown();
    hge->Release();
    return 0;
}
