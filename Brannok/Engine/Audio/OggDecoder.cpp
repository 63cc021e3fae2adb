/** @file OggDecoder.cpp Vorbis decoding through libvorbisfile, reading from memory rather than from a path. */
#include "Engine/Audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Brannok {

namespace {

// Outside this range the file is more likely damaged than meant.
constexpr long kMinRate = 1000;
// The rate bounds are checked once, in Open, against the first link.
constexpr long kMaxRate = 384000;
// A run of holes this long is a broken file, not a dropped page.
constexpr int kMaxHolesInARow = 64;
// ReadAll asks for at most this many frames per Read and grows its vector by the same step.
constexpr size_t kChunkFrames = 4096;
// This caps the bytes asked of one ov_read call: 65536 bytes are 16384 stereo frames or 32768 mono
// ones.
constexpr long kMaxReadBytes = 1 << 16;

const char* OpenErrorText(int code)
{
    switch (code) {
        case OV_EREAD:
            return "the file could not be read";
        case OV_ENOTVORBIS:
            return "the file is not Ogg Vorbis";
        case OV_EVERSION:
            return "the Vorbis version is not supported";
        case OV_EBADHEADER:
            return "the Vorbis headers are damaged";
        default:
            return "the file is damaged";
    }
}

}  // namespace

// This is an in-memory file for libvorbisfile: the callbacks read and move `position` over `file`,
// and the state sits on the heap, so the pointer handed to ov_open_callbacks stays the same when
// the decoder takes it over.
struct OggDecoder::State {
    std::vector<unsigned char> file;
    size_t position = 0;
    OggVorbis_File vorbis;
    bool opened = false;

    ~State()
    {
        // `opened` is set only after ov_open_callbacks succeeded, so a failed open never reaches
        // ov_clear.
        if (opened)
            ov_clear(&vorbis);
    }

    // This works like fread and returns only whole items: with size 4, count 10 and 6 bytes left,
    // one item of 4 bytes is copied.
    static size_t ReadBytes(void* out, size_t size, size_t count, void* source)
    {
        State& self = *static_cast<State*>(source);
        if (size == 0)
            return 0;
        // Seek never moves `position` past the end, so this subtraction cannot wrap.
        const size_t left = self.file.size() - self.position;
        const size_t items = std::min(count, left / size);
        if (items == 0)
            return 0;  // an empty file has no buffer to copy from
        std::memcpy(out, self.file.data() + self.position, items * size);
        self.position += items * size;
        return items;
    }

    // This works like fseek: 0 on success, -1 for an unknown origin or a target outside the file;
    // a target equal to the size, the end, is allowed.
    static int Seek(void* source, ogg_int64_t offset, int whence)
    {
        State& self = *static_cast<State*>(source);
        ogg_int64_t base = 0;
        switch (whence) {
            case SEEK_SET:
                base = 0;
                break;
            case SEEK_CUR:
                base = static_cast<ogg_int64_t>(self.position);
                break;
            case SEEK_END:
                base = static_cast<ogg_int64_t>(self.file.size());
                break;
            default:
                return -1;
        }
        // For example, SEEK_END with offset -10 on a 1000-byte file lands at 990.
        const ogg_int64_t target = base + offset;
        if (target < 0 || target > static_cast<ogg_int64_t>(self.file.size()))
            return -1;
        self.position = static_cast<size_t>(target);
        return 0;
    }

    static long Tell(void* source) { return static_cast<long>(static_cast<State*>(source)->position); }
};

OggDecoder::OggDecoder(std::unique_ptr<State> decoderState) : state(std::move(decoderState))
{
}

OggDecoder::~OggDecoder() = default;

std::unique_ptr<OggDecoder> OggDecoder::Open(std::vector<unsigned char> file, std::string& error)
{
    auto state = std::make_unique<State>();
    state->file = std::move(file);
    // No close callback is given because the bytes belong to State and go away with it.
    const ov_callbacks callbacks = {&State::ReadBytes, &State::Seek, nullptr, &State::Tell};
    const int result = ov_open_callbacks(state.get(), &state->vorbis, nullptr, 0, callbacks);
    if (result != 0) {
        error = OpenErrorText(result);
        return nullptr;
    }
    state->opened = true;

    // Link -1 asks for the current link's info, which right after opening is the first one's.
    const vorbis_info* info = ov_info(&state->vorbis, -1);
    if (!info) {
        error = "the Vorbis headers are damaged";
        return nullptr;
    }
    if (info->channels != 1 && info->channels != 2) {
        error = "only mono and stereo files are played, this one has " + std::to_string(info->channels) + " channels";
        return nullptr;
    }
    if (info->rate < kMinRate || info->rate > kMaxRate) {
        error = "the sample rate " + std::to_string(info->rate) + " is out of range";
        return nullptr;
    }
    std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(state)));
    decoder->channels = info->channels;
    decoder->rate = static_cast<int>(info->rate);
    return decoder;
}

size_t OggDecoder::Read(int16_t* out, size_t frames)
{
    // One frame holds a 16-bit sample per channel: 4 bytes for stereo.
    const size_t frameBytes = static_cast<size_t>(channels) * sizeof(int16_t);
    size_t done = 0;
    int holes = 0;
    while (done < frames && !Failed()) {
        const long want = static_cast<long>(std::min((frames - done) * frameBytes, static_cast<size_t>(kMaxReadBytes)));
        int link = 0;
        char* target = reinterpret_cast<char*>(out + done * static_cast<size_t>(channels));
        // The arguments ask for little-endian, 16-bit, signed samples; the result is a count of
        // bytes.
        const long got = ov_read(&state->vorbis, target, want, 0, 2, 1, &link);
        if (got == 0)
            break;
        if (got == OV_HOLE) {
            // Holes are counted only while they come in a row: the 65th in a row sets the failure,
            // and the loop test then ends the read.
            if (++holes > kMaxHolesInARow)
                failure = "the file has too many gaps";
            continue;
        }
        if (got < 0) {
            failure = "the audio data is damaged";
            break;
        }
        holes = 0;
        // A chained file may switch format between links; the output was set
        // up for the first one, so a switch ends the file here.
        const vorbis_info* info = ov_info(&state->vorbis, link);
        if (!info || info->channels != channels || info->rate != rate) {
            failure = "the file changes its channel count or sample rate";
            break;
        }
        // The bytes are turned back into frames: 8192 bytes of stereo are 2048 frames.
        done += static_cast<size_t>(got) / frameBytes;
    }
    return done;
}

// With maxFrames 10000 the chunks are 4096, 4096 and 1808 frames; a short read ends the loop
// early.
std::vector<int16_t> OggDecoder::ReadAll(size_t maxFrames, bool& truncated)
{
    std::vector<int16_t> samples;
    truncated = false;
    size_t frames = 0;
    for (;;) {
        if (frames >= maxFrames) {
            // Two samples hold one frame of either channel count Open allows; if that frame can
            // still be read, the effect was cut.
            int16_t probe[2];
            truncated = Read(probe, 1) > 0;
            break;
        }
        const size_t chunk = std::min(kChunkFrames, maxFrames - frames);
        samples.resize((frames + chunk) * static_cast<size_t>(channels));
        const size_t got = Read(samples.data() + frames * static_cast<size_t>(channels), chunk);
        frames += got;
        if (got == 0)
            break;
    }
    // This trims the unused tail of the last chunk.
    samples.resize(frames * static_cast<size_t>(channels));
    return samples;
}

bool OggDecoder::Rewind()
{
    // A decoder that failed is not rewound, so a damaged stream cannot loop over its damage.
    if (Failed())
        return false;
    return ov_pcm_seek(&state->vorbis, 0) == 0;
}

}  // namespace Brannok
