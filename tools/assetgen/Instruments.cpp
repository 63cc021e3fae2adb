// The instrument voices that sound effects and music share.
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace assetgen {

Tone Bell(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  t.attack = 0.002;
  // The decay rate scales inversely with the note's length, so longer notes ring proportionally
  // longer; for example, length 0.35 gives 3.0 / 0.35, about 8.6.
  t.decay = 3.0 / length;
  t.sustain = 0.0;
  t.release = 0.05;
  t.amp = amp;
  // The upper partials sit at non-integer ratios (2.76, 5.40, 8.93), which is what makes the bell
  // inharmonic; their third values climb from 4 to 16.
  t.partials = {{1.0, 1.0}, {2.76, 0.35, 4.0}, {5.40, 0.18, 9.0}, {8.93, 0.08, 16.0}};
  return t;
}

Tone Marimba(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  t.attack = 0.003;
  t.decay = 4.5 / length;
  t.sustain = 0.0;
  t.release = 0.04;
  t.amp = amp;
  t.partials = {{1.0, 1.0}, {3.93, 0.25, 25.0}, {9.2, 0.06, 60.0}, {2.0, 0.08, 6.0}};
  return t;
}

Tone Pluck(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  t.attack = 0.004;
  t.decay = 2.5 / length;
  t.sustain = 0.0;
  t.release = 0.05;
  t.amp = amp;
  t.partials.clear();
  // The n-th harmonic's amplitude is 1 / n^1.6, so n = 2 gives about 0.33 and n = 8 about 0.036;
  // the third value is 3(n - 1), which is 0 for the fundamental.
  for (int n = 1; n <= 8; ++n) t.partials.push_back({double(n), 1.0 / std::pow(n, 1.6), 3.0 * (n - 1)});
  return t;
}

Tone Pad(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  // The attack takes 30% of the note but stops at 0.35 s: a 0.5 s chord swells in 0.15 s, while a
  // 2 s chord is capped at 0.35 s.
  t.attack = std::min(0.35, length * 0.3);
  t.decay = 0.8;
  t.sustain = 0.75;
  t.release = 0.25;
  t.amp = amp;
  t.vibratoRate = 4.7;
  t.vibratoDepth = 0.0025;
  // Two slightly detuned sets of soft harmonics give the chorus of a string section.
  t.partials = {{1.0, 1.0},     {1.004, 0.7},  {2.0, 0.35}, {2.007, 0.25},
                {3.0, 0.12},    {4.0, 0.06},   {5.0, 0.03}};
  return t;
}

Tone Bass(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  t.attack = 0.008;
  t.decay = 1.8;
  t.sustain = 0.45;
  t.release = 0.06;
  t.amp = amp;
  t.partials = {{1.0, 1.0}, {2.0, 0.35, 3.0}, {3.0, 0.12, 6.0}};
  return t;
}

Tone Reed(double start, double freq, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = freq;
  t.gate = length;
  t.attack = 0.025;
  t.decay = 2.0;
  t.sustain = 0.7;
  t.release = 0.04;
  t.amp = amp;
  t.vibratoRate = 5.5;
  t.vibratoDepth = 0.012;
  t.partials.clear();
  // Nine harmonics falling as 1 / n follow the sawtooth series, which gives the horn its buzz.
  for (int n = 1; n <= 9; ++n) t.partials.push_back({double(n), 1.0 / n});
  return t;
}

Tone Blip(double start, double f0, double f1, double length, double amp) {
  Tone t;
  t.start = start;
  t.freq = f0;
  // The pitch glides from f0 at the start to freqEnd.
  t.freqEnd = f1;
  t.gate = length;
  t.attack = 0.003;
  t.decay = 2.0 / length;
  t.sustain = 0.0;
  t.release = 0.02;
  t.amp = amp;
  t.partials = {{1.0, 1.0}, {2.0, 0.15}};
  return t;
}

Noise Whoosh(double start, double length, double f0, double f1, double amp, std::uint32_t seed) {
  Noise n;
  n.start = start;
  n.length = length;
  // The noise swells over the first 40% of its length, and its decay, like the tones', scales as 5
  // / length.
  n.attack = length * 0.4;
  n.decay = 5.0 / length;
  n.cutoff = f0;
  n.cutoffEnd = f1;
  n.resonance = 0.6;
  n.amp = amp;
  n.seed = seed;
  return n;
}

Noise Click(double start, double cutoff, double amp, std::uint32_t seed) {
  Noise n;
  n.start = start;
  n.length = 0.03;
  n.attack = 0.0005;
  n.decay = 180.0;
  n.cutoff = cutoff;
  n.resonance = 0.3;
  n.amp = amp;
  n.seed = seed;
  return n;
}

void Sparkle(Mix& mix, double start, double span, int count, double amp, std::uint32_t seed) {
  Rng rng(seed);
  static constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
  for (int i = 0; i < count; ++i) {
    // A pentatonic step above note 84, raised an octave half the time; for example, offset index 3
    // with octave 1 gives 84 + 7 + 12 = 103.
    const int note = 84 + kPentatonic[rng.below(5)] + 12 * rng.below(2);
    Tone t = Bell(start + rng.unit() * span, NoteHz(note), 0.35, amp * rng.range(0.5, 1.0));
    t.pan = rng.range(-0.6, 0.6);
    mix.add(t);
  }
}

void Bubbles(Mix& mix, double start, double span, int count, double amp, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Each bubble ends 1.6 to 2.4 times above its starting pitch, so it always rises; a start of
    // 800 Hz ends between 1280 and 1920 Hz.
    const double f = rng.range(500, 1300);
    Tone t = Blip(start + rng.unit() * span, f, f * rng.range(1.6, 2.4), rng.range(0.04, 0.09),
                  amp * rng.range(0.5, 1.0));
    t.pan = rng.range(-0.7, 0.7);
    mix.add(t);
  }
}

}  // namespace assetgen
