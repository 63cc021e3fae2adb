/** @file MovieDecoder.cpp Pages in, Theora packets out, pictures as packed YCbCr or converted once to ARGB. */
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

bool MovieDecoder::DecodeNext()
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

bool MovieDecoder::NextPicture(std::vector<uint32_t>& packed)
{
    if (!DecodeNext())
        return false;
    Pack(packed);
    return true;
}

bool MovieDecoder::NextArgbPicture(std::vector<uint32_t>& argb)
{
    if (!DecodeNext())
        return false;
    ToArgb(argb);
    return true;
}

template <class Emit>
void MovieDecoder::Walk(std::vector<uint32_t>& out, uint32_t blank, Emit emit) const
{
    th_ycbcr_buffer planes;
    out.resize(static_cast<size_t>(pictureWidth) * pictureHeight);
    if (th_decode_ycbcr_out(state->decoder, planes) != 0) {
        std::fill(out.begin(), out.end(), blank);
        return;
    }
    const int picX = static_cast<int>(state->info.pic_x);
    const int picY = static_cast<int>(state->info.pic_y);
    const int shiftX = ShiftBetween(planes[0].width, planes[1].width);
    const int shiftY = ShiftBetween(planes[0].height, planes[1].height);
    uint32_t* to = out.data();
    for (int i = 0; i < pictureHeight; ++i) {
        const unsigned char* luma = planes[0].data + static_cast<ptrdiff_t>(planes[0].stride) * (picY + i) + picX;
        const int chromaRow = (picY + i) >> shiftY;
        const unsigned char* cb = planes[1].data + static_cast<ptrdiff_t>(planes[1].stride) * chromaRow;
        const unsigned char* cr = planes[2].data + static_cast<ptrdiff_t>(planes[2].stride) * chromaRow;
        int j = 0;
        while (j < pictureWidth) {
            const int cx = (picX + j) >> shiftX;
            // Up to the next chroma sample: two luma samples, or one at an odd edge or without subsampling.
            const int end = std::min(pictureWidth, ((cx + 1) << shiftX) - picX);
            emit(to, luma + j, end - j, cb[cx], cr[cx]);
            to += end - j;
            j = end;
        }
    }
}

void MovieDecoder::ToArgb(std::vector<uint32_t>& argb) const
{
    const ColourTables& t = Tables();
    Walk(argb, 0xFF000000u, [&t](uint32_t* out, const unsigned char* luma, int count, unsigned char cb, unsigned char cr) {
        // The chroma terms are worked out once for every luma sample that shares them.
        const int red = t.redCr[cr], green = t.greenCb[cb] + t.greenCr[cr], blue = t.blueCb[cb];
        for (int k = 0; k < count; ++k)
            out[k] = Compose(t, t.luma[luma[k]], red, green, blue);
    });
}

void MovieDecoder::Pack(std::vector<uint32_t>& packed) const
{
    Walk(packed, 0x108080u, [](uint32_t* out, const unsigned char* luma, int count, unsigned char cb, unsigned char cr) {
        const uint32_t chroma = (static_cast<uint32_t>(cb) << 8) | cr;
        for (int k = 0; k < count; ++k)
            out[k] = (static_cast<uint32_t>(luma[k]) << 16) | chroma;
    });
}

}  // namespace Brannok
