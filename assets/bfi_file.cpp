/*
 * Converts glyph tables between their little-endian file image and GlyphTable. Reading fills a
 * local table and moves it to the caller only after every glyph has passed, so a failed parse
 * leaves the output empty. Writing puts each glyph through the same check before it emits a byte.
 * An empty string is the encoder's failure signal, and the file writer relies on it.
 */
#include "assets/bfi_file.h"

#include "common/file_read.h"
#include "common/le_bytes.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"

namespace hxd {
namespace {

void setWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// The size rules shared by reader and writer.
bool checkGlyph(const GlyphRecord& g, uint64_t dataSize, const GlyphRecord* first, size_t index,
                std::string* why) {
  std::string at =
      "glyph " + std::to_string(index) + " (code " + std::to_string(g.code & 0xff) + ")";
  // At four bytes per pixel, rowSize / 4 is the width: a row size of 128 needs 32 rows. Zero rows
  // is tested separately because 0 / 4 == 0 would pass as square.
  if (g.rowSize % 4 || g.rowSize / 4 != g.rowCount || g.rowCount == 0) {
    setWhy(why, at + ": not a square image of 4-byte pixels (row size " +
                    std::to_string(g.rowSize) + ", rows " + std::to_string(g.rowCount) + ")");
    return false;
  }
  // Widened before multiplying: 65536 rows of 262144 bytes would wrap to 0 in 32 bits.
  if (dataSize != uint64_t(g.rowSize) * g.rowCount) {
    setWhy(why, at + ": data size " + std::to_string(dataSize) + " is not rows x row size");
    return false;
  }
  // `first` is null for the glyph that sets the size; each later one is compared with it.
  if (first && first->rowCount != g.rowCount) {
    setWhy(why, at + ": " + std::to_string(g.rowCount) + " pixels where the first glyph has " +
                    std::to_string(first->rowCount));
    return false;
  }
  return true;
}

}  // namespace

GlyphRecord makeGlyphFromRgba(uint32_t code, uint32_t size, const uint8_t* rgba) {
  GlyphRecord g;
  g.code = code;
  g.rowSize = size * 4;
  g.rowCount = size;
  // The caller must supply size x size x 4 bytes; nothing here can check that.
  g.pixels.assign(rgba, rgba + size_t(size) * size * 4);
  // Exchanging bytes 0 and 2 of each pixel turns (10, 20, 30, 255) into (30, 20, 10, 255); green
  // and alpha stay put.
  for (size_t i = 0; i < g.pixels.size(); i += 4) std::swap(g.pixels[i], g.pixels[i + 2]);
  return g;
}

bool parseGlyphTable(const uint8_t* bytes, size_t size, GlyphTable& out, std::string* why) {
  out.glyphs.clear();
  // Covers the count and all 256 offsets, so the loop can read any offset without a further bounds
  // check.
  if (size < kGlyphTableHeaderBytes) {
    setWhy(why, "shorter than the 1028-byte header");
    return false;
  }
  uint32_t count = readU32LE(bytes);
  if (count > kMaxGlyphs) {
    setWhy(why, "glyph count " + std::to_string(count) + " above 256");
    return false;
  }
  GlyphTable t;
  t.glyphs.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset = readU32LE(bytes + 4 + 4 * i);
    // The 64-bit sum cannot wrap for offsets near the 32-bit limit. Passing it guarantees the four
    // header words, so the reads below go unchecked.
    if (uint64_t(offset) + kGlyphRecordHeaderBytes > size) {
      setWhy(why, "glyph " + std::to_string(i) + " at offset " + std::to_string(offset) +
                      " outside the file");
      return false;
    }
    ByteReader in(bytes + offset, size - offset);
    uint32_t dataSize = 0;
    GlyphRecord g;
    in.u32(dataSize);
    in.u32(g.rowSize);
    in.u32(g.rowCount);
    in.u32(g.code);
    if (!checkGlyph(g, dataSize, t.glyphs.empty() ? nullptr : &t.glyphs.front(), i, why))
      return false;
    // checkGlyph only proved the header consistent with itself; this proves the pixels exist
    // before they are copied.
    if (dataSize > in.remaining()) {
      setWhy(why, "glyph " + std::to_string(i) + ": pixel data runs past the end of the file");
      return false;
    }
    g.pixels.assign(in.here(), in.here() + dataSize);
    t.glyphs.push_back(std::move(g));
  }
  out = std::move(t);
  return true;
}

bool parseGlyphTable(std::string_view bytes, GlyphTable& out, std::string* why) {
  return parseGlyphTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

bool loadGlyphTableFile(std::string_view gamePath, GlyphTable& out, std::string* why) {
  std::string bytes;
  std::string reason;
  if (readGameFileBounded(gamePath, kFontFileCap, bytes, &reason) != FileReadResult::ok) {
    out.glyphs.clear();
    setWhy(why, "cannot be read: " + reason);
    return false;
  }
  return parseGlyphTable(bytes, out, why);
}

std::string encodeGlyphTable(const GlyphTable& t, std::string* why) {
  if (t.glyphs.size() > kMaxGlyphs) {
    setWhy(why, "more than 256 glyphs");
    return {};
  }
  for (size_t i = 0; i < t.glyphs.size(); ++i) {
    const GlyphRecord& g = t.glyphs[i];
    if (!checkGlyph(g, g.pixels.size(), i ? &t.glyphs.front() : nullptr, i, why)) return {};
  }
  std::string s;
  appendU32LE(s, uint32_t(t.glyphs.size()));
  uint64_t offset = kGlyphTableHeaderBytes;
  for (size_t i = 0; i < kMaxGlyphs; ++i) {
    if (i < t.glyphs.size()) {
      // Tested before each offset is stored, since the file has only 32 bits for it. Two 16-pixel
      // glyphs get offsets 1028 and 1028 + 16 + 1024 = 2068.
      if (offset > UINT32_MAX) {
        setWhy(why, "table larger than 4 GiB");
        return {};
      }
      appendU32LE(s, uint32_t(offset));
      offset += kGlyphRecordHeaderBytes + t.glyphs[i].pixels.size();
    } else {
      // Unused slots are still written, which keeps the header at its fixed length.
      appendU32LE(s, 0);
    }
  }
  for (const GlyphRecord& g : t.glyphs) {
    appendU32LE(s, uint32_t(g.pixels.size()));
    appendU32LE(s, g.rowSize);
    appendU32LE(s, g.rowCount);
    appendU32LE(s, g.code);
    s.append(reinterpret_cast<const char*>(g.pixels.data()), g.pixels.size());
  }
  return s;
}

bool writeGlyphTableFile(const std::filesystem::path& path, const GlyphTable& table,
                         std::string* why) {
  std::string bytes = encodeGlyphTable(table, why);
  // Even a table without glyphs encodes to a full header, so empty can only mean failure.
  if (bytes.empty()) return false;
  return writeWholeFile(path, bytes, why);
}

}  // namespace hxd
