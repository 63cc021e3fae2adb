// Every registered sound and music file decodes, is audible, does not clip, and ends or loops cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DataFolder.h"

namespace {

using datatest::Decoded;

// File paths exactly as the game registers them (folder letter case included).
const char* const kSoundStems[] = {
    "button_over", "button_press", "life_lost", "level_complete", "score_counter", "lock_open",
    "stone_dead", "item_select", "item_mismatch", "item_dead", "magic_activate", "magic_use",
    "magic_fill", "tool_use", "tool_find", "tool_inposition", "field_open", "field_close",
    "chest_open", "artefact_find", "artefact_inposition", "life_find", "life_inposition",
    "jewel_find", "jewel_inposition", "fish_find", "crab_walk", "crab_scratch", "crab_voice_1",
    "crab_voice_2", "crab_voice_3", "crab_blink", "crab_look", "crab_dance", "crab_tongue",
    "crab_tongue2", "crab_gymnastic", "crab2_wry", "crab2_laugh", "crab2_sombrero", "crab2_dance",
    "crab2_tongue", "crab2_gymnastic", "crab2_blow", "crab2_look", "blink", "gm_fireworks", "gm_go",
    "crystal_1", "crystal_2", "crystal_3", "crystal_4", "crystal_5", "crystal_good",
    "crystal_wrong", "hint_press", "circles_rotate", "circles_color_swap", "circles_shine",
    "picture_light", "picture_select", "picture_swap", "planets_drag", "planets_reset",
};

// Chooses the ending check. A looping track must join its end to its start without a click; any
// other track must fade out to silence.
struct MusicFile {
  const char* path;
  bool loops;
};
const MusicFile kMusic[] = {
    {"data\\music\\track01.ogg", true}, {"data\\music\\track02.ogg", true},
    {"data\\music\\track03.ogg", true}, {"data\\music\\track04.ogg", true},
    {"data\\Music\\intro.ogg", false},
};

// A sample whose magnitude reaches 0.999 counts as clipped; up to three such samples per file are
// tolerated.
constexpr float kClipLevel = 0.999f;
constexpr int kAllowedClips = 3;

// Levels taken over all interleaved samples of every channel together.
struct Levels {
  float peak = 0;
  double rms = 0;
  int clipped = 0;
};

Levels Measure(const Decoded& d) {
  Levels l;
  double sum = 0;
  for (float s : d.samples) {
    l.peak = std::max(l.peak, std::abs(s));
    sum += double(s) * s;
    if (std::abs(s) >= kClipLevel) ++l.clipped;
  }
  // An empty file gives an rms of 0 rather than a division by zero.
  l.rms = d.samples.empty() ? 0 : std::sqrt(sum / d.samples.size());
  return l;
}

float TailPeak(const Decoded& d, double seconds) {
  // The tail is counted in frames and then widened to samples. 0.005 s at 44100 Hz in stereo is
  // 220 frames, which is 440 samples, capped at the whole file.
  const std::size_t n = std::min(d.samples.size(), std::size_t(seconds * d.rate) * d.channels);
  float peak = 0;
  for (std::size_t i = d.samples.size() - n; i < d.samples.size(); ++i) peak = std::max(peak, std::abs(d.samples[i]));
  return peak;
}

// An ASSERT here ends only this helper, so the caller's own checks after it still run.
void ExpectPlayable(const std::string& gamePath, const Decoded& d) {
  ASSERT_TRUE(d.error.empty()) << d.error;
  ASSERT_GT(d.frames(), 0u) << gamePath;
  EXPECT_EQ(d.rate, 44100) << gamePath;
  const Levels l = Measure(d);
  EXPECT_GT(l.peak, 0.2f) << gamePath << " is nearly silent";
  EXPECT_GT(l.rms, 0.005) << gamePath << " is nearly silent";
  EXPECT_LE(l.clipped, kAllowedClips) << gamePath << " clips";
}

TEST(Sounds, EveryRegisteredEffectIsPlayableAndEndsInSilence) {
  for (const char* stem : kSoundStems) {
    const std::string gamePath = std::string("data\\sound\\") + stem + ".ogg";
    const std::string file = datatest::Resolve(gamePath);
    ASSERT_FALSE(file.empty()) << gamePath << " is missing";
    const Decoded d = datatest::DecodeOgg(file);
    ExpectPlayable(gamePath, d);
    EXPECT_LT(TailPeak(d, 0.005), 0.01f) << gamePath << " is cut off instead of ending in silence";
    // Effects must be shorter than three seconds, which is 132300 frames at 44100 Hz.
    EXPECT_LT(d.frames(), std::size_t(3 * d.rate)) << gamePath << " is long for an effect";
  }
}

// The seam of a loop is the step from the last sample back to the first. It must look like any
// other step of the music around it, not like a click.
TEST(Music, TracksArePlayableAndLoopsHaveNoClickAtTheSeam) {
  for (const MusicFile& m : kMusic) {
    const std::string file = datatest::Resolve(m.path);
    ASSERT_FALSE(file.empty()) << m.path << " is missing";
    const Decoded d = datatest::DecodeOgg(file);
    ExpectPlayable(m.path, d);
    // More than 20 s of audio, which is 882000 frames at 44100 Hz.
    EXPECT_GT(d.frames(), std::size_t(20 * d.rate)) << m.path << " is too short to listen to";
    if (!m.loops) {
      EXPECT_LT(TailPeak(d, 0.01), 0.01f) << m.path << " does not end in silence";
      continue;
    }
    const std::size_t frames = d.frames();
    // 2048 frames on each side of the seam supply the steps that count as typical.
    const std::size_t window = 2048;
    for (int c = 0; c < d.channels; ++c) {
      // Wraps the frame index, so indices from frames onward read the start of the track again,
      // and the loop below runs across the end into the beginning.
      auto at = [&](std::size_t i) { return d.samples[(i % frames) * d.channels + c]; };
      double sum = 0;
      for (std::size_t i = frames - window; i < frames + window; ++i) {
        // Skipping the step from the last frame to the first leaves 2 * 2048 - 1 = 4095 steps,
        // which is the divisor below.
        if (i + 1 == frames) continue;  // the seam itself
        const double step = at(i + 1) - at(i);
        sum += step * step;
      }
      const double typical = std::sqrt(sum / (2 * window - 1));
      const double seam = std::abs(at(0) - at(frames - 1));
      // The seam may be up to four typical steps. The small constant lets a near-silent seam pass
      // when the typical step is close to zero.
      EXPECT_LE(seam, 4 * typical + 1e-4) << m.path << " channel " << c << ": seam " << seam
                                           << " against typical step " << typical;
    }
  }
}

}  // namespace
