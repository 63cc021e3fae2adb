// Every sound effect the game registers, each a short recipe over the shared instruments.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Instruments.h"
#include "OggEncoder.h"
#include "Stages.h"

namespace assetgen {

namespace {

// One row of the sound table. stem is both the lookup key and the output file name. seconds is the
// recipe's length before the tail that MakeSound adds. recipe only adds voices to the Mix it is
// given.
struct Effect {
  const char* stem;
  double seconds;
  std::function<void(Mix&)> recipe;
};

double N(int midi) { return NoteHz(midi); }

// A run of mallet or bell notes, one every `step` seconds.
void Run(Mix& m, std::initializer_list<int> notes, double start, double step, double amp,
         bool bell = false, double ring = 0.5) {
  // Notes are placed every step seconds from start. For example, life_lost runs {76, 72, 69} at 0,
  // 0.18 and 0.36 s. ring is passed to Bell or Marimba as their third argument, and bell chooses
  // between the two.
  double t = start;
  for (int n : notes) {
    m.add(bell ? Bell(t, N(n), ring, amp) : Marimba(t, N(n), ring, amp));
    t += step;
  }
}

// Crab voices: little reed chirps whose pitch contour makes the expression.
void Chirps(Mix& m, std::initializer_list<std::pair<int, int>> contour, double start, double step,
            double len, double amp) {
  // Each pair is one chirp: it starts at the first MIDI note and glides to the second through
  // freqEnd. Chirps start step seconds apart. The fixed partial list replaces whatever partials
  // Reed set.
  double t = start;
  for (auto [from, to] : contour) {
    Tone v = Reed(t, N(from), len, amp);
    v.freqEnd = N(to);
    v.partials = {{1, 1.0}, {2, 0.5}, {3, 0.3}, {4, 0.12}};
    m.add(v);
    t += step;
  }
}

// A Reed with fast, deep tremolo at 28 Hz and depth 0.9, plus vibrato at 14 Hz. It is used with
// different pitches by crab_tongue, crab_tongue2 and crab2_tongue.
Tone Raspberry(double start, double freq, double len, double amp) {
  Tone t = Reed(start, freq, len, amp);
  t.tremoloRate = 28.0;
  t.tremoloDepth = 0.9;
  t.vibratoDepth = 0.03;
  t.vibratoRate = 14.0;
  return t;
}

// A Blip that ends at 1.8 times its starting frequency, with wobble added. The decay is 2.5/len,
// so a longer boing dies away more slowly: len 0.35 gives about 7.14 and len 0.4 gives 6.25.
Tone Boing(double start, double freq, double len, double amp) {
  Tone t = Blip(start, freq, freq * 1.8, len, amp);
  t.vibratoRate = 11.0;
  t.vibratoDepth = 0.08;
  t.decay = 2.5 / len;
  return t;
}

// The table is a function-local static, built on the first call and shared by every later one. Its
// order is the order SoundStems returns and MakeSounds writes. MakeSound takes the first row with
// a matching stem, so a repeated stem would make its later recipe unreachable.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"button_over", 0.15, [](Mix& m) { m.add(Blip(0, 1100, 1500, 0.06, 0.4)); }},
      {"button_press", 0.25, [](Mix& m) {
         m.add(Blip(0, 900, 380, 0.09, 0.6));
         m.add(Click(0, 3000, 0.3, 7));
         m.add(Marimba(0.01, N(84), 0.15, 0.2));
       }},
      {"life_lost", 1.3, [](Mix& m) {
         Run(m, {76, 72, 69}, 0, 0.18, 0.5, false, 0.6);
         m.add(Pad(0.36, N(57), 0.5, 0.25));
       }},
      {"level_complete", 2.2, [](Mix& m) {
         Run(m, {72, 76, 79, 84}, 0, 0.11, 0.45, false, 0.5);
         // The run's last note starts at 0.33 s. At 0.45 s all four of its notes sound again
         // together as bells, under a pad and a sparkle.
         for (int n : {72, 76, 79, 84}) m.add(Bell(0.45, N(n), 1.2, 0.22));
         m.add(Pad(0.45, N(60), 0.9, 0.2));
         Sparkle(m, 0.5, 0.9, 10, 0.12, 11);
       }},
      {"score_counter", 0.08, [](Mix& m) { m.add(Marimba(0, N(96), 0.04, 0.4)); }},
      {"lock_open", 0.7, [](Mix& m) {
         m.add(Click(0, 2500, 0.7, 3));
         m.add(Click(0.06, 1800, 0.6, 4));
         m.add(Bell(0.12, N(84), 0.5, 0.35));
         m.add(Bell(0.2, N(91), 0.4, 0.25));
       }},
      {"stone_dead", 0.6, [](Mix& m) {
         // The Whoosh result is reshaped in place: a near-instant attack, a fast decay of 9.0, and
         // bandpass turned off. All three must be set before m.add takes the voice.
         Noise crumble = Whoosh(0, 0.45, 1400, 300, 0.9, 5);
         crumble.attack = 0.004;
         crumble.decay = 9.0;
         crumble.bandpass = false;
         m.add(crumble);
         m.add(Blip(0, 140, 70, 0.18, 0.6));
       }},
      {"item_select", 0.18, [](Mix& m) { m.add(Blip(0, 600, 1150, 0.08, 0.5)); }},
      {"item_mismatch", 0.45, [](Mix& m) {
         m.add(Marimba(0, N(55), 0.18, 0.5));
         m.add(Marimba(0.14, N(50), 0.25, 0.5));
       }},
      {"item_dead", 0.45, [](Mix& m) {
         m.add(Blip(0, 500, 1400, 0.07, 0.5));
         Bubbles(m, 0.03, 0.15, 4, 0.25, 21);
         Sparkle(m, 0.05, 0.1, 2, 0.1, 22);
       }},
      {"magic_activate", 1.6, [](Mix& m) {
         for (int i = 0; i < 4; ++i) {
           // The four voices are staggered by 20 ms, and each sits seven semitones above the last.
           // Voice i sweeps from MIDI 60+7i to 84+7i, a 24-semitone rise; i = 3 goes from 81 to
           // 105. Each sets its own decay, glide and light vibrato.
           Tone t = Blip(i * 0.02, N(60 + i * 7), N(84 + i * 7), 1.0, 0.18);
           t.decay = 0.8;
           t.glide = 0.9;
           t.vibratoRate = 7;
           t.vibratoDepth = 0.01;
           m.add(t);
         }
         Sparkle(m, 0.4, 0.9, 12, 0.12, 31);
       }},
      {"magic_use", 1.1, [](Mix& m) {
         m.add(Whoosh(0, 0.6, 400, 4000, 0.6, 33));
         Sparkle(m, 0.2, 0.5, 9, 0.15, 34);
       }},
      {"magic_fill", 0.9, [](Mix& m) { Run(m, {79, 84, 88, 91}, 0, 0.07, 0.3, true, 0.5); }},
      {"tool_use", 0.7, [](Mix& m) {
         m.add(Whoosh(0, 0.25, 600, 2500, 0.5, 41));
         m.add(Click(0.22, 1200, 0.8, 42));
         m.add(Bell(0.22, N(67), 0.35, 0.25));
       }},
      {"tool_find", 0.9, [](Mix& m) { Run(m, {79, 86}, 0, 0.1, 0.4, true, 0.6); }},
      {"tool_inposition", 0.6, [](Mix& m) {
         m.add(Blip(0, 220, 110, 0.08, 0.5));
         m.add(Bell(0.04, N(84), 0.45, 0.3));
       }},
      {"field_open", 1.0, [](Mix& m) {
         m.add(Whoosh(0, 0.7, 300, 2500, 0.6, 51));
         Bubbles(m, 0.1, 0.6, 8, 0.2, 52);
       }},
      {"field_close", 0.9, [](Mix& m) {
         m.add(Whoosh(0, 0.6, 2500, 300, 0.6, 53));
         Bubbles(m, 0.0, 0.4, 5, 0.15, 54);
       }},
      {"chest_open", 1.4, [](Mix& m) {
         Tone creak = Reed(0, 90, 0.45, 0.25);
         creak.freqEnd = 140;
         creak.vibratoRate = 23;
         creak.vibratoDepth = 0.06;
         m.add(creak);
         m.add(Click(0.45, 900, 0.6, 61));
         Run(m, {79, 83, 86, 91}, 0.5, 0.07, 0.25, true, 0.6);
         Sparkle(m, 0.6, 0.5, 8, 0.12, 62);
       }},
      {"artefact_find", 1.3, [](Mix& m) {
         Run(m, {81, 85, 88, 93}, 0, 0.08, 0.3, true, 0.7);
         Sparkle(m, 0.3, 0.6, 8, 0.12, 71);
       }},
      {"artefact_inposition", 0.8, [](Mix& m) {
         m.add(Bell(0, N(88), 0.6, 0.4));
         m.add(Bell(0, N(81), 0.6, 0.3));
       }},
      {"life_find", 1.0, [](Mix& m) {
         Run(m, {72, 79}, 0, 0.12, 0.45, false, 0.5);
         m.add(Pad(0.12, N(67), 0.5, 0.2));
       }},
      {"life_inposition", 0.7, [](Mix& m) { m.add(Bell(0, N(84), 0.55, 0.4)); }},
      {"jewel_find", 1.0, [](Mix& m) {
         Run(m, {88, 95, 100}, 0, 0.06, 0.3, true, 0.5);
         Sparkle(m, 0.15, 0.4, 6, 0.12, 81);
       }},
      {"jewel_inposition", 0.7, [](Mix& m) {
         m.add(Bell(0, N(91), 0.5, 0.4));
         m.add(Bell(0.05, N(96), 0.45, 0.25));
       }},
      {"fish_find", 1.0, [](Mix& m) {
         Bubbles(m, 0, 0.5, 10, 0.3, 91);
         Run(m, {76, 79, 83}, 0.1, 0.09, 0.3, false, 0.4);
       }},
      {"crab_walk", 0.5, [](Mix& m) {
         // Four clicks, 0.1 s apart, alternating between 2200 and 2600 Hz through i % 2.
         for (int i = 0; i < 4; ++i) m.add(Click(i * 0.1, 2200 + 400 * (i % 2), 0.6, 100 + i));
       }},
      {"crab_scratch", 0.6, [](Mix& m) {
         for (int i = 0; i < 3; ++i) {
           Noise s = Whoosh(i * 0.15, 0.12, 3000, 5000, 0.5, 110 + i);
           s.attack = 0.01;
           m.add(s);
         }
       }},
      {"crab_voice_1", 0.6, [](Mix& m) { Chirps(m, {{67, 74}, {74, 70}}, 0, 0.14, 0.12, 0.4); }},
      {"crab_voice_2", 0.6, [](Mix& m) { Chirps(m, {{72, 65}, {69, 76}, {76, 72}}, 0, 0.12, 0.1, 0.4); }},
      {"crab_voice_3", 0.7, [](Mix& m) { Chirps(m, {{62, 79}}, 0, 0.2, 0.3, 0.4); }},
      {"crab_blink", 0.15, [](Mix& m) { m.add(Blip(0, 2000, 2600, 0.04, 0.3)); }},
      {"crab_look", 0.5, [](Mix& m) { Chirps(m, {{64, 71}, {71, 76}}, 0, 0.18, 0.14, 0.35); }},
      {"crab_dance", 1.8, [](Mix& m) {
         // Eight notes, 0.15 s apart, span 0 to 1.05 s. The clicks at 0, 0.3, 0.6 and 0.9 land on
         // every second note.
         Run(m, {72, 76, 79, 76, 77, 74, 71, 72}, 0, 0.15, 0.4, false, 0.3);
         for (int i = 0; i < 4; ++i) m.add(Click(i * 0.3, 2500, 0.3, 120 + i));
       }},
      {"crab_tongue", 0.6, [](Mix& m) { m.add(Raspberry(0, 110, 0.4, 0.5)); }},
      {"crab_tongue2", 0.7, [](Mix& m) {
         Tone t = Raspberry(0, 130, 0.5, 0.5);
         t.freqEnd = 90;
         m.add(t);
       }},
      {"crab_gymnastic", 1.0, [](Mix& m) {
         m.add(Boing(0, 220, 0.35, 0.5));
         m.add(Boing(0.4, 262, 0.4, 0.5));
       }},
      {"crab2_wry", 0.7, [](Mix& m) { Chirps(m, {{79, 72}, {72, 75}}, 0, 0.2, 0.18, 0.35); }},
      {"crab2_laugh", 1.0, [](Mix& m) {
         Chirps(m, {{84, 81}, {83, 79}, {81, 77}, {79, 74}}, 0, 0.14, 0.09, 0.35);
       }},
      {"crab2_sombrero", 1.5, [](Mix& m) {
         // Four reed notes of 0.16 s each start 0.18 s apart, which leaves 20 ms gaps. The final
         // held note starts where the loop leaves t, at 0.72 s, repeats pitch 81 and ends at 1.12
         // s, inside the 1.5 s length.
         double t = 0;
         for (int n : {69, 73, 76, 81}) {
           Tone horn = Reed(t, N(n), 0.16, 0.3);
           horn.vibratoDepth = 0.005;
           m.add(horn);
           t += 0.18;
         }
         Tone last = Reed(t, N(81), 0.4, 0.3);
         m.add(last);
       }},
      {"crab2_dance", 1.8, [](Mix& m) {
         Run(m, {79, 83, 86, 83, 84, 81, 78, 79}, 0, 0.15, 0.4, false, 0.3);
         // The same click pattern as crab_dance, shifted by 0.15 s, so the clicks land on the odd
         // notes of this run instead.
         for (int i = 0; i < 4; ++i) m.add(Click(i * 0.3 + 0.15, 3000, 0.3, 130 + i));
       }},
      {"crab2_tongue", 0.6, [](Mix& m) { m.add(Raspberry(0, 160, 0.4, 0.5)); }},
      {"crab2_gymnastic", 1.0, [](Mix& m) {
         m.add(Boing(0, 330, 0.3, 0.5));
         m.add(Boing(0.35, 392, 0.35, 0.5));
       }},
      {"crab2_blow", 0.9, [](Mix& m) {
         // The breath is a Whoosh with its resonance changed to 0.2. A whistle with a slower decay
         // and a few bubbles join it from 0.1 s.
         Noise breath = Whoosh(0, 0.6, 800, 1500, 0.4, 140);
         breath.resonance = 0.2;
         m.add(breath);
         Tone whistle = Blip(0.1, N(88), N(91), 0.45, 0.15);
         whistle.decay = 1.0;
         m.add(whistle);
         Bubbles(m, 0.1, 0.4, 5, 0.2, 141);
       }},
      {"crab2_look", 0.5, [](Mix& m) { Chirps(m, {{72, 79}, {79, 84}}, 0, 0.16, 0.12, 0.35); }},
      {"blink", 0.4, [](Mix& m) { m.add(Bell(0, N(100), 0.3, 0.3)); }},
      {"gm_fireworks", 1.8, [](Mix& m) {
         for (int i = 0; i < 3; ++i) {
           const double t = i * 0.35;
           m.add(Whoosh(t, 0.2, 800, 3000, 0.3, 150 + i));
           m.add(Blip(t + 0.2, 120, 60, 0.15, 0.6));
           // Click also returns a Noise, so it can be stretched. Here it is lengthened to 0.35 s
           // with decay 9 so it sounds as a crackle after each whoosh and thud. The bursts repeat
           // at 0, 0.35 and 0.7 s.
           Noise crackle = Click(t + 0.22, 5000, 0.5, 160 + i);
           crackle.length = 0.35;
           crackle.decay = 9;
           m.add(crackle);
           Sparkle(m, t + 0.25, 0.35, 5, 0.1, 170 + i);
         }
       }},
      {"gm_go", 0.9, [](Mix& m) {
         for (int n : {72, 76, 79, 84}) m.add(Pluck(0, N(n), 0.5, 0.3));
         m.add(Bell(0.0, N(96), 0.4, 0.15));
       }},
      {"crystal_1", 0.9, [](Mix& m) { m.add(Bell(0, N(84), 0.75, 0.5)); }},
      {"crystal_2", 0.9, [](Mix& m) { m.add(Bell(0, N(86), 0.75, 0.5)); }},
      {"crystal_3", 0.9, [](Mix& m) { m.add(Bell(0, N(88), 0.75, 0.5)); }},
      {"crystal_4", 0.9, [](Mix& m) { m.add(Bell(0, N(91), 0.75, 0.5)); }},
      {"crystal_5", 0.9, [](Mix& m) { m.add(Bell(0, N(93), 0.75, 0.5)); }},
      {"crystal_good", 1.2, [](Mix& m) {
         Run(m, {84, 88, 91, 96}, 0, 0.08, 0.35, true, 0.7);
         Sparkle(m, 0.3, 0.5, 6, 0.1, 180);
       }},
      {"crystal_wrong", 0.7, [](Mix& m) {
         // Both reed notes have vibrato turned off; they are otherwise set up like the other reed
         // notes here.
         Tone a = Reed(0, N(50), 0.18, 0.3);
         a.vibratoDepth = 0.0;
         Tone b = Reed(0.2, N(47), 0.3, 0.3);
         b.vibratoDepth = 0.0;
         m.add(a);
         m.add(b);
       }},
      {"hint_press", 0.8, [](Mix& m) {
         m.add(Bell(0, N(81), 0.5, 0.35));
         m.add(Bell(0.09, N(88), 0.5, 0.3));
       }},
      {"circles_rotate", 0.6, [](Mix& m) {
         m.add(Whoosh(0, 0.4, 500, 1400, 0.5, 190));
         m.add(Click(0.38, 1600, 0.5, 191));
       }},
      {"circles_color_swap", 0.4, [](Mix& m) {
         m.add(Blip(0, 700, 1000, 0.07, 0.4));
         m.add(Blip(0.08, 1000, 700, 0.07, 0.4));
       }},
      {"circles_shine", 1.2, [](Mix& m) { Sparkle(m, 0, 0.8, 14, 0.18, 200); }},
      {"picture_light", 1.0, [](Mix& m) {
         Tone glow = Pad(0, N(79), 0.5, 0.25);
         glow.attack = 0.15;
         m.add(glow);
         m.add(Bell(0.1, N(91), 0.6, 0.2));
       }},
      {"picture_select", 0.2, [](Mix& m) { m.add(Blip(0, 800, 1200, 0.07, 0.45)); }},
      {"picture_swap", 0.5, [](Mix& m) {
         m.add(Whoosh(0, 0.3, 900, 2200, 0.45, 210));
         m.add(Marimba(0.26, N(79), 0.2, 0.3));
       }},
      {"planets_drag", 0.8, [](Mix& m) {
         Tone hum = Pad(0, N(55), 0.45, 0.3);
         hum.attack = 0.1;
         m.add(hum);
         m.add(Whoosh(0, 0.5, 300, 700, 0.25, 220));
       }},
      {"planets_reset", 1.0, [](Mix& m) {
         m.add(Whoosh(0, 0.6, 3000, 400, 0.5, 230));
         Run(m, {84, 79, 76, 72}, 0.1, 0.08, 0.25, true, 0.4);
       }},
  };
  return effects;
}

}  // namespace

// Copies the stems in table order, so a caller gets every name that MakeSound will accept.
std::vector<std::string> SoundStems() {
  std::vector<std::string> stems;
  for (const Effect& e : Effects()) stems.push_back(e.stem);
  return stems;
}

// Looks the stem up by linear search, builds only the first match and returns. A stem with no
// match falls through to the throw, whose message names it.
void MakeSound(const std::string& stem, const std::string& folder) {
  for (const Effect& e : Effects()) {
    if (stem != e.stem) continue;
    // A quiet tail after the recipe's own length: every effect ends at rest.
    Mix mix(e.seconds + 0.08, false);
    e.recipe(mix);
    // The mix is normalised first and its edges faded afterwards, with the two lengths passed as
    // given. The single mono channel is written at kSampleRate.
    mix.normalise(0.72);
    mix.fadeEdges(0.001, 0.06);
    const std::vector<float> mono = mix.mono();
    WriteOggVorbis(folder + "/" + stem + ".ogg", {&mono}, kSampleRate, 0.4f);
    return;
  }
  throw std::runtime_error("no sound named " + stem);
}

// The sound folder is created once, then each row is written in table order through the same
// lookup that tests use. A throw from any effect stops the loop, and files already written stay on
// disk.
void MakeSounds(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "sound");
  for (const Effect& e : Effects()) MakeSound(e.stem, folder);
}

}  // namespace assetgen
