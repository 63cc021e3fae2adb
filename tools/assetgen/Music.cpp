// The five music tracks: small seeded compositions of melody, chords, bass and drums.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Instruments.h"
#include "OggEncoder.h"
#include "Rng.h"
#include "Stages.h"

namespace assetgen {

namespace {

enum class Lead { Marimba, Pluck, Bell, Flute };

struct Song {
  const char* stem;
  std::uint32_t seed;
  double bpm;
  int tonic;                 // MIDI note of the key
  std::vector<int> mode;     // semitones of the seven scale steps
  std::vector<int> chordsA;  // scale step of each bar's chord root, 8 bars
  std::vector<int> chordsB;
  Lead lead;
  int drums;                 // 0 none, 1 light, 2 busy
  bool loop;
  bool sevenths;
};

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// Melody bar rhythms in eighth notes; the last ones close a phrase.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 2}, {2, 2, 1, 1, 2}, {4, 2, 2},
};
const std::vector<std::vector<int>> kCadences = {{4, 4}, {2, 2, 4}, {6, 2}};

class Composer {
 public:
  // beat_ is seconds per quarter note: at 100 bpm it is 0.6, so the fixed 16 bars of 4 beats last
  // 38.4 seconds.
  explicit Composer(const Song& song) : song_(song), beat_(60.0 / song.bpm) {}

  int bars() const { return 16; }
  double seconds() const { return bars() * 4 * beat_; }

  // Scale step (any integer, several octaves) to a MIDI note.
  int note(int step) const {
    // Floor division keeps negative steps right. With the major mode and tonic 60, step -1 is
    // octave -1, index 6, giving 48 + 11 = 59; step 9 gives 72 + 4 = 76.
    const int octave = static_cast<int>(std::floor(step / 7.0));
    const int index = step - octave * 7;
    return song_.tonic + 12 * octave + song_.mode[index];
  }

  int chordRoot(int bar) const {
    // Bars 0 to 7 read chordsA and bars 8 to 15 chordsB, so each plan needs eight entries.
    const std::vector<int>& plan = bar < 8 ? song_.chordsA : song_.chordsB;
    return plan[bar % 8];
  }

  bool isChordTone(int step, int bar) const {
    // The double modulo keeps the distance above the root in 0..6 even for negative steps. Triad
    // tones sit 0, 2 and 4 steps up and the seventh 6, so with root 5, step 0 gives rel 2, a chord
    // tone.
    const int rel = ((step - chordRoot(bar)) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4 || (song_.sevenths && rel == 6);
  }

  void chords(Mix& mix) const {
    for (int bar = 0; bar < bars(); ++bar) {
      const double t = bar * 4 * beat_;
      const int root = chordRoot(bar);
      std::vector<int> tones = {root, root + 2, root + 4};
      if (song_.sevenths) tones.push_back(root + 6);
      double pan = -0.3;
      for (int s : tones) {
        // Pads sound an octave down and last 97% of the bar, so each ends before the next chord.
        // They spread from pan -0.3 in steps of 0.2.
        Tone pad = Pad(t, NoteHz(note(s) - 12), 4 * beat_ * 0.97, 0.055);
        pad.pan = pan;
        pan += 0.2;
        mix.add(pad);
      }
      // Bass: root on one, fifth or root on three, a pickup before the next bar.
      mix.add(Bass(t, NoteHz(note(root) - 24), beat_ * 1.6, 0.32));
      // Odd bars swap the third-beat root for the fifth, four scale steps up. Bass notes sit two
      // octaves below the chord.
      mix.add(Bass(t + 2 * beat_, NoteHz(note(root + (bar % 2 ? 4 : 0)) - 24), beat_ * 1.2, 0.26));
      mix.add(Bass(t + 3.5 * beat_, NoteHz(note(root + 4) - 24), beat_ * 0.4, 0.18));
      // Arpeggio in eighths over the chord.
      static constexpr int kArp[] = {0, 2, 4, 7, 4, 2, 4, 7};
      for (int e = 0; e < 8; ++e) {
        Tone p = Pluck(t + e * beat_ / 2, NoteHz(note(root + kArp[e])), beat_ * 0.7, 0.045);
        p.pan = e % 2 ? 0.45 : 0.25;
        mix.add(p);
      }
    }
  }

  void melody(Mix& mix) const {
    // Phrase plan: motif a, b, a, c | a, b, a', cadence; motifs keep their rhythm when repeated.
    static constexpr int kPlan[] = {0, 1, 0, 2, 0, 1, 3, 4};
    // Rhythms use their own generator, so the pitch draws on rng cannot change which rhythm each
    // motif keeps.
    Rng rhythmPick(song_.seed);
    std::vector<int> motifRhythm(5);
    for (int& r : motifRhythm) r = rhythmPick.below(static_cast<int>(kRhythms.size()));
    Rng rng(song_.seed * 7 + 1);
    int step = 9;  // around the fifth above middle octave
    for (int bar = 0; bar < bars(); ++bar) {
      const int motif = kPlan[bar % 8];
      const bool cadence = bar % 8 == 7;
      // The last bar of each eight-bar half is a cadence, and seed and bar pick its rhythm from
      // kCadences.
      const std::vector<int>& rhythm =
          cadence ? kCadences[(song_.seed + bar) % kCadences.size()] : kRhythms[motifRhythm[motif]];
      int pos = 0;
      for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const int len = rhythm[i];
        // pos counts eighths from the bar's start; even positions fall on a beat.
        const bool strong = pos % 2 == 0;
        if (cadence && i + 1 == rhythm.size()) {
          // Land on the chord root, near where the line is.
          int target = chordRoot(bar) + 7;
          while (target - step > 3) target -= 7;
          while (step - target > 3) target += 7;
          step = target;
        } else {
          int move = rng.below(5) - 2;  // -2..2 scale steps
          if (rng.unit() < 0.2) move = (rng.unit() < 0.5 ? -4 : 4);
          step += move;
          if (strong) {
            // Strong beats sit on chord tones: nudge to the nearest one.
            for (int d = 0; d < 4 && !isChordTone(step, bar); ++d) step += (d % 2 ? -d : d);
            if (!isChordTone(step, bar)) ++step;
          }
          // Holds the line to an eleven-step band; in track01 that is MIDI 71 to 88.
          step = std::clamp(step, 6, 16);
        }
        // Only off-beat notes may rest, about one in eight, and the step still moves, so the line
        // carries on after the gap.
        const bool rest = !strong && rng.unit() < 0.12;
        if (!rest) addLead(mix, bar * 4 * beat_ + pos * beat_ / 2, NoteHz(note(step)), len * beat_ / 2);
        pos += len;
      }
    }
  }

  void drums(Mix& mix) const {
    if (song_.drums == 0) return;
    Rng rng(song_.seed + 99);
    for (int bar = 0; bar < bars(); ++bar) {
      for (int e = 0; e < 8; ++e) {
        const double t = (bar * 8 + e) * beat_ / 2;
        // Kicks fall on beats one and three, plus the eighth after three when busy. Snaps fall on
        // two and four, and a shaker on every eighth, louder on the beat.
        if (e == 0 || e == 4 || (song_.drums == 2 && e == 5)) {
          Tone kick = Blip(t, 130, 48, 0.16, 0.55);
          // A single partial leaves the kick a plain tone.
          kick.partials = {{1.0, 1.0}};
          mix.add(kick);
        }
        if (e == 2 || e == 6) {
          Noise snap = Click(t, 1900, 0.55, rng.next());
          snap.length = 0.12;
          snap.decay = 30;
          mix.add(snap);
        }
        Noise shaker = Click(t, 8500, e % 2 ? 0.12 : 0.2, rng.next());
        shaker.length = 0.06;
        shaker.decay = 60;
        shaker.pan = 0.3;
        mix.add(shaker);
      }
    }
  }

 private:
  void addLead(Mix& mix, double t, double hz, double len) const {
    switch (song_.lead) {
      case Lead::Marimba: {
        // Struck and plucked leads get a floor on their length so short notes still ring. The
        // flute stops at 92% of its note instead.
        Tone m = Marimba(t, hz, std::max(0.35, len * 1.2), 0.22);
        m.pan = -0.15;
        mix.add(m);
        break;
      }
      case Lead::Pluck: mix.add(Pluck(t, hz, std::max(0.4, len * 1.3), 0.2)); break;
      case Lead::Bell: mix.add(Bell(t, hz, std::max(0.6, len * 1.5), 0.17)); break;
      case Lead::Flute: {
        Tone f = Reed(t, hz, len * 0.92, 0.14);
        f.partials = {{1, 1.0}, {2, 0.28}, {3, 0.08}};
        f.attack = 0.06;
        f.vibratoDepth = 0.006;
        f.release = 0.1;
        mix.add(f);
        break;
      }
    }
  }

  const Song& song_;
  double beat_;
};

const std::vector<Song>& Songs() {
  // Built once and kept for the program's life. Composer relies on this because it holds only a
  // reference to its Song.
  static const std::vector<Song> songs = {
      {"track01", 101, 100, 60, kMajor, {0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 3, 4, 0, 4}, Lead::Marimba, 1, true, false},
      {"track02", 202, 112, 67, kMixolydian, {0, 6, 3, 0, 0, 6, 3, 4}, {3, 3, 0, 0, 1, 6, 4, 4}, Lead::Pluck, 2, true, false},
      {"track03", 303, 92, 62, kDorian, {0, 3, 0, 6, 0, 3, 4, 6}, {2, 3, 4, 0, 2, 3, 6, 6}, Lead::Bell, 1, true, true},
      {"track04", 404, 74, 65, kMajor, {0, 3, 5, 4, 0, 3, 1, 4}, {5, 3, 0, 4, 5, 1, 3, 4}, Lead::Flute, 0, true, true},
      {"intro", 505, 88, 60, kMajor, {0, 5, 3, 4, 0, 5, 3, 4}, {5, 3, 0, 4, 5, 3, 4, 0}, Lead::Bell, 0, false, false},
  };
  return songs;
}

}  // namespace

std::vector<std::string> MusicStems() {
  std::vector<std::string> stems;
  for (const Song& s : Songs()) stems.push_back(s.stem);
  return stems;
}

void MakeMusic(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "music");
  for (const Song& song : Songs()) {
    Composer composer(song);
    // The intro plays once: it gets room to ring out instead of wrapping round.
    Mix mix(composer.seconds() + (song.loop ? 0.0 : 3.0), song.loop);
    composer.chords(mix);
    composer.melody(mix);
    composer.drums(mix);
    if (!song.loop) mix.add(Bell(composer.seconds(), NoteHz(song.tonic + 12), 2.5, 0.2));
    // The echo delay is three quarters of a beat, which is 0.45 seconds at 100 bpm.
    mix.echo(60.0 / song.bpm * 0.75, 0.28, 0.22, 2500);
    mix.reverb(1.0, 0.35);
    // Normalising comes after all parts and effects, so the loudest peak of the finished mix sets
    // the level.
    mix.normalise(0.8);
    if (!song.loop) mix.fadeEdges(0.01, 1.5);
    WriteOggVorbis(folder + "/" + song.stem + ".ogg", {&mix.left(), &mix.right()}, kSampleRate, 0.3f);
  }
}

}  // namespace assetgen
