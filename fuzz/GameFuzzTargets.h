/** @file GameFuzzTargets.h Readers of untrusted game files, shaped for the fuzzer and the corpus replay. */
#pragma once

#include <cstddef>
#include <cstdint>

// Each returns 0; a crash, a sanitizer report or a broken round trip is the finding.
int FuzzProfile(const uint8_t* data, size_t size);
int FuzzScores(const uint8_t* data, size_t size);
// The first byte picks the reader: one of the six global data files or a level file.
int FuzzGameXml(const uint8_t* data, size_t size);
int FuzzParticleFile(const uint8_t* data, size_t size);
// A match3 element of a level file, read into a board description.
int FuzzMatch3Level(const uint8_t* data, size_t size);
// A stored match-3 board as the profile keeps it after the shared field part.
int FuzzMatch3Record(const uint8_t* data, size_t size);
// The first byte picks: even, a hidden element of a level file; odd, a stored hidden-object scene.
int FuzzHiddenLevel(const uint8_t* data, size_t size);
// An Ogg Theora movie file, decoded picture by picture.
int FuzzMovie(const uint8_t* data, size_t size);
// The first byte picks: even, a bricks element of a level file; odd, a stored tile-pair level.
int FuzzBricksLevel(const uint8_t* data, size_t size);
// A lines element of a level file.
int FuzzLinesLevel(const uint8_t* data, size_t size);

// Starts a headless system layer once, for the readers that go through it.
void FuzzStartGameLayer();
