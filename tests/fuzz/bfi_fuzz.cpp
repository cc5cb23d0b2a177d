// Glyph tables. A refused table leaves no glyphs. An accepted one holds at most 256 square glyphs
// of one size, each exactly the bytes at its offset in the input; the font's texture image of
// each glyph is its rows reversed with red and blue swapped; and the table comes back unchanged
// through the writer and the reader.
#include <cstring>
#include <string>
#include <vector>

#include "assets/bfi_file.h"
#include "assets/bitmap_font.h"
#include "common/le_bytes.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

GlyphRecord patterned(uint32_t code, uint32_t size) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(code * 31 + i * 5);
  return makeGlyphFromRgba(code, size, rgba.data());
}

GlyphTable table(std::initializer_list<uint32_t> codes, uint32_t size) {
  GlyphTable t;
  for (uint32_t c : codes) t.glyphs.push_back(patterned(c, size));
  return t;
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  seeds.push_back(encodeGlyphTable(table({'A', 'B', ' '}, 4)));
  seeds.push_back(encodeGlyphTable(GlyphTable{}));
  seeds.push_back(encodeGlyphTable(table({'0'}, 32)));
  // The same slot twice (the later glyph wins in the font) and a code above 8 bits.
  seeds.push_back(encodeGlyphTable(table({'x', 'x', 0x141}, 2)));
  // Two entries of the offset table naming one glyph record.
  std::string shared = encodeGlyphTable(table({'Q'}, 2));
  writeU32LE(reinterpret_cast<uint8_t*>(&shared[0]), 2);
  std::memcpy(&shared[8], &shared[4], 4);
  seeds.push_back(shared);
  return seeds;
}

bool sameTable(const GlyphTable& a, const GlyphTable& b) {
  if (a.glyphs.size() != b.glyphs.size()) return false;
  for (size_t i = 0; i < a.glyphs.size(); ++i) {
    const GlyphRecord &x = a.glyphs[i], &y = b.glyphs[i];
    if (x.rowSize != y.rowSize || x.rowCount != y.rowCount || x.code != y.code ||
        x.pixels != y.pixels)
      return false;
  }
  return true;
}

void checkGlyphFromInput(const GlyphRecord& g, size_t i, const uint8_t* data, size_t size) {
  const uint64_t offset = readU32LE(data + 4 + 4 * i);
  FUZZ_CHECK(offset + kGlyphRecordHeaderBytes + g.pixels.size() <= size);
  const uint8_t* rec = data + offset;
  FUZZ_CHECK(readU32LE(rec) == g.pixels.size());
  FUZZ_CHECK(readU32LE(rec + 4) == g.rowSize);
  FUZZ_CHECK(readU32LE(rec + 8) == g.rowCount);
  FUZZ_CHECK(readU32LE(rec + 12) == g.code);
  FUZZ_CHECK(g.pixels.empty() ||
             std::memcmp(rec + kGlyphRecordHeaderBytes, g.pixels.data(), g.pixels.size()) == 0);
}

void checkTextureImage(const GlyphRecord& g) {
  const auto image = glyphTextureImage(g);
  const size_t row = g.rowSize;
  for (size_t r = 0; r < g.rowCount; ++r) {
    const uint8_t* src = g.pixels.data() + (g.rowCount - 1 - r) * row;
    const uint8_t* dst = image.get() + r * row;
    for (size_t x = 0; x < row; x += 4) {
      FUZZ_CHECK(dst[x] == src[x + 2] && dst[x + 1] == src[x + 1] && dst[x + 2] == src[x] &&
                 dst[x + 3] == src[x + 3]);
    }
  }
}

}  // namespace

const Target kTarget = {"bfi", makeSeeds, {{"gamedata/fonts", ".bfi"}}, 20000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  GlyphTable t;
  t.glyphs.push_back(patterned('z', 2));  // a refusing reader must not leave this behind
  std::string why;
  if (!parseGlyphTable(data, size, t, &why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(t.glyphs.empty());
    return 0;
  }
  countAccepted();
  FUZZ_CHECK(size >= kGlyphTableHeaderBytes);
  FUZZ_CHECK(t.glyphs.size() == readU32LE(data) && t.glyphs.size() <= kMaxGlyphs);
  for (size_t i = 0; i < t.glyphs.size(); ++i) {
    const GlyphRecord& g = t.glyphs[i];
    FUZZ_CHECK(g.rowCount > 0 && g.rowSize == 4 * g.rowCount);
    FUZZ_CHECK(g.pixels.size() == size_t(g.rowSize) * g.rowCount);
    FUZZ_CHECK(g.rowCount == t.glyphs.front().rowCount);
    checkGlyphFromInput(g, i, data, size);
    checkTextureImage(g);
  }
  const std::string bytes = encodeGlyphTable(t);
  FUZZ_CHECK(!bytes.empty());
  GlyphTable again;
  FUZZ_CHECK(parseGlyphTable(bytes, again));
  FUZZ_CHECK(sameTable(t, again));
  FUZZ_CHECK(encodeGlyphTable(again) == bytes);
  return 0;
}
