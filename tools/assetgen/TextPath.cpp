// Lettering for pictures: text set in a typeface file (not a system font lookup), as a cairo path.
#include "TextPath.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "Canvas.h"

namespace assetgen {

const char* const kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kSerifBoldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf";
const char* const kSansCondensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

// Only the preferred file is checked for existence. The fallback is returned unchecked.
std::string Typeface(const std::string& preferred, const std::string& fallback) {
  if (std::filesystem::exists(preferred)) return preferred;
  std::fprintf(stderr, "assetgen: %s is not installed (fonts-dejavu-extra); using %s\n", preferred.c_str(),
               fallback.c_str());
  return fallback;
}

namespace {

// Faces live for the whole run: cairo keeps using an FT_Face as long as its font face exists.
cairo_font_face_t* FaceFor(const std::string& file) {
  // FreeType is started on the first call. The faces are cached by the requested name, even when
  // the fallback file is the one loaded, and they are never freed.
  static FT_Library library = nullptr;
  static std::map<std::string, cairo_font_face_t*> faces;
  if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType did not start");
  auto it = faces.find(file);
  if (it != faces.end()) return it->second;
  FT_Face face = nullptr;
  // A missing file falls back to kSansBold. An exception is thrown only if FreeType cannot open
  // the file it is given.
  if (FT_New_Face(library, Typeface(file, kSansBold).c_str(), 0, &face) != 0) throw std::runtime_error("cannot open " + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[file] = cf;
  return cf;
}

}  // namespace

void UseTypeface(cairo_t* cr, const std::string& file, double size) {
  cairo_set_font_face(cr, FaceFor(file));
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Uses the advance rather than the ink extents, so the centring includes the side bearings.
  return ext.x_advance;
}

void CentredTextPath(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_move_to(cr, x - TextWidth(cr, text) / 2, y);
  cairo_text_path(cr, text.c_str());
}

void DrawLettering(cairo_t* cr, const Lettering& style, const std::string& text, double x, double y) {
  cairo_save(cr);
  UseTypeface(cr, style.typeface, style.size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Shadow: the outline shape, offset away from the light and softened.
  cairo_surface_t* target = cairo_get_target(cr);
  {
    // The shadow canvas matches the target's pixel size and copies cr's matrix, so the shadow text
    // lands where the real text will.
    Canvas shadow(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    cairo_t* s = shadow.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(s, &m);
    UseTypeface(s, style.typeface, style.size);
    cairo_set_line_join(s, CAIRO_LINE_JOIN_ROUND);
    CentredTextPath(s, text, x, y);
    cairo_set_source_rgba(s, 0, 0.05, 0.15, 0.55);
    cairo_set_line_width(s, style.outlineWidth * 2);
    cairo_stroke_preserve(s);
    cairo_fill(s);
    // At size 40, the blur radius is 5 and the offset is 3.4 device pixels.
    Blur(shadow.surface(), static_cast<int>(style.size * 0.08) + 2);
    cairo_save(cr);
    // The identity matrix puts the offset in device pixels.
    cairo_identity_matrix(cr);
    const double offset = style.size * 0.06 + 1;
    cairo_set_source_surface(cr, shadow.surface(), offset, offset);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  CentredTextPath(cr, text, x, y);
  SetColour(cr, Hex(style.outline));
  // The stroke is twice the outline width because the fill covers its inner half.
  cairo_set_line_width(cr, style.outlineWidth * 2);
  cairo_stroke_preserve(cr);
  // About the cap height above the baseline. The gradient runs from there down to the baseline.
  const double top = y - style.size * 0.75;
  SetPattern(cr, LinearGradient(0, top, 0, y, {{0.0, Hex(style.top)}, {1.0, Hex(style.bottom)}}));
  cairo_fill_preserve(cr);
  if (style.gloss > 0) {
    // Clips to the glyphs. The wide rectangle covers from well above the glyphs to 0.38 × size
    // below the top.
    cairo_clip(cr);
    cairo_rectangle(cr, x - 4000, top - style.size, 8000, style.size * 0.38 + style.size);
    SetPattern(cr, LinearGradient(0, top, 0, top + style.size * 0.38,
                                  {{0.0, Hex(0xFFFFFF, 0.75 * style.gloss)},
                                   {1.0, Hex(0xFFFFFF, 0.2 * style.gloss)}}));
    cairo_fill(cr);
  }
  // Clears the preserved path; the clip is undone by the restore.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
