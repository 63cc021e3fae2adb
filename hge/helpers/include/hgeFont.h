/** @file hgeFont.h Bitmap fonts from "[HGEFONT]" files: aligned, measured and word-wrapped single-byte text. */
#pragma once

#include "hge.h"
#include "hgeQuadSprite.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Alignment: bits 0-1 horizontal, bits 2-3 vertical (vertical only inside a box).
enum : int {
    HGETEXT_LEFT = 0,
    HGETEXT_RIGHT = 1,
    HGETEXT_CENTER = 2,
    HGETEXT_HORZMASK = 3,
    HGETEXT_TOP = 0,
    HGETEXT_BOTTOM = 4,
    HGETEXT_MIDDLE = 8,
    HGETEXT_VERTMASK = 12,
};

class hgeFont {
public:
    // Formatted text is cut to this many characters.
    static constexpr size_t kMaxFormatted = 1023;

    // Finds the texture of a picture others draw from too, by the path the Bitmap line gives
    // (the font's folder joined to the name): true when the picture is such a sheet, with its
    // texture (0 when the sheet could not be loaded, and the font then stays empty).
    using SheetFinder = std::function<bool(const std::string& path, HTEXTURE& texture)>;

    // The picture named by a description's line when it is a "Bitmap = name" line, else empty.
    static std::string BitmapOf(const std::string& line);

    explicit hgeFont(const char* filename, bool mipmap = false);
    // Glyphs cut from a shared sheet: the font draws from that texture and leaves it to its owner.
    hgeFont(const char* filename, bool mipmap, const SheetFinder& sheets);
    // A description already in memory over a texture already loaded; the font takes the texture.
    hgeFont(const char* data, size_t size, const char* name, HTEXTURE tex);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    void DrawText(float x, float y, int align, const char* text);
    void DrawFormatted(float x, float y, int align, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void DrawInBox(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    float MeasureWidth(const char* text, bool multiline = false) const;
    // How many lines DrawInBox breaks the text into in a box of that width.
    int CountBoxLines(const char* text, float boxWidth) const;

    void SetColor(DWORD col);
    void SetZ(float z);
    void SetBlendMode(int blend);
    void SetScale(float s) { scale = s; }
    void SetProportion(float p) { proportion = p; }
    void SetRotation(float r) { rotation = r; }
    void SetTracking(float t) { tracking = t; }
    void SetSpacing(float s) { spacing = s; }

    DWORD GetColor() const { return color; }
    float GetZ() const { return z; }
    int GetBlendMode() const { return blend; }
    float GetScale() const { return scale; }
    float GetProportion() const { return proportion; }
    float GetRotation() const { return rotation; }
    float GetTracking() const { return tracking; }
    float GetSpacing() const { return spacing; }
    float GetHeight() const { return height; }
    HTEXTURE GetTexture() const { return texture; }

    hgeQuadSprite* GetSprite(unsigned char c) const { return glyphs[c].get(); }
    float GetPreWidth(unsigned char c) const { return pre[c]; }
    float GetPostWidth(unsigned char c) const { return post[c]; }
    // A font without a glyph texture draws nothing.
    bool IsLoaded() const { return texture != 0; }

private:
    void Load(const char* filename, bool mipmap, const SheetFinder* sheets);
    void Parse(const char* data, size_t size, const char* name, const char* folder, bool mipmap, bool ownBitmap,
               const SheetFinder* sheets);
    void ParseChar(const char* line);
    // The glyph drawn for a byte: its own, else "?", else none (-1).
    int GlyphOf(unsigned char c) const;
    float LineWidth(const char* begin, const char* end) const;  // unscaled
    void Wrap(char* buffer, float boxWidth, int* lines) const;

    HGE* hge;
    HTEXTURE texture = 0;
    bool ownsTexture = true;
    std::array<std::unique_ptr<hgeQuadSprite>, 256> glyphs;
    std::array<float, 256> pre{};
    std::array<float, 256> post{};
    float height = 0.0f;
    float scale = 1.0f, proportion = 1.0f, rotation = 0.0f, tracking = 0.0f, spacing = 1.0f;
    DWORD color = 0xFFFFFFFF;
    float z = 0.5f;
    int blend = BLEND_DEFAULT;
};
