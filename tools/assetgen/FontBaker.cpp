// Renders a TrueType face into a bitmap font: a glyph picture plus its "[HGEFONT]" description.
#include "FontBaker.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "Cp1252.h"

namespace assetgen {

namespace {

constexpr int kGap = 2;  // empty pixels between cells so filtering never picks up a neighbour

struct Glyph {
  int byte;
  unsigned long index;  // glyph index in the face
  int left;             // ink left edge relative to the pen, in pixels
  int inkWidth;
  int advance;
  int x = 0, y = 0, w = 0;
};

class FaceHolder {
 public:
  explicit FaceHolder(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      FT_Done_FreeType(library_);
      throw std::runtime_error("cannot open typeface " + path);
    }
  }
  ~FaceHolder() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

std::string CharField(int byte) {
  char buf[16];
  // Printable ASCII is written quoted so the file stays readable; the rest as hex codes.
  if (byte >= 0x20 && byte < 0x7F) {
    std::snprintf(buf, sizeof buf, "\"%c\"", static_cast<char>(byte));
  } else {
    std::snprintf(buf, sizeof buf, "%02X", byte);
  }
  return buf;
}

}  // namespace

BakedFont RenderFont(const FontStyle& style) {
  FaceHolder holder(style.typeface);
  // cairo keeps the FT_Face alive only while the font face lives; both die at the end of this call.
  cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(holder.face(), 0);
  cairo_matrix_t size, identity;
  cairo_matrix_init(&size, style.pixelSize, 0, -style.slant * style.pixelSize, style.pixelSize, 0, 0);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(fontFace, &size, &identity, options);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cairo cannot use typeface " + style.typeface);
  }

  cairo_font_extents_t fontExtents;
  cairo_scaled_font_extents(scaled, &fontExtents);
  const int ascent = static_cast<int>(std::ceil(fontExtents.ascent));
  const int descent = static_cast<int>(std::ceil(fontExtents.descent));
  // Outline, shadow and blur all spill past the ink; the cell must hold them.
  // Sideways the cell holds them whole; vertically the shadow's faint tail may be cut, since the
  // cell height is also the line height and must stay close to the type's own.
  const int pad = static_cast<int>(std::ceil(style.outlineWidth + style.shadowOffset +
                                             style.shadowBlur * 1.6)) + 1;
  const int padTop = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
  const int padBottom = static_cast<int>(std::ceil(style.outlineWidth + style.shadowOffset)) + 1;
  const int cellHeight = ascent + descent + padTop + padBottom;

  std::vector<Glyph> glyphs;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const char32_t code = Cp1252ToUnicode(static_cast<std::uint8_t>(byte));
    if (code == 0) continue;
    const unsigned long index = FT_Get_Char_Index(holder.face(), code);
    // The no-break space has no ink of its own; reuse the space's glyph.
    if (index == 0 && code != 0xA0) continue;
    cairo_glyph_t g{index == 0 ? FT_Get_Char_Index(holder.face(), ' ') : index, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(scaled, &g, 1, &ext);
    Glyph glyph{byte, g.index, 0, 0, static_cast<int>(std::lround(ext.x_advance)) + style.extraAdvance};
    if (ext.width > 0) {
      glyph.left = static_cast<int>(std::floor(ext.x_bearing));
      glyph.inkWidth = static_cast<int>(std::ceil(ext.x_bearing + ext.width)) - glyph.left;
    }
    glyphs.push_back(glyph);
  }

  // Shelf packing, trying narrow textures first so the picture stays close to square.
  int texWidth = 128, usedHeight = 0;
  for (;; texWidth *= 2) {
    int x = kGap, y = kGap;
    for (Glyph& g : glyphs) {
      g.w = std::max(1, g.inkWidth + 2 * pad);
      if (x + g.w + kGap > texWidth) {
        x = kGap;
        y += cellHeight + kGap;
      }
      g.x = x;
      g.y = y;
      x += g.w + kGap;
    }
    usedHeight = y + cellHeight + kGap;
    if (usedHeight <= texWidth || texWidth >= 2048) break;
  }
  const int texHeight = NextPowerOfTwo(usedHeight);

  BakedFont baked;
  baked.atlas = std::make_unique<Canvas>(texWidth, texHeight);
  baked.usedWidth = texWidth;
  baked.usedHeight = std::min(usedHeight, texHeight);
  Canvas& atlas = *baked.atlas;
  auto glyphPaths = [&](cairo_t* cr) {
    cairo_set_scaled_font(cr, scaled);
    for (const Glyph& g : glyphs) {
      if (g.inkWidth == 0) continue;
      cairo_glyph_t cg{g.index, static_cast<double>(g.x + pad - g.left),
                       static_cast<double>(g.y + padTop + ascent)};
      cairo_glyph_path(cr, &cg, 1);
    }
  };
  auto inkShape = [&](cairo_t* cr) {
    glyphPaths(cr);
    if (style.outlineWidth > 0) {
      cairo_set_line_width(cr, style.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  };

  if (style.shadow.a > 0) {
    DropShadow(atlas, style.shadowOffset, style.shadowOffset, style.shadowBlur, style.shadow, inkShape);
  }
  cairo_t* cr = atlas.cr();
  if (style.outlineWidth > 0) {
    glyphPaths(cr);
    SetColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // Each cell gets its own gradient so every glyph shades from its cap height to its baseline.
  for (const Glyph& g : glyphs) {
    if (g.inkWidth == 0) continue;
    cairo_save(cr);
    cairo_rectangle(cr, g.x, g.y, g.w, cellHeight);
    cairo_clip(cr);
    cairo_set_scaled_font(cr, scaled);
    cairo_glyph_t cg{g.index, static_cast<double>(g.x + pad - g.left),
                     static_cast<double>(g.y + padTop + ascent)};
    cairo_glyph_path(cr, &cg, 1);
    const double top = g.y + padTop + ascent - fontExtents.ascent * 0.75;
    const double base = g.y + padTop + ascent;
    SetPattern(cr, LinearGradient(0, top, 0, base, {{0.0, style.fillTop}, {1.0, style.fillBottom}}));
    cairo_fill_preserve(cr);
    if (style.gloss > 0) {
      cairo_clip(cr);
      cairo_rectangle(cr, g.x, g.y, g.w, (top + base) / 2 - g.y);
      SetPattern(cr, LinearGradient(0, top, 0, (top + base) / 2,
                                    {{0.0, Hex(0xFFFFFF, 0.7 * style.gloss)},
                                     {1.0, Hex(0xFFFFFF, 0.15 * style.gloss)}}));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(fontFace);

  for (const Glyph& g : glyphs) {
    const int pre = g.left - pad;
    baked.cells.push_back({g.byte, g.x, g.y, g.w, cellHeight, pre, g.advance - pre - g.w});
  }
  return baked;
}

void WriteFontDescription(const BakedFont& font, const std::string& path, const std::string& bitmap, int dx,
                          int dy) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write font " + path);
  out << "[HGEFONT]\r\n\r\nBitmap=" << bitmap << "\r\n\r\n";
  for (const GlyphCell& c : font.cells) {
    out << "Char=" << CharField(c.byte) << ',' << c.x + dx << ',' << c.y + dy << ',' << c.w << ',' << c.h << ','
        << c.pre << ',' << c.post << "\r\n";
  }
  if (!out.flush()) throw std::runtime_error("cannot write font " + path);
}

void BakeFont(const FontStyle& style, const std::string& folder) {
  const BakedFont font = RenderFont(style);
  font.atlas->savePng(folder + "/" + style.stem + ".png");
  WriteFontDescription(font, folder + "/" + style.stem + ".fnt", style.stem + ".png", 0, 0);
}

}  // namespace assetgen
