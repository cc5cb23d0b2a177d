/*
 * Draws text by binding one texture per character and calling one shared quad list. build() reads
 * the glyph table, turns its glyphs into upload images, hands them to OpenGL and compiles the
 * quad; drawText() and countGlyphs() then go by glyphPresent to tell which codes exist. build()
 * and drawText() need a current OpenGL context.
 */
#include "assets/bitmap_font.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <string>

#include "assets/fatal_report.h"
#include "assets/model_list.h"
#include "assets/texture_names.h"

namespace hxd {

std::unique_ptr<uint8_t[]> glyphTextureImage(const GlyphRecord& g) {
  const size_t rowBytes = g.rowSize;
  auto img = std::make_unique<uint8_t[]>(rowBytes * g.rowCount);
  for (size_t r = 0; r < g.rowCount; ++r) {
    // OpenGL takes the first row as the bottom one, so rows are read in reverse: of 32 rows, r = 0
    // reads row 31.
    const uint8_t* src = g.pixels.data() + (g.rowCount - 1 - r) * rowBytes;
    uint8_t* dst = img.get() + r * rowBytes;
    for (size_t x = 0; x + 3 < rowBytes; x += 4) {
      dst[x] = src[x + 2];
      dst[x + 1] = src[x + 1];
      dst[x + 2] = src[x];
      dst[x + 3] = src[x + 3];
    }
  }
  return img;
}

BitmapFont::~BitmapFont() {
  if (loaded) release();
}

void BitmapFont::readGlyphTable(std::string_view file) {
  // A failed read must not leave images of an earlier font, which build() would upload again.
  for (auto& img : glyphImages) img.reset();
  GlyphTable table;
  std::string why;
  if (!loadGlyphTableFile(file, table, &why)) {
    std::fprintf(stderr, "hxd: glyph table %.*s: %s\n", int(file.size()), file.data(), why.c_str());
    reportError("Error", "Font file not found");
    return;
  }
  for (const GlyphRecord& g : table.glyphs) {
    glyphImages[g.code & 0xff] = glyphTextureImage(g);  // a later glyph of the same code wins
    resolution = int32_t(g.rowCount);
  }
  loaded = true;
}

void BitmapFont::build(std::string_view quadModelFile, uint32_t list,
                       std::string_view glyphTableFile, int32_t nameOffset) {
  for (int32_t& p : glyphPresent) p = 0;
  glyphNameOffset = nameOffset;
  readGlyphTable(glyphTableFile);
  ReadGameObjFile(quadModelFile, glyphModel);
  listId = list;

  if (resolution == 32 || resolution == 64 || resolution == 128 || resolution == 256) {
    for (int c = 0; c < 256; ++c) {
      if (!glyphImages[c]) continue;
      // The stored value leaves out glyphNameOffset, so it tells that a glyph exists but is not
      // the name to bind.
      glyphPresent[c] = kFontTextureNameBase + c;
      glBindTexture(GL_TEXTURE_2D, GLuint(kFontTextureNameBase + glyphNameOffset + c));
      gluBuild2DMipmaps(GL_TEXTURE_2D, 4, resolution, resolution, GL_RGBA, GL_UNSIGNED_BYTE,
                        glyphImages[c].get());
    }
  } else {
    reportError("Error", "Font texture resolution not supported");
  }
  compileModelList(glyphModel, listId, 0, {false, false, false});
  for (int c = 0; c < 256; ++c)
    if (glyphPresent[c]) {
      setCompiledListTexture(listId, uint32_t(kFontTextureNameBase + glyphNameOffset + c), true);
      break;
    }
}

void BitmapFont::drawText(const char* text, float spacing) const {
  int n = 0;
  for (const char* p = text; *p; ++p) {
    // Where char is signed, codes above 127 would otherwise index before the array.
    unsigned char c = static_cast<unsigned char>(*p);
    // A skipped character does not advance n: at spacing 10, a B after an A and a missing
    // character lands at 10.
    if (!glyphPresent[c]) continue;
    glPushMatrix();
    glTranslatef(float(n) * spacing, 0, 0);
    glBindTexture(GL_TEXTURE_2D, GLuint(kFontTextureNameBase + glyphNameOffset + c));
    glCallList(listId);
    glPopMatrix();
    ++n;
  }
}

int32_t BitmapFont::countGlyphs(const char* text) const {
  int32_t n = 0;
  for (const char* p = text; *p; ++p)
    if (glyphPresent[static_cast<unsigned char>(*p)]) ++n;
  return n;
}

void BitmapFont::release() {
  if (!loaded) return;
  // glyphPresent is kept, so text can still be drawn from the list and textures that remain.
  for (auto& img : glyphImages) img.reset();
  glyphModel.clear();
  loaded = false;
}

}  // namespace hxd
