/** @file SoftFilterRowsAvx2.cpp The filtering and blending loops for processors with AVX2 (chosen at run time). */
#include "gfx/SoftFilterRows.h"

#if defined(__AVX2__)
#include "gfx/SoftFilterRows.inc"

// Constant: nothing of this source runs before the processor has been asked.
const SoftFilterRows* const SoftFilterRows::kAvx2 = &kRows;
#else
const SoftFilterRows* const SoftFilterRows::kAvx2 = nullptr;
#endif
