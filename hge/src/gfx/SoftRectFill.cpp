/** @file SoftRectFill.cpp The software rasteriser's fast path for upright rectangles of one colour. */
#include "gfx/SoftRectFill.h"

#include "gfx/SoftFilterRows.h"
#include "gfx/SoftVector.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace SoftPixel;

namespace {

std::atomic<bool> wideVectors{true};

const SoftFilterRows& FilterRows()
{
    return SoftFilterRows::Chosen(wideVectors.load(std::memory_order_relaxed));
}

constexpr int64_t kOne = 0x10000;    // one texel in 16.16

// Rows are worked four pixels at a time, texels fetched straight into vector registers;
// the widest row a small rectangle's own tables cover.
constexpr int kChunk = 64;
// The narrowest rectangle whose rows are filtered across once for all its rows.
constexpr int kMinFilteredAcross = 16;
// Rows narrower than this are blended here, without a call through the table of wide loops.
constexpr int kMinWideRow = 16;

using SoftVector::Gather;
using SoftVector::Load;
using SoftVector::Wide;

// Where the texels of a row come from: Four gives those of pixels i .. i + 3, One that of pixel i.
struct ConstantTexels {  // untextured: the vertex colour stands in for the texel
    DWORD color;
    Wide Four(int) const { return SoftVector::ColourLanes(color); }
    DWORD One(int) const { return color; }
};

struct DirectTexels {  // one texel per pixel, in order, no wrapping
    const DWORD* src;
    Wide Four(int i) const { return Load(src + i); }
    DWORD One(int i) const { return src[i]; }
};

struct NearestTexels {
    const DWORD* row;
    int32_t u, du;
    uint32_t mask;
    DWORD One(int i) const { return row[static_cast<uint32_t>((u + i * du) >> 16) & mask]; }
    Wide Four(int i) const { return Gather(One(i), One(i + 1), One(i + 2), One(i + 3)); }
};

// Two texture rows already filtered across: the samples of a row are only mixed between them.
struct PrefilteredTexels {
    const DWORD* top;
    const DWORD* bottom;
    uint32_t fy;
    Wide Four(int i) const
    {
        return SoftVector::LerpLanes(Load(top + i), Load(bottom + i), SoftVector::Splat(static_cast<uint16_t>(fy)));
    }
    DWORD One(int i) const { return SoftPixel::Lerp(top[i], bottom[i], fy); }
};

// A small rectangle filters each pixel from its four texels on the spot: its texture rows
// are rarely read twice, and the columns and weights across are worked out once for it.
struct SmallFilterTable {
    int left[kChunk];
    int right[kChunk];
    uint32_t fx[kChunk];
    Wide fxFour[kChunk / 4];
};

struct SmallBilinearTexels {
    const SmallFilterTable& table;
    const DWORD* row0;
    const DWORD* row1;
    uint32_t fy;
    DWORD One(int i) const
    {
        const int l = table.left[i], r = table.right[i];
        return SoftPixel::Bilinear(row0[l], row0[r], row1[l], row1[r], table.fx[i], fy);
    }
    Wide Four(int i) const
    {
        const int* l = table.left + i;
        const int* r = table.right + i;
        const Wide fx = table.fxFour[i / 4];
        const Wide top = SoftVector::LerpLanes(Gather(row0[l[0]], row0[l[1]], row0[l[2]], row0[l[3]]),
                                               Gather(row0[r[0]], row0[r[1]], row0[r[2]], row0[r[3]]), fx);
        const Wide bottom = SoftVector::LerpLanes(Gather(row1[l[0]], row1[l[1]], row1[l[2]], row1[l[3]]),
                                                  Gather(row1[r[0]], row1[r[1]], row1[r[2]], row1[r[3]]), fx);
        return SoftVector::LerpLanes(top, bottom, SoftVector::Splat(static_cast<uint16_t>(fy)));
    }
};

// Steps of one or two whole texels a pixel, with every texel of the row in place (no
// wrapping): the columns follow from the first, and the weight across is the same for every
// pixel. Four pixels' texels are read as whole vectors rather than one by one.
using SoftVector::Words;

inline Words LoadWords(const DWORD* p)
{
    Words w;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

inline Wide Widen(Words w)
{
    return __builtin_convertvector(reinterpret_cast<SoftVector::Bytes>(w), Wide);
}

// (a + b + 1) / 2 in every byte: a lerp with the weight 128, exactly.
inline Words Average(Words a, Words b)
{
#if defined(__SSE2__)
    return reinterpret_cast<Words>(_mm_avg_epu8(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    const SoftVector::Bytes x = reinterpret_cast<SoftVector::Bytes>(a), y = reinterpret_cast<SoftVector::Bytes>(b);
    return reinterpret_cast<Words>((x | y) - ((x ^ y) >> 1));
#endif
}

template <int kStep, bool kMidpoint>
struct SteppedBilinearTexels {
    const DWORD* row0;  // at the first pixel's left texel
    const DWORD* row1;
    uint32_t fx, fy;
    Wide fxLanes, fyLanes;

    // The left and right texels of pixels i .. i + 3 in one texture row.
    static void Pairs(const DWORD* row, int i, Words& left, Words& right)
    {
        if constexpr (kStep == 1) {
            left = LoadWords(row + i);
            right = LoadWords(row + i + 1);
        } else {
            const Words a = LoadWords(row + 2 * i), b = LoadWords(row + 2 * i + 4);
            left = __builtin_shufflevector(a, b, 0, 2, 4, 6);
            right = __builtin_shufflevector(a, b, 1, 3, 5, 7);
        }
    }
    DWORD One(int i) const
    {
        const int l = kStep * i;
        return SoftPixel::Bilinear(row0[l], row0[l + 1], row1[l], row1[l + 1], fx, fy);
    }
    Wide Four(int i) const
    {
        Words l0, r0, l1, r1;
        Pairs(row0, i, l0, r0);
        Pairs(row1, i, l1, r1);
        if constexpr (kMidpoint) {
            return Widen(Average(Average(l0, r0), Average(l1, r1)));
        } else {
            return SoftVector::LerpLanes(SoftVector::LerpLanes(Widen(l0), Widen(r0), fxLanes),
                                         SoftVector::LerpLanes(Widen(l1), Widen(r1), fxLanes), fyLanes);
        }
    }
};

template <SoftColour kColour, SoftBlend kBlend, class Texels>
inline void Row(DWORD* dst, int n, const Texels& texels, DWORD c)
{
    if constexpr (kColour == SoftColour::kPlain && kBlend == SoftBlend::kCopy &&
                  std::is_same_v<Texels, DirectTexels>) {
        std::memmove(dst, texels.src, sizeof(DWORD) * n);
    } else if constexpr (kColour == SoftColour::kPlain && kBlend == SoftBlend::kOver &&
                         std::is_same_v<Texels, DirectTexels>) {
        // A backdrop over a movie is mostly wholly opaque or wholly clear: the blend gives
        // the source or the destination exactly there, so it is left out.
        const Wide cw = SoftVector::ColourLanes(c);
        const DWORD* src = texels.src;
        int i = n >= kMinWideRow ? FilterRows().over(dst, src, n) : 0;
        for (; i + SoftVector::kStep <= n; i += SoftVector::kStep) {
            DWORD all = 0xFFFFFFFFu, any = 0;
            for (int k = 0; k < SoftVector::kStep; ++k) {
                all &= src[i + k];
                any |= src[i + k];
            }
            if ((all >> 24) == 0xFF) {
                std::memcpy(dst + i, src + i, sizeof(DWORD) * SoftVector::kStep);
            } else if ((any >> 24) != 0) {
                SoftVector::BlendFour<kColour, kBlend>(dst + i, texels.Four(i), cw);
            }
        }
        for (; i < n; ++i) {
            SoftVector::BlendOne<kColour, kBlend>(dst + i, src[i], c);
        }
    } else {
        const Wide cw = SoftVector::ColourLanes(c);
        int i = 0;
        for (; i + SoftVector::kStep <= n; i += SoftVector::kStep) {
            SoftVector::BlendFour<kColour, kBlend>(dst + i, texels.Four(i), cw);
        }
        for (; i < n; ++i) {
            SoftVector::BlendOne<kColour, kBlend>(dst + i, texels.One(i), c);
        }
    }
}

// kFiltered: a small sprite's texels already filtered, one a pixel (see FilteredSpriteTexels).
enum class Sampling { kConstant, kDirect, kNearest, kBilinear, kFiltered };

// A still backdrop scaled over the screen is filtered the same way every picture: the
// filtered texels of a large rectangle on an unchanging texture are kept for the next
// one. They are exactly the values the filter gives, so the pixels cannot differ.
struct KeptFilterKey {
    const DWORD* texels = nullptr;
    uint64_t stamp = 0;
    int texWidth = 0, texHeight = 0, texStride = 0, texRows = 0;
    int x = 0, y = 0, columns = 0, rows = 0;  // the pixels kept: the rectangle within the surface
    int64_t u = 0, du = 0, v = 0, dv = 0;     // 16.16 samples of the first kept pixel, as in RowPlan
    bool operator==(const KeptFilterKey&) const = default;
};

struct KeptFilter {
    KeptFilterKey key;
    std::vector<DWORD> pixels;
    // A row is filtered by whichever drawing thread first needs it; rows never cross threads.
    std::vector<uint8_t> ready;
};

constexpr int64_t kMinKeptPixels = 256 * 256;
constexpr size_t kKeptFilters = 3;

std::shared_ptr<KeptFilter> FindKeptFilter(const KeptFilterKey& key)
{
    static std::mutex guard;
    static std::vector<std::shared_ptr<KeptFilter>> recent;  // most recently asked first
    const std::lock_guard<std::mutex> lock(guard);
    auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& kept) { return kept->key == key; });
    if (found == recent.end()) {
        auto made = std::make_shared<KeptFilter>();
        made->key = key;
        made->pixels.resize(static_cast<size_t>(key.columns) * key.rows);
        made->ready.assign(static_cast<size_t>(key.rows), 0);
        recent.insert(recent.begin(), std::move(made));
        if (recent.size() > kKeptFilters) {
            recent.pop_back();
        }
        return recent.front();
    }
    std::rotate(recent.begin(), found, found + 1);
    return recent.front();
}

// Everything the rows of one rectangle share, worked out once.
struct RowPlan {
    DWORD* dst = nullptr;  // first pixel of the first row
    int stride = 0;
    int rows = 0;
    int n = 0;  // pixels a row
    DWORD color = 0;
    Sampling sampling = Sampling::kConstant;
    const DWORD* texels = nullptr;
    int texWidth = 0, texHeight = 0;
    int texStride = 0, texRows = 0;
    bool pow2 = true;
    int32_t u = 0, du = 0;  // 16.16, the first pixel's sample (less half a texel when bilinear)
    uint32_t mask = ~0u;
    int64_t v = 0, dv = 0;  // 16.16, the first row's
    KeptFilter* kept = nullptr;  // filtered texels kept across pictures, or null
    int keptColumn = 0, keptRow = 0;  // where the first pixel lies in them

    // Texels past the kept ones read the transparent last column, as in the general path.
    int TexColumn(int64_t x) const { return std::min(WrapIndex(x, texWidth, pow2), texStride - 1); }

    // Asked twice a row of every small sprite: kept inline.
    [[gnu::always_inline]] const DWORD* TexRow(int64_t y) const
    {
        return texels + static_cast<size_t>(std::min(WrapIndex(y, texHeight, pow2), texRows - 1)) * texStride;
    }
};

// A scaled-up backdrop reads each texture row for several screen rows, and the texels
// and weights across are the same on every row: both are worked out once a rectangle,
// and a texture row filtered across is kept while the rows below still read it.
class RowFilter {
public:
    explicit RowFilter(const RowPlan& plan) : plan_(plan), rows_(FilterRows())
    {
        constexpr int kGroup = SoftFilterRows::kGroup;
        const size_t n = static_cast<size_t>(plan.n);
        const size_t groups = n / kGroup;
        Scratch().resize(n * 5 + groups);
        DWORD* base = Scratch().data();
        left_ = base;
        right_ = base + n;
        weights_ = base + 2 * n;
        slots_[0].pixels = base + 3 * n;
        slots_[1].pixels = base + 4 * n;
        bases_ = reinterpret_cast<int32_t*>(base + 5 * n);
        int32_t s = plan.u;
        for (size_t i = 0; i < n; ++i, s += plan.du) {
            left_[i] = static_cast<DWORD>(plan.TexColumn(s >> 16));
            right_[i] = static_cast<DWORD>(plan.TexColumn((s >> 16) + 1));
            weights_[i] = (static_cast<uint32_t>(s >> 8) & 0xFF) * 0x01010101u;
        }
        // A group's texels can be read in one piece when they lie within its width of the
        // first, and that piece stays inside the row (wrapping or shrinking spreads them).
        for (size_t g = 0; g < groups; ++g) {
            const DWORD first = left_[g * kGroup];
            bool near = static_cast<int64_t>(first) + kGroup <= plan.texStride;
            for (size_t i = g * kGroup; i < (g + 1) * kGroup; ++i) {
                near = near && left_[i] - first < DWORD(kGroup) && right_[i] - first < DWORD(kGroup);
            }
            bases_[g] = near ? static_cast<int32_t>(first) : -1;
        }
        // The texels a row reads, when they lie in one piece.
        spanFirst_ = static_cast<int>(left_[0]);
        spanLast_ = static_cast<int>(right_[n - 1]);
    }

    // The texture row filtered across; the one filtered from `keep` is left in place,
    // as the caller reads both (a flipped picture walks its rows upwards).
    const DWORD* Filtered(const DWORD* texels, const DWORD* keep)
    {
        for (Slot& slot : slots_) {
            if (slot.source == texels) {
                return slot.pixels;
            }
        }
        Slot& slot = slots_[0].source == keep ? slots_[1] : slots_[0];
        slot.source = texels;
        PrefetchBelow(texels);
        const SoftFilterColumns columns{left_, right_, weights_, bases_};
        for (int i = rows_.across(slot.pixels, texels, columns, plan_.n); i < plan_.n; ++i) {
            slot.pixels[i] = SoftPixel::Lerp(texels[left_[i]], texels[right_[i]], weights_[i] & 0xFF);
        }
        return slot.pixels;
    }

    const SoftFilterRows& Rows() const { return rows_; }

private:
    // A movie's texels were just written, often by the other drawing thread or the decoder,
    // and a tile reads only a few lines of each row: the row below is asked for while this
    // one is filtered.
    static constexpr int kRowsAhead = 2;
    void PrefetchBelow(const DWORD* texels) const
    {
        constexpr int kLine = 64 / sizeof(DWORD);
        const size_t below = static_cast<size_t>(texels - plan_.texels) + kRowsAhead * plan_.texStride;
        if (spanFirst_ > spanLast_ || below + spanLast_ >= static_cast<size_t>(plan_.texStride) * plan_.texRows) {
            return;
        }
        for (int c = spanFirst_; c <= spanLast_ + kLine - 1; c += kLine) {
            __builtin_prefetch(plan_.texels + below + std::min(c, spanLast_));
        }
    }

    struct Slot {
        const DWORD* source = nullptr;
        DWORD* pixels = nullptr;
    };
    // One buffer a drawing thread, grown to the widest rectangle it has filled.
    static std::vector<DWORD>& Scratch()
    {
        thread_local std::vector<DWORD> scratch;
        return scratch;
    }

    const RowPlan& plan_;
    const SoftFilterRows& rows_;
    DWORD* left_ = nullptr;
    DWORD* right_ = nullptr;
    DWORD* weights_ = nullptr;
    int32_t* bases_ = nullptr;
    int spanFirst_ = 0, spanLast_ = -1;
    Slot slots_[2];
};

void BuildSmallFilterTable(const RowPlan& plan, SmallFilterTable& table)
{
    int32_t s = plan.u;
    for (int i = 0; i < plan.n; ++i, s += plan.du) {
        table.left[i] = plan.TexColumn(s >> 16);
        table.right[i] = plan.TexColumn((s >> 16) + 1);
        table.fx[i] = static_cast<uint32_t>(s >> 8) & 0xFF;
    }
    for (int i = 0; i + SoftVector::kStep <= plan.n; i += SoftVector::kStep) {
        const auto f = [&](int k) { return static_cast<uint16_t>(table.fx[i + k]); };
        table.fxFour[i / 4] = Wide{f(0), f(0), f(0), f(0), f(1), f(1), f(1), f(1),
                                   f(2), f(2), f(2), f(2), f(3), f(3), f(3), f(3)};
    }
}

// Each screen row reads the two texture rows around its sample line: `fill` is given them
// and the weight between them.
template <class FillRow>
void ForEachFilteredRow(const RowPlan& plan, const FillRow& fill)
{
    DWORD* dst = plan.dst;
    int64_t tv = plan.v;
    for (int r = 0; r < plan.rows; ++r, dst += plan.stride, tv += plan.dv) {
        const int64_t sv = tv - kOne / 2;
        const uint32_t fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
        const DWORD* row0 = plan.TexRow(sv >> 16);
        const DWORD* row1 = fy == 0 ? row0 : plan.TexRow((sv >> 16) + 1);
        fill(dst, row0, row1, fy);
    }
}

// `make` turns a row's two texture rows and the weight between them into its texels.
template <SoftColour kColour, SoftBlend kBlend, class MakeTexels>
void FilteredRows(const RowPlan& plan, const MakeTexels& make)
{
    ForEachFilteredRow(plan, [&](DWORD* dst, const DWORD* row0, const DWORD* row1, uint32_t fy) {
        Row<kColour, kBlend>(dst, plan.n, make(row0, row1, fy), plan.color);
    });
}

// A tile's rows are short and far apart, too far for the processor to guess the next:
// the next row's texels and pixels are asked for while this one is worked.
inline void PrefetchRow(const DWORD* texels, const DWORD* pixels, int n)
{
    constexpr int kLine = 64 / sizeof(DWORD);
    for (int i = 0; i < n; i += kLine) {
        __builtin_prefetch(texels + i);
        __builtin_prefetch(pixels + i, 1);
    }
}

template <SoftColour kColour, SoftBlend kBlend>
void FillKeptRows(const RowPlan& plan)
{
    KeptFilter& kept = *plan.kept;
    const KeptFilterKey& key = kept.key;
    RowPlan across = plan;
    across.n = key.columns;
    across.u = static_cast<int32_t>(key.u);
    std::optional<RowFilter> filter;
    DWORD* dst = plan.dst;
    for (int r = 0; r < plan.rows; ++r, dst += plan.stride) {
        const size_t row = static_cast<size_t>(plan.keptRow + r);
        DWORD* filtered = kept.pixels.data() + row * key.columns;
        if (!kept.ready[row]) {
            if (!filter) {
                filter.emplace(across);
            }
            const int64_t sv = key.v + static_cast<int64_t>(row) * key.dv - kOne / 2;
            const uint32_t fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
            const DWORD* row0 = plan.TexRow(sv >> 16);
            const DWORD* row1 = fy == 0 ? row0 : plan.TexRow((sv >> 16) + 1);
            const DWORD* top = filter->Filtered(row0, row1);
            const DWORD* bottom = fy == 0 ? top : filter->Filtered(row1, row0);
            SoftVector::LerpRun(filtered, top, bottom, fy, key.columns);
            kept.ready[row] = 1;
        }
        if (r + 1 < plan.rows) {
            PrefetchRow(filtered + key.columns + plan.keptColumn, dst + plan.stride, plan.n);
        }
        Row<kColour, kBlend>(dst, plan.n, DirectTexels{filtered + plan.keptColumn}, plan.color);
    }
}

template <SoftColour kColour, SoftBlend kBlend, int kStep, bool kMidpoint>
void SteppedRows(const RowPlan& plan, int left, uint32_t fx)
{
    const Wide fxLanes = SoftVector::Splat(static_cast<uint16_t>(fx));
    FilteredRows<kColour, kBlend>(plan, [&](const DWORD* row0, const DWORD* row1, uint32_t fy) {
        return SteppedBilinearTexels<kStep, kMidpoint>{row0 + left, row1 + left, fx, fy, fxLanes,
                                                       SoftVector::Splat(static_cast<uint16_t>(fy))};
    });
}

// False when the rectangle's columns are not whole steps of one or two texels in place.
template <SoftColour kColour, SoftBlend kBlend>
bool FillSteppedRows(const RowPlan& plan)
{
    const int step = plan.du == kOne ? 1 : plan.du == 2 * kOne ? 2 : 0;
    const int left = plan.u >> 16;
    if (step == 0 || left < 0 || left + step * (plan.n - 1) + 1 >= std::min(plan.texWidth, plan.texStride)) {
        return false;
    }
    const uint32_t fx = static_cast<uint32_t>(plan.u >> 8) & 0xFF;
    // Every row halfway between two texture rows too: each sample is a plain average.
    const bool midpoint = fx == 0x80 && (plan.dv & 0xFFFF) == 0 && ((plan.v - kOne / 2) & 0xFF00) == 0x8000;
    if (step == 1 && midpoint) {
        SteppedRows<kColour, kBlend, 1, true>(plan, left, fx);
    } else if (step == 1) {
        SteppedRows<kColour, kBlend, 1, false>(plan, left, fx);
    } else if (midpoint) {
        SteppedRows<kColour, kBlend, 2, true>(plan, left, fx);
    } else {
        SteppedRows<kColour, kBlend, 2, false>(plan, left, fx);
    }
    return true;
}

// A tile of a magnified movie reads each texture row for a few screen rows: filtering the
// rows across once, a group of pixels at a time, beats filtering every pixel on its own.
bool FilterAcrossOnce(const RowPlan& plan)
{
    return plan.n >= kMinFilteredAcross && plan.rows >= kMinFilteredAcross && std::abs(plan.dv) < kOne;
}

template <SoftColour kColour, SoftBlend kBlend>
void FillBilinearRows(const RowPlan& plan)
{
    if (plan.kept) {
        FillKeptRows<kColour, kBlend>(plan);
        return;
    }
    if (plan.n <= kChunk && FillSteppedRows<kColour, kBlend>(plan)) {
        return;
    }
    if (plan.n <= kChunk && !FilterAcrossOnce(plan)) {
        SmallFilterTable table;
        BuildSmallFilterTable(plan, table);
        FilteredRows<kColour, kBlend>(plan, [&](const DWORD* row0, const DWORD* row1, uint32_t fy) {
            return SmallBilinearTexels{table, row0, row1, fy};
        });
        return;
    }
    RowFilter filter(plan);
    ForEachFilteredRow(plan, [&](DWORD* dst, const DWORD* row0, const DWORD* row1, uint32_t fy) {
        const DWORD* top = filter.Filtered(row0, row1);
        const DWORD* bottom = fy == 0 ? top : filter.Filtered(row1, row0);
        int done = 0;
        // A movie under the plain colour: filtered down and stored in one pass.
        if constexpr (kColour == SoftColour::kPlain && kBlend == SoftBlend::kCopy) {
            done = filter.Rows().downCopy(dst, top, bottom, fy, plan.n);
        } else if constexpr (kColour == SoftColour::kPlain && kBlend == SoftBlend::kOver) {
            done = filter.Rows().downOver(dst, top, bottom, fy, plan.n);
        }
        Row<kColour, kBlend>(dst + done, plan.n - done, PrefilteredTexels{top + done, bottom + done, fy}, plan.color);
    });
}

// Particles and sprites of one size drawn at whole pixels are filtered to the same texels
// every time: a small sprite's filtered texels are kept by the drawing thread, and a sprite
// seen again with the same mapping is drawn from them one texel a pixel. A mapping is only
// filtered ahead once it has come twice, so sprites that never repeat pay a look and no more.
struct FilteredSpriteKey {
    const DWORD* texels = nullptr;
    uint64_t stamp = 0;
    int texWidth = 0, texHeight = 0, texStride = 0, texRows = 0;
    int columns = 0, rows = 0;             // the whole sprite, whatever the clip
    int64_t u = 0, du = 0, v = 0, dv = 0;  // 16.16 samples of its first pixel, as in RowPlan
    bool operator==(const FilteredSpriteKey&) const = default;
};

constexpr int kFilteredSpritePixels = 1024;
constexpr int kFilteredSprites = 8;

struct FilteredSprite {
    FilteredSpriteKey key;
    bool filled = false;
    DWORD texels[kFilteredSpritePixels];
};

// The sprite's filtered texels, its first pixel first and `key.columns` a row, or null while
// the mapping has come only once. The caller has made sure the key fits the plan's limits.
const DWORD* FilteredSpriteTexels(const FilteredSpriteKey& key, const RowPlan& plan)
{
    thread_local std::unique_ptr<FilteredSprite[]> sprites;
    if (!sprites) {
        sprites = std::make_unique<FilteredSprite[]>(kFilteredSprites);
    }
    const uint64_t mix = (static_cast<uint64_t>(key.u) * 0x9E3779B97F4A7C15ull) ^
                         (static_cast<uint64_t>(key.v) * 0xC2B2AE3D27D4EB4Full) ^
                         (reinterpret_cast<uintptr_t>(key.texels) >> 4) ^ static_cast<uint64_t>(key.columns);
    FilteredSprite& slot = sprites[(mix >> 40) % kFilteredSprites];
    if (!(slot.key == key)) {
        slot.key = key;
        slot.filled = false;
        return nullptr;
    }
    if (!slot.filled) {
        RowPlan whole = plan;
        whole.dst = slot.texels;
        whole.stride = key.columns;
        whole.n = key.columns;
        whole.rows = key.rows;
        whole.u = static_cast<int32_t>(key.u);
        whole.v = key.v;
        whole.kept = nullptr;
        FillBilinearRows<SoftColour::kPlain, SoftBlend::kCopy>(whole);
        slot.filled = true;
    }
    return slot.texels;
}

template <SoftColour kColour, SoftBlend kBlend>
void FillRows(const RowPlan& plan)
{
    if (plan.sampling == Sampling::kBilinear) {
        FillBilinearRows<kColour, kBlend>(plan);
        return;
    }
    DWORD* dst = plan.dst;
    if (plan.sampling == Sampling::kFiltered) {
        // Nothing to look up or fetch ahead: the texels are the drawing thread's own, at hand.
        const DWORD* src = plan.texels;
        for (int r = 0; r < plan.rows; ++r, dst += plan.stride, src += plan.texStride) {
            Row<kColour, kBlend>(dst, plan.n, DirectTexels{src}, plan.color);
        }
        return;
    }
    int64_t tv = plan.v;
    for (int r = 0; r < plan.rows; ++r, dst += plan.stride, tv += plan.dv) {
        switch (plan.sampling) {
            case Sampling::kConstant:
                Row<kColour, kBlend>(dst, plan.n, ConstantTexels{plan.color}, plan.color);
                break;
            case Sampling::kDirect:
                if (r + 1 < plan.rows) {
                    PrefetchRow(plan.TexRow((tv + plan.dv) >> 16) + (plan.u >> 16), dst + plan.stride, plan.n);
                }
                Row<kColour, kBlend>(dst, plan.n, DirectTexels{plan.TexRow(tv >> 16) + (plan.u >> 16)}, plan.color);
                break;
            case Sampling::kNearest:
                Row<kColour, kBlend>(dst, plan.n, NearestTexels{plan.TexRow(tv >> 16), plan.u, plan.du, plan.mask},
                                     plan.color);
                break;
            case Sampling::kBilinear:
            case Sampling::kFiltered:
                break;  // drawn above
        }
    }
}

template <SoftColour kColour>
void FillRowsWithColour(const RowPlan& plan, SoftBlend blend)
{
    switch (blend) {
        case SoftBlend::kCopy:
            FillRows<kColour, SoftBlend::kCopy>(plan);
            break;
        case SoftBlend::kOver:
            FillRows<kColour, SoftBlend::kOver>(plan);
            break;
        case SoftBlend::kAdd:
            FillRows<kColour, SoftBlend::kAdd>(plan);
            break;
    }
}

// The colour and blend rules are picked once a rectangle, not once a row.
void Fill(const RowPlan& plan, SoftColour colour, SoftBlend blend)
{
    switch (colour) {
        case SoftColour::kPlain:
            FillRowsWithColour<SoftColour::kPlain>(plan, blend);
            break;
        case SoftColour::kMul:
            FillRowsWithColour<SoftColour::kMul>(plan, blend);
            break;
        case SoftColour::kAdd:
            FillRowsWithColour<SoftColour::kAdd>(plan, blend);
            break;
    }
}

// The sample lands on a texel centre, one texel a pixel: bilinear weights would be 0 and 1.
bool OnTexelCentres(int64_t start, int64_t step)
{
    return (step == kOne || step == -kOne) && std::abs((start & 0xFFFF) - 0x8000) <= 4;
}

// Asked of every quad drawn: kept inline here.
[[gnu::always_inline]] inline bool UprightRectOf(const hgeVertex* v, bool textured, SoftUprightRect& out)
{
    if (!(v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[2].y == v[3].y)) {
        return false;
    }
    const DWORD col = v[0].col;
    if (v[1].col != col || v[2].col != col || v[3].col != col) {
        return false;
    }
    if (textured && !(v[0].tx == v[3].tx && v[1].tx == v[2].tx && v[0].ty == v[1].ty && v[2].ty == v[3].ty)) {
        return false;
    }
    SoftUprightRect r{v[0].x, v[1].x, v[0].y, v[3].y, v[0].tx, v[1].tx, v[0].ty, v[3].ty, col};
    for (double c : {r.xa, r.xb, r.ya, r.yb}) {
        if (!(std::fabs(c) < kSoftMaxCoordinate)) {
            return false;
        }
    }
    if (r.xa > r.xb) {
        std::swap(r.xa, r.xb);
        std::swap(r.ua, r.ub);
    }
    if (r.ya > r.yb) {
        std::swap(r.ya, r.yb);
        std::swap(r.va, r.vb);
    }
    out = r;
    return true;
}

// The pixels a rectangle covers and where its texture coordinates start and step.
struct RectMapping {
    int64_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;  // last exclusive
    int64_t u = 0, du = 0, v = 0, dv = 0;  // 16.16 texels at the first pixel's centre, and a pixel's step
};

// A burst of particles is many rectangles of one size and mapping a whole number of pixels
// apart: what one works out from its corners holds for the next, moved by as many pixels.
// Exactly so for corners at or right of and below the origin, which round alike.
struct MappedRect {
    SoftUprightRect rect{-1, 0, -1, 0, 0, 0, 0, 0, 0};  // its colour aside
    int texWidth = 0, texHeight = 0;
    RectMapping mapping;
};

// False for a mapping too far out to step in fixed point.
bool MapRect(const SoftUprightRect& r, const SoftPipe& p, RectMapping& m)
{
    thread_local MappedRect last;
    const double dx = r.xa - last.rect.xa, dy = r.ya - last.rect.ya;
    const auto kx = static_cast<int64_t>(dx), ky = static_cast<int64_t>(dy);
    if (r.xa >= 0 && r.ya >= 0 && last.rect.xa >= 0 && last.rect.ya >= 0 && double(kx) == dx && double(ky) == dy &&
        r.xb - last.rect.xb == dx && r.yb - last.rect.yb == dy && r.ua == last.rect.ua && r.ub == last.rect.ub &&
        r.va == last.rect.va && r.vb == last.rect.vb && p.texWidth == last.texWidth &&
        p.texHeight == last.texHeight) {
        m = last.mapping;
        m.firstX += kx;
        m.lastX += kx;
        m.firstY += ky;
        m.lastY += ky;
        return true;
    }
    std::tie(m.firstX, m.lastX) = SoftCoveredRange(r.xa, r.xb);
    std::tie(m.firstY, m.lastY) = SoftCoveredRange(r.ya, r.yb);
    if (p.texels) {
        const int w = p.texWidth, h = p.texHeight;
        const double dudx = (r.ub - r.ua) * w / (r.xb - r.xa), dvdy = (r.vb - r.va) * h / (r.yb - r.ya);
        const double uStart = (r.ua * w + (double(m.firstX) + 0.5 - r.xa) * dudx) * 65536.0;
        const double vStart = (r.va * h + (double(m.firstY) + 0.5 - r.ya) * dvdy) * 65536.0;
        if (!(std::fabs(uStart) < 1.0e15 && std::fabs(vStart) < 1.0e15 && std::fabs(dudx) < 1.0e7 &&
              std::fabs(dvdy) < 1.0e7)) {
            return false;
        }
        m.u = SoftRound(uStart);
        m.du = SoftRound(dudx * 65536.0);
        m.v = SoftRound(vStart);
        m.dv = SoftRound(dvdy * 65536.0);
    } else {
        m.u = m.du = m.v = m.dv = 0;
    }
    last = {r, p.texels ? p.texWidth : -1, p.texHeight, m};
    return true;
}

}  // namespace

bool SoftRectFill::UseWideVectors(bool use)
{
    wideVectors.store(use);
    return use && SoftFilterRows::WideAvailable();
}

bool SoftUprightRect::Of(const hgeVertex* v, bool textured, SoftUprightRect& out)
{
    return UprightRectOf(v, textured, out);
}

bool SoftRectFill::Draw(const SoftSurface& s, const ClipRect& clip, const SoftPipe& p, const hgeVertex* v)
{
    if (s.depth) {
        return false;
    }
    const bool textured = p.texels != nullptr;
    SoftUprightRect rect;
    if (!UprightRectOf(v, textured, rect)) {
        return false;  // slanted, shaded, or absurd (the triangles drop that)
    }
    const DWORD col = rect.col;
    RectMapping m;
    if (!MapRect(rect, p, m)) {
        return false;  // damaged or absurd: the triangles guard every value they use
    }
    // Texture coordinates start from the rectangle's own first pixel whatever the clip or
    // band, so that every band steps to the same values.
    const int64_t firstX = m.firstX, firstY = m.firstY, lastX = m.lastX, lastY = m.lastY;
    const int64_t px0 = std::max<int64_t>(firstX, clip.x), px1 = std::min<int64_t>(lastX, clip.x + clip.w);
    const int64_t py0 = std::max<int64_t>(firstY, clip.y), py1 = std::min<int64_t>(lastY, clip.y + clip.h);
    if (px0 >= px1 || py0 >= py1) {
        return true;
    }
    RowPlan plan;
    plan.n = static_cast<int>(px1 - px0);
    plan.rows = static_cast<int>(py1 - py0);
    plan.stride = s.width;
    plan.dst = s.pixels + static_cast<size_t>(py0) * s.width + px0;
    plan.color = col;
    const bool solidColour = (col >> 24) == 0xFF;

    if (!textured) {
        Fill(plan, SoftColour::kPlain,
             !p.alphaBlend ? SoftBlend::kAdd
             : solidColour ? SoftBlend::kCopy
                           : SoftBlend::kOver);
        return true;
    }

    const int w = p.texWidth, h = p.texHeight;
    const int64_t du = m.du, dv = m.dv;
    int64_t u0 = m.u + (px0 - firstX) * du;
    const int64_t v0 = m.v + (py0 - firstY) * dv;
    const bool bilinear = p.bilinear && !(OnTexelCentres(u0, du) && OnTexelCentres(v0, dv));

    if (p.texPow2) {
        u0 &= (int64_t(w) << 16) - 1;  // the same texels, with numbers that fit 32 bits
        plan.mask = static_cast<uint32_t>(w - 1);
    }
    const int64_t sFirst = bilinear ? u0 - kOne / 2 : u0;
    const int64_t sLast = sFirst + int64_t(plan.n - 1) * du;
    if (std::max({std::abs(sFirst), std::abs(sLast), std::abs(du)}) >= (int64_t(1) << 30)) {
        return false;  // stepping would overflow 32 bits: the triangles use 64
    }
    const int64_t firstTexel = std::min(sFirst, sLast) >> 16;
    const int64_t lastTexel = (std::max(sFirst, sLast) >> 16) + (bilinear ? 1 : 0);
    const bool inside = firstTexel >= 0 && lastTexel < w;
    // Filtering works its columns out once a rectangle, so it may wrap and read the padding;
    // the other samplings leave that to the triangles.
    if (!bilinear && !p.texPow2 && !inside) {
        return false;  // repeating a texture of another size takes a division a pixel
    }
    if (!bilinear && p.texStride < w && !(firstTexel >= 0 && lastTexel < p.texStride)) {
        return false;  // reaches past the kept texels of a row
    }

    SoftColour colour = p.colorAdd ? SoftColour::kAdd : SoftColour::kMul;
    if ((!p.colorAdd && col == 0xFFFFFFFFu) || (p.colorAdd && col == 0xFF000000u)) {
        colour = SoftColour::kPlain;
    }
    const SoftBlend blend = !p.alphaBlend                ? SoftBlend::kAdd
                            : p.texOpaque && solidColour ? SoftBlend::kCopy
                                                         : SoftBlend::kOver;
    plan.sampling = bilinear ? Sampling::kBilinear : du == kOne && inside ? Sampling::kDirect : Sampling::kNearest;
    plan.texels = p.texels;
    plan.texWidth = w;
    plan.texHeight = h;
    plan.texStride = p.texStride;
    plan.texRows = p.texRows;
    plan.pow2 = p.texPow2;
    plan.u = static_cast<int32_t>(sFirst);
    plan.du = static_cast<int32_t>(du);
    plan.v = v0;
    plan.dv = dv;
    // A small sprite seen before with the same mapping reads its filtered texels one to one.
    const int64_t columns = lastX - firstX, rows = lastY - firstY;
    // A texture never stamped (made outside a back end) cannot be told from a later one at
    // its address; the surface's own texels change under the drawing.
    if (bilinear && p.texStamp != 0 && p.texels != s.pixels && columns <= kChunk &&
        columns * rows <= kFilteredSpritePixels) {
        int64_t u = m.u;
        if (p.texPow2) {
            u &= (int64_t(w) << 16) - 1;
        }
        u -= kOne / 2;
        const int64_t uLast = u + (columns - 1) * du;
        if (std::max(std::abs(u), std::abs(uLast)) < (int64_t(1) << 30)) {
            const FilteredSpriteKey key{p.texels, p.texStamp, w, h, p.texStride, p.texRows, static_cast<int>(columns),
                                        static_cast<int>(rows), u, du, m.v, dv};
            if (const DWORD* filtered = FilteredSpriteTexels(key, plan)) {
                plan.sampling = Sampling::kFiltered;
                plan.texels = filtered + (py0 - firstY) * columns + (px0 - firstX);
                plan.texStride = static_cast<int>(columns);
                Fill(plan, colour, blend);
                return true;
            }
        }
    }
    std::shared_ptr<KeptFilter> kept;
    // Small sprites are many and never kept: their size alone rules them out.
    if (bilinear && p.stillTexture && (lastX - firstX) * (lastY - firstY) >= kMinKeptPixels) {
        KeptFilterKey key{p.texels, p.texStamp, w, h, p.texStride, p.texRows};
        const int64_t x0 = std::max<int64_t>(firstX, 0), x1 = std::min<int64_t>(lastX, s.width);
        const int64_t y0 = std::max<int64_t>(firstY, 0), y1 = std::min<int64_t>(lastY, s.height);
        int64_t u = m.u + (x0 - firstX) * du;
        if (p.texPow2) {
            u &= (int64_t(w) << 16) - 1;
        }
        u -= kOne / 2;
        const int64_t uLast = u + (x1 - x0 - 1) * du;
        if ((x1 - x0) * (y1 - y0) >= kMinKeptPixels && std::max(std::abs(u), std::abs(uLast)) < (int64_t(1) << 30)) {
            key.x = static_cast<int>(x0);
            key.y = static_cast<int>(y0);
            key.columns = static_cast<int>(x1 - x0);
            key.rows = static_cast<int>(y1 - y0);
            key.u = u;
            key.du = du;
            key.v = m.v + (y0 - firstY) * dv;
            key.dv = dv;
            kept = FindKeptFilter(key);
            plan.kept = kept.get();
            plan.keptColumn = static_cast<int>(px0 - x0);
            plan.keptRow = static_cast<int>(py0 - y0);
        }
    }
    Fill(plan, colour, blend);
    return true;
}
