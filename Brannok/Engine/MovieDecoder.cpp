/** @file MovieDecoder.cpp Pages in, Theora packets out, pictures as planes, packed YCbCr, or ARGB converted where they changed. */
#include "Engine/MovieDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace Brannok {

struct MovieDecoderState {
    ogg_sync_state sync;
    ogg_stream_state video;
    bool haveVideo = false;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int headers = 0;

    MovieDecoderState()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~MovieDecoderState()
    {
        if (decoder)
            th_decode_free(decoder);
        if (setup)
            th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (haveVideo)
            ogg_stream_clear(&video);
        ogg_sync_clear(&sync);
    }
};

namespace {

int Clamp255(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// Chroma planes may be as wide as the luma one (4:4:4, 4:2:2): the shift follows the planes.
int ShiftBetween(int luma, int chroma) { return chroma > 0 && luma >= chroma * 2 ? 1 : 0; }

// The products of the BT.601 integer form, one table per term, and the clamp of the
// shifted sums (they span -277..534), built once.
struct ColourTables {
    static constexpr int kClampBias = 512;
    int luma[256], redCr[256], greenCb[256], greenCr[256], blueCb[256];
    uint8_t clamp[1536];
    ColourTables()
    {
        for (int i = 0; i < 256; ++i) {
            luma[i] = 298 * (i - 16) + 128;
            redCr[i] = 409 * (i - 128);
            greenCb[i] = -100 * (i - 128);
            greenCr[i] = -208 * (i - 128);
            blueCb[i] = 516 * (i - 128);
        }
        for (int i = 0; i < 1536; ++i)
            clamp[i] = static_cast<uint8_t>(Clamp255(i - kClampBias));
    }
    uint32_t Channel(int sum) const { return clamp[(sum >> 8) + kClampBias]; }
};

const ColourTables& Tables()
{
    static const ColourTables tables;
    return tables;
}

inline uint32_t Compose(const ColourTables& t, int y, int red, int green, int blue)
{
    return 0xFF000000u | (t.Channel(y + red) << 16) | (t.Channel(y + green) << 8) | t.Channel(y + blue);
}

inline uint32_t Convert(const ColourTables& t, uint32_t packed)
{
    const uint32_t cb = (packed >> 8) & 0xFF, cr = packed & 0xFF;
    return Compose(t, t.luma[(packed >> 16) & 0xFF], t.redCr[cr], t.greenCb[cb] + t.greenCr[cr], t.blueCb[cb]);
}

}  // namespace

uint32_t PackedToArgb(uint32_t packed) { return Convert(Tables(), packed); }

MovieDecoder::MovieDecoder() : state(std::make_unique<MovieDecoderState>()) {}

MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::ReadChunk()
{
    if (endOfFile || !file)
        return false;
    char* buffer = ogg_sync_buffer(&state->sync, kChunkSize);
    if (!buffer) {
        endOfFile = true;
        return false;
    }
    file->read(buffer, kChunkSize);
    const std::streamsize got = file->gcount();
    ogg_sync_wrote(&state->sync, static_cast<long>(got));
    if (got <= 0) {
        endOfFile = true;
        return false;
    }
    return true;
}

bool MovieDecoder::NextPage()
{
    ogg_page page;
    for (;;) {
        const int result = ogg_sync_pageout(&state->sync, &page);
        if (result == 1)
            break;
        // -1 means bytes were skipped to find the next page: try again without reading.
        if (result == 0 && !ReadChunk())
            return false;
    }
    if (ogg_page_bos(&page)) {
        if (state->haveVideo)
            return true;  // a later stream (sound, or a chained file) is not ours
        ogg_stream_state probe;
        ogg_stream_init(&probe, ogg_page_serialno(&page));
        ogg_packet packet;
        if (ogg_stream_pagein(&probe, &page) == 0 && ogg_stream_packetout(&probe, &packet) == 1 &&
            th_decode_headerin(&state->info, &state->comment, &state->setup, &packet) > 0) {
            state->video = probe;
            state->haveVideo = true;
            state->headers = 1;
        } else {
            ogg_stream_clear(&probe);
        }
        return true;
    }
    // Pages of the other streams do not match the serial and are refused here.
    if (state->haveVideo)
        ogg_stream_pagein(&state->video, &page);
    return true;
}

bool MovieDecoder::ReadHeaders(std::string& why)
{
    why = "Theora stream not found in file: ";
    while (state->headers < 3) {
        ogg_packet packet;
        if (state->haveVideo && ogg_stream_packetout(&state->video, &packet) == 1) {
            if (th_decode_headerin(&state->info, &state->comment, &state->setup, &packet) <= 0)
                return false;
            ++state->headers;
            continue;
        }
        if (!NextPage())
            return false;
    }
    const th_info& info = state->info;
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxPictureSide ||
        info.pic_height > kMaxPictureSide || info.frame_width > kMaxPictureSide + 16u ||
        info.frame_height > kMaxPictureSide + 16u || info.pic_x + info.pic_width > info.frame_width ||
        info.pic_y + info.pic_height > info.frame_height) {
        why = "Theora picture size not playable in file: ";
        return false;
    }
    if (info.fps_numerator == 0 || info.fps_denominator == 0) {
        why = "Theora frame rate not playable in file: ";
        return false;
    }
    state->decoder = th_decode_alloc(&state->info, state->setup);
    if (!state->decoder) {
        why = "Theora decoder refused the stream in file: ";
        return false;
    }
    pictureWidth = static_cast<int>(info.pic_width);
    pictureHeight = static_cast<int>(info.pic_height);
    fpsNumerator = info.fps_numerator;
    fpsDenominator = info.fps_denominator;
    why.clear();
    return true;
}

bool MovieDecoder::Open(std::unique_ptr<std::istream> source, std::string& why)
{
    file = std::move(source);
    if (!file || !*file) {
        why = "Can't open movie file: ";
        return false;
    }
    return ReadHeaders(why);
}

bool MovieDecoder::Decode()
{
    if (!state->decoder)
        return false;
    for (;;) {
        ogg_packet packet;
        if (ogg_stream_packetout(&state->video, &packet) != 1) {
            if (!NextPage())
                return false;
            continue;
        }
        ogg_int64_t granule = 0;
        const int result = th_decode_packetin(state->decoder, &packet, &granule);
        // A damaged packet is passed over; the next key frame puts the picture right.
        if (result == 0 || result == TH_DUPFRAME)
            return true;
    }
}

bool MovieDecoder::DecodedPicture(MoviePicture& picture)
{
    th_ycbcr_buffer planes;
    if (!state->decoder || th_decode_ycbcr_out(state->decoder, planes) != 0)
        return false;
    for (int i = 0; i < 3; ++i)
        picture.planes[i] = MoviePlane{planes[i].data, planes[i].width, planes[i].height, planes[i].stride};
    return true;
}

void MovieDecoder::CopyPicture(const MoviePicture& from, std::vector<unsigned char>& samples, MoviePicture& to)
{
    size_t size = 0;
    for (const MoviePlane& plane : from.planes)
        size += static_cast<size_t>(plane.width) * plane.height;
    samples.resize(size);
    unsigned char* at = samples.data();
    // The decoder's rows may run upwards in memory (a negative stride): the copy's run downwards.
    for (int i = 0; i < 3; ++i) {
        const MoviePlane& plane = from.planes[i];
        to.planes[i] = MoviePlane{at, plane.width, plane.height, plane.width};
        for (int y = 0; y < plane.height; ++y, at += plane.width)
            std::memcpy(at, plane.data + static_cast<ptrdiff_t>(y) * plane.stride, static_cast<size_t>(plane.width));
    }
}

bool MovieDecoder::NextPicture(std::vector<uint32_t>& packed)
{
    if (!Decode())
        return false;
    Pack(packed);
    return true;
}

bool MovieDecoder::NextArgbPicture(std::vector<uint32_t>& argb)
{
    if (!Decode())
        return false;
    const size_t size = static_cast<size_t>(pictureWidth) * pictureHeight;
    MoviePicture picture;
    if (!DecodedPicture(picture)) {
        argb.assign(size, 0xFF000000u);  // opaque black
        ForgetTaken();
        return true;
    }
    if (argb.size() != size) {
        argb.resize(size);
        ForgetTaken();
    }
    TakeChanges(picture);
    ForChangedRuns([&](int x0, int y0, int x1, int y1) {
        Convert(picture, argb.data() + static_cast<size_t>(y0) * pictureWidth + x0, pictureWidth, x0, y0, x1, y1);
        return true;
    });
    return true;
}

namespace {

// Where the picture lies in the decoder's planes, and which chroma sample serves a pixel.
struct PlaneLayout {
    const MoviePlane* planes;
    int picX, picY, width, height, shiftX, shiftY;

    PlaneLayout(const MoviePicture& p, int x, int y, int w, int h)
        : planes(p.planes), picX(x), picY(y), width(w), height(h),
          shiftX(ShiftBetween(p.planes[0].width, p.planes[1].width)),
          shiftY(ShiftBetween(p.planes[0].height, p.planes[1].height))
    {
    }
    int ChromaX(int x) const { return (picX + x) >> shiftX; }
    int ChromaY(int y) const { return (picY + y) >> shiftY; }
    // The samples of a plane's y-th row under the picture, from the first one under it.
    const unsigned char* Samples(int plane, int y) const
    {
        const int row = (plane == 0 ? picY : ChromaY(0)) + y;
        const int column = plane == 0 ? picX : ChromaX(0);
        return planes[plane].data + static_cast<ptrdiff_t>(planes[plane].stride) * row + column;
    }
    // The sample of a plane that serves pixel column x (row y), counted from the first under the picture.
    int Column(int plane, int x) const { return plane == 0 ? x : ChromaX(x) - ChromaX(0); }
    int Line(int plane, int y) const { return plane == 0 ? y : ChromaY(y) - ChromaY(0); }
    int Across(int plane) const { return Column(plane, width - 1) + 1; }
    int Down(int plane) const { return Line(plane, height - 1) + 1; }
};

struct Area {
    int x0, y0, x1, y1;  // picture pixels, ends exclusive
};

// Hands each run of luma samples in the area that share one chroma sample to emit, row after row,
// with where its pixels go: rows `pitch` apart from `out`, which takes the area's first pixel.
template <class Emit>
void Walk(const PlaneLayout& l, uint32_t* out, int pitch, const Area& a, Emit emit)
{
    for (int i = a.y0; i < a.y1; ++i) {
        const unsigned char* luma = l.Samples(0, i);
        const int chromaRow = l.Line(1, i);
        const unsigned char* cb = l.Samples(1, chromaRow) - l.ChromaX(0);
        const unsigned char* cr = l.Samples(2, chromaRow) - l.ChromaX(0);
        uint32_t* to = out + static_cast<ptrdiff_t>(i - a.y0) * pitch;
        int j = a.x0;
        while (j < a.x1) {
            const int cx = l.ChromaX(j);
            // Up to the next chroma sample: two luma samples, or one at an odd edge or without subsampling.
            const int end = std::min(a.x1, ((cx + 1) << l.shiftX) - l.picX);
            emit(to + (j - a.x0), luma + j, end - j, cb[cx], cr[cx]);
            j = end;
        }
    }
}

Area BlockArea(const PlaneLayout& l, int column, int row)
{
    const int x0 = column * MovieDecoder::kBlock, y0 = row * MovieDecoder::kBlock;
    return {x0, y0, std::min(l.width, x0 + MovieDecoder::kBlock), std::min(l.height, y0 + MovieDecoder::kBlock)};
}

// The rows of each plane under one row of blocks: where the codec holds them and where they are kept.
struct BlockRowSamples {
    const unsigned char* now[3][MovieDecoder::kBlock];
    unsigned char* kept[3][MovieDecoder::kBlock];
    int rows[3];

    BlockRowSamples(const PlaneLayout& l, std::vector<unsigned char> (&keptPlanes)[3], int y0, int y1)
    {
        for (int plane = 0; plane < 3; ++plane) {
            const int top = l.Line(plane, y0);
            rows[plane] = l.Line(plane, y1 - 1) + 1 - top;
            for (int y = 0; y < rows[plane]; ++y) {
                now[plane][y] = l.Samples(plane, top + y);
                kept[plane][y] = keptPlanes[plane].data() + static_cast<size_t>(top + y) * l.Across(plane);
            }
        }
    }
};

// The columns of each plane under one block.
struct BlockSpan {
    int first[3], count[3];

    BlockSpan(const PlaneLayout& l, int x0, int x1)
    {
        for (int plane = 0; plane < 3; ++plane) {
            first[plane] = l.Column(plane, x0);
            count[plane] = l.Column(plane, x1 - 1) + 1 - first[plane];
        }
    }
};

// A block's row is 16 luma or 8 chroma samples: one or two words beat a call to memcmp.
bool RowDiffers(const unsigned char* a, const unsigned char* b, int count)
{
    if (count == MovieDecoder::kBlock) {
        uint64_t x[2], y[2];
        std::memcpy(x, a, sizeof x);
        std::memcpy(y, b, sizeof y);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1])) != 0;
    }
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        if (x != y)
            return true;
    }
    return k < count && std::memcmp(a + k, b + k, static_cast<size_t>(count - k)) != 0;
}

bool BlockChanged(const BlockRowSamples& s, const BlockSpan& c)
{
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < s.rows[plane]; ++y)
            if (RowDiffers(s.now[plane][y] + c.first[plane], s.kept[plane][y] + c.first[plane], c.count[plane]))
                return true;
    return false;
}

// A whole block's row (16 luma or 8 chroma samples) as one move, not a call.
void CopyRow(unsigned char* to, const unsigned char* from, int count)
{
    if (count == MovieDecoder::kBlock)
        std::memcpy(to, from, MovieDecoder::kBlock);
    else if (count == MovieDecoder::kBlock / 2)
        std::memcpy(to, from, MovieDecoder::kBlock / 2);
    else
        std::memcpy(to, from, static_cast<size_t>(count));
}

void KeepBlock(const BlockRowSamples& s, const BlockSpan& c)
{
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < s.rows[plane]; ++y)
            CopyRow(s.kept[plane][y] + c.first[plane], s.now[plane][y] + c.first[plane], c.count[plane]);
}

void ConvertRun(uint32_t* out, const unsigned char* luma, int count, unsigned char cb, unsigned char cr)
{
    const ColourTables& t = Tables();
    // The chroma terms are worked out once for every luma sample that shares them.
    const int red = t.redCr[cr], green = t.greenCb[cb] + t.greenCr[cr], blue = t.blueCb[cb];
    for (int k = 0; k < count; ++k)
        out[k] = Compose(t, t.luma[luma[k]], red, green, blue);
}

// A row of pixels, a multiple of eight, that starts on a chroma sample; luma, cb and cr from its first pixel.
using RowConverter = void (*)(uint32_t* to, const unsigned char* luma, const unsigned char* cb,
                              const unsigned char* cr, int pixels);

bool& WideLanesAllowed()
{
    static bool allowed = true;
    return allowed;
}

#if defined(__x86_64__)
// The two 16-bit factors a (Cb - 128, Cr - 128) pair is multiplied by, as one 32-bit lane.
constexpr int PairFactors(int16_t forCb, int16_t forCr)
{
    return static_cast<int>((static_cast<uint32_t>(static_cast<uint16_t>(forCr)) << 16) | static_cast<uint16_t>(forCb));
}

// Eight pixels with four chroma samples between them, exact: each pair of 16-bit terms is
// multiplied and summed into 32 bits (pmaddwd), and the saturating packs are the clamp.
void ConvertEight(uint32_t* out, const unsigned char* luma, const unsigned char* cb, const unsigned char* cr)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma)), zero),
                                    _mm_set1_epi16(16));
    // (Y - 16, 1) by (298, 128): the luma term with the rounding, per pixel.
    const __m128i lumaFactors = _mm_set1_epi32((128 << 16) | 298);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i lumaLow = _mm_madd_epi16(_mm_unpacklo_epi16(y, ones), lumaFactors);
    const __m128i lumaHigh = _mm_madd_epi16(_mm_unpackhi_epi16(y, ones), lumaFactors);
    uint32_t u, v;
    std::memcpy(&u, cb, sizeof u);
    std::memcpy(&v, cr, sizeof v);
    // (Cb - 128, Cr - 128) pairs, one per chroma sample.
    const __m128i c = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(u)), _mm_cvtsi32_si128(static_cast<int>(v))),
                          zero),
        _mm_set1_epi16(128));
    auto factors = [](int16_t forCb, int16_t forCr) { return _mm_set1_epi32(PairFactors(forCb, forCr)); };
    auto channel = [&](__m128i chroma) {
        // Each chroma sample serves two neighbouring pixels.
        const __m128i low = _mm_srai_epi32(_mm_add_epi32(lumaLow, _mm_shuffle_epi32(chroma, 0x50)), 8);
        const __m128i high = _mm_srai_epi32(_mm_add_epi32(lumaHigh, _mm_shuffle_epi32(chroma, 0xFA)), 8);
        return _mm_packs_epi32(low, high);
    };
    const __m128i red = channel(_mm_madd_epi16(c, factors(0, 409)));
    const __m128i green = channel(_mm_madd_epi16(c, factors(-100, -208)));
    const __m128i blue = channel(_mm_madd_epi16(c, factors(516, 0)));
    const __m128i blueRed = _mm_packus_epi16(blue, red);
    const __m128i greenAlpha = _mm_packus_epi16(green, _mm_set1_epi16(255));
    const __m128i bg = _mm_unpacklo_epi8(blueRed, greenAlpha);
    const __m128i ra = _mm_unpackhi_epi8(blueRed, greenAlpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(bg, ra));
}

// One channel of sixteen pixels as saturated 16-bit values, from the luma terms and the chroma
// term of each sample (serving two neighbouring pixels).
__attribute__((target("avx2"))) inline __m256i Channel16(__m256i lumaLow, __m256i lumaHigh, __m256i chroma)
{
    const __m256i low = _mm256_srai_epi32(_mm256_add_epi32(lumaLow, _mm256_shuffle_epi32(chroma, 0x50)), 8);
    const __m256i high = _mm256_srai_epi32(_mm256_add_epi32(lumaHigh, _mm256_shuffle_epi32(chroma, 0xFA)), 8);
    return _mm256_packs_epi32(low, high);
}

// Sixteen pixels with eight chroma samples between them, as ConvertEight does eight. The 256-bit
// operations work in two 128-bit halves: pixels 0-3 and 8-11 come out of one step, 4-7 and 12-15
// out of the other.
__attribute__((target("avx2"))) void ConvertSixteen(uint32_t* out, const unsigned char* luma,
                                                    const unsigned char* cb, const unsigned char* cr)
{
    const __m256i y = _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(luma))),
                                       _mm256_set1_epi16(16));
    const __m256i lumaFactors = _mm256_set1_epi32((128 << 16) | 298);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i lumaLow = _mm256_madd_epi16(_mm256_unpacklo_epi16(y, ones), lumaFactors);
    const __m256i lumaHigh = _mm256_madd_epi16(_mm256_unpackhi_epi16(y, ones), lumaFactors);
    const __m128i pairs = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr)));
    const __m256i c = _mm256_sub_epi16(_mm256_cvtepu8_epi16(pairs), _mm256_set1_epi16(128));
    const __m256i red = Channel16(lumaLow, lumaHigh, _mm256_madd_epi16(c, _mm256_set1_epi32(PairFactors(0, 409))));
    const __m256i green =
        Channel16(lumaLow, lumaHigh, _mm256_madd_epi16(c, _mm256_set1_epi32(PairFactors(-100, -208))));
    const __m256i blue = Channel16(lumaLow, lumaHigh, _mm256_madd_epi16(c, _mm256_set1_epi32(PairFactors(516, 0))));
    const __m256i blueRed = _mm256_packus_epi16(blue, red);
    const __m256i greenAlpha = _mm256_packus_epi16(green, _mm256_set1_epi16(255));
    const __m256i bg = _mm256_unpacklo_epi8(blueRed, greenAlpha);
    const __m256i ra = _mm256_unpackhi_epi8(blueRed, greenAlpha);
    const __m256i first = _mm256_unpacklo_epi16(bg, ra);   // pixels 0-3 and 8-11
    const __m256i second = _mm256_unpackhi_epi16(bg, ra);  // pixels 4-7 and 12-15
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(first, second, 0x31));
}

void EightsRow(uint32_t* to, const unsigned char* luma, const unsigned char* cb, const unsigned char* cr, int pixels)
{
    for (int k = 0; k < pixels; k += 8)
        ConvertEight(to + k, luma + k, cb + k / 2, cr + k / 2);
}

__attribute__((target("avx2"))) void SixteensRow(uint32_t* to, const unsigned char* luma, const unsigned char* cb,
                                                 const unsigned char* cr, int pixels)
{
    int k = 0;
    for (; k + 16 <= pixels; k += 16)
        ConvertSixteen(to + k, luma + k, cb + k / 2, cr + k / 2);
    if (k < pixels)
        ConvertEight(to + k, luma + k, cb + k / 2, cr + k / 2);
}

RowConverter RowsInLanes()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && WideLanesAllowed() ? SixteensRow : EightsRow;
}
#else
// Without the x86 lanes: each chroma sample's two pixels through the tables.
void PairsRow(uint32_t* to, const unsigned char* luma, const unsigned char* cb, const unsigned char* cr, int pixels)
{
    for (int k = 0; k < pixels; k += 2)
        ConvertRun(to + k, luma + k, 2, cb[k / 2], cr[k / 2]);
}

RowConverter RowsInLanes() { return PairsRow; }
#endif

void ConvertArea(const PlaneLayout& l, uint32_t* out, int pitch, const Area& a)
{
    // Chroma halved across and pairs that start on a sample: eight pixels take four samples.
    int eights = 0;
    if (l.shiftX == 1 && (l.picX + a.x0) % 2 == 0)
        eights = (a.x1 - a.x0) / 8 * 8;
    const RowConverter row = RowsInLanes();
    for (int i = a.y0; i < a.y1 && eights > 0; ++i) {
        const int chromaRow = l.Line(1, i), cx = l.Column(1, a.x0);
        row(out + static_cast<ptrdiff_t>(i - a.y0) * pitch, l.Samples(0, i) + a.x0, l.Samples(1, chromaRow) + cx,
            l.Samples(2, chromaRow) + cx, eights);
    }
    if (a.x0 + eights < a.x1)
        Walk(l, out + eights, pitch, Area{a.x0 + eights, a.y0, a.x1, a.y1}, ConvertRun);
}

}  // namespace

void ConvertPicture(const MoviePicture& picture, int picX, int picY, int width, int height, uint32_t* out,
                    int pitch, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x0 < x1 && y0 < y1)
        ConvertArea(PlaneLayout(picture, picX, picY, width, height), out, pitch, Area{x0, y0, x1, y1});
}

void AllowWideLanes(bool allow) { WideLanesAllowed() = allow; }

void MovieDecoder::Convert(const MoviePicture& picture, uint32_t* out, int pitch, int x0, int y0, int x1,
                           int y1) const
{
    ConvertPicture(picture, static_cast<int>(state->info.pic_x), static_cast<int>(state->info.pic_y), pictureWidth,
                   pictureHeight, out, pitch, x0, y0, x1, y1);
}

const std::vector<uint8_t>& MovieDecoder::TakeChanges(const MoviePicture& picture)
{
    const int columns = BlockColumns(), rows = BlockRows();
    changedBlocks.assign(static_cast<size_t>(columns) * rows, 1);
    const PlaneLayout l(picture, static_cast<int>(state->info.pic_x), static_cast<int>(state->info.pic_y),
                        pictureWidth, pictureHeight);
    if (!haveKept) {
        for (int plane = 0; plane < 3; ++plane)
            kept[plane].resize(static_cast<size_t>(l.Across(plane)) * l.Down(plane));
    }
    // Where neighbouring blocks share chroma samples (an odd offset), samples are kept only once
    // every block was compared; otherwise a block is kept as soon as it is found changed.
    const bool ownSamples = (l.shiftX == 0 || l.picX % 2 == 0) && (l.shiftY == 0 || l.picY % 2 == 0);
    for (int row = 0; row < rows; ++row) {
        const Area first = BlockArea(l, 0, row);
        const BlockRowSamples samples(l, kept, first.y0, first.y1);
        for (int column = 0; column < columns; ++column) {
            const Area a = BlockArea(l, column, row);
            const BlockSpan at(l, a.x0, a.x1);
            // A picture predicted from the last one repeats most of its blocks: those need no converting again.
            const bool changed = !haveKept || BlockChanged(samples, at);
            changedBlocks[static_cast<size_t>(row) * columns + column] = changed ? 1 : 0;
            if (changed && ownSamples)
                KeepBlock(samples, at);
        }
    }
    for (int row = 0; row < rows && !ownSamples; ++row) {
        const Area first = BlockArea(l, 0, row);
        const BlockRowSamples samples(l, kept, first.y0, first.y1);
        for (int column = 0; column < columns; ++column)
            if (changedBlocks[static_cast<size_t>(row) * columns + column]) {
                const Area a = BlockArea(l, column, row);
                KeepBlock(samples, BlockSpan(l, a.x0, a.x1));
            }
    }
    haveKept = true;
    return changedBlocks;
}

void MovieDecoder::Pack(std::vector<uint32_t>& packed)
{
    MoviePicture picture;
    if (!DecodedPicture(picture)) {
        packed.assign(static_cast<size_t>(pictureWidth) * pictureHeight, 0x108080u);
        return;
    }
    packed.resize(static_cast<size_t>(pictureWidth) * pictureHeight);
    const PlaneLayout l(picture, static_cast<int>(state->info.pic_x), static_cast<int>(state->info.pic_y),
                        pictureWidth, pictureHeight);
    Walk(l, packed.data(), pictureWidth, Area{0, 0, pictureWidth, pictureHeight},
         [](uint32_t* out, const unsigned char* luma, int count, unsigned char cb, unsigned char cr) {
             const uint32_t chroma = (static_cast<uint32_t>(cb) << 8) | cr;
             for (int k = 0; k < count; ++k)
                 out[k] = (static_cast<uint32_t>(luma[k]) << 16) | chroma;
         });
}

}  // namespace Brannok
