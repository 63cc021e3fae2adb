/** @file Windows1252.cpp The 32 bytes where Windows-1252 parts from Latin-1, both ways. */
#include "data/Windows1252.h"

namespace TarnFramework::Windows1252 {

namespace {

// 0x80 to 0x9F; everything else of the code page is Latin-1.
constexpr int kHighControls[32] = {
    0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, -1,     0x017D, -1,     -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178,
};

char FromCodePoint(unsigned codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == static_cast<int>(codePoint))
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

int ToUnicode(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

std::string FromUtf8(const char* text, int length)
{
    std::string out;
    out.reserve(static_cast<size_t>(length));
    int i = 0;
    while (i < length) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0 || length - i <= extra) {
            // The reader hands over whole, valid characters; anything else is shown as unknown.
            out += '?';
            ++i;
            continue;
        }
        unsigned codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += FromCodePoint(codePoint);
        i += extra + 1;
    }
    return out;
}

}  // namespace TarnFramework::Windows1252
