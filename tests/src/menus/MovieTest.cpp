/** @file MovieTest.cpp The generated movies decoded, the movie entity's clock, repeat and damaged files, and the intro screen. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "menus/CMenuBGScreen.h"
#include "menus/CMovieScreen.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/Audio/OpenALDevice.h"
#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CMovieEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/MovieDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace AppTest;

namespace {

// Builds the path of a movie under the game folder's data/Video directory. The decoder tests use
// it to open files themselves, while the entity tests pass the backslashed game-relative name to
// PlayMovie instead.
std::string MoviePath(const std::string& file) { return GameFolder() + "data/Video/" + file; }

class MovieTest : public AppFixture {
protected:
    Brannok::CMovieEntity* Play(const std::string& file, bool repeat = false, const std::string& sound = "")
    {
        // Repeat is set before PlayMovie, so the first run already loops or not. The sound track
        // defaults to an empty name.
        auto* movie = Brannok::CMovieEntity::CreateMovieEntity();
        movie->SetRepeat(repeat);
        movie->PlayMovie(file, sound);
        return movie;
    }
    // Updates the entity alone, the way the frame loop would, for the given seconds.
    static int Run(Brannok::CMovieEntity* movie, float seconds, float dt)
    {
        // The bound seconds - dt/2 absorbs drift in the float sum of dt. For example, Run(movie,
        // 1.0f, 1.0f / 300) does 300 updates: t may end a hair under 1.0, but never under 1 -
        // 1/600. The loop stops early once the movie stops, and the count includes the update that
        // stopped it.
        int updates = 0;
        for (float t = 0; t < seconds - dt / 2 && movie->IsPlaying(); t += dt, ++updates)
            movie->Update(dt);
        return updates;
    }
    // Through the logos and the loading screen to the first frame of the intro.
    TarnFramework::CMovieScreen* ReachIntro()
    {
        // Each logo is waited for and then skipped with a space. If one never appears, there is no
        // intro to reach.
        for (const char* screen : {"Distr1LogoScreen", "DistrLogoScreen", "VornLogoScreen"}) {
            if (!RunUntil(screen))
                return nullptr;
            PressKey(HGEK_SPACE);
        }
        if (!RunUntil("LoadScreen"))
            return nullptr;
        // The load screen ignores keys until its prompt, so space is pressed repeatedly, at most
        // 200 times, until the movie screen exists.
        for (int i = 0; i < 200 && !Find("MovieScreen"); ++i)
            PressKey(HGEK_SPACE);
        // The result is null when no movie screen was found or the entity is of another type.
        return dynamic_cast<TarnFramework::CMovieScreen*>(Find("MovieScreen"));
    }
    uint32_t TexturePixel(Brannok::CMovieEntity* movie, int x, int y)
    {
        // The pixel is read at row y with the texture's own width as stride, because the texture
        // may be wider than the 640-pixel picture. A failed lock yields 0, and the texture is
        // unlocked either way.
        DWORD* pixels = app->hge->Texture_Lock(movie->texture, true);
        const uint32_t value = pixels ? pixels[y * app->hge->Texture_GetWidth(movie->texture) + x] : 0;
        app->hge->Texture_Unlock(movie->texture);
        return value;
    }
};

// Each generated movie must decode to 640×480 pictures at its rate and length. Intro is 25 fps for
// ten seconds, giving 250 pictures; MainMenu is 20 fps for four seconds, giving 80. Past the end,
// NextPicture keeps returning false.
TEST(MovieDecoderTest, GeneratedMoviesHaveTheirSizeRateAndLength)
{
    struct Case {
        const char* file;
        uint32_t fps;
        int pictures;
    } cases[] = {{"intro.ogg", 25, 250}, {"MainMenu.ogg", 20, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Brannok::MovieDecoder decoder;
        std::string why;
        // The decoder takes the stream by unique_ptr and fills why on failure, so the message is
        // printed with the assertion.
        ASSERT_TRUE(decoder.Open(std::make_unique<std::ifstream>(MoviePath(c.file), std::ios::binary), why)) << why;
        EXPECT_EQ(decoder.GetPictureWidth(), 640);
        EXPECT_EQ(decoder.GetPictureHeight(), 480);
        // The integer division turns a rate such as 25/1 into 25.
        EXPECT_EQ(decoder.GetFpsNumerator() / decoder.GetFpsDenominator(), c.fps);
        std::vector<uint32_t> packed;
        int pictures = 0;
        while (decoder.NextPicture(packed)) {
            // A packed picture holds one value per pixel with no row padding.
            ASSERT_EQ(packed.size(), 640u * 480u);
            ++pictures;
        }
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_TRUE(decoder.IsEndOfFile());
        EXPECT_FALSE(decoder.NextPicture(packed));
    }
}

// A packed value holds Y in bits 16–23, Cb in 8–15 and Cr in 0–7. For example, 0x108080 is Y 16
// with neutral chroma and must give opaque black; Y 235 must give white. Each colour byte may be
// off by 2, but alpha must be exactly 0xFF.
TEST(MovieDecoderTest, ColourConversionFollowsBt601)
{
    struct Case {
        uint32_t packed, argb;
    } cases[] = {
        {0x108080, 0xFF000000}, {0xEB8080, 0xFFFFFFFF},  // studio black and white
        {0x515AF0, 0xFFFF0000}, {0x29F06E, 0xFF0000FF},  // red and blue
        {0x008080, 0xFF000000}, {0xFF8080, 0xFFFFFFFF},  // out of range clamps, never wraps
    };
    for (const Case& c : cases) {
        const uint32_t got = Brannok::PackedToArgb(c.packed);
        // The red, green and blue bytes are compared one at a time so the tolerance applies per
        // channel.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.argb >> shift) & 0xFF), 2)
                << std::hex << c.packed;
        EXPECT_EQ(got >> 24, 0xFFu);
    }
}

// Planes holding every Cb, Cr pair under a spread of Y, through the eight-pixel lanes and the
// one-pixel path (an odd offset or edge), rows laid out either way in memory: every pixel as the
// tables give it, clamps included, and nothing written outside the area.
TEST(MovieDecoderTest, PlanesConvertLikeTheTablesWhereverThePictureLies)
{
    // Chroma is subsampled two by two: luma pixel (x, y) takes chroma (x/2, y/2). A 256×256 chroma
    // plane therefore holds every Cb value across and every Cr value down, under a 512×512 luma
    // plane.
    constexpr int kChroma = 256, kWidth = 2 * kChroma, kHeight = 2 * kChroma;
    std::vector<unsigned char> samples[3] = {std::vector<unsigned char>(size_t(kWidth) * kHeight),
                                             std::vector<unsigned char>(size_t(kChroma) * kChroma),
                                             std::vector<unsigned char>(size_t(kChroma) * kChroma)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            samples[0][size_t(y) * kWidth + x] = static_cast<unsigned char>((x * 37 + y * 101) & 255);
    for (int y = 0; y < kChroma; ++y)
        for (int x = 0; x < kChroma; ++x) {
            // Cb follows the column and Cr the row, so the plane covers all 65536 pairs once.
            samples[1][size_t(y) * kChroma + x] = static_cast<unsigned char>(x);
            samples[2][size_t(y) * kChroma + x] = static_cast<unsigned char>(y);
        }
    // The same planes stored bottom row first, read through a negative stride as the codec gives them.
    std::vector<unsigned char> upwards[3];
    Brannok::MoviePicture down, up;
    for (int i = 0; i < 3; ++i) {
        const int w = i == 0 ? kWidth : kChroma, h = i == 0 ? kHeight : kChroma;
        upwards[i].resize(samples[i].size());
        for (int y = 0; y < h; ++y)
            std::copy_n(samples[i].begin() + ptrdiff_t(y) * w, w, upwards[i].begin() + ptrdiff_t(h - 1 - y) * w);
        // The plane is given as first row's address, width, height and stride. Downward planes
        // start at the buffer and step forward by the width.
        down.planes[i] = {samples[i].data(), w, h, w};
        // The upward plane starts at the buffer's last row, which holds the picture's top row. The
        // negative stride then walks back through memory, so row r reads the same samples as in
        // the downward plane.
        up.planes[i] = {upwards[i].data() + size_t(h - 1) * w, w, h, -w};
    }
    std::vector<unsigned char> copiedSamples;
    Brannok::MoviePicture copied;
    // CopyPicture copies the upward planes into copiedSamples and describes the copy in copied.
    // The third case then checks the copy converts like the original.
    Brannok::MovieDecoder::CopyPicture(up, copiedSamples, copied);
    struct Case {
        const char* what;
        const Brannok::MoviePicture* picture;
        // picX and picY offset the read into the picture; x0..x1 by y0..y1 is the area written.
        // Target pixel (x, y) must hold picture pixel (picX + x, picY + y).
        int picX, picY, x0, y0, x1, y1;
    } cases[] = {
        {"whole, in lanes", &down, 0, 0, 0, 0, kWidth, kHeight},
        {"rows upwards", &up, 0, 0, 0, 0, kWidth, kHeight},
        {"a copy of the upward rows", &copied, 0, 0, 16, 32, 496, 480},
        {"odd offset", &down, 1, 1, 0, 0, kWidth - 1, kHeight - 1},
        {"odd area with a tail", &down, 0, 0, 3, 5, 203, 77},
        {"even area with a tail", &down, 2, 0, 4, 9, 31, 40},
    };
    constexpr uint32_t kUntouched = 0x12345678u;
    for (const bool wide : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(wide ? "wide lanes where the processor has them" : "narrow lanes");
        Brannok::AllowWideLanes(wide);
        // Each output row has three spare values after the area, prefilled with kUntouched, so a
        // write past x1 is caught.
        const int across = c.x1 - c.x0, pitch = across + 3;
        // The buffer holds only the area's rows: the pixel at (x0, y0) is out[0].
        std::vector<uint32_t> out(size_t(pitch) * (c.y1 - c.y0), kUntouched);
        Brannok::ConvertPicture(*c.picture, c.picX, c.picY, kWidth - c.picX, kHeight - c.picY, out.data(), pitch,
                                c.x0, c.y0, c.x1, c.y1);
        size_t wrong = 0, outside = 0;
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1 + 3; ++x) {
                const uint32_t got = out[size_t(y - c.y0) * pitch + (x - c.x0)];
                if (x >= c.x1) {
                    outside += got != kUntouched;
                    continue;
                }
                const int lx = c.picX + x, ly = c.picY + y;
                // The expected value is rebuilt exactly as the decoder packs it, with Y shifted by
                // 16 and Cb by 8 over Cr, then converted by PackedToArgb.
                const uint32_t packed = uint32_t(samples[0][size_t(ly) * kWidth + lx]) << 16 |
                                        uint32_t(samples[1][size_t(ly / 2) * kChroma + lx / 2]) << 8 |
                                        samples[2][size_t(ly / 2) * kChroma + lx / 2];
                wrong += got != Brannok::PackedToArgb(packed);
            }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(outside, 0u);
    }
    // Wide lanes are switched back on, so the tests that follow run with the setting true.
    Brannok::AllowWideLanes(true);
}

// Only the blocks that changed are converted again: every picture of the loop must still come
// out as if it were converted whole, and a block left unmarked must really be unchanged.
TEST(MovieDecoderTest, PicturesConvertedAsDecodedMatchThePackedOnesConvertedOneByOne)
{
    // Both decoders read the same file. One yields packed pictures converted here one by one; the
    // other converts as it decodes and marks the blocks it changed.
    Brannok::MovieDecoder packedDecoder, argbDecoder;
    std::string why;
    ASSERT_TRUE(packedDecoder.Open(std::make_unique<std::ifstream>(MoviePath("MainMenu.ogg"), std::ios::binary), why));
    ASSERT_TRUE(argbDecoder.Open(std::make_unique<std::ifstream>(MoviePath("MainMenu.ogg"), std::ios::binary), why));
    std::vector<uint32_t> packed, argb, last;
    // ChangedBlocks has one byte per kBlock-square block, row by row, BlockColumns to a row.
    const int columns = argbDecoder.BlockColumns(), block = Brannok::MovieDecoder::kBlock;
    size_t unchangedBlocks = 0;
    for (int picture = 0; packedDecoder.NextPicture(packed); ++picture) {
        ASSERT_TRUE(argbDecoder.NextArgbPicture(argb));
        ASSERT_EQ(argb.size(), packed.size());
        size_t differing = 0, unmarkedChanges = 0;
        const std::vector<uint8_t>& changed = argbDecoder.ChangedBlocks();
        ASSERT_EQ(changed.size(), size_t(columns) * argbDecoder.BlockRows());
        for (size_t i = 0; i < packed.size(); ++i) {
            differing += argb[i] != Brannok::PackedToArgb(packed[i]);
            // 640 is the picture width, so i maps to column i % 640 and row i / 640.
            const int x = int(i % 640), y = int(i / 640);
            // On the first picture last is empty, so any pixel in an unmarked block counts as a
            // change. Every block must therefore be marked for picture 0.
            if (!changed[size_t(y / block) * columns + x / block])
                unmarkedChanges += last.empty() || argb[i] != last[i];
        }
        EXPECT_EQ(differing, 0u) << "picture " << picture;
        EXPECT_EQ(unmarkedChanges, 0u) << "picture " << picture;
        // Picture 0 is left out because all its blocks are marked. Later unmarked blocks show the
        // tracking spared work.
        if (picture > 0)
            unchangedBlocks += size_t(std::count(changed.begin(), changed.end(), 0));
        last = argb;
    }
    EXPECT_FALSE(argbDecoder.NextArgbPicture(last));
    EXPECT_GT(unchangedBlocks, 0u) << "every block converted every time";
}

// At 25 fps a slot lasts 0.04 s, which is twelve updates at 300 a second, and picture k comes due
// at (k+1)/25 s. So nothing is uploaded by 0.03 s. By 1.03 s, pictures 0 to 24 have been uploaded
// once each: 25 uploads, not one per update.
TEST_F(MovieTest, AtThreeHundredUpdatesASecondAPictureIsUploadedOncePerSlot)
{
    ASSERT_TRUE(Start());
    auto* movie = Play("data\\Video\\intro.ogg");
    ASSERT_TRUE(movie->IsPlaying());
    EXPECT_LE(movie->GetQueuedFrames(), Brannok::CMovieEntity::kDefaultMaxFrames);
    Run(movie, 0.03f, 1.0f / 300);
    EXPECT_EQ(movie->GetUploadCount(), 0) << "slot 0 shows nothing yet";
    Run(movie, 1.0f, 1.0f / 300);
    EXPECT_EQ(movie->GetUploadCount(), 25);
    EXPECT_EQ(movie->GetShownFrame(), 24);
    // The opening rises from the deep: the first pictures are dark blue.
    const uint32_t centre = TexturePixel(movie, 320, 240);
    // The red byte is under 60, blue outweighs red and alpha is opaque.
    EXPECT_LT((centre >> 16) & 0xFF, 60u) << std::hex << centre;
    EXPECT_GT(centre & 0xFF, (centre >> 16) & 0xFF) << std::hex << centre;
    EXPECT_EQ(centre >> 24, 0xFFu);
}

// The texture is written only where the picture changed, straight from the decoder's planes (or
// a copy of them when more pictures wait): whatever the pace, the queue's depth or a lock that
// fails, every picture shown must be in the texture as if converted whole.
TEST_F(MovieTest, EveryPictureShownIsInTheTextureAsIfConvertedWhole)
{
    // MainMenu runs at 20 fps, a 0.05 s slot. A dt of 0.01 shows every picture, 0.13 spans more
    // than two slots so pictures are passed over, and maxFrames bounds the queue.
    struct Case {
        const char* what;
        float dt;
        int maxFrames;
        int lockHeldAt;  // the texture is held locked while this picture is due, or -1
    } cases[] = {
        {"every picture", 0.01f, 1, -1},
        {"pictures passed over", 0.13f, 1, -1},
        {"three waiting, some passed over", 0.07f, 3, -1},
        {"a lock that fails", 0.06f, 2, 20},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* movie = Brannok::CMovieEntity::CreateMovieEntity();
        movie->SetMaxFrames(c.maxFrames);
        movie->PlayMovie("data\\Video\\MainMenu.ogg");
        Brannok::MovieDecoder reference;
        std::string why;
        ASSERT_TRUE(reference.Open(std::make_unique<std::ifstream>(MoviePath("MainMenu.ogg"), std::ios::binary), why));
        std::vector<uint32_t> packed;
        int referenceAt = -1, checked = 0, failedUploads = 0;
        bool lockHeld = false;
        while (movie->IsPlaying()) {
            const int uploads = movie->GetUploadCount();
            // The lock is held only once, when the next picture to be shown reaches lockHeldAt;
            // lockHeld keeps it from happening twice.
            const bool hold = !lockHeld && c.lockHeldAt >= 0 && movie->GetShownFrame() + 1 >= c.lockHeldAt;
            lockHeld = lockHeld || hold;
            if (hold) {
                // Holding the texture locked across Update makes the entity's own lock fail for
                // that update.
                ASSERT_NE(app->hge->Texture_Lock(movie->texture, true), nullptr);
            }
            movie->Update(c.dt);
            if (hold) {
                app->hge->Texture_Unlock(movie->texture);
                // An update under the held lock must upload nothing; exactly one such update is
                // expected per case.
                failedUploads += movie->GetUploadCount() == uploads;
                continue;
            }
            // Only updates that uploaded are checked, and none after the movie has stopped.
            if (movie->GetUploadCount() == uploads || !movie->IsPlaying())
                continue;
            // The reference decoder may skip several pictures to catch up, because the entity can
            // pass pictures over.
            while (referenceAt < movie->GetShownFrame() && reference.NextPicture(packed))
                ++referenceAt;
            ASSERT_EQ(referenceAt, movie->GetShownFrame());
            const DWORD* pixels = app->hge->Texture_Lock(movie->texture, true);
            ASSERT_NE(pixels, nullptr);
            const int pitch = app->hge->Texture_GetWidth(movie->texture);
            size_t differing = 0;
            for (size_t i = 0; i < packed.size(); ++i)
                differing += pixels[(i / 640) * pitch + i % 640] != Brannok::PackedToArgb(packed[i]);
            app->hge->Texture_Unlock(movie->texture);
            EXPECT_EQ(differing, 0u) << "picture " << referenceAt;
            EXPECT_LE(movie->GetQueuedFrames(), c.maxFrames);
            ++checked;
        }
        // At dt above 0.1 fewer pictures are shown, so the lower bound is 20 instead of 40.
        EXPECT_GT(checked, c.dt > 0.1f ? 20 : 40);
        EXPECT_EQ(failedUploads, c.lockHeldAt >= 0 ? 1 : 0);
        // Picture 79 is the last of the 80.
        EXPECT_EQ(movie->GetShownFrame(), 79) << "the last picture is shown, late or not";
        movie->Kill();
    }
}

// The intro is 250 pictures at 25 fps. At 1/60 s each picture is uploaded: 250 uploads. At 1/8 s
// about three pictures fall due per update, so only about 80 are uploaded. Either way the movie
// ends near ten seconds and frees its sprite.
TEST_F(MovieTest, TheIntroEndsAfterItsLastPictureWhateverTheFrameRate)
{
    ASSERT_TRUE(Start());
    for (float dt : {1.0f / 60, 1.0f / 8}) {
        SCOPED_TRACE(dt);
        auto* movie = Play("data\\Video\\intro.ogg");
        const int updates = Run(movie, 12.0f, dt);
        EXPECT_FALSE(movie->IsPlaying());
        // Ten seconds of pictures: a slow game skips late pictures rather than stretch the movie.
        EXPECT_NEAR(updates * dt, 10.0f, 2 * dt + 0.05f);
        EXPECT_EQ(movie->GetShownFrame(), 249);
        if (dt < 0.05f)
            EXPECT_EQ(movie->GetUploadCount(), 250);
        else
            EXPECT_LT(movie->GetUploadCount(), 100);
        EXPECT_EQ(movie->sprite, nullptr);
        movie->Kill();
    }
}

// MainMenu is 80 pictures at 20 fps, four seconds a run. By 3.9 s picture 75 is shown, since
// (75+1)/20 = 3.8. At 4.2 s the second run is under ten pictures in. After 16.2 s the fifth run
// has begun.
TEST_F(MovieTest, ARepeatingMovieStartsAgainFromItsFirstPicture)
{
    ASSERT_TRUE(Start());
    auto* movie = Play("data\\Video\\MainMenu.ogg", true);
    Run(movie, 3.9f, 0.01f);
    EXPECT_EQ(movie->GetRunCount(), 1);
    EXPECT_GE(movie->GetShownFrame(), 75);
    const HTEXTURE texture = movie->texture;
    Run(movie, 0.3f, 0.01f);
    EXPECT_EQ(movie->GetRunCount(), 2);
    EXPECT_LT(movie->GetShownFrame(), 10);
    EXPECT_EQ(movie->texture, texture) << "the loop keeps its texture, so no empty picture flashes";
    Run(movie, 12.0f, 0.01f);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(movie->GetRunCount(), 5);
    movie->StopMovie();
    EXPECT_FALSE(movie->IsPlaying());
    // Stopping releases the texture, leaving its handle 0.
    EXPECT_EQ(movie->texture, 0u);
}

// A second PlayMovie while playing is ignored. The intro goes on, so 0.2 s at 25 fps adds exactly
// five pictures.
TEST_F(MovieTest, PlayingWhilePlayingChangesNothing)
{
    ASSERT_TRUE(Start());
    auto* movie = Play("data\\Video\\intro.ogg");
    Run(movie, 1.0f, 0.02f);
    const int shown = movie->GetShownFrame();
    movie->PlayMovie("data\\Video\\MainMenu.ogg");
    EXPECT_EQ(movie->videoFile, "data\\Video\\intro.ogg");
    Run(movie, 0.2f, 0.02f);
    EXPECT_EQ(movie->GetShownFrame(), shown + 5);
    EXPECT_EQ(movie->GetRunCount(), 1);
}

TEST_F(MovieTest, TheSoundTrackLeadsThePictureButNeverHoldsItBack)
{
    ASSERT_TRUE(Start());
    std::string error;
    // A loopback device renders the mix into memory only when asked, so the test decides how far
    // the sound track advances.
    auto device = Brannok::OpenALDevice::OpenLoopback(44100, error);
    ASSERT_TRUE(device) << error;
    // The raw pointer is taken before ownership moves to the audio manager; the manager then keeps
    // the device alive.
    Brannok::OpenALDevice* mixer = device.get();
    ASSERT_TRUE(app->audio->UseDevice(std::move(device)));
    std::vector<float> mixed;
    auto hear = [&](double seconds) {
        const size_t frames = static_cast<size_t>(seconds * 44100);
        // Two floats per frame, since the mix is stereo.
        mixed.resize(frames * 2);
        ASSERT_TRUE(mixer->Render(mixed.data(), frames));
    };

    auto* movie = Play("data\\Video\\intro.ogg", false, "data\\music\\intro.ogg");
    ASSERT_NE(movie->audio, nullptr) << TarnTest::RecentLogRows();
    ASSERT_EQ(movie->sampleRate, 44100);
    // Rendering half a second moves the sound ahead of the pictures. A single 0.01 s update then
    // brings the movie time to about 0.5 s, and at 25 fps that is at least picture 10.
    hear(0.5);
    movie->Update(0.01f);
    EXPECT_NEAR(movie->time, 0.5f, 0.03f) << "the sound ran ahead: the picture jumps to it";
    EXPECT_GE(movie->GetShownFrame(), 10);
    // With no sound rendered the track stands still, yet the pictures advance on their own clock
    // to one second.
    Run(movie, 0.5f, 0.01f);
    EXPECT_NEAR(movie->time, 1.0f, 0.03f) << "the sound lags: the picture keeps its own time";

    movie->Pause();
    // While paused, rendering more mix must not move the sample position.
    const long held = movie->audio->GetSamplePosition();
    hear(0.3);
    EXPECT_EQ(movie->audio->GetSamplePosition(), held);
    movie->Resume();
    hear(0.1);
    EXPECT_GT(movie->audio->GetSamplePosition(), held);
    movie->Kill();

    // A repeat starts the sound track again with the pictures.
    auto* loop = Play("data\\Video\\MainMenu.ogg", true, "data\\music\\intro.ogg");
    hear(1.0);
    Run(loop, 3.5f, 0.01f);
    ASSERT_EQ(loop->GetRunCount(), 2);
    ASSERT_NE(loop->audio, nullptr);
    EXPECT_LT(loop->audio->GetSamplePosition(), 4410);
    EXPECT_TRUE(loop->audio->IsPlaying());
}

TEST_F(MovieTest, DamagedOrMissingFilesLeaveAWarningAndAStoppedMovie)
{
    const std::string intro = ReadFile(MoviePath("intro.ogg"));
    ASSERT_GT(intro.size(), 100000u);
    // Every 997th byte from offset 20000 is flipped, so the start of the file stays whole and the
    // movie still opens.
    std::string flipped = intro;
    for (size_t i = 20000; i < flipped.size(); i += 997)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    std::string garbage(50000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919u) >> 3);
    // This case is expected to open with no Theora stream found.
    std::string headerOnly = intro.substr(0, 58);  // the first page, then nothing
    const std::string sound = ReadFile(GameFolder() + "data/music/intro.ogg");
    ASSERT_GT(sound.size(), 1000u);
    std::string badHeader = intro;
    // A single inverted byte near the start is enough to make the movie fail to open with the
    // Theora-stream warning.
    badHeader[40] = static_cast<char>(badHeader[40] ^ 0xFF);  // inside the identification header
    struct Case {
        const char* what;
        std::string bytes;  // empty with `missing`
        bool missing;
        bool plays;          // right after PlayMovie
        const char* warning;  // a row of the log, or null
    } cases[] = {
        {"no file", "", true, false, "Can't open movie file: "},
        {"empty file", "", false, false, "Theora stream not found in file: "},
        {"garbage", garbage, false, false, "Theora stream not found in file: "},
        {"cut after the first page", headerOnly, false, false, "Theora stream not found in file: "},
        {"damaged header", badHeader, false, false, "Theora stream not found in file: "},
        {"a sound file, not a movie", sound, false, false,
         "Theora stream not found in file: "},
        {"cut in the middle", intro.substr(0, intro.size() / 2), false, true, nullptr},
        {"flipped bytes", flipped, false, true, nullptr},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so the missing case does not find the previous case's bytes.
        const std::string file = folder + "movie.ogg";
        std::filesystem::remove(file);
        if (!c.missing)
            WriteFile(file, c.bytes);
        // Warnings must not raise the error count, so it is read before each case.
        const int errors = Brannok::GetLog().GetErrorCount();
        auto* movie = Play(file, true);
        EXPECT_EQ(movie->IsPlaying(), c.plays) << TarnTest::RecentLogRows();
        if (c.warning) {
            EXPECT_NE(TarnTest::RecentLogRows().find(std::string(c.warning) + file), std::string::npos)
                << TarnTest::RecentLogRows();
        }
        // Repeating or not, a broken movie reaches its end: nothing waits on it forever.
        Run(movie, 6.0f, 0.05f);
        movie->SetRepeat(false);
        Run(movie, 12.0f, 0.05f);
        EXPECT_FALSE(movie->IsPlaying());
        EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors);
        movie->Kill();
    }
}

// A new player cannot skip. The 640-pixel picture is scaled by 1.25 to 800, and each PressKey here
// is counted as 0.1 s. The menu must open when the ten-second intro ends.
TEST_F(MovieTest, TheIntroPlaysThroughForANewPlayerThenTheMenuOpens)
{
    ASSERT_TRUE(Start());
    auto* screen = ReachIntro();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->skippable, 0) << "nobody is selected yet";
    ASSERT_TRUE(screen->IsMoviePlaying());
    EXPECT_FLOAT_EQ(screen->GetMovie()->GetAbsScaleX(), 1.25f);
    float t = 0;
    while (!Find("MenuScreen") && t < 15) {
        PressKey(HGEK_SPACE);  // a new player cannot skip
        t += 0.1f;
    }
    EXPECT_TRUE(Find("MenuScreen"));
    EXPECT_NEAR(t, 10.0f, 0.3f);
}

// With skipping allowed, a key or a click ends the intro within 0.2 s even with 310 s left.
// Without it, the 1 s remaining runs out by 1.1 s.
TEST_F(MovieTest, APlayerWhoHasSeenTheIntroSkipsItWithAKeyOrAClick)
{
    struct Case {
        const char* what;
        bool click;
        bool skippable;
        float remaining;
        float endsBy;
    } cases[] = {
        {"a key", false, true, 310, 0.2f},
        {"a click", true, true, 310, 0.2f},
        {"the time limit", false, false, 1.0f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start());
        auto* screen = ReachIntro();
        ASSERT_NE(screen, nullptr);
        screen->skippable = c.skippable ? 1 : 0;
        screen->remaining = c.remaining;
        // Two steps first, so the intro has not ended before the key or click.
        Steps(2);
        ASSERT_FALSE(Find("MenuScreen"));
        float t = 0;
        if (c.click)
            Click(400, 300);
        else if (c.skippable)
            PressKey(HGEK_SPACE);
        while (!Find("MenuScreen") && t < 5) {
            Step();
            t += 0.05f;
        }
        EXPECT_TRUE(Find("MenuScreen"));
        EXPECT_LE(t, c.endsBy);
        // The application is reset and the held reference released, so the next Start begins from
        // a fresh application.
        app.reset();
        held->Release();
        held = nullptr;
    }
}

// Two hundred steps are ten seconds, so the four-second backdrop loop has begun its third run. At
// 20 fps, over 150 pictures have been uploaded.
TEST_F(MovieTest, TheMenuBackdropMovieKeepsLooping)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ReachMenu());
    auto* backdrop = dynamic_cast<TarnFramework::CMenuBGScreen*>(Find("MenuBGScreen"));
    ASSERT_NE(backdrop, nullptr);
    Brannok::CMovieEntity* movie = backdrop->GetMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_FLOAT_EQ(movie->GetAbsScaleX(), 1.25f);
    ASSERT_NE(backdrop->GetStillWater(), nullptr);
    EXPECT_FALSE(backdrop->GetStillWater()->visible);
    Steps(200);  // ten seconds: two and a half loops
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_GE(movie->GetRunCount(), 3);
    EXPECT_GT(movie->GetUploadCount(), 150);
    // A movie that stops leaves still water behind the picture, not black.
    movie->StopMovie();
    Step();
    // Still water stays hidden while the movie plays and shows once it stops.
    EXPECT_TRUE(backdrop->GetStillWater()->visible);
}

}  // namespace
