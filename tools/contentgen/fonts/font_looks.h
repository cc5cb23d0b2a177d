#pragma once
// The game's four bitmap fonts as the generator makes them: the size of the glyph quad each
// text drawer advances by, the characters of each glyph table, and how each glyph is painted.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

enum class FontKind { Menu, Sequence, Hud, Game };

struct FontLook {
  FontKind kind;
  std::string glyphTable;       // game path of the .bfi
  std::string quadModel;        // game path of the glyph-quad model
  float quadWidth, quadHeight;  // world units; the quad is centred on its origin
  int glyphSize;                // pixels on a side
  std::string characters;       // the codes the table holds
  std::string face;             // DejaVu face file
};

const std::vector<FontLook>& fontLooks();
const FontLook& fontLook(FontKind kind);

// The glyph of one character, painted for its font with the look's face, row 0 at the bottom
// (GL order).
Image paintGlyph(const FontLook& look, const FontFace& face, char c);

// Every printable ASCII character, space included.
std::string printableAscii();

}  // namespace hxd::contentgen
