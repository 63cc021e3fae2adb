/** @file BatchQueue.cpp The primitives of a scene waiting for the device, grouped into as few batches as the picture
 * allows. */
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

void BatchQueue::Box::Add(const Box& o)
{
    if (o.Blank()) {
        return;
    }
    if (Blank()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

BatchQueue::BatchQueue(int maxVertices) : vertices(static_cast<size_t>(maxVertices)), gathered(vertices.size())
{
    prims.reserve(vertices.size() / HGEPRIM_LINES);
}

bool BatchQueue::Uses(HTEXTURE texture) const
{
    return std::any_of(batches.begin(), batches.end(), [texture](const Batch& b) { return b.texture == texture; });
}

BatchQueue::Box BatchQueue::BoxOf(int primType, const hgeVertex* v, const Affine2D& t)
{
    // Every primitive passes here, ten thousand particles a frame: floats, as the back ends use.
    const bool identity = t == Affine2D{};
    const float* m = t.m;
    float minX = HUGE_VALF, minY = HUGE_VALF, maxX = -HUGE_VALF, maxY = -HUGE_VALF;
    bool sane = true;
    for (int k = 0; k < primType; ++k) {
        float x = v[k].x, y = v[k].y;
        if (!identity) {
            x = m[0] * v[k].x + m[1] * v[k].y + m[2];
            y = m[3] * v[k].x + m[4] * v[k].y + m[5];
        }
        sane = sane && std::fabs(x) < kFarCoordinate && std::fabs(y) < kFarCoordinate;  // false for NaN
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!sane) {
        return kEverywhere;
    }
    if (primType == HGEPRIM_LINES) {
        // A line lights pixels beside its path, not only those whose centres it crosses.
        return {Floor(minX) - 1, Floor(minY) - 1, Ceil(maxX) + 1, Ceil(maxY) + 1};
    }
    // Triangles and quads cover the pixels whose centres they hold.
    return {Ceil(minX - 0.5f - kEdgeSlack), Ceil(minY - 0.5f - kEdgeSlack), Floor(maxX - 0.5f + kEdgeSlack),
            Floor(maxY - 0.5f + kEdgeSlack)};
}

int BatchQueue::Joinable(int primType, HTEXTURE texture, int blend, const Box& box) const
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
    int budget = kTestBudget;
    for (int j = k + 1; j < n; ++j) {
        if (!box.Meets(batches[j].box)) {
            continue;
        }
        for (int p = batches[j].firstPrim; p >= 0; p = prims[p].next) {
            if (--budget < 0 || box.Meets(prims[p].box)) {
                return -1;
            }
        }
    }
    return k;
}

void BatchQueue::Place(int primType, HTEXTURE texture, int blend, int firstVertex, const Box& box)
{
    Prim prim;
    prim.firstVertex = firstVertex;
    prim.box = box;
    int k = Joinable(primType, texture, blend, prim.box);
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
    b.lastPrim = index;
    ++b.nprim;
    b.box.Add(prim.box);
    prims.push_back(prim);
}

bool BatchQueue::Add(int primType, HTEXTURE texture, int blend, const hgeVertex* v, const Affine2D& t,
                     const ClipRect& clip)
{
    const Box box = BoxOf(primType, v, t);
    // A primitive that covers no pixel at all keeps its place: it is still a batch the caller asked for.
    if (!box.Blank() && !box.Meets({clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1})) {
        return false;
    }
    std::memcpy(&vertices[static_cast<size_t>(used)], v, sizeof(hgeVertex) * static_cast<size_t>(primType));
    Place(primType, texture, blend, used, box);
    used += primType;
    return true;
}

void BatchQueue::AddDirect(int primType, HTEXTURE texture, int blend, int nprim, const Affine2D& t)
{
    for (int i = 0; i < nprim; ++i) {
        Place(primType, texture, blend, used, BoxOf(primType, &vertices[static_cast<size_t>(used)], t));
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
            std::memcpy(dst, &vertices[static_cast<size_t>(prims[static_cast<size_t>(p)].firstVertex)],
                        sizeof(hgeVertex) * count);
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
