/** @file hgeQuadSprite.cpp Geometry and drawing of the textured rectangle. */
#include "hgeQuadSprite.h"

#include <cmath>
#include <utility>

namespace {

// The renderer's actual size; an untextured quad (or one the layer cannot size) divides by 1.
float ActualSize(HGE* hge, HTEXTURE tex, bool wide)
{
    // Divisor that turns texel positions into texture coordinates; without a texture, positions
    // pass through unchanged.
    if (!tex) return 1.0f;
    const int n = wide ? hge->Texture_GetWidth(tex) : hge->Texture_GetHeight(tex);
    return n > 0 ? float(n) : 1.0f;
}

} // namespace

hgeQuadSprite::hgeQuadSprite(HTEXTURE tex, float x, float y, float w, float h)
    : hge(hgeCreate(HGE_VERSION)), tx(x), ty(y), width(w), height(h)
{
    // Both sizes must be set before SetCoords, which divides by them.
    texWidth = ActualSize(hge, tex, true);
    texHeight = ActualSize(hge, tex, false);
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (auto& v : quad.v) {
        v.x = v.y = 0.0f;
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    SetCoords(x, y, w, h);
}

// Each copy takes its own layer reference, so every destructor's Release is balanced.
hgeQuadSprite::hgeQuadSprite(const hgeQuadSprite& other)
    : hge(hgeCreate(HGE_VERSION)), quad(other.quad), tx(other.tx), ty(other.ty), width(other.width),
      height(other.height), texWidth(other.texWidth), texHeight(other.texHeight), hotX(other.hotX),
      hotY(other.hotY), flipX(other.flipX), flipY(other.flipY)
{
}

hgeQuadSprite& hgeQuadSprite::operator=(const hgeQuadSprite& other)
{
    if (this != &other) {
        // The layer reference stays ours; only the picture is copied.
        quad = other.quad;
        tx = other.tx;
        ty = other.ty;
        width = other.width;
        height = other.height;
        texWidth = other.texWidth;
        texHeight = other.texHeight;
        hotX = other.hotX;
        hotY = other.hotY;
        flipX = other.flipX;
        flipY = other.flipY;
    }
    return *this;
}

hgeQuadSprite::~hgeQuadSprite() { hge->Release(); }

// Vertices run top-left, top-right, bottom-right, bottom-left; e.g. texWidth 256, x=64, w=32 give
// u from 0.25 to 0.375. This writes unflipped coordinates while the flip flags stay set, hence
// ReapplyFlip after it.
void hgeQuadSprite::SetCoords(float x, float y, float w, float h)
{
    const float u0 = x / texWidth, v0 = y / texHeight;
    const float u1 = (x + w) / texWidth, v1 = (y + h) / texHeight;
    quad.v[0].tx = u0; quad.v[0].ty = v0;
    quad.v[1].tx = u1; quad.v[1].ty = v0;
    quad.v[2].tx = u1; quad.v[2].ty = v1;
    quad.v[3].tx = u0; quad.v[3].ty = v1;
}

// Clearing the flags makes SetFlip see a change and swap the fresh coordinates again.
void hgeQuadSprite::ReapplyFlip()
{
    const bool fx = flipX, fy = flipY;
    flipX = flipY = false;
    SetFlip(fx, fy);
}

void hgeQuadSprite::Draw(float x, float y)
{
    // The hot spot lands on (x, y) and the sprite is drawn at its natural size.
    const float x1 = x - hotX, y1 = y - hotY;
    const float x2 = x1 + width, y2 = y1 + height;
    DrawCorners(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeQuadSprite::DrawTransformed(float x, float y, float rot, float hscale, float vscale)
{
    // A vertical scale of 0 means the same as the horizontal one.
    if (vscale == 0.0f) vscale = hscale;
    // Corners are taken relative to the hot spot, so rotation and scaling pivot on it.
    const float ax = -hotX * hscale, ay = -hotY * vscale;
    const float bx = (width - hotX) * hscale, by = (height - hotY) * vscale;
    if (rot != 0.0f) {
        const float c = std::cos(rot), s = std::sin(rot);
        auto px = [&](float a, float b) { return a * c - b * s + x; };
        auto py = [&](float a, float b) { return a * s + b * c + y; };
        DrawCorners(px(ax, ay), py(ax, ay), px(bx, ay), py(bx, ay), px(bx, by), py(bx, by), px(ax, by),
                    py(ax, by));
    } else {
        DrawCorners(ax + x, ay + y, bx + x, ay + y, bx + x, by + y, ax + x, by + y);
    }
}

void hgeQuadSprite::DrawStretched(float x1, float y1, float x2, float y2)
{
    DrawCorners(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeQuadSprite::DrawCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
{
    // Screen corners must follow the same order as the texture coordinates set by SetCoords.
    quad.v[0].x = x0; quad.v[0].y = y0;
    quad.v[1].x = x1; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x3; quad.v[3].y = y3;
    hge->Gfx_RenderQuad(&quad);
}

void hgeQuadSprite::SetTexture(HTEXTURE tex)
{
    const float newW = ActualSize(hge, tex, true);
    const float newH = ActualSize(hge, tex, false);
    quad.tex = tex;
    // Keep the rectangle on the same texels when the texture's size changes.
    if (newW != texWidth || newH != texHeight) {
        for (auto& v : quad.v) {
            v.tx = v.tx * texWidth / newW;
            v.ty = v.ty * texHeight / newH;
        }
        texWidth = newW;
        texHeight = newH;
    }
}

void hgeQuadSprite::SetTextureRect(float x, float y, float w, float h, bool adjustSize)
{
    tx = x;
    ty = y;
    // With adjustSize false the drawn size stays as it was while the sampled area is w×h, and
    // GetTextureRect still reports the old size.
    if (adjustSize) {
        width = w;
        height = h;
    }
    SetCoords(x, y, w, h);
    ReapplyFlip();
}

void hgeQuadSprite::GetTextureRect(float* x, float* y, float* w, float* h) const
{
    *x = tx;
    *y = ty;
    *w = width;
    *h = height;
}

void hgeQuadSprite::SetColour(DWORD col, int corner)
{
    // Any other corner value, such as -1, colours all four vertices; SetZ works the same way.
    if (corner >= 0 && corner < 4) {
        quad.v[corner].col = col;
        return;
    }
    for (auto& v : quad.v) v.col = col;
}

void hgeQuadSprite::SetZ(float z, int corner)
{
    if (corner >= 0 && corner < 4) {
        quad.v[corner].z = z;
        return;
    }
    for (auto& v : quad.v) v.z = z;
}

void hgeQuadSprite::SetFlip(bool fx, bool fy)
{
    auto swapUV = [this](int a, int b) {
        std::swap(quad.v[a].tx, quad.v[b].tx);
        std::swap(quad.v[a].ty, quad.v[b].ty);
    };
    // Swapping happens only when the state changes, so repeating the same flip does not undo it.
    if (fx != flipX) {
        swapUV(0, 1);
        swapUV(3, 2);
        flipX = fx;
    }
    if (fy != flipY) {
        swapUV(0, 3);
        swapUV(1, 2);
        flipY = fy;
    }
}
