/** @file movie_fuzz_entry.cpp The libFuzzer entry of the movie decoder, which needs only the engine layer. */
#include "GameFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzMovie(data, size); }
