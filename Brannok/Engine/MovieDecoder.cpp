/** @file MovieDecoder.cpp Pages in, Theora packets out, pictures packed for the colour conversion at upload time. */
#include "Engine/MovieDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>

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

// The products of the BT.601 integer form, one table per term, built once.
struct ColourTables {
    int luma[256], redCr[256], greenCb[256], greenCr[256], blueCb[256];
    ColourTables()
    {
        for (int i = 0; i < 256; ++i) {
            luma[i] = 298 * (i - 16) + 128;
            redCr[i] = 409 * (i - 128);
            greenCb[i] = -100 * (i - 128);
            greenCr[i] = -208 * (i - 128);
            blueCb[i] = 516 * (i - 128);
        }
    }
};

const ColourTables& Tables()
{
    static const ColourTables tables;
    return tables;
}

inline uint32_t Convert(const ColourTables& t, uint32_t packed)
{
    const int y = t.luma[(packed >> 16) & 0xFF];
    const uint32_t cb = (packed >> 8) & 0xFF, cr = packed & 0xFF;
    const int r = Clamp255((y + t.redCr[cr]) >> 8);
    const int g = Clamp255((y + t.greenCb[cb] + t.greenCr[cr]) >> 8);
    const int b = Clamp255((y + t.blueCb[cb]) >> 8);
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

}  // namespace

uint32_t PackedToArgb(uint32_t packed) { return Convert(Tables(), packed); }

void PackedRowToArgb(const uint32_t* in, uint32_t* out, int count)
{
    const ColourTables& tables = Tables();
    // Flat areas of a picture repeat one value: it is converted once.
    uint32_t lastIn = ~0u, lastOut = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t value = in[i];
        if (value != lastIn) {
            lastIn = value;
            lastOut = Convert(tables, value);
        }
        out[i] = lastOut;
    }
}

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

bool MovieDecoder::NextPicture(std::vector<uint32_t>& packed)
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
        if (result == 0 || result == TH_DUPFRAME) {
            Pack(packed);
            return true;
        }
    }
}

void MovieDecoder::Pack(std::vector<uint32_t>& packed) const
{
    th_ycbcr_buffer planes;
    packed.resize(static_cast<size_t>(pictureWidth) * pictureHeight);
    if (th_decode_ycbcr_out(state->decoder, planes) != 0) {
        std::fill(packed.begin(), packed.end(), 0x108080u);
        return;
    }
    const int picX = static_cast<int>(state->info.pic_x);
    const int picY = static_cast<int>(state->info.pic_y);
    const int shiftX = ShiftBetween(planes[0].width, planes[1].width);
    const int shiftY = ShiftBetween(planes[0].height, planes[1].height);
    uint32_t* out = packed.data();
    for (int i = 0; i < pictureHeight; ++i) {
        const unsigned char* luma = planes[0].data + static_cast<ptrdiff_t>(planes[0].stride) * (picY + i) + picX;
        const int chromaRow = (picY + i) >> shiftY;
        const unsigned char* cb = planes[1].data + static_cast<ptrdiff_t>(planes[1].stride) * chromaRow;
        const unsigned char* cr = planes[2].data + static_cast<ptrdiff_t>(planes[2].stride) * chromaRow;
        if (shiftX == 1) {
            // Two luma samples share each chroma pair: the usual case, kept tight.
            int j = 0;
            if (picX & 1) {
                *out++ = (static_cast<uint32_t>(luma[0]) << 16) | (static_cast<uint32_t>(cb[picX >> 1]) << 8) |
                         cr[picX >> 1];
                j = 1;
            }
            for (; j + 1 < pictureWidth; j += 2) {
                const int cx = (picX + j) >> 1;
                const uint32_t chroma = (static_cast<uint32_t>(cb[cx]) << 8) | cr[cx];
                out[0] = (static_cast<uint32_t>(luma[j]) << 16) | chroma;
                out[1] = (static_cast<uint32_t>(luma[j + 1]) << 16) | chroma;
                out += 2;
            }
            if (j < pictureWidth) {
                const int cx = (picX + j) >> 1;
                *out++ = (static_cast<uint32_t>(luma[j]) << 16) | (static_cast<uint32_t>(cb[cx]) << 8) | cr[cx];
            }
            continue;
        }
        for (int j = 0; j < pictureWidth; ++j)
            *out++ = (static_cast<uint32_t>(luma[j]) << 16) | (static_cast<uint32_t>(cb[picX + j]) << 8) | cr[picX + j];
    }
}

}  // namespace Brannok
