// The instrument voices that sound effects and music share.
#pragma once

#include "Synth.h"

namespace assetgen {

// Glass or metal bell: inharmonic partials, the upper ones fading fast.
Tone Bell(double start, double freq, double length, double amp);
// Wooden mallet, for melodies and ticks.
Tone Marimba(double start, double freq, double length, double amp);
// A plucked string: bright onset, round tail.
Tone Pluck(double start, double freq, double length, double amp);
// A soft sustained pad for chords.
Tone Pad(double start, double freq, double length, double amp);
// Round bass.
Tone Bass(double start, double freq, double length, double amp);
// A cartoon voice or horn: harmonic, with vibrato.
Tone Reed(double start, double freq, double length, double amp);
// A sine blip that glides from f0 to f1: bubbles, clicks and chirps.
Tone Blip(double start, double f0, double f1, double length, double amp);
// Air moving: band-passed noise sweeping from f0 to f1.
Noise Whoosh(double start, double length, double f0, double f1, double amp, std::uint32_t seed);
// A short tick of noise.
Noise Click(double start, double cutoff, double amp, std::uint32_t seed);

// A few quiet high bells at random times in [start, start + span).
void Sparkle(Mix& mix, double start, double span, int count, double amp, std::uint32_t seed);
// Rising bubbles: blips of random pitch climbing upward.
void Bubbles(Mix& mix, double start, double span, int count, double amp, std::uint32_t seed);

}  // namespace assetgen
