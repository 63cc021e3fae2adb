/** @file fuzz_entry.cpp The libFuzzer entry of one target, chosen when it is built. */
#include "ResFuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartLayer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FUZZ_TARGET(data, size); }
