/** @file hgeQuadSprite.h One textured rectangle with a hot spot, corner colours, depth, blend mode and flips. */
#pragma once

#include "hge.h"

class hgeQuadSprite {
public:
    hgeQuadSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeQuadSprite(const hgeQuadSprite& other);
    hgeQuadSprite& operator=(const hgeQuadSprite& other);
    virtual ~hgeQuadSprite();

    void Draw(float x, float y);
    // vscale 0 means "the same as hscale".
    void DrawTransformed(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void DrawStretched(float x1, float y1, float x2, float y2);
    void DrawCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjustSize = true);
    void SetColour(DWORD col, int corner = -1);
    void SetZ(float z, int corner = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) { hotX = x; hotY = y; }
    void SetFlip(bool fx, bool fy);

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    DWORD GetColour(int corner = 0) const { return quad.v[Corner(corner)].col; }
    float GetZ(int corner = 0) const { return quad.v[Corner(corner)].z; }
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const { *x = hotX; *y = hotY; }
    void GetFlip(bool* fx, bool* fy) const { *fx = flipX; *fy = flipY; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetTexWidth() const { return texWidth; }
    float GetTexHeight() const { return texHeight; }
    // What the next draw hands to the renderer (positions as of the last draw).
    const hgeQuad& GetQuad() const { return quad; }

protected:
    static int Corner(int i) { return (i >= 0 && i < 4) ? i : 0; }
    void SetCoords(float x, float y, float w, float h);  // texture coordinates of a pixel rectangle, unflipped
    void ReapplyFlip();

    HGE* hge;
    hgeQuad quad;
    float tx, ty;
    float width, height;
    float texWidth, texHeight;
    float hotX = 0.0f, hotY = 0.0f;
    bool flipX = false, flipY = false;
};
