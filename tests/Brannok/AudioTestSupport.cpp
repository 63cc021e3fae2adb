/** @file AudioTestSupport.cpp Vorbis encoding of test tones, the loopback fixture and the level meters. */
#include "AudioTestSupport.h"

#include "Engine/Audio/OpenALDevice.h"
#include "Engine/CLog.h"

#include "hge.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace AudioTest {

namespace {

// An Ogg page is its header followed by its body; appending pages in order builds the file.
void AppendPage(std::vector<unsigned char>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeTone(double frequency, double seconds, float amplitude, int channels)
{
    std::vector<unsigned char> file;
    vorbis_info info;
    vorbis_info_init(&info);
    // VBR quality 0.5 at kRate; when the encoder refuses the channel count it returns an empty
    // file and records a failure without stopping the test.
    if (vorbis_encode_init_vbr(&info, channels, kRate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        ADD_FAILURE() << "vorbis encoder refused " << channels << " channels";
        return file;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    // The three header packets must come before any audio; flushing puts them on pages of their
    // own, so audio starts on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        AppendPage(file, page);

    // drain encodes every block the analyser can finish and writes out each page that fills; it
    // runs after every chunk, so little input stays buffered.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    AppendPage(file, page);
            }
        }
    };
    // seconds × kRate, rounded, is fed in chunks of up to 1024 frames; the last chunk takes
    // whatever remains.
    const long total = std::lround(seconds * kRate);
    constexpr long kChunk = 1024;
    for (long at = 0; at < total; at += kChunk) {
        const long count = std::min(kChunk, total - at);
        float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            // The phase comes from the absolute frame index, so the sine runs on across chunk
            // boundaries without a jump; every channel gets the same sample.
            const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(at + i) / kRate;
            for (int c = 0; c < channels; ++c)
                planes[c][i] = amplitude * static_cast<float>(std::sin(phase));
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Writing zero frames marks the end of the stream, so the encoder emits its last blocks; the
    // final flush writes out the part-filled last page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        AppendPage(file, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

size_t Frames(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// The mix is interleaved stereo, so from and to are frame indices and only the left channel (even
// indices) is measured; an empty range gives 0.
double Rms(const std::vector<float>& stereo, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Correlating with cosine and sine at the frequency and scaling by 2 / N gives the tone's
// amplitude whatever its phase: a 0.5 sine over whole periods gives 0.5, and other tones cancel
// out. The angle uses the absolute frame index, matching EncodeTone.
double ToneLevel(const std::vector<float>& stereo, double frequency, size_t from, size_t to)
{
    double inPhase = 0.0;
    double quadrature = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double angle = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate;
        inPhase += stereo[2 * i] * std::cos(angle);
        quadrature += stereo[2 * i] * std::sin(angle);
    }
    return 2.0 * std::hypot(inPhase, quadrature) / static_cast<double>(to - from);
}

void AudioFixture::SetUp()
{
    ScratchTest::SetUp();
    // One system-layer instance for the whole test rather than one per file read.
    system = hgeCreate(HGE_VERSION);
    Brannok::GetLog().SetPath(folder + "Log.html");
    Brannok::GetLog().OpenRun();
    manager = std::make_unique<Brannok::AudioManager>();
    std::string error;
    // The loopback device renders into memory; mixer keeps a raw pointer before ownership moves
    // into the manager, so it stays valid only while the manager lives.
    auto device = Brannok::OpenALDevice::OpenLoopback(kRate, error);
    ASSERT_TRUE(device) << error;
    mixer = device.get();
    ASSERT_TRUE(manager->UseDevice(std::move(device)));
}

void AudioFixture::TearDown()
{
    // The manager goes first, taking the device it owns with it, before the pointer is cleared and
    // the system layer released.
    manager.reset();
    mixer = nullptr;
    if (system)
        system->Release();
    system = nullptr;
    ScratchTest::TearDown();
}

std::string AudioFixture::WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::string path = folder + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void AudioFixture::RenderOnly(double seconds)
{
    const size_t frames = Frames(seconds);
    // mix grows by two floats per frame and new audio is appended, so mix.size() / 2 is the number
    // of frames rendered so far.
    const size_t at = mix.size();
    mix.resize(at + frames * 2);
    ASSERT_TRUE(mixer->Render(mix.data() + at, frames));
}

void AudioFixture::Frame(float dt)
{
    // One game frame: the manager updates for dt, then exactly dt of audio is rendered, keeping
    // mix time in step with game time.
    manager->Update(dt);
    RenderOnly(dt);
}

void AudioFixture::Run(double seconds, float dt)
{
    // The dt / 2 margin keeps float drift from adding a frame: for 0.3 s at dt 0.1 the loop runs
    // at 0, 0.1 and 0.2 and stops when done is about 0.3.
    for (double done = 0.0; done + dt / 2 < seconds; done += dt)
        Frame(dt);
}

std::vector<std::string> AudioFixture::LogRows() const
{
    return EngineTest::LogRows(EngineTest::ReadFile(folder + "Log.html"));
}

}  // namespace AudioTest
