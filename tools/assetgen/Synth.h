// A small additive synthesiser: tones built from partials, filtered noise, and a mix buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// One sine component of a tone, relative to its fundamental.
struct Partial {
  double ratio;
  double amp;
  double extraDecay = 0.0;  // per second, on top of the tone's own decay: high partials die first
};

struct Tone {
  double start = 0.0;   // seconds
  double freq = 440.0;
  double freqEnd = 0.0;  // glide target, 0 = no glide
  double glide = 0.0;    // glide time in seconds (0 = over the whole gate)
  double gate = 0.2;     // seconds until the release starts
  double attack = 0.005;
  double decay = 0.0;    // per second, exponential, towards sustain
  double sustain = 1.0;
  double release = 0.05;  // seconds, time constant of the release
  double amp = 0.5;
  double pan = 0.0;       // -1 left .. 1 right
  double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, fraction of the frequency
  double tremoloRate = 0.0, tremoloDepth = 0.0;
  std::vector<Partial> partials{{1.0, 1.0}};
};

struct Noise {
  double start = 0.0;
  double length = 0.2;
  double attack = 0.002;
  double decay = 10.0;  // per second
  double amp = 0.3;
  double pan = 0.0;
  double cutoff = 2000.0, cutoffEnd = 0.0;  // band centre in Hz, optional sweep
  double resonance = 0.5;                   // 0..1, higher is narrower
  bool bandpass = true;                     // else low pass
  std::uint32_t seed = 1;
};

// A stereo buffer. In loop mode everything that runs past the end wraps to the start,
// so the last sample flows straight into the first.
class Mix {
 public:
  Mix(double seconds, bool loop);

  void add(const Tone& tone);
  void add(const Noise& noise);
  // A feedback echo; in loop mode it runs twice round so its tail wraps too.
  void echo(double delaySeconds, double feedback, double wet, double lowpassHz);
  // A small room made of parallel combs, mixed in at `wet`.
  void reverb(double size, double wet);

  // Scales to the given peak; returns the scale used.
  double normalise(double peak);
  // Short fades so a one-shot sound starts and ends at rest.
  void fadeEdges(double fadeIn, double fadeOut);

  std::size_t frames() const { return left_.size(); }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }
  std::vector<float> mono() const;

 private:
  void put(std::size_t index, double l, double r);

  bool loop_;
  std::vector<float> left_, right_;
};

double NoteHz(int midi);

}  // namespace assetgen
