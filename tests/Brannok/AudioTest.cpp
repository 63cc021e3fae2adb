/** @file AudioTest.cpp What the audio manager plays, heard through OpenAL's in-memory mixer. */
#include "AudioTestSupport.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/CMusicTrack.h"

#include <cmath>

using namespace AudioTest;

namespace {

constexpr float kAmplitude = 0.5f;
constexpr double kLow = 440.0;  // whole periods in every 0.1 s window
constexpr double kHigh = 1000.0;
constexpr double kWindow = 0.1;

class AudioPlayTest : public AudioFixture {
protected:
    // The level of one tone over the last `seconds` of the mix.
    double RecentLevel(double frequency, double seconds = kWindow) const
    {
        const size_t end = mix.size() / 2;
        return ToneLevel(mix, frequency, end - Frames(seconds), end);
    }
};

TEST_F(AudioPlayTest, EffectIsHeardAtTrackVolumeTimesSoundVolumeAndStops)
{
    const std::string tone = WriteAsset("tone.ogg", EncodeTone(kLow, 1.0, kAmplitude));
    ASSERT_TRUE(manager->AddSound("Full", tone, 1.0f));
    ASSERT_TRUE(manager->AddSound("Half", tone, 0.5f));
    ASSERT_TRUE(manager->AddSound("Low", tone, 0.3f));

    struct Case {
        const char* name;
        float soundVolume;
        double gain;  // floor(volume x 0.999 x sound volume x 100) / 100
    };
    const Case cases[] = {{"Full", 1.0f, 0.99}, {"Half", 1.0f, 0.49}, {"Full", 0.5f, 0.49}, {"Low", 0.7f, 0.20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at sound volume " + std::to_string(c.soundVolume));
        manager->SetSoundVolume(c.soundVolume);
        manager->PlaySound(c.name, false);
        RenderOnly(0.3);
        EXPECT_NEAR(RecentLevel(kLow, 0.2), kAmplitude * c.gain, kAmplitude * c.gain * 0.03);
        manager->StopSound(c.name);
        RenderOnly(0.15);
        EXPECT_LT(Rms(mix, mix.size() / 2 - Frames(0.1), mix.size() / 2), 1e-4) << "still heard after StopSound";
    }

    manager->PlaySound("NoSuchSound", false);
    RenderOnly(0.1);
    EXPECT_LT(Rms(mix, mix.size() / 2 - Frames(0.1), mix.size() / 2), 1e-4);
}

TEST_F(AudioPlayTest, MonoEffectAndALoopedEffectKeepSounding)
{
    ASSERT_TRUE(manager->AddSound("Blip", WriteAsset("blip.ogg", EncodeTone(kLow, 0.1, kAmplitude, 1)), 1.0f));
    manager->PlaySound("Blip", true);
    Run(2.0);
    // Ten restarts later it is still there: each ending is picked up in the next frame.
    EXPECT_GT(RecentLevel(kLow, 0.5), kAmplitude * 0.25);
    manager->StopSound("Blip");
    Run(0.3);
    EXPECT_LT(Rms(mix, mix.size() / 2 - Frames(0.2), mix.size() / 2), 1e-4);
}

TEST_F(AudioPlayTest, NewMusicFadesInWhileTheOldFadesOut)
{
    ASSERT_TRUE(manager->AddMusic("A", WriteAsset("a.ogg", EncodeTone(kLow, 2.0, kAmplitude)), 1.0f));
    ASSERT_TRUE(manager->AddMusic("B", WriteAsset("b.ogg", EncodeTone(kHigh, 2.0, kAmplitude)), 1.0f));
    manager->SetFadeSpeed(1.0f);            // a full fade in one second
    const double full = kAmplitude * 0.79;  // music volume 0.8

    manager->PlayMusic("A", true);
    Run(1.3);
    EXPECT_NEAR(RecentLevel(kLow), full, full * 0.03);
    EXPECT_LT(RecentLevel(kHigh), 0.002);

    manager->PlayMusic("B", true);
    std::vector<double> oldLevels, newLevels;
    for (int window = 0; window < 13; ++window) {
        Run(kWindow);
        oldLevels.push_back(RecentLevel(kLow));
        newLevels.push_back(RecentLevel(kHigh));
    }
    for (size_t i = 1; i < oldLevels.size(); ++i) {
        EXPECT_LE(oldLevels[i], oldLevels[i - 1] + 0.005) << "old music rose in window " << i;
        EXPECT_GE(newLevels[i], newLevels[i - 1] - 0.005) << "new music fell in window " << i;
    }
    // Half-way both are heard: a cross-fade, not a cut.
    EXPECT_GT(oldLevels[4], full * 0.3);
    EXPECT_GT(newLevels[4], full * 0.3);
    EXPECT_LT(oldLevels.back(), 0.002);
    EXPECT_NEAR(newLevels.back(), full, full * 0.03);
    EXPECT_FALSE(manager->FindMusic("A")->GetStream().IsPlaying());
    EXPECT_EQ(manager->GetCurrentMusic(), manager->FindMusic("B"));

    manager->StopMusic("B", false);
    Run(0.2);
    EXPECT_LT(Rms(mix, mix.size() / 2 - Frames(0.1), mix.size() / 2), 1e-4);
}

TEST_F(AudioPlayTest, StreamedLoopHasNoGapOverManyUnevenFrames)
{
    // A file shorter than one streaming buffer wraps inside buffers as well as between them.
    ASSERT_TRUE(manager->AddMusic("Loop", WriteAsset("loop.ogg", EncodeTone(kLow, 0.25, kAmplitude)), 1.0f));
    manager->SetMusicVolume(1.0f);
    manager->PlayMusic("Loop", false);
    const float steps[] = {1.0f / 60, 1.0f / 30, 0.1f, 1.0f / 60, 0.25f, 0.005f};
    for (int frame = 0; frame < 150; ++frame)
        Frame(steps[frame % 6]);
    const size_t total = mix.size() / 2;
    ASSERT_GT(total, Frames(10.0));

    const double expectedRms = kAmplitude * 0.99 / std::sqrt(2.0);
    const size_t block = Frames(0.005);
    size_t quietBlocks = 0;
    for (size_t at = Frames(0.05); at + block <= total; at += block)
        if (Rms(mix, at, at + block) < expectedRms * 0.5)
            ++quietBlocks;
    EXPECT_EQ(quietBlocks, 0u);
    // A skipped or repeated stretch at a seam shows up as a jump in the waveform.
    const double maxStep = 2.0 * std::numbers::pi * kLow / kRate * kAmplitude;
    double worst = 0.0;
    for (size_t i = Frames(0.05); i + 1 < total; ++i)
        worst = std::max(worst, static_cast<double>(std::fabs(mix[2 * (i + 1)] - mix[2 * i])));
    EXPECT_LT(worst, maxStep * 2.0);
}

TEST_F(AudioPlayTest, StreamThatRanDryDuringAStallStartsAgain)
{
    ASSERT_TRUE(manager->AddMusic("Loop", WriteAsset("loop.ogg", EncodeTone(kLow, 0.25, kAmplitude)), 1.0f));
    manager->PlayMusic("Loop", false);
    Run(0.1);
    RenderOnly(3.0);  // no frames for three seconds: more than the queue holds
    EXPECT_LT(RecentLevel(kLow, 0.5), 0.002) << "the queue should have run dry";
    EXPECT_TRUE(manager->FindMusic("Loop")->GetStream().IsPlaying());
    Run(0.5);
    EXPECT_NEAR(RecentLevel(kLow, 0.4), kAmplitude * 0.79, kAmplitude * 0.79 * 0.03);
}

TEST_F(AudioPlayTest, MusicWithoutRepeatPlaysOnceAndEnds)
{
    ASSERT_TRUE(manager->AddMusic("Jingle", WriteAsset("jingle.ogg", EncodeTone(kLow, 0.5, kAmplitude)), 1.0f));
    manager->PlayMusic("Jingle", false, false);
    Run(0.3);
    EXPECT_GT(RecentLevel(kLow, 0.2), kAmplitude * 0.7);
    Run(1.0);
    EXPECT_LT(Rms(mix, mix.size() / 2 - Frames(0.5), mix.size() / 2), 1e-4);
    EXPECT_FALSE(manager->FindMusic("Jingle")->GetStream().IsPlaying());
}

TEST_F(AudioPlayTest, FilesCutShortStillPlayWhatTheyHold)
{
    // Long enough for several audio pages after the large header pages.
    std::vector<unsigned char> file = EncodeTone(kLow, 10.0, kAmplitude);
    file.resize(file.size() * 7 / 10);
    const std::string half = WriteAsset("half.ogg", file);
    ASSERT_TRUE(manager->AddSound("Half", half, 1.0f)) << LogRows().back();
    ASSERT_TRUE(manager->AddMusic("HalfMusic", half, 1.0f));

    manager->PlaySound("Half", false);
    RenderOnly(0.3);
    EXPECT_GT(RecentLevel(kLow, 0.2), kAmplitude * 0.9);
    manager->StopSound("Half");

    // The loop wraps at the cut; the music carries on.
    manager->PlayMusic("HalfMusic", false);
    Run(9.0);
    EXPECT_GT(RecentLevel(kLow, 0.5), kAmplitude * 0.7);
}

}  // namespace
