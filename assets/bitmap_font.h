#pragma once
// Text as textured quads: one texture per character code from a glyph table, one quad model
// for the geometry, a fixed advance per drawn glyph.
#include <cstdint>
#include <memory>
#include <string_view>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"

namespace hxd {

// A glyph as the texture wants it: rows bottom first, pixels red, green, blue, alpha.
std::unique_ptr<uint8_t[]> glyphTextureImage(const GlyphRecord& glyph);

class BitmapFont {
 public:
  BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;
  ~BitmapFont();

  // Reads the glyph table (a missing or damaged one is reported and leaves the font empty) and
  // the quad model (a missing one ends the game), uploads the glyph textures under
  // 20000 + nameOffset + code and compiles the quad into `listId`.
  void build(std::string_view quadModelFile, uint32_t listId, std::string_view glyphTableFile,
             int32_t nameOffset);
  // Draws at the current model-view position; characters without a glyph take no room.
  void drawText(const char* text, float spacing) const;
  int32_t countGlyphs(const char* text) const;
  // Frees the images and the model data; the list and the textures stay for the next build.
  void release();

  int32_t glyphPresent[256] = {};
  std::unique_ptr<uint8_t[]> glyphImages[256];
  int32_t resolution = 0;
  GameObjData glyphModel;
  uint32_t listId = 0;
  int32_t glyphNameOffset = 0;
  bool loaded = false;

 private:
  void readGlyphTable(std::string_view file);
};

}  // namespace hxd
