/** @file BatchQueue.h Primitives waiting for the device, in as few batches as the picture allows. */
#pragma once

#include "gfx/RenderRecords.h"

#include <cmath>
#include <cstdint>
#include <vector>

// A primitive whose texture and blend match an earlier batch joins that batch when it
// covers no pixel of anything queued after it: drawn sooner, it still lands on exactly the
// pixels it would have, over exactly the same colours. A board's cells, tokens and glyphs
// that alternate between sheets then go to the device as one batch a sheet. Whatever
// overlaps keeps its place, so the picture is the one drawn in the order given.
class BatchQueue {
public:
    // The pixels a primitive may touch, both ends included; empty when x0 > x1 or y0 > y1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool Blank() const { return x0 > x1 || y0 > y1; }
        bool Meets(const Box& o) const
        {
            return !Blank() && !o.Blank() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
    };

    // Where a primitive's corners lie, before they are turned into pixels; `sane` is false
    // when a coordinate is not a number or absurdly far.
    struct Extent {
        float minX = HUGE_VALF, minY = HUGE_VALF, maxX = -HUGE_VALF, maxY = -HUGE_VALF;
        bool sane = true;
        void Add(const Extent& o);
    };

    struct Batch {
        int primType = HGEPRIM_QUADS;
        HTEXTURE texture = 0;
        int blend = BLEND_DEFAULT;
        int nprim = 0;
        const hgeVertex* vertices = nullptr;  // set while the batch is handed out by Drain

    private:
        friend class BatchQueue;
        Extent extent;        // of its primitives up to unmeasured
        int unmeasured = -1;  // the first primitive not yet in extent, -1 for none
        int firstPrim = -1, lastPrim = -1;
        bool contiguous = true;  // its vertices follow one another in the buffer
    };

    explicit BatchQueue(int maxVertices);

    bool Empty() const { return batches.empty(); }
    // True when a primitive of this kind no longer fits: the queue has to be drained first.
    bool Full(int primType) const { return used + primType > static_cast<int>(vertices.size()); }
    bool Uses(HTEXTURE texture) const;

    // Queues a copy of the primitive's vertices, drawn under the transform t, unless it lies
    // wholly outside `clip`, where it could not draw a pixel (false). Room must be left.
    bool Add(int primType, HTEXTURE texture, int blend, const hgeVertex* v, const Affine2D& t, const ClipRect& clip);
    // The buffer a caller fills directly, from its start; the queue must be empty.
    hgeVertex* Direct() { return vertices.data(); }
    int Capacity(int primType) const { return static_cast<int>(vertices.size()) / primType; }
    // Takes the first nprim primitives a caller wrote through Direct() as one batch.
    void AddDirect(int primType, HTEXTURE texture, int blend, int nprim, const Affine2D& t);

    // Hands every batch to draw, in the order that gives the picture, and empties the queue.
    template <typename Draw>
    void Drain(Draw&& draw)
    {
        Gather();
        for (const Batch& b : batches) {
            draw(b);
        }
        Clear();
    }
    void Clear();

    static Extent ExtentOf(int primType, const hgeVertex* v, const Affine2D& t);
    static Box BoxOf(int primType, const Extent& e);

private:
    struct Prim {
        int firstVertex = 0;
        int next = -1;  // the next primitive of the same batch
    };

    // The batch a primitive of this state and extent may join, or -1 for a new one at the end.
    // Extents and pixel boxes are worked out only here: most primitives just follow one of
    // their own kind, and a frame's thousands of particles would pay for nothing.
    int Joinable(int primType, HTEXTURE texture, int blend, const Extent& e);
    const Extent& Measured(Batch& b);
    bool SameState(int primType, HTEXTURE texture, int blend) const
    {
        return !batches.empty() && batches.back().primType == primType && batches.back().texture == texture &&
               batches.back().blend == blend;
    }
    void Place(int k, int primType, HTEXTURE texture, int blend, int firstVertex, const Extent* e);
    // Makes each batch's vertices one run, copying those of batches that took latecomers.
    void Gather();

    std::vector<hgeVertex> vertices;  // in the order the primitives came
    std::vector<hgeVertex> gathered;
    int used = 0;
    Affine2D transform;  // of everything queued: a new transform empties the queue first
    std::vector<Prim> prims;
    std::vector<Batch> batches;
};
