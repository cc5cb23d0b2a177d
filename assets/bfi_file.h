#pragma once
// The bfi glyph table: one image per character code, little-endian.
//
//   header   uint32 glyph count (at most 256), then 256 uint32 file offsets; only the first
//            glyph-count offsets are used
//   glyph    at each offset: uint32 data size, uint32 row size (4 bytes per pixel), uint32 row
//            count (the height), uint32 character code (low 8 bits used), then data size bytes:
//            rows top first, pixels blue, green, red, alpha
//
// All glyphs of one table are square and of one size.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hxd {

constexpr size_t kGlyphTableHeaderBytes = 1028;
constexpr size_t kGlyphRecordHeaderBytes = 16;
constexpr uint32_t kMaxGlyphs = 256;

struct GlyphRecord {
  uint32_t rowSize = 0;         // bytes per row: 4 x width
  uint32_t rowCount = 0;        // height
  uint32_t code = 0;            // character code; only the low 8 bits select the slot
  std::vector<uint8_t> pixels;  // rowCount rows of rowSize bytes, top row first, BGRA

  uint32_t width() const { return rowSize / 4; }
};

struct GlyphTable {
  std::vector<GlyphRecord> glyphs;  // in file order
};

// Makes a square glyph of `size` pixels from RGBA pixels given top row first (the order a
// rasteriser produces), storing them as the file holds them (BGRA).
GlyphRecord makeGlyphFromRgba(uint32_t code, uint32_t size, const uint8_t* rgbaTopFirst);

// Parses a table image. False (with a reason) for more than 256 glyphs, an offset or pixel data
// outside the file, a glyph that is not square with data size = row size x row count, or glyphs
// of different sizes.
bool parseGlyphTable(const uint8_t* bytes, size_t size, GlyphTable& out,
                     std::string* why = nullptr);
bool parseGlyphTable(std::string_view bytes, GlyphTable& out, std::string* why = nullptr);

// Reads a game path (backslashes, any letter case). False when missing or unreadable.
bool loadGlyphTableFile(std::string_view gamePath, GlyphTable& out, std::string* why = nullptr);

// File image: the header, then the glyphs one after the other in table order. Empty when the
// table would not parse back (see `why`).
std::string encodeGlyphTable(const GlyphTable& table, std::string* why = nullptr);
bool writeGlyphTableFile(const std::filesystem::path& path, const GlyphTable& table,
                         std::string* why = nullptr);

}  // namespace hxd
