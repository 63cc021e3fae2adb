/** @file BatchQueue.cpp Primitives waiting for the device, in as few batches as the picture allows. */
#include "gfx/BatchQueue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// How far back a primitive looks for its batch, and how many boxes it may test on the way:
// a scene of thousands of overlapping particles must not turn every quad into a long search.
constexpr int kLookBack = 32;
constexpr int kTestBudget = 256;

// A back end may put an edge a fraction of a pixel from where these sums do (its own
// sub-pixel grid, float rounding): a pixel centre this close to a primitive counts as touched.
constexpr float kEdgeSlack = 0.25f;

// Past this a coordinate is damaged; such a primitive is taken to touch everything.
constexpr float kFarCoordinate = 1.0e6f;

// For |x| < kFarCoordinate, without the library's rounding calls.
int Floor(float x)
{
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

int Ceil(float x)
{
    return -Floor(-x);
}

constexpr BatchQueue::Box kEverywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

}  // namespace

void BatchQueue::Extent::Add(const Extent& o)
{
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
    sane = sane && o.sane;
}

BatchQueue::BatchQueue(int maxVertices) : vertices(static_cast<size_t>(maxVertices)), gathered(vertices.size())
{
    prims.reserve(vertices.size() / HGEPRIM_LINES);
}

bool BatchQueue::Uses(HTEXTURE texture) const
{
    return std::any_of(batches.begin(), batches.end(), [texture](const Batch& b) { return b.texture == texture; });
}

namespace {

// A copy of known size is a few moves; one of any size is a library call.
void CopyCorners(hgeVertex* dst, const hgeVertex* src, int primType)
{
    switch (primType) {
        case HGEPRIM_QUADS:
            std::memcpy(dst, src, sizeof(hgeVertex) * HGEPRIM_QUADS);
            break;
        case HGEPRIM_TRIPLES:
            std::memcpy(dst, src, sizeof(hgeVertex) * HGEPRIM_TRIPLES);
            break;
        default:
            std::memcpy(dst, src, sizeof(hgeVertex) * HGEPRIM_LINES);
            break;
    }
}

template <int kCorners, bool kIdentity>
BatchQueue::Extent CornersExtent(const hgeVertex* v, const float* m)
{
    float x[kCorners], y[kCorners];
    for (int k = 0; k < kCorners; ++k) {
        x[k] = kIdentity ? v[k].x : m[0] * v[k].x + m[1] * v[k].y + m[2];
        y[k] = kIdentity ? v[k].y : m[3] * v[k].x + m[4] * v[k].y + m[5];
    }
    BatchQueue::Extent e{x[0], y[0], x[0], y[0], true};
    float poison = 0;  // becomes NaN with any coordinate that is not a finite number
    for (int k = 0; k < kCorners; ++k) {
        e.minX = std::min(e.minX, x[k]);
        e.maxX = std::max(e.maxX, x[k]);
        e.minY = std::min(e.minY, y[k]);
        e.maxY = std::max(e.maxY, y[k]);
        poison += x[k] * 0.0f + y[k] * 0.0f;
    }
    e.sane = poison == 0 && e.minX > -kFarCoordinate && e.maxX < kFarCoordinate && e.minY > -kFarCoordinate &&
             e.maxY < kFarCoordinate;
    return e;
}

template <bool kIdentity>
BatchQueue::Extent CornersExtent(int primType, const hgeVertex* v, const float* m)
{
    switch (primType) {
        case HGEPRIM_QUADS:
            return CornersExtent<HGEPRIM_QUADS, kIdentity>(v, m);
        case HGEPRIM_TRIPLES:
            return CornersExtent<HGEPRIM_TRIPLES, kIdentity>(v, m);
        default:
            return CornersExtent<HGEPRIM_LINES, kIdentity>(v, m);
    }
}

}  // namespace

BatchQueue::Extent BatchQueue::ExtentOf(int primType, const hgeVertex* v, const Affine2D& t)
{
    // Every primitive passes here, thousands of particles a frame: floats, as the back ends use.
    return t == Affine2D{} ? CornersExtent<true>(primType, v, t.m) : CornersExtent<false>(primType, v, t.m);
}

BatchQueue::Box BatchQueue::BoxOf(int primType, const Extent& e)
{
    if (!e.sane) {
        return kEverywhere;
    }
    if (primType == HGEPRIM_LINES) {
        // A line lights pixels beside its path, not only those whose centres it crosses.
        return {Floor(e.minX) - 1, Floor(e.minY) - 1, Ceil(e.maxX) + 1, Ceil(e.maxY) + 1};
    }
    // Triangles and quads cover the pixels whose centres they hold.
    return {Ceil(e.minX - 0.5f - kEdgeSlack), Ceil(e.minY - 0.5f - kEdgeSlack), Floor(e.maxX - 0.5f + kEdgeSlack),
            Floor(e.maxY - 0.5f + kEdgeSlack)};
}

const BatchQueue::Extent& BatchQueue::Measured(Batch& b)
{
    for (int p = b.unmeasured; p >= 0; p = prims[static_cast<size_t>(p)].next) {
        const hgeVertex* v = &vertices[static_cast<size_t>(prims[static_cast<size_t>(p)].firstVertex)];
        b.extent.Add(ExtentOf(b.primType, v, transform));
    }
    b.unmeasured = -1;
    return b.extent;
}

int BatchQueue::Joinable(int primType, HTEXTURE texture, int blend, const Extent& e)
{
    const int n = static_cast<int>(batches.size());
    const int stop = std::max(0, n - kLookBack);
    int k = n - 1;
    while (k >= stop &&
           !(batches[k].primType == primType && batches[k].texture == texture && batches[k].blend == blend)) {
        --k;
    }
    if (k < stop) {
        return -1;
    }
    // Joining batch k draws the primitive before everything in the batches after it.
    const Box box = BoxOf(primType, e);
    int budget = kTestBudget;
    for (int j = k + 1; j < n; ++j) {
        Batch& b = batches[static_cast<size_t>(j)];
        if (!box.Meets(BoxOf(b.primType, Measured(b)))) {
            continue;
        }
        for (int p = b.firstPrim; p >= 0; p = prims[static_cast<size_t>(p)].next) {
            if (--budget < 0) {
                return -1;
            }
            const hgeVertex* v = &vertices[static_cast<size_t>(prims[static_cast<size_t>(p)].firstVertex)];
            if (box.Meets(BoxOf(b.primType, ExtentOf(b.primType, v, transform)))) {
                return -1;
            }
        }
    }
    return k;
}

void BatchQueue::Place(int k, int primType, HTEXTURE texture, int blend, int firstVertex, const Extent* e)
{
    if (k < 0) {
        Batch b;
        b.primType = primType;
        b.texture = texture;
        b.blend = blend;
        batches.push_back(b);
        k = static_cast<int>(batches.size()) - 1;
    }
    Batch& b = batches[static_cast<size_t>(k)];
    const int index = static_cast<int>(prims.size());
    if (b.lastPrim >= 0) {
        const Prim& last = prims[static_cast<size_t>(b.lastPrim)];
        b.contiguous = b.contiguous && last.firstVertex + primType == firstVertex;
        prims[static_cast<size_t>(b.lastPrim)].next = index;
    } else {
        b.firstPrim = index;
    }
    if (e && b.unmeasured < 0) {
        b.extent = b.nprim == 0 ? *e : b.extent;
        if (b.nprim > 0) {
            b.extent.Add(*e);
        }
    } else if (b.unmeasured < 0) {
        b.unmeasured = index;
    }
    b.lastPrim = index;
    ++b.nprim;
    prims.push_back({firstVertex, -1});
}

bool BatchQueue::Add(int primType, HTEXTURE texture, int blend, const hgeVertex* v, const Affine2D& t,
                     const ClipRect& clip)
{
    transform = t;
    int k = static_cast<int>(batches.size()) - 1;
    Extent e;
    const bool follows = SameState(primType, texture, blend);
    if (!follows) {
        e = ExtentOf(primType, v, t);
        // Wholly past an edge of the clipping: a primitive that covers no pixel at all keeps its
        // place, as it is still a batch the caller asked for. One that follows its own kind is
        // left to the device's clipping, which costs it nothing.
        const Box box = BoxOf(primType, e);
        if (!box.Blank() && !box.Meets({clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1})) {
            return false;
        }
        k = Joinable(primType, texture, blend, e);
    }
    CopyCorners(&vertices[static_cast<size_t>(used)], v, primType);
    Place(k, primType, texture, blend, used, follows ? nullptr : &e);
    used += primType;
    return true;
}

void BatchQueue::AddDirect(int primType, HTEXTURE texture, int blend, int nprim, const Affine2D& t)
{
    transform = t;
    for (int i = 0; i < nprim; ++i) {
        Place(i == 0 ? -1 : 0, primType, texture, blend, used, nullptr);
        used += primType;
    }
}

void BatchQueue::Gather()
{
    int out = 0;
    for (Batch& b : batches) {
        const size_t count = static_cast<size_t>(b.primType);
        if (b.contiguous) {
            b.vertices = &vertices[static_cast<size_t>(prims[static_cast<size_t>(b.firstPrim)].firstVertex)];
            continue;
        }
        hgeVertex* dst = &gathered[static_cast<size_t>(out)];
        b.vertices = dst;
        for (int p = b.firstPrim; p >= 0; p = prims[static_cast<size_t>(p)].next, dst += count) {
            CopyCorners(dst, &vertices[static_cast<size_t>(prims[static_cast<size_t>(p)].firstVertex)], b.primType);
        }
        out += b.nprim * b.primType;
    }
}

void BatchQueue::Clear()
{
    used = 0;
    prims.clear();
    batches.clear();
}
