/** @file bench_movie.cpp Cost of a movie frame: decoding alone, packing or converting, then uploading; --frames FILE DIR n... writes pictures. */
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CMovieEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/MovieDecoder.h"
#include "Engine/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Turns a steady-clock span into fractional milliseconds, the unit every figure below is printed
// in.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Chooses the call TimeDecoding times for each picture: Decode alone, NextPicture into packed
// pixels, or NextArgbPicture into ARGB.
enum class Output { kNone, kPacked, kArgb };

// Every picture the file holds, timed one by one: only decoded (what no conversion can save),
// packed, or converted into one buffer as the entity converts into its texture.
void TimeDecoding(const std::string& path, Output output)
{
    const bool argb = output == Output::kArgb;
    Brannok::MovieDecoder decoder;
    std::string why;
    // Open takes the stream as a unique_ptr; on failure it fills why, which is printed, and
    // nothing is timed.
    if (!decoder.Open(std::make_unique<std::ifstream>(path, std::ios::binary), why)) {
        std::printf("cannot decode %s: %s\n", path.c_str(), why.c_str());
        return;
    }
    std::vector<uint32_t> packed;
    int pictures = 0;
    double total = 0, worst = 0;
    size_t changed = 0, blocks = 0;
    for (;;) {
        const auto start = Clock::now();
        // Each pass times one call, and the loop ends at the first call that returns false.
        const bool got = output == Output::kNone ? decoder.Decode()
                         : argb                  ? decoder.NextArgbPicture(packed)
                                                 : decoder.NextPicture(packed);
        // The break comes before the sums, so the time of the last, failing call is not counted.
        if (!got)
            break;
        const double ms = Ms(Clock::now() - start);
        total += ms;
        worst = std::max(worst, ms);
        ++pictures;
        // A mark equal to 1 counts as a changed block; for example, 30 marked out of 120 over the
        // run prints 25 %.
        if (argb && pictures > 1) {  // the first is converted whole
            const std::vector<uint8_t>& marks = decoder.ChangedBlocks();
            changed += static_cast<size_t>(std::count(marks.begin(), marks.end(), 1));
            blocks += marks.size();
        }
    }
    const char* what = output == Output::kNone ? "decode" : argb ? "decode+convert" : "decode+pack";
    // The mean falls back to 0 when no picture was decoded, so an empty movie does not divide by
    // zero.
    std::printf("%s %dx%d: %d pictures, mean %.2f ms, worst %.2f ms", what,
                decoder.GetPictureWidth(), decoder.GetPictureHeight(), pictures, pictures ? total / pictures : 0.0,
                worst);
    // blocks stays zero unless ARGB output produced at least two pictures, so the share is printed
    // only then.
    if (blocks > 0)
        std::printf(", %.0f %% of blocks converted again", 100.0 * static_cast<double>(changed) / blocks);
    std::printf("\n");
}

// The steps of a picture as the entity takes them, timed apart: decoding, finding the blocks that
// changed (and keeping their samples), converting those.
void TimeSteps(const std::string& path)
{
    Brannok::MovieDecoder decoder;
    std::string why;
    // Unlike TimeDecoding, a file that fails to open is skipped here without a message.
    if (!decoder.Open(std::make_unique<std::ifstream>(path, std::ios::binary), why))
        return;
    const int width = decoder.GetPictureWidth();
    // One row-major buffer with stride width; a run starting at (x0, y0) is written from offset y0
    // * width + x0, e.g. width 640 and (16, 8) gives 5136.
    std::vector<uint32_t> argb(static_cast<size_t>(width) * decoder.GetPictureHeight());
    double decoding = 0, finding = 0, converting = 0;
    int pictures = 0;
    for (;;) {
        const auto start = Clock::now();
        if (!decoder.Decode())
            break;
        const auto decoded = Clock::now();
        Brannok::MoviePicture picture;
        // If the decoded picture cannot be read, the loop ends and that picture is not counted in
        // any of the three means.
        if (!decoder.DecodedPicture(picture))
            break;
        // TakeChanges runs before ForChangedRuns, so the runs visited are the blocks it found for
        // this picture; its time, together with DecodedPicture, is the "find" share.
        decoder.TakeChanges(picture);
        const auto found = Clock::now();
        decoder.ForChangedRuns([&](int x0, int y0, int x1, int y1) {
            decoder.Convert(picture, argb.data() + static_cast<size_t>(y0) * width + x0, width, x0, y0, x1, y1);
            return true;
        });
        // Four clock readings split each picture into three adjacent spans, so the three means add
        // up to about the whole time of a picture.
        converting += Ms(Clock::now() - found);
        finding += Ms(found - decoded);
        decoding += Ms(decoded - start);
        ++pictures;
    }
    if (pictures > 0)
        std::printf("per picture: decode %.3f ms, find changed blocks %.3f ms, convert them %.3f ms\n",
                    decoding / pictures, finding / pictures, converting / pictures);
}

// Conversion alone, of one whole picture over and over, in 128-bit and (where the processor
// has them) 256-bit lanes taken in turn, so both meet the same load.
void TimeConversion(const std::string& path)
{
    Brannok::MovieDecoder decoder;
    std::string why;
    if (!decoder.Open(std::make_unique<std::ifstream>(path, std::ios::binary), why))
        return;
    // Decodes up to 20 pictures so the converted picture comes from further into the movie; with a
    // shorter file the last one decoded is used.
    for (int n = 0; n < 20 && decoder.Decode(); ++n) {
    }
    Brannok::MoviePicture picture;
    if (!decoder.DecodedPicture(picture))
        return;
    const int width = decoder.GetPictureWidth(), height = decoder.GetPictureHeight();
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    // Keeps the best, not the mean, of each lane width; the large start value is replaced by the
    // first round.
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < 40; ++round)
        for (int wide = 0; wide < 2; ++wide) {
            Brannok::AllowWideLanes(wide != 0);
            const auto start = Clock::now();
            decoder.Convert(picture, argb.data(), width, 0, 0, width, height);
            best[wide] = std::min(best[wide], Ms(Clock::now() - start));
        }
    // Leaves wide lanes allowed for the steps that follow.
    Brannok::AllowWideLanes(true);
    std::printf("convert a whole picture, best of 40: 128-bit lanes %.3f ms, widest lanes %.3f ms\n", best[0], best[1]);
}

// The whole movie through the entity at 60 updates a second; the frames that upload are timed.
void TimeEntity(const std::string& path, bool headless)
{
    // A scratch folder under the system temp directory holds the game folder and the save root; it
    // is removed as a whole at the end.
    const std::string folder = (std::filesystem::temp_directory_path() / "marelune-bench-movie").string() + "/";
    std::filesystem::create_directories(folder + "game/data");
    Brannok::Paths::SetSaveRoots({folder + "home"});
    Brannok::Paths::SetGameFolder(folder + "game");
    // Machine info and message boxes are replaced with empty handlers, so the engine starts
    // without real machine data and any message box is swallowed.
    Brannok::GetLog().SetMachineInfoSource([] { return Brannok::MachineInfo{}; });
    Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});
    HGE* system = hgeCreate(HGE_VERSION);
    system->System_SetStateBool(HGE_HEADLESS, headless);
    {
        // The engine lives in an inner scope so that it is destroyed before the HGE system is
        // released.
        auto engine = std::make_unique<Brannok::CEngine>();
        engine->saveFolder = folder;
        engine->Startup();
        Brannok::CMovieEntity* movie = Brannok::CMovieEntity::CreateMovieEntity();
        movie->PlayMovie(path);
        int uploadFrames = 0;
        double uploadTotal = 0, uploadWorst = 0, otherTotal = 0;
        int otherFrames = 0;
        // Every update advances a fixed 1/60 s whatever its wall time; an update counts as an
        // upload frame when GetUploadCount changed during it.
        while (movie->IsPlaying()) {
            const int before = movie->GetUploadCount();
            const auto start = Clock::now();
            movie->Update(1.0f / 60.0f);
            const double ms = Ms(Clock::now() - start);
            if (movie->GetUploadCount() != before) {
                ++uploadFrames;
                uploadTotal += ms;
                uploadWorst = std::max(uploadWorst, ms);
            } else {
                ++otherFrames;
                otherTotal += ms;
            }
        }
        std::printf("%s entity: %d updates with an upload (decode of the refill + convert + upload): mean %.2f ms, "
                    "worst %.2f ms; %d updates without: mean %.3f ms\n",
                    headless ? "headless" : "windowed", uploadFrames, uploadFrames ? uploadTotal / uploadFrames : 0.0,
                    uploadWorst, otherFrames, otherFrames ? otherTotal / otherFrames : 0.0);
        movie->Kill();
    }
    system->Release();
    std::filesystem::remove_all(folder);
}

// Pictures at the given frame numbers, as PPM files (convert them to look at them).
void WriteFrames(const std::string& path, const std::string& dir, const std::vector<int>& wanted)
{
    Brannok::MovieDecoder decoder;
    std::string why;
    if (!decoder.Open(std::make_unique<std::ifstream>(path, std::ios::binary), why))
        return;
    std::vector<uint32_t> packed;
    // Picture numbers count from 0; numbers never reached are skipped silently, and a number given
    // twice is still written once.
    for (int n = 0; decoder.NextPicture(packed); ++n) {
        if (std::find(wanted.begin(), wanted.end(), n) == wanted.end())
            continue;
        const std::string out = dir + "/frame" + std::to_string(n) + ".ppm";
        std::FILE* f = std::fopen(out.c_str(), "wb");
        // A file that cannot be opened stops the writing of every later picture too.
        if (!f)
            return;
        // Binary PPM: the header gives width, height and a maximum of 255, followed by three bytes
        // (red, green, blue) per pixel.
        std::fprintf(f, "P6\n%d %d\n255\n", decoder.GetPictureWidth(), decoder.GetPictureHeight());
        for (uint32_t p : packed) {
            const uint32_t argb = Brannok::PackedToArgb(p);
            // In the ARGB word red sits in bits 16-23, green in 8-15 and blue in 0-7; each cast
            // keeps the low byte, so alpha is dropped.
            const unsigned char rgb[3] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                          static_cast<unsigned char>(argb)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
        std::printf("wrote %s\n", out.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string movie = std::string(MARELUNE_GAME_DIR) + "/data/Video/intro.ogg";
    // The frame numbers are read with atoi, so text that is not a number becomes frame 0; for
    // example, "--frames a.ogg out 0 30" writes out/frame0.ppm and out/frame30.ppm.
    if (argc >= 4 && std::strcmp(argv[1], "--frames") == 0) {
        std::vector<int> wanted;
        for (int i = 4; i < argc; ++i)
            wanted.push_back(std::atoi(argv[i]));
        WriteFrames(argv[2], argv[3], wanted);
        return 0;
    }
    const bool windowed = argc >= 2 && std::strcmp(argv[1], "--window") == 0;
    // "x.ogg" runs headless on x.ogg, "--window x.ogg" runs windowed on x.ogg, and "--window"
    // alone runs windowed on the default movie.
    if (argc >= 2 && !windowed)
        movie = argv[1];
    else if (argc >= 3)
        movie = argv[2];
    TimeDecoding(movie, Output::kNone);
    TimeDecoding(movie, Output::kPacked);
    TimeDecoding(movie, Output::kArgb);
    TimeSteps(movie);
    TimeConversion(movie);
    TimeEntity(movie, !windowed);
    return 0;
}
