// The four glyph tables and their glyph-quad models.
#include <cstdio>

#include "assets/bfi_file.h"
#include "tools/contentgen/fonts/font_looks.h"
#include "tools/contentgen/models/mesh.h"

namespace hxd::contentgen {

namespace {

bool generateFont(const GeneratorContext& ctx, const FontLook& look) {
  FontFace face(dejavuPath(look.face));
  if (!face.ok()) return false;
  GlyphTable table;
  for (char c : look.characters) {
    Image img = paintGlyph(look, face, c);
    table.glyphs.push_back(
        makeGlyphFromRgba(uint8_t(c), uint32_t(look.glyphSize), img.bytesFlipped(true).data()));
  }
  std::string why;
  std::string bytes = encodeGlyphTable(table, &why);
  if (bytes.empty()) {
    std::fprintf(stderr, "contentgen: %s does not encode: %s\n", look.glyphTable.c_str(),
                 why.c_str());
    return false;
  }
  bool ok = writeOutput(ctx, look.glyphTable, bytes);

  // One quad centred on the origin; texture coordinates end on the outer texel centres, so
  // neighbouring glyphs join without picking up the opposite edge of their texture.
  Mesh quad(16, true);
  int g = quad.addTexture(Image(16, 16, rgb(1, 1, 1, 1)));
  float e = 0.5f / float(look.glyphSize);
  quad.sprite(g, 0, 0, 0, look.quadWidth / 2, look.quadHeight / 2, e, e, 1 - e, 1 - e);
  return writeModel(ctx, look.quadModel, quad) && ok;
}

bool generateFonts(const GeneratorContext& ctx) {
  bool ok = true;
  for (const FontLook& look : fontLooks()) ok = generateFont(ctx, look) && ok;
  return ok;
}

GeneratorRegistration registration("fonts", generateFonts);

}  // namespace

}  // namespace hxd::contentgen
