/** @file SoftFilterRows.cpp The filtering and blending loops for any x86-64, and the choice of the widest one. */
#include "gfx/SoftFilterRows.h"

#include "gfx/SoftFilterRows.inc"

const SoftFilterRows SoftFilterRows::kBaseline = kRows;

bool SoftFilterRows::WideAvailable()
{
#if defined(__x86_64__) || defined(__i386__)
    // Asked here, in code built for any processor: the wide source's own code may not run at all.
    static const bool available = kAvx2 && __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

const SoftFilterRows& SoftFilterRows::Chosen(bool wide)
{
    return wide && WideAvailable() ? *kAvx2 : kBaseline;
}
