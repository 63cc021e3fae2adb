/** @file hgeSystemFont.cpp Builds the built-in font: glyphs rasterised into a texture, described as "[HGEFONT]" text. */
#include "hgeSystemFont.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The segment font is drawn at this many texels per unit, in cells one glyph line high.
constexpr int kUnit = 3;
// Each cell is this many texels tall, which is also the glyph height written to the description;
// rows advance by one more texel.
constexpr int kCellHeight = 32;
// Rows drawn by the segment font start this far below the top of the cell.
constexpr int kBaselineTop = 3;
constexpr int kTexSize = 512;
constexpr int kFirstCode = 32;
constexpr int kLastAscii = 126;
constexpr DWORD kInk = 0xFFFFFFFF;

// Layout of one vertex as stb_easy_font_print writes it: three floats and four colour bytes.
struct Vertex {
    float x, y, z;
    unsigned char colour[4];
};

// Fills the half-open rectangle, clipped to the texture's rows and its pitch.
void FillRect(DWORD* pixels, int pitch, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(y0, 0); y < std::min(y1, kTexSize); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, pitch); ++x) pixels[y * pitch + x] = kInk;
}

} // namespace

hgeFont* hgeCreateSystemFont()
{
    HGE* hge = hgeCreate(HGE_VERSION);
    const HTEXTURE tex = hge->Texture_Create(kTexSize, kTexSize);
    // Any failure frees what was created and returns null, so callers must handle having no font.
    DWORD* pixels = tex ? hge->Texture_Lock(tex, false) : nullptr;
    if (!pixels) {
        if (tex) hge->Texture_Free(tex);
        hge->Release();
        return nullptr;
    }
    const int pitch = hge->Texture_GetWidth(tex);
    // Everything not inked stays 0, fully transparent.
    for (int i = 0; i < pitch * kTexSize; ++i) pixels[i] = 0;

    std::string description = "[HGEFONT]\n";
    int penX = 1, penY = 1;
    // Room for 64 quads of four vertices; the byte size passed to stb keeps it from writing past
    // that.
    std::vector<Vertex> quads(4 * 64);
    auto place = [&](int width) {
        // A glyph that would run past the right edge with its one-texel gap starts the next row.
        if (penX + width + 1 > kTexSize) {
            penX = 1;
            penY += kCellHeight + 1;
        }
    };
    char line[96];
    for (int code = kFirstCode; code <= kLastAscii; ++code) {
        char text[2] = {char(code), '\0'};
        const int width = stb_easy_font_width(text) * kUnit;
        place(width);
        const int count = stb_easy_font_print(0, 0, text, nullptr, quads.data(), int(quads.size() * sizeof(Vertex)));
        for (int q = 0; q < count; ++q) {
            const Vertex& a = quads[size_t(q) * 4];
            // Vertices 0 and 2 are opposite corners of each quad, so together they give its
            // rectangle.
            const Vertex& c = quads[size_t(q) * 4 + 2];
            FillRect(pixels, pitch, penX + int(a.x * kUnit), penY + kBaselineTop + int(a.y * kUnit),
                     penX + int(c.x * kUnit), penY + kBaselineTop + int(c.y * kUnit));
        }
        // Each glyph is written as hex code, cell position, width and cell height, with -1 pre and
        // post gaps that tighten every advance by 2 texels.
        std::snprintf(line, sizeof line, "Char=%02X,%d,%d,%d,%d,-1,-1\n", code, penX, penY, width, kCellHeight);
        description += line;
        penX += width + 1;
    }

    // The rest of the code page shares one hollow box, so that no byte falls back to "?".
    const int boxW = 4 * kUnit + 2;
    place(boxW);
    const int bx = penX, by = penY + kBaselineTop;
    FillRect(pixels, pitch, bx + 1, by, bx + boxW - 1, by + kUnit);
    FillRect(pixels, pitch, bx + 1, by + 7 * kUnit, bx + boxW - 1, by + 8 * kUnit);
    FillRect(pixels, pitch, bx + 1, by, bx + 1 + kUnit, by + 8 * kUnit);
    FillRect(pixels, pitch, bx + boxW - 1 - kUnit, by, bx + boxW - 1, by + 8 * kUnit);
    for (int code = kLastAscii + 1; code <= 255; ++code) {
        // Codes 127–255 all point at the same box rectangle.
        std::snprintf(line, sizeof line, "Char=%02X,%d,%d,%d,%d,-1,-1\n", code, bx, penY, boxW, kCellHeight);
        description += line;
    }
    // The texture is unlocked before the font takes it over through the in-memory constructor,
    // which ignores Bitmap lines.
    hge->Texture_Unlock(tex);
    hge->Release();
    return new hgeFont(description.data(), description.size(), "SystemFont", tex);
}
