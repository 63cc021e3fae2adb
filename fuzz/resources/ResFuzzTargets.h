/** @file ResFuzzTargets.h Entry points that feed hostile bytes to the resource script, fonts, string tables and picture files. */
#pragma once

#include <cstddef>
#include <cstdint>

// Each expects a started layer whose base folder is a scratch folder it may write into.
int FuzzResourceScript(const uint8_t* data, size_t size);
int FuzzFontFile(const uint8_t* data, size_t size);
int FuzzStringTable(const uint8_t* data, size_t size);
// Every input is made to start with the DDS magic, so that the mutations explore that reader.
int FuzzDdsFile(const uint8_t* data, size_t size);
// Any picture file: PNG and JPEG go to their libraries, the rest is refused.
int FuzzImageFile(const uint8_t* data, size_t size);

// Starts a headless layer over a fresh scratch folder, for the fuzzing executables.
void FuzzStartLayer();
