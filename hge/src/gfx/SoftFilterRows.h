/** @file SoftFilterRows.h The loops that filter and blend long rows of pixels, built for more than one vector width. */
#pragma once

#include <cstdint>

// Where each pixel of a row takes its two texels across, and its weight between them.
struct SoftFilterColumns {
    const uint32_t* left;  // texel columns
    const uint32_t* right;
    const uint32_t* weights;  // 0..255, repeated in each byte
    // For each group of pixels: the first one's left column when every texel of the group lies
    // in the group's width of texels from it, all held by the row; -1 otherwise.
    const int32_t* bases;
};

// A movie scaled over the screen is filtered anew every picture, eight pixels at a time.
// Each loop does whole groups and says how many pixels it did; the caller does the rest.
// Every build gives exactly the pixels of SoftPixel's rules.
struct SoftFilterRows {
    static constexpr int kGroup = 8;

    // out[i] = Lerp(row[left[i]], row[right[i]], weight i).
    int (*across)(uint32_t* out, const uint32_t* row, const SoftFilterColumns& columns, int n);
    // The rows filtered across, lerped down by fy and stored (the plain colour, copied)...
    int (*downCopy)(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, uint32_t fy, int n);
    // ...or blended over dst; where every texel is opaque that is a copy too.
    int (*downOver)(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, uint32_t fy, int n);
    // src blended over dst: a backdrop over a movie, copied where opaque and skipped where clear.
    int (*over)(uint32_t* dst, const uint32_t* src, int n);

    // The widest build this processor runs, unless `wide` is false (for tests of the baseline).
    static const SoftFilterRows& Chosen(bool wide = true);
    static bool WideAvailable();

    static const SoftFilterRows kBaseline;
    static const SoftFilterRows* const kAvx2;  // null when not built in
};
