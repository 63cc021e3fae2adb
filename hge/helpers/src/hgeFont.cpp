/** @file hgeFont.cpp Reading "[HGEFONT]" descriptions, and drawing, measuring and wrapping text. */
#include "hgeFont.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Parse compares the whole first non-empty line against this, so trailing spaces or text after the
// bracket make the description fail.
constexpr char kHeader[] = "[HGEFONT]";

// When s is shorter than the prefix the comparison is unequal, so a short line never matches.
bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// Yields 0–15 for a hex digit and -1 otherwise; the -1 is what ends the code loop in ParseChar.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

hgeFont::hgeFont(const char* filename, bool mipmap) : hge(hgeCreate(HGE_VERSION))
{
    Load(filename, mipmap, nullptr);
}

// An empty finder is passed on as null, so Parse then loads the picture itself instead of asking
// for a shared one.
hgeFont::hgeFont(const char* filename, bool mipmap, const SheetFinder& sheets) : hge(hgeCreate(HGE_VERSION))
{
    Load(filename, mipmap, sheets ? &sheets : nullptr);
}

void hgeFont::Load(const char* filename, bool mipmap, const SheetFinder* sheets)
{
    DWORD size = 0;
    // A null name or a failed load returns before any parsing, leaving a font with no texture and
    // no glyphs.
    void* data = filename ? hge->Resource_Load(filename, &size) : nullptr;
    if (!data) return;
    // The glyph picture lives beside the description.
    const std::string path = filename;
    const size_t slash = path.find_last_of("\\/");
    // The folder keeps its trailing separator, e.g. "fonts/big.fnt" gives "fonts/" and "big.fnt"
    // gives an empty folder, so the picture name can be appended directly.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    Parse(static_cast<const char*>(data), size, filename, folder.c_str(), mipmap, true, sheets);
    // Parse copies every line into its own string, so the resource can be freed once it returns.
    hge->Resource_Free(data);
}

hgeFont::hgeFont(const char* data, size_t size, const char* name, HTEXTURE tex)
    : hge(hgeCreate(HGE_VERSION)), texture(tex)
{
    // ownBitmap is false here, so any Bitmap line is skipped and the given texture is used for
    // every glyph.
    if (data) Parse(data, size, name ? name : "", nullptr, false, false, nullptr);
}

hgeFont::~hgeFont()
{
    // Glyph sprites are destroyed before the texture they draw from is freed.
    for (auto& g : glyphs) g.reset();
    // A texture handed over by the sheet finder has ownsTexture cleared, so it is left to whoever
    // supplied it.
    if (texture && ownsTexture) hge->Texture_Free(texture);
    hge->Release();
}

// Accepts "Bitmap", optional blanks, "=", optional blanks, then returns the name up to the next
// blank; e.g. "Bitmap = a.png x" gives "a.png", while "Bitmaps=a.png" or a line without "=" gives
// an empty string.
std::string hgeFont::BitmapOf(const std::string& line)
{
    if (!StartsWith(line, "Bitmap")) return {};
    const auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
    size_t i = 6;
    while (i < line.size() && blank(i)) ++i;
    if (i >= line.size() || line[i] != '=') return {};
    ++i;
    while (i < line.size() && blank(i)) ++i;
    size_t j = i;
    while (j < line.size() && !blank(j)) ++j;
    return line.substr(i, j - i);
}

void hgeFont::Parse(const char* data, size_t size, const char* name, const char* folder, bool mipmap,
                    bool ownBitmap, const SheetFinder* sheets)
{
    size_t pos = 0;
    bool first = true;
    // Starting this as true when the caller supplied the texture makes every Bitmap line be
    // skipped.
    bool bitmapSeen = !ownBitmap;
    while (pos < size) {
        size_t end = pos;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        const std::string line(data + pos, end - pos);
        pos = end;
        while (pos < size && (data[pos] == '\n' || data[pos] == '\r')) ++pos;
        if (line.empty()) continue;

        if (first) {
            first = false;
            if (line != kHeader) {
                hge->System_Log("Font %s has incorrect format.", name);
                return;
            }
            continue;
        }
        if (StartsWith(line, "Bitmap")) {
            const std::string picture = BitmapOf(line);
            // Only the first Bitmap line with a usable name loads a picture; later ones are
            // ignored.
            if (bitmapSeen || picture.empty()) continue;
            bitmapSeen = true;
            const std::string file = std::string(folder) + picture;
            HTEXTURE shared = 0;
            // The finder may hand back a texture it already holds; in that case the font must not
            // free it.
            if (sheets && (*sheets)(file, shared)) {
                texture = shared;
                ownsTexture = false;
            } else {
                texture = hge->Texture_Load(file.c_str(), 0, mipmap);
            }
            // Without a picture parsing stops here, so no Char line after a failed Bitmap is read.
            if (!texture) return;  // no picture, no glyphs
        } else if (StartsWith(line, "Char")) {
            // A Char line met before any Bitmap line is dropped by ParseChar, because no texture
            // is set yet.
            ParseChar(line.c_str());
        }
    }
}

void hgeFont::ParseChar(const char* line)
{
    // The glyph needs a texture, so without one the line is ignored.
    if (!texture) return;
    const char* p = std::strchr(line, '=');
    if (!p) return;
    ++p;
    while (*p == ' ') ++p;

    // The code is either one quoted character, as in Char="A",…, or hex digits, as in Char=41,…;
    // both give 0x41.
    unsigned code = 0;
    if (*p == '"') {
        // Checking p[1] first keeps p[2] from being read past the terminator of a line that ends
        // right after the quote.
        if (p[1] == '\0' || p[2] != '"') return;
        code = static_cast<unsigned char>(p[1]);
        p += 3;
    } else {
        int digits = 0;
        for (int d; (d = HexDigit(*p)) >= 0; ++p, ++digits) {
            code = code * 16 + unsigned(d);
            // Leading zeros are fine ("041"), but a value past 255 such as "100" (256) drops the
            // whole line.
            if (code > 255) return;
        }
        if (digits == 0) return;
    }

    // Six numbers, each after a comma; the first that cannot be read ends the list (the rest stay 0).
    int v[6] = {0, 0, 0, 0, 0, 0};
    // E.g. ",10,20,8,16,1,2" gives x=10, y=20, w=8, h=16, pre=1, post=2, while ",10,20" leaves the
    // last four at 0.
    for (int& n : v) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p != ',') break;
        ++p;
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(p, &end, 10);
        if (end == p) break;
        // long may be wider than int, so out-of-range numbers are clamped rather than cut.
        n = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
        p = end;
    }
    const int x = v[0], y = v[1], w = v[2], h = v[3], a = v[4], c = v[5];

    // New glyphs take the font's current colour, z and blend, so settings made before loading
    // still apply.
    auto glyph = std::make_unique<hgeQuadSprite>(texture, float(x), float(y), float(w), float(h));
    glyph->SetColour(color);
    glyph->SetZ(z);
    glyph->SetBlendMode(blend);
    // A repeated code replaces the earlier glyph and its spacing.
    glyphs[code] = std::move(glyph);
    pre[code] = float(a);
    post[code] = float(c);
    // The font height is the tallest glyph, and it sets the line advance in DrawText and
    // DrawInBox.
    if (float(h) > height) height = float(h);
}

// Missing characters fall back to the "?" glyph; -1 means the character is skipped entirely.
int hgeFont::GlyphOf(unsigned char c) const
{
    if (glyphs[c]) return c;
    if (glyphs['?']) return '?';
    return -1;
}

// Unscaled width of one line, each glyph adding its width plus pre, post and tracking; it stops at
// end, NUL or line feed.
float hgeFont::LineWidth(const char* begin, const char* end) const
{
    float w = 0.0f;
    for (const char* s = begin; s < end && *s && *s != '\n'; ++s) {
        const int g = GlyphOf(static_cast<unsigned char>(*s));
        if (g < 0) continue;
        w += glyphs[g]->GetWidth() + pre[g] + post[g] + tracking;
    }
    return w;
}

// The widest line times scale×proportion; e.g. unscaled widths 40 and 60 with scale 2 and
// proportion 1 give 120.
float hgeFont::MeasureWidth(const char* text, bool multiline) const
{
    if (!text) return 0.0f;
    const char* const kNoEnd = text + std::strlen(text);
    float widest = 0.0f;
    const char* s = text;
    for (;;) {
        const float w = LineWidth(s, kNoEnd);
        if (w > widest) widest = w;
        if (!multiline) break;
        while (*s && *s != '\n') ++s;
        if (!*s) break;
        while (*s == '\n' || *s == '\r') ++s;
    }
    return widest * scale * proportion;
}

void hgeFont::DrawText(float x, float y, int align, const char* text)
{
    if (!text) return;
    const float hscale = scale * proportion;
    auto lineStart = [&](const char* line) {
        switch (align & HGETEXT_HORZMASK) {
        case HGETEXT_RIGHT: return x - MeasureWidth(line, false);
        // Centring truncates half the width, e.g. a 75-wide line at x=100 starts at 63.
        case HGETEXT_CENTER: return x - std::trunc(MeasureWidth(line, false) / 2.0f);
        default: return x;
        }
    };
    float penX = lineStart(text);
    for (const char* s = text; *s; ++s) {
        if (*s == '\n') {
            // The line advance is truncated, e.g. height 16, scale 1, spacing 1.5 moves down 24.
            y += std::trunc(height * scale * spacing);
            penX = lineStart(s + 1);
            continue;
        }
        const int g = GlyphOf(static_cast<unsigned char>(*s));
        if (g < 0) continue;
        // The pre gap, the glyph and then the width, post and tracking are all scaled horizontally
        // by scale×proportion, but vertically only by scale.
        penX += pre[g] * hscale;
        glyphs[g]->DrawTransformed(penX, y, rotation, hscale, scale);
        penX += (glyphs[g]->GetWidth() + post[g] + tracking) * hscale;
    }
}

void hgeFont::DrawFormatted(float x, float y, int align, const char* format, ...)
{
    // Output is cut to kMaxFormatted characters, and a null format draws an empty string.
    char buffer[kMaxFormatted + 1] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }
    DrawText(x, y, align, buffer);
}

int hgeFont::CountBoxLines(const char* text, float boxWidth) const
{
    char buffer[kMaxFormatted + 1] = "";
    // Wrap writes into its buffer, so the text is copied first; longer text is cut just as
    // DrawInBox cuts it, so both count the same lines.
    if (text) std::snprintf(buffer, sizeof buffer, "%s", text);
    int lines = 1;
    Wrap(buffer, boxWidth, &lines);
    return lines;
}

// Greedy wrap in place: a space becomes a line feed when the next word would pass boxWidth. E.g.
// if "aaa bbb" fits but "aaa bbb ccc" does not, the space before "ccc" becomes '\n' and the new
// line starts at "ccc".
void hgeFont::Wrap(char* buffer, float boxWidth, int* lines) const
{
    const float factor = scale * proportion;
    char* lineStart = buffer;
    char* lastBreak = nullptr;  // the space before the current word, on the current line
    char* word = buffer;
    for (;;) {
        char* after = word;
        while (*after && *after != ' ' && *after != '\n') ++after;
        if (LineWidth(lineStart, after) * factor > boxWidth) {
            if (!lastBreak) {
                // The word alone is too wide: it keeps its own line, and the text never grows past its end.
                if (*after == ' ') *after = '\n';
            } else {
                *lastBreak = '\n';
                lineStart = lastBreak + 1;
                lastBreak = nullptr;
            }
        }
        if (*after == '\0') break;
        if (*after == '\n') {
            // An existing line feed starts a fresh line, with no earlier break to fall back on.
            lineStart = word = after + 1;
            lastBreak = nullptr;
        } else {
            lastBreak = after;
            word = after + 1;
        }
    }
    // Lines are what the wrapped text holds, so a word breaking its own line is not counted twice.
    int count = 1;
    for (const char* s = buffer; *s; ++s)
        if (*s == '\n') ++count;
    *lines = count;
}

void hgeFont::DrawInBox(float x, float y, float w, float h, int align, const char* format, ...)
{
    char buffer[kMaxFormatted + 1] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }

    int lines = 1;
    Wrap(buffer, w, &lines);

    // The anchor is the box's left edge, right edge or truncated centre, and DrawText then aligns
    // each line about it.
    float ax = x;
    switch (align & HGETEXT_HORZMASK) {
    case HGETEXT_RIGHT: ax = x + w; break;
    case HGETEXT_CENTER: ax = x + std::trunc(w / 2.0f); break;
    default: break;
    }
    // Spare height left after the block of lines; e.g. h=100, height 16, spacing 1, scale 1 and 3
    // lines give 52, so middle starts at y+26. It goes negative when the text is taller than the
    // box.
    const float spare = h - height * spacing * scale * float(lines);
    float ay = y;
    switch (align & HGETEXT_VERTMASK) {
    case HGETEXT_BOTTOM: ay = y + spare; break;
    case HGETEXT_MIDDLE: ay = y + std::trunc(spare / 2.0f); break;
    default: break;
    }
    DrawText(ax, ay, align, buffer);
}

void hgeFont::SetColor(DWORD col)
{
    // Kept so glyphs parsed later are coloured the same; SetZ and SetBlendMode do likewise.
    color = col;
    for (auto& g : glyphs)
        if (g) g->SetColour(col);
}

void hgeFont::SetZ(float nz)
{
    z = nz;
    for (auto& g : glyphs)
        if (g) g->SetZ(nz);
}

void hgeFont::SetBlendMode(int mode)
{
    blend = mode;
    for (auto& g : glyphs)
        if (g) g->SetBlendMode(mode);
}
