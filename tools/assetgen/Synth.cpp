// A small additive synthesiser: tones built from partials, filtered noise, and a mix buffer.
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Rng.h"

namespace assetgen {

namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// A table sine: thousands of partials per track make std::sin the bottleneck.
const std::array<float, kTableSize + 1>& SineTable() {
  // The table is built once, on the first call, and reused afterwards. It holds kTableSize + 1
  // entries, and the last one repeats sin(2π), which is about 0. That lets the interpolation read
  // t[i + 1] at i = kTableSize - 1 without wrapping.
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * M_PI * i / kTableSize));
    return t;
  }();
  return table;
}

// Interpolates linearly between two neighbouring entries. The phase must be in [0, 1) so that i
// stays at or below 4095. For example, phase 0.25 gives pos 1024 and f 0, so it returns t[1024],
// which is sin(π/2) = 1.
inline double TableSine(double phase) {  // phase in turns, [0, 1)
  const auto& t = SineTable();
  const double pos = phase * kTableSize;
  const int i = static_cast<int>(pos);
  const double f = pos - i;
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Release lasts five time constants, then a short linear tail reaches exact zero.
constexpr double kReleaseSpan = 5.0;

}  // namespace

// Equal temperament with MIDI note 69 at 440 Hz. Note 81 gives 880 Hz and note 60 gives about
// 261.63 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Mix::Mix(double seconds, bool loop)
    : loop_(loop),
      left_(static_cast<std::size_t>(seconds * kSampleRate), 0.0f),
      right_(left_.size(), 0.0f) {}

// Samples past the end are dropped, unless the mix loops. In that case they wrap round modulo the
// buffer length.
void Mix::put(std::size_t index, double l, double r) {
  if (index >= left_.size()) {
    if (!loop_) return;
    index %= left_.size();
  }
  left_[index] += static_cast<float>(l);
  right_[index] += static_cast<float>(r);
}

void Mix::add(const Tone& tone) {
  // The tone runs for the gate plus five release time constants. A gate of 0.2 s and a release of
  // 0.05 s give 0.45 s, which is 19845 samples.
  const double total = tone.gate + tone.release * kReleaseSpan;
  const auto count = static_cast<std::size_t>(total * kSampleRate);
  const auto first = static_cast<std::size_t>(std::max(0.0, tone.start) * kSampleRate);
  // Equal-power pan. A pan of -1 gives gl = 1 and gr = 0, and a pan of 0 gives about 0.707 on each
  // side.
  const double gl = std::cos((tone.pan + 1) * M_PI / 4), gr = std::sin((tone.pan + 1) * M_PI / 4);
  // Each partial has its own phase accumulator, so its phase stays continuous while the frequency
  // glides.
  std::vector<double> phases(tone.partials.size(), 0.0);
  const double glideTime = tone.glide > 0 ? tone.glide : tone.gate;
  // A value of -1 marks that the release has not started yet. The first release sample latches the
  // current level, so the release starts from wherever the envelope stood, even part way through
  // the attack.
  double releaseStartLevel = -1.0;
  double level = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Envelope.
    if (t < tone.gate) {
      if (t < tone.attack) {
        level = t / tone.attack;
      } else {
        const double since = t - tone.attack;
        level = tone.sustain + (1.0 - tone.sustain) * std::exp(-tone.decay * since);
      }
    } else {
      if (releaseStartLevel < 0) releaseStartLevel = level;
      const double since = t - tone.gate;
      const double span = tone.release * kReleaseSpan;
      // An exponential fall multiplied by a linear taper. The taper reaches exact zero at five
      // time constants, where exp(-5) alone would still leave about 0.0067.
      level = releaseStartLevel * std::exp(-since / tone.release) * std::max(0.0, 1.0 - since / span);
    }
    double freq = tone.freq;
    if (tone.freqEnd > 0) {
      const double u = std::min(1.0, t / glideTime);
      // Geometric glide, so the pitch moves by equal musical steps in equal times. Going from 440
      // Hz to 880 Hz, the halfway point u = 0.5 gives about 622 Hz.
      freq = tone.freq * std::pow(tone.freqEnd / tone.freq, u);
    }
    if (tone.vibratoDepth > 0) freq *= 1.0 + tone.vibratoDepth * std::sin(2 * M_PI * tone.vibratoRate * t);
    double v = 0.0;
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
      const Partial& part = tone.partials[p];
      const double f = freq * part.ratio;
      // Partials at or above 19845 Hz (0.45 × 44100) are skipped, and their phase is not advanced.
      if (f >= kSampleRate * 0.45) continue;  // keep clear of aliasing
      phases[p] += f / kSampleRate;
      // Wraps the phase into [0, 1), which TableSine needs.
      phases[p] -= std::floor(phases[p]);
      double a = part.amp;
      if (part.extraDecay > 0) a *= std::exp(-part.extraDecay * t);
      v += a * TableSine(phases[p]);
    }
    double amp = tone.amp * level;
    if (tone.tremoloDepth > 0) {
      // A raised-cosine dip. The gain swings between 1 and 1 - depth, and it starts at 1 when t is
      // 0.
      amp *= 1.0 - tone.tremoloDepth * 0.5 * (1 - std::cos(2 * M_PI * tone.tremoloRate * t));
    }
    put(first + i, v * amp * gl, v * amp * gr);
  }
}

void Mix::add(const Noise& noise) {
  Rng rng(noise.seed);
  const auto count = static_cast<std::size_t>(noise.length * kSampleRate);
  const auto first = static_cast<std::size_t>(std::max(0.0, noise.start) * kSampleRate);
  const double gl = std::cos((noise.pan + 1) * M_PI / 4), gr = std::sin((noise.pan + 1) * M_PI / 4);
  // Chamberlin state-variable filter; above about an eighth of the rate it goes unstable.
  double low = 0.0, band = 0.0;
  // A resonance of 0 gives damping 2, and a resonance of 1 gives 0.1. Less damping means a
  // narrower, higher peak.
  const double damping = 2.0 * (1.0 - 0.95 * noise.resonance);
  // 44100 / 200 = 220 samples, which is 5 ms, or the whole sound if that is shorter.
  const std::size_t fadeTail = std::min<std::size_t>(count, kSampleRate / 200);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double cutoff = noise.cutoff;
    if (noise.cutoffEnd > 0) cutoff *= std::pow(noise.cutoffEnd / noise.cutoff, t / noise.length);
    // The cutoff is capped at 5292 Hz (0.12 × 44100) before it is converted into the filter
    // coefficient.
    const double f = 2.0 * std::sin(M_PI * std::min(cutoff, kSampleRate * 0.12) / kSampleRate);
    const double in = rng.unit() * 2.0 - 1.0;
    const double high = in - low - damping * band;
    band += f * high;
    // The order matters: high is computed from the old state, then band is updated, then low is
    // updated from the new band.
    low += f * band;
    double env = t < noise.attack ? t / noise.attack : std::exp(-noise.decay * (t - noise.attack));
    // A linear fade over the last fadeTail samples. The final sample is scaled by 1/220.
    if (i + fadeTail >= count) env *= static_cast<double>(count - i) / fadeTail;
    const double v = (noise.bandpass ? band : low) * env * noise.amp;
    put(first + i, v * gl, v * gr);
  }
}

void Mix::echo(double delaySeconds, double feedback, double wet, double lowpassHz) {
  const std::size_t n = left_.size();
  const auto delay = static_cast<std::size_t>(delaySeconds * kSampleRate);
  // A zero delay, or a delay as long as the buffer, leaves the mix unchanged.
  if (delay == 0 || delay >= n) return;
  const double k = 1.0 - std::exp(-2 * M_PI * lowpassHz / kSampleRate);
  for (auto* ch : {&left_, &right_}) {
    std::vector<float>& x = *ch;
    std::vector<double> line(delay, 0.0);
    std::vector<float> out(n, 0.0f);
    double lp = 0.0;
    // In loop mode, a first pass fills the delay line and the filter with the buffer's end. The
    // second pass then writes output whose start already carries echoes from the end.
    const int laps = loop_ ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
      for (std::size_t i = 0; i < n; ++i) {
        // The slot carries on counting across laps, so the ring buffer stays continuous.
        const std::size_t slot = (lap * n + i) % delay;
        const double delayed = line[slot];
        lp += k * (delayed - lp);
        line[slot] = x[i] + lp * feedback;
        if (lap == laps - 1) out[i] = static_cast<float>(x[i] + lp * wet);
      }
    }
    x.swap(out);
  }
}

void Mix::reverb(double size, double wet) {
  static constexpr double kCombs[] = {0.0297, 0.0371, 0.0411, 0.0437};
  const std::size_t n = left_.size();
  for (int c = 0; c < 2; ++c) {
    std::vector<float>& x = c == 0 ? left_ : right_;
    std::vector<double> sum(n, 0.0);
    for (double base : kCombs) {
      // The right channel's combs are a little longer, which widens the room.
      const auto len = static_cast<std::size_t>((base * size + c * 0.0023) * kSampleRate);
      if (len == 0 || len >= n) continue;
      std::vector<double> line(len, 0.0);
      double lp = 0.0;
      const int laps = loop_ ? 2 : 1;
      for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
          const std::size_t slot = (lap * n + i) % len;
          const double out = line[slot];
          lp += 0.45 * (out - lp);
          line[slot] = x[i] + lp * 0.80;
          // Only the comb output is summed here; the dry signal is added back below.
          if (lap == laps - 1) sum[i] += out;
        }
      }
    }
    // The sum is divided by four even when some combs were skipped.
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(x[i] + sum[i] * wet / 4.0);
  }
}

double Mix::normalise(double peak) {
  float m = 0.0f;
  for (std::size_t i = 0; i < left_.size(); ++i) m = std::max({m, std::abs(left_[i]), std::abs(right_[i])});
  // A silent buffer is left as it is and reports a scale of 1. Otherwise, for example, a peak of
  // 0.9 over a maximum of 1.8 gives a scale of 0.5.
  if (m <= 0.0f) return 1.0;
  const double scale = peak / m;
  for (std::size_t i = 0; i < left_.size(); ++i) {
    left_[i] = static_cast<float>(left_[i] * scale);
    right_[i] = static_cast<float>(right_[i] * scale);
  }
  return scale;
}

void Mix::fadeEdges(double fadeIn, double fadeOut) {
  const std::size_t n = left_.size();
  // Both fades are clamped to the buffer length, and a fade of zero does nothing. Fades that
  // overlap multiply together.
  const auto in = std::min(n, static_cast<std::size_t>(fadeIn * kSampleRate));
  const auto out = std::min(n, static_cast<std::size_t>(fadeOut * kSampleRate));
  for (std::size_t i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / in;
    left_[i] *= g;
    right_[i] *= g;
  }
  for (std::size_t i = 0; i < out; ++i) {
    const float g = static_cast<float>(i) / out;
    // Counted from the end, so the very last sample gets a gain of 0.
    left_[n - 1 - i] *= g;
    right_[n - 1 - i] *= g;
  }
}

std::vector<float> Mix::mono() const {
  std::vector<float> m(left_.size());
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (left_[i] + right_[i]);
  return m;
}

}  // namespace assetgen
