/** @file AudioTestTracks.cpp Track rules seen through a recording device, damaged files, and the silent path. */
#include "AudioTestSupport.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioStream.h"
#include "Engine/Audio/OggDecoder.h"
#include "Engine/CAmbientSoundTrack.h"
#include "Engine/CLog.h"
#include "Engine/CMusicTrack.h"
#include "Engine/CSoundTrack.h"

#include "hge.h"

#include <cstdlib>

using namespace AudioTest;
using Brannok::AudioManager;

namespace {

// Shared by a RecordingStream and the fixture's `records` list through the shared_ptr, so a test
// can read the manager's requests and also poke state, as setting `playing` to false to act as if
// the stream reached its end. `volume` starts at -1, so a volume that was never set cannot be
// mistaken for a set one.
struct StreamRecord {
    bool playing = false;
    bool repeat = false;
    float volume = -1.0f;
    int starts = 0;
    int stops = 0;
};

// Plays nothing; remembers what the manager asked of each stream.
class RecordingStream : public Brannok::AudioStream {
public:
    explicit RecordingStream(std::shared_ptr<StreamRecord> shared) : record(std::move(shared)) {}
    // A start is counted only on the change from stopped to playing, so a Play on a running stream
    // leaves `starts` unchanged, while a restart after `playing` was cleared by hand adds one.
    void Play() override
    {
        if (!record->playing)
            ++record->starts;
        record->playing = true;
    }
    // Unlike Play, every Stop is counted, even one on a stream that is already stopped.
    void Stop() override
    {
        record->playing = false;
        ++record->stops;
    }
    bool IsPlaying() const override { return record->playing; }
    void SetRepeat(bool value) override { record->repeat = value; }
    void SetVolume(float value) override { record->volume = value; }
    float GetVolume() const override { return record->volume; }
    void Service() override {}

private:
    std::shared_ptr<StreamRecord> record;
};

// Reports an output, so UseDevice accepts it. CreateStream ignores the decoder, the flag and the
// error text and appends a fresh record, so `records[i]` is the i-th stream the manager asked for.
class RecordingDevice : public Brannok::AudioDevice {
public:
    explicit RecordingDevice(std::vector<std::shared_ptr<StreamRecord>>* out) : records(out) {}
    bool HasOutput() const override { return true; }
    std::unique_ptr<Brannok::AudioStream> CreateStream(std::unique_ptr<Brannok::OggDecoder>, bool,
                                                       std::string&) override
    {
        records->push_back(std::make_shared<StreamRecord>());
        return std::make_unique<RecordingStream>(records->back());
    }

private:
    // Points at the fixture's vector, which must outlive every stream; Reset destroys the manager
    // before it clears the vector.
    std::vector<std::shared_ptr<StreamRecord>>* records;
};

class AudioTracksTest : public EngineTest::ScratchTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because `folder` is only known after it.
        ScratchTest::SetUp();
        system = hgeCreate(HGE_VERSION);
        Brannok::GetLog().SetPath(folder + "Log.html");
        Brannok::GetLog().OpenRun();
        tone = folder + "tone.ogg";
        EngineTest::WriteFile(tone, std::string(ToneFile().begin(), ToneFile().end()));
        Reset();
    }
    void TearDown() override
    {
        // The manager and its streams go before the system instance is released.
        manager.reset();
        system->Release();
        ScratchTest::TearDown();
    }

    // Encoded once per process through the function-local static: a mono tone of 440 Hz, 0.05 s
    // long, at amplitude 0.5.
    static const std::vector<unsigned char>& ToneFile()
    {
        static const std::vector<unsigned char> file = EncodeTone(440.0, 0.05, 0.5f, 1);
        return file;
    }

    // A fresh manager on a fresh recording device.
    void Reset()
    {
        // The old manager goes first so that its streams drop their records before the list is
        // emptied; the new device then numbers its streams from 0 again.
        manager.reset();
        records.clear();
        manager = std::make_unique<AudioManager>();
        // A failed ASSERT here leaves only Reset; the calling test goes on.
        ASSERT_TRUE(manager->UseDevice(std::make_unique<RecordingDevice>(&records)));
    }

    // With the default 0.1 s, 50 updates make the 5 s of a full fade.
    void Updates(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            manager->Update(dt);
    }

    std::vector<std::string> Rows() const { return EngineTest::LogRows(EngineTest::ReadFile(folder + "Log.html")); }

    HGE* system = nullptr;
    std::string tone;
    std::unique_ptr<AudioManager> manager;
    std::vector<std::shared_ptr<StreamRecord>> records;
};

// Every track gets a full fade of 0.999 from its first update, and the product is floored to
// hundredths. For example, track 0.3 with sound volume 0.7 gives 0.3 * 0.7 * 0.999 = 0.20979,
// which floors to 20 and then to 0.20. Track 0.5 gives 0.4995, which becomes 0.49.
TEST_F(AudioTracksTest, OutputVolumeIsTrackVolumeTimesFadeTimesUserVolumeInHundredths)
{
    enum class Kind { Sound, Music, Ambient };
    struct Case {
        Kind kind;
        float trackVolume;
        float soundVolume;
        float musicVolume;
        float expected;
    };
    const Case cases[] = {
        {Kind::Music, 1.0f, 1.0f, 0.8f, 0.79f},                                            // floor(79.92) / 100
        {Kind::Music, 0.5f, 1.0f, 1.0f, 0.49f},   {Kind::Music, 1.7f, 1.0f, 1.0f, 0.99f},  // registration clamps to 1
        {Kind::Sound, 1.0f, 1.0f, 0.2f, 0.99f},   {Kind::Sound, 0.3f, 0.7f, 1.0f, 0.20f},
        {Kind::Sound, -2.0f, 1.0f, 1.0f, 0.0f},   {Kind::Sound, 1.0f, 3.0f, 1.0f, 0.99f},  // the user volume clamps too
        {Kind::Ambient, 1.0f, 0.5f, 1.0f, 0.49f},  // ambient loops follow the sound volume
    };
    for (const Case& c : cases) {
        // The pointer difference gives the case index.
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        // A fresh manager per case keeps `records.at(0)` on this case's only stream.
        Reset();
        manager->SetSoundVolume(c.soundVolume);
        manager->SetMusicVolume(c.musicVolume);
        switch (c.kind) {
            case Kind::Sound:
                ASSERT_TRUE(manager->AddSound("T", tone, c.trackVolume));
                manager->PlaySound("T", false);
                break;
            case Kind::Music:
                ASSERT_TRUE(manager->AddMusic("T", tone, c.trackVolume));
                manager->PlayMusic("T", false);
                break;
            case Kind::Ambient:
                ASSERT_TRUE(manager->AddAmbient("T", tone, c.trackVolume));
                manager->PlayAmbient("T", false);
                break;
        }
        // The volume product reaches the stream only through an update.
        manager->Update(0.1f);
        EXPECT_FLOAT_EQ(records.at(0)->volume, c.expected);
    }
}

TEST_F(AudioTracksTest, SoundVolumeReachesAmbientLoopsNextFrameButNotPlayingEffects)
{
    ASSERT_TRUE(manager->AddSound("Fx", tone, 1.0f));
    ASSERT_TRUE(manager->AddAmbient("Sea", tone, 1.0f));
    manager->PlaySound("Fx", false);
    manager->PlayAmbient("Sea", false);
    manager->Update(0.1f);
    manager->SetSoundVolume(0.5f);
    // SetSoundVolume changes nothing before the next update, so the ambient stream still shows
    // 0.99.
    EXPECT_FLOAT_EQ(records[1]->volume, 0.99f);
    manager->Update(0.1f);
    EXPECT_FLOAT_EQ(records[0]->volume, 0.99f);
    EXPECT_FLOAT_EQ(records[1]->volume, 0.49f);
    // The effect takes the new volume when it next starts.
    records[0]->playing = false;
    // Because `playing` was cleared, this Play counts as a new start and picks up the 0.49 volume.
    manager->PlaySound("Fx", false);
    EXPECT_FLOAT_EQ(records[0]->volume, 0.49f);
}

TEST_F(AudioTracksTest, LoopedEffectRestartsInTheFirstFrameAfterItEnds)
{
    ASSERT_TRUE(manager->AddSound("Loop", tone, 1.0f));
    ASSERT_TRUE(manager->AddSound("Once", tone, 1.0f));
    manager->PlaySound("Loop", true);
    manager->PlaySound("Once", false);
    // Neither stream is told; the manager has to notice on its own update.
    records[0]->playing = records[1]->playing = false;  // both reached their end
    manager->Update(0.02f);
    EXPECT_TRUE(records[0]->playing);
    EXPECT_EQ(records[0]->starts, 2);
    EXPECT_FALSE(records[1]->playing);

    manager->StopSound("Loop");
    // Three updates with no restart show that StopSound ends the looping.
    Updates(3);
    EXPECT_FALSE(records[0]->playing);
}

TEST_F(AudioTracksTest, FullFadeTakesFiveSecondsAtTheDefaultSpeed)
{
    ASSERT_TRUE(manager->AddMusic("A", tone, 1.0f));
    ASSERT_TRUE(manager->AddMusic("B", tone, 1.0f));
    Brannok::CMusicTrack* a = manager->FindMusic("A");
    manager->PlayMusic("A", true);
    EXPECT_TRUE(records[0]->repeat);
    EXPECT_FLOAT_EQ(records[0]->volume, 0.001f);  // the raw fade, until the first update
    Updates(49);
    EXPECT_LT(a->GetFade(), 0.99f);
    Updates(1);
    EXPECT_FLOAT_EQ(a->GetFade(), 0.999f);

    // The switch fades A down over the same 50 updates. A keeps playing until the fade reaches
    // 0.001 and is then stopped, while B plays.
    manager->PlayMusic("B", true);
    Updates(49);
    EXPECT_TRUE(records[0]->playing);
    EXPECT_GT(a->GetFade(), 0.001f);
    Updates(1);
    EXPECT_FALSE(records[0]->playing);
    EXPECT_FALSE(a->IsFadingOut());
    EXPECT_FLOAT_EQ(a->GetFade(), 0.001f);
    EXPECT_TRUE(records[1]->playing);

    // Without fading the stop comes with the next update.
    manager->StopMusic("B", false);
    // Even an update of 0.001 s carries out the stop.
    manager->Update(0.001f);
    EXPECT_FALSE(records[1]->playing);

    manager->SetFadeSpeed(0.0f);
    // A fade speed of zero is raised to 0.01, as read back through GetFadeSpeed.
    EXPECT_FLOAT_EQ(manager->GetFadeSpeed(), 0.01f);
}

// After 60 updates A is at full fade. Twenty updates of fading out bring it below 0.7. Playing it
// again turns the fade around on the same stream, with one start and no stop.
TEST_F(AudioTracksTest, PlayingTheCurrentMusicWhileItFadesOutBringsItBackWithoutRestart)
{
    ASSERT_TRUE(manager->AddMusic("A", tone, 1.0f));
    Brannok::CMusicTrack* a = manager->FindMusic("A");
    manager->PlayMusic("A", true);
    Updates(60);
    manager->StopMusic("A", true);
    Updates(20);
    const float lowest = a->GetFade();
    EXPECT_LT(lowest, 0.7f);
    manager->PlayMusic("A", true);
    Updates(5);
    EXPECT_GT(a->GetFade(), lowest);
    EXPECT_TRUE(a->IsFadingIn());
    EXPECT_EQ(records[0]->starts, 1);
    EXPECT_EQ(records[0]->stops, 0);
}

// Stopping A, which is not current, leaves B as the current music. The calls with the unknown name
// "Nothing" at the end only have to return.
TEST_F(AudioTracksTest, StoppingMusicThatIsNotCurrentLeavesTheCurrentOneToFadeLater)
{
    ASSERT_TRUE(manager->AddMusic("A", tone, 1.0f));
    ASSERT_TRUE(manager->AddMusic("B", tone, 1.0f));
    ASSERT_TRUE(manager->AddMusic("C", tone, 1.0f));
    manager->PlayMusic("A", false);
    manager->PlayMusic("B", false);
    manager->StopMusic("A", false);
    EXPECT_EQ(manager->GetCurrentMusic(), manager->FindMusic("B"));
    // B is still known as current, so starting C fades it out instead of
    // leaving it playing underneath.
    manager->PlayMusic("C", false);
    // One update is enough for all three streams to settle: A and B stopped, C playing.
    manager->Update(0.1f);
    EXPECT_FALSE(records[0]->playing);
    EXPECT_FALSE(records[1]->playing);
    EXPECT_TRUE(records[2]->playing);
    manager->StopMusic("C", false);
    EXPECT_EQ(manager->GetCurrentMusic(), nullptr);
    manager->StopMusic("Nothing", false);
    manager->PlayAmbient("Nothing", true);
}

TEST_F(AudioTracksTest, UnreadableFilesAreNotRegisteredAndLeaveAnErrorRow)
{
    const std::vector<unsigned char> good = ToneFile();
    // The first 60 bytes of a valid file, so the tone data is cut off.
    std::vector<unsigned char> headersOnly(good.begin(), good.begin() + 60);
    const std::vector<unsigned char> garbage(3000, 0x5A);
    const std::vector<unsigned char> six = EncodeTone(440.0, 0.05, 0.5f, 6);
    struct Case {
        const char* file;
        const std::vector<unsigned char>* bytes;  // null: the file does not exist
        const char* reason;
    };
    const std::vector<unsigned char> empty;
    // A null `bytes` means no file is written, so the path does not exist; the other cases write
    // bytes that are empty, garbage, cut short or in six channels.
    const Case cases[] = {
        {"missing.ogg", nullptr, "cannot be read"},
        {"empty.ogg", &empty, "not playable"},
        {"garbage.ogg", &garbage, "not playable"},
        {"cut.ogg", &headersOnly, "not playable"},
        {"six.ogg", &six, "6 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + c.file;
        if (c.bytes)
            EngineTest::WriteFile(path, std::string(c.bytes->begin(), c.bytes->end()));
        // AddMusic is called second, so the last log row checked below is always its row.
        EXPECT_FALSE(manager->AddSound("S", path, 1.0f));
        EXPECT_FALSE(manager->AddMusic("M", path, 1.0f));
        const std::vector<std::string> rows = Rows();
        ASSERT_FALSE(rows.empty());
        const std::string& last = rows.back();
        // An rfind at position 0 returning 0 is a starts-with test.
        EXPECT_EQ(last.rfind("Error: ", 0), 0u) << last;
        EXPECT_NE(last.find("AudioManager::AddMusic"), std::string::npos) << last;
        EXPECT_NE(last.find(c.reason), std::string::npos) << last;
        EXPECT_NE(last.find(". file = " + path), std::string::npos) << last;
    }
    EXPECT_EQ(manager->FindSound("S"), nullptr);
    EXPECT_EQ(manager->FindMusic("M"), nullptr);
    // No failing file got as far as asking the device for a stream.
    EXPECT_TRUE(records.empty());
}

// The count covers every track alive in the process, so only the difference from `before` is
// checked. Adding "S" twice registers two tracks, making four in all, and PlaySound then starts
// both.
TEST_F(AudioTracksTest, DestroyingTheManagerLeavesNoTrackAlive)
{
    const int before = AudioManager::GetLiveTrackCount();
    ASSERT_TRUE(manager->AddSound("S", tone, 1.0f));
    ASSERT_TRUE(manager->AddSound("S", tone, 1.0f));
    ASSERT_TRUE(manager->AddMusic("M", tone, 1.0f));
    ASSERT_TRUE(manager->AddAmbient("A", tone, 1.0f));
    EXPECT_EQ(AudioManager::GetLiveTrackCount(), before + 4);
    manager->PlaySound("S", true);  // every sound of the name
    EXPECT_TRUE(records[0]->playing && records[1]->playing);
    manager.reset();
    EXPECT_EQ(AudioManager::GetLiveTrackCount(), before);
}

TEST_F(AudioTracksTest, WithoutAnOutputDeviceEveryCallIsHarmless)
{
    // Effective only before OpenAL reads its configuration, as when each test
    // runs in its own process; this machine has no sound card either way.
    setenv("ALSOFT_DRIVERS", "none", 1);
    manager = std::make_unique<AudioManager>();
    // Open returns true once an output is open; the silent path can only be checked when it fails.
    if (manager->Open("global=false"))
        GTEST_SKIP() << "an audio output opened; the silent path cannot be forced here";
    EXPECT_FALSE(manager->HasDevice());
    const std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().rfind("Warning: Audio output is not available", 0), 0u) << rows.back();

    EXPECT_FALSE(manager->AddSound("S", tone, 1.0f));
    EXPECT_FALSE(manager->AddMusic("M", tone, 1.0f));
    EXPECT_FALSE(manager->AddAmbient("A", tone, 1.0f));
    manager->PlaySound("S", true);
    manager->StopSound("S");
    manager->PlayMusic("M", true);
    manager->StopMusic("M", false);
    manager->PlayAmbient("A", true);
    manager->StopAmbient("A", true);
    manager->SetSoundVolume(0.3f);
    manager->SetMusicVolume(0.4f);
    manager->SetFadeSpeed(2.0f);
    manager->Update(0.1f);
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 0.3f);
    EXPECT_EQ(manager->GetCurrentMusic(), nullptr);
    // Zero holds here because nothing was registered on this manager and the fixture's manager was
    // replaced.
    EXPECT_EQ(AudioManager::GetLiveTrackCount(), 0);
    // The row count taken just after Open must not grow through all the calls above.
    EXPECT_EQ(Rows().size(), rows.size()) << "the silent path logs nothing more";
}

}  // namespace
