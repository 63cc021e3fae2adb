/** @file Windows1252.h The fonts' code page, to and from the Unicode that the XML reader speaks. */
#pragma once

#include <string>

namespace TarnFramework::Windows1252 {

// Unicode code point of a byte of the code page; -1 for the five unassigned bytes.
int ToUnicode(unsigned char byte);

// UTF-8 text as the fonts draw it; characters the code page lacks become '?'.
std::string FromUtf8(const char* text, int length);

}  // namespace TarnFramework::Windows1252
