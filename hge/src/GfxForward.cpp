/** @file GfxForward.cpp The drawing, texture and target operations, handed to the renderer. */
#include "HGE_Impl.h"

// Every forward in this file checks gfx first. With no renderer, calls do nothing and return 0,
// null or false.
bool HGE_Impl::Gfx_BeginScene(HTARGET target)
{
    if (!gfx)
        return false;
    // A nested BeginScene is refused and posts an error, leaving the running scene as it was.
    if (inScene) {
        PostError("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }
    // inScene becomes true only when the renderer accepted the target.
    inScene = gfx->BeginScene(target);
    return inScene;
}

void HGE_Impl::Gfx_EndScene()
{
    // EndScene reaches the renderer only after a successful BeginScene. The flag is cleared either
    // way, so the next BeginScene is allowed.
    if (gfx && inScene)
        gfx->EndScene();
    inScene = false;
}

void HGE_Impl::Gfx_Clear(DWORD color)
{
    if (gfx)
        gfx->Clear(color);
}

void HGE_Impl::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z)
{
    if (gfx)
        gfx->RenderLine(x1, y1, x2, y2, color, z);
}

void HGE_Impl::Gfx_RenderTriple(const hgeTriple* triple)
{
    // Null primitives are dropped here, so the renderer never receives one.
    if (gfx && triple)
        gfx->RenderTriple(triple);
}

void HGE_Impl::Gfx_RenderQuad(const hgeQuad* quad)
{
    if (gfx && quad)
        gfx->RenderQuad(quad);
}

hgeVertex* HGE_Impl::Gfx_StartBatch(int prim_type, HTEXTURE tex, int blend, int* max_prim)
{
    // A null result means no batch is open, and the caller must not write vertices.
    return gfx ? gfx->StartBatch(prim_type, tex, blend, max_prim) : nullptr;
}

void HGE_Impl::Gfx_FinishBatch(int nprim)
{
    if (gfx)
        gfx->FinishBatch(nprim);
}

void HGE_Impl::Gfx_SetClipping(int x, int y, int w, int h)
{
    if (gfx)
        gfx->SetClipping(x, y, w, h);
}

void HGE_Impl::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale)
{
    if (gfx)
        gfx->SetTransform(x, y, dx, dy, rot, hscale, vscale);
}

HTARGET HGE_Impl::Target_Create(int width, int height, bool zbuffer)
{
    // 0 is the handle meaning none.
    return gfx ? gfx->TargetCreate(width, height, zbuffer) : 0;
}

void HGE_Impl::Target_Free(HTARGET target)
{
    if (gfx)
        gfx->TargetFree(target);
}

HTEXTURE HGE_Impl::Target_GetTexture(HTARGET target)
{
    return gfx ? gfx->TargetGetTexture(target) : 0;
}

HTEXTURE HGE_Impl::Texture_Create(int width, int height)
{
    return gfx ? gfx->TextureCreate(width, height) : 0;
}

HTEXTURE HGE_Impl::Texture_Load(const char* filename, DWORD size, bool bMipmap)
{
    // A null filename gives 0, the same as a failed load.
    return gfx && filename ? gfx->TextureLoad(filename, size, bMipmap) : 0;
}

void HGE_Impl::Texture_DecodeAhead(const char* filename)
{
    if (gfx && filename)
        gfx->TextureDecodeAhead(filename);
}

void HGE_Impl::Texture_Free(HTEXTURE tex)
{
    if (gfx)
        gfx->TextureFree(tex);
}

int HGE_Impl::Texture_GetWidth(HTEXTURE tex, bool bOriginal)
{
    return gfx ? gfx->TextureGetWidth(tex, bOriginal) : 0;
}

int HGE_Impl::Texture_GetHeight(HTEXTURE tex, bool bOriginal)
{
    return gfx ? gfx->TextureGetHeight(tex, bOriginal) : 0;
}

DWORD* HGE_Impl::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height)
{
    // A null result means nothing is locked, so there is nothing to unlock.
    return gfx ? gfx->TextureLock(tex, bReadOnly, left, top, width, height) : nullptr;
}

void HGE_Impl::Texture_Unlock(HTEXTURE tex)
{
    if (gfx)
        gfx->TextureUnlock(tex);
}

hgeDrawStats HGE_Impl::Gfx_GetStats()
{
    // Without a renderer, every count is zero.
    return gfx ? gfx->Stats() : hgeDrawStats{};
}

void HGE_Impl::Gfx_ResetStats()
{
    if (gfx)
        gfx->ResetStats();
}

bool HGE_Impl::Gfx_ReadPixels(int x, int y, int w, int h, DWORD* out)
{
    // Without a renderer or an output buffer, the result is false and the buffer is not touched.
    return gfx && out ? gfx->ReadPixels(x, y, w, h, out) : false;
}
