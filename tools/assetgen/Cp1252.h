// The Windows-1252 code page that string tables and fonts share.
#pragma once

#include <cstdint>

namespace assetgen {

// Unicode code point of a Windows-1252 byte, or 0 where the code page leaves the byte unused.
char32_t Cp1252ToUnicode(std::uint8_t byte);

}  // namespace assetgen
