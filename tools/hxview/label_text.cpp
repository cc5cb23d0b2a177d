/*
 * Blends a line of text into a Picture, loading each byte as a character through FreeType and
 * advancing a pen by the glyph widths. The library and face are opened on the first call and
 * shared by later ones. Without FreeType in the build, or without a usable font file, nothing is
 * drawn and the returned width is 0.
 */
#include "tools/hxview/label_text.h"

#include "tools/hxview/picture.h"

#ifdef HXVIEW_HAVE_FREETYPE
#include "tools/contentgen/fonts/font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace hxd::hxview {

#ifdef HXVIEW_HAVE_FREETYPE
namespace {

const char* const kFaces[] = {"DejaVuSans.ttf", "DejaVuSansCondensed.ttf"};

struct Face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  Face() {
    if (FT_Init_FreeType(&lib)) return;
    // FT_New_Face returns zero on success, so the first file that opens ends the search.
    for (const char* name : kFaces)
      if (!FT_New_Face(lib, contentgen::findFontFile(name).c_str(), 0, &face)) break;
  }
  ~Face() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

}  // namespace

int drawLabelText(Picture& pic, int x, int y, const std::string& text, uint32_t rgb,
                  int pixelHeight) {
  static Face f;
  if (!f.face) return 0;
  FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelHeight));
  int pen = x;
  // FreeType metrics are in 1/64 pixel, and adding the ascender makes y the top of the text.
  int baseline = y + int(f.face->size->metrics.ascender >> 6);
  const uint8_t col[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
  for (unsigned char c : text) {
    if (FT_Load_Char(f.face, c, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = f.face->glyph;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned k = 0; k < g->bitmap.width; ++k) {
        int px = pen + g->bitmap_left + int(k), py = baseline - g->bitmap_top + int(r);
        if (px < 0 || py < 0 || px >= pic.width || py >= pic.height) continue;
        // Coverage 128 of white over a channel of 32 gives (255 * 128 + 32 * 127) / 255 = 143.
        int a = g->bitmap.buffer[r * unsigned(g->bitmap.pitch) + k];
        uint8_t* p = pic.at(px, py);
        for (int i = 0; i < 3; ++i) p[i] = uint8_t((col[i] * a + p[i] * (255 - a)) / 255);
      }
    pen += int(g->advance.x >> 6);
  }
  return pen - x;
}
#else
int drawLabelText(Picture&, int, int, const std::string&, uint32_t, int) { return 0; }
#endif

}  // namespace hxd::hxview
