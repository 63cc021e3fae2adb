/** @file SoftSpan.cpp The software rasteriser's vector loops over a run of pixels. */
#include "gfx/SoftSpan.h"

#include "gfx/SoftVector.h"

void SoftSpan::Blend(DWORD* dst, const DWORD* src, int n, SoftColour colour, SoftBlend blend, DWORD c)
{
    SoftVector::BlendAny(dst, src, n, colour, blend, c);
}

void SoftSpan::Lerp(DWORD* out, const DWORD* a, const DWORD* b, const DWORD* weights, int n)
{
    SoftVector::LerpRun(out, a, b, weights, n);
}

void SoftSpan::Lerp(DWORD* out, const DWORD* a, const DWORD* b, uint32_t weight, int n)
{
    SoftVector::LerpRun(out, a, b, weight, n);
}
