/** @file hgePixelHit.cpp Pixel hit tests: one texel locked and its alpha checked. */
#include "hgePixelHit.h"

#include "hgeFrameAnimation.h"

#include <cmath>

namespace {

// Texel column/row under a local coordinate of the picture; flips mirror the picture, not the hot spot.
// Kept in floating point: sizes from a script can exceed any int.
double LocalTexel(float local, float size, bool flipped)
{
    const double cell = std::floor(double(local));
    return flipped ? std::ceil(double(size)) - 1.0 - cell : cell;
}

bool HitAt(const hgeHitPlacement& at, const hgeQuadSprite& sprite, float originX, float originY, float px,
           float py)
{
    const HTEXTURE tex = sprite.GetTexture();
    if (!tex || at.scaleX == 0.0f || at.scaleY == 0.0f) return false;

    float dx = px - at.x, dy = py - at.y;
    if (at.angle != 0.0f) {
        const float c = std::cos(-at.angle), s = std::sin(-at.angle);
        const float rx = dx * c - dy * s;
        dy = dx * s + dy * c;
        dx = rx;
    }
    float hx = 0.0f, hy = 0.0f;
    sprite.GetHotSpot(&hx, &hy);
    const float lx = dx / at.scaleX + hx;
    const float ly = dy / at.scaleY + hy;
    const float w = sprite.GetWidth(), h = sprite.GetHeight();
    if (!(lx >= 0.0f && lx < w && ly >= 0.0f && ly < h)) return false;

    bool fx = false, fy = false;
    sprite.GetFlip(&fx, &fy);
    const double texelX = std::floor(double(originX)) + LocalTexel(lx, w, fx);
    const double texelY = std::floor(double(originY)) + LocalTexel(ly, h, fy);

    HGE* hge = hgeCreate(HGE_VERSION);
    bool hit = false;
    // Asking outside the texture would read past the pixels; it is simply a miss.
    if (texelX >= 0.0 && texelY >= 0.0 && texelX < double(hge->Texture_GetWidth(tex)) &&
        texelY < double(hge->Texture_GetHeight(tex))) {
        if (DWORD* texel = hge->Texture_Lock(tex, true, int(texelX), int(texelY), 1, 1)) {
            hit = *texel > 0x00FFFFFFu;
            hge->Texture_Unlock(tex);
        }
    }
    hge->Release();
    return hit;
}

} // namespace

bool SpritePixelHit(const hgeHitPlacement& at, const hgeQuadSprite& sprite, float px, float py)
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    sprite.GetTextureRect(&x, &y, &w, &h);
    return HitAt(at, sprite, x, y, px, py);
}

bool FramePixelHit(const hgeHitPlacement& at, const hgeFrameAnimation& anim, float px, float py)
{
    // The frame's top-left is the smaller corner coordinate: a flipped quad has it on another vertex.
    const hgeQuad& q = anim.GetQuad();
    const float u = std::fmin(q.v[0].tx, q.v[1].tx);
    const float v = std::fmin(q.v[0].ty, q.v[3].ty);
    const float originX = std::round(anim.GetTexWidth() * u);
    const float originY = std::round(anim.GetTexHeight() * v);
    HGE* hge = hgeCreate(HGE_VERSION);
    const HTEXTURE tex = anim.GetTexture();
    const int imageW = tex ? hge->Texture_GetWidth(tex, true) : 0;
    const int imageH = tex ? hge->Texture_GetHeight(tex, true) : 0;
    hge->Release();
    if (!(originX >= 0.0f && originX < float(imageW) && originY >= 0.0f && originY < float(imageH))) return false;
    return HitAt(at, anim, originX, originY, px, py);
}
