/*
 * Converts model files to and from GameObjData: a nine-integer header, float and index arrays,
 * triangle counts per texture, texture images and an optional colour section. Parsing and encoding
 * both pass through validateGameObjData, so a record that was read or written has its grouped
 * triangles' indices within their arrays. Parsing works on a local record and moves it out last,
 * leaving the caller's record cleared on failure. Loading by game path comes in two forms: one
 * returns a reason, the other reports the failure and calls fatalExit.
 */
#include "assets/du2_file.h"

#include <cmath>
#include <cstdio>

#include "assets/fatal_report.h"
#include "common/file_read.h"
#include "common/le_bytes.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"

namespace hxd {
namespace {

void setWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// All three values are passed whatever the format uses; printf ignores surplus arguments. Text
// beyond 159 characters is cut off.
std::string describe(const char* fmt, long long a, long long b = 0, long long c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

// Reads `count` 32-bit values after checking that they are really there.
template <typename T>
bool readArray(ByteReader& in, int32_t count, std::vector<T>& out, const char* what,
               std::string* why) {
  // Must come before the conversion to unsigned below, which would turn -1 into an enormous count.
  if (count < 0) {
    setWhy(why, std::string("negative ") + what + " count " + std::to_string(count));
    return false;
  }
  // Checked before the resize, so a corrupt count is refused instead of causing a huge allocation.
  // The 64-bit product cannot overflow for any int32 count.
  if (uint64_t(count) * 4 > in.remaining()) {
    setWhy(why, std::string(what) + " count " + std::to_string(count) + " needs " +
                    std::to_string(uint64_t(count) * 4) + " bytes, " +
                    std::to_string(in.remaining()) + " left");
    return false;
  }
  out.resize(size_t(count));
  for (T& v : out) {
    if constexpr (std::is_same_v<T, float>) {
      in.f32(v);
    } else {
      in.i32(v);
    }
  }
  return true;
}

// Requires `indices` to hold at least triangles x 3 entries; validateGameObjData compares the
// lengths before calling.
bool checkFloatIndices(const std::vector<float>& indices, int64_t triangles,
                       const std::vector<float>& target, const char* what, std::string* why) {
  for (int64_t e = 0; e < triangles * 3; ++e) {
    int64_t off = floatIndexOffset(indices[size_t(e)]);
    // An index selects three consecutive floats, so the offset may be at most size - 3. With 12
    // floats, index 3 gives offset 9 and passes, while index 4 gives 12 and fails.
    if (off < 0 || off + 3 > int64_t(target.size())) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "%s index %g of triangle %lld selects no entry (%zu floats)",
                    what, double(indices[size_t(e)]), (long long)(e / 3), target.size());
      setWhy(why, buf);
      return false;
    }
  }
  return true;
}

}  // namespace

bool isModelTextureSize(int32_t size) {
  return size == 256 || size == 128 || size == 64 || size == 32 || size == 16;
}

size_t GameObjData::imageBytes() const {
  // An unlisted size means no image data, not an error: such a model still parses, with its
  // textures counted but no pixels stored.
  if (!isModelTextureSize(textureSize)) return 0;
  return size_t(textureSize) * size_t(textureSize) * size_t(bytesPerTexel());
}

// Summed in 64 bits because several large int32 counts together could overflow 32.
int64_t GameObjData::groupedTriangles() const {
  int64_t n = 0;
  for (int32_t c : groupTriangleCounts) n += c;
  return n;
}

void GameObjData::clear() {
  *this = GameObjData{};  // move-assigning empty vectors frees their storage
}

int64_t floatIndexOffset(float index) {
  // The product is truncated, not the index, so a fractional index can land inside a triple: 1.5
  // gives 4.5 and then offset 4. Double holds three times any finite float exactly.
  double off = std::trunc(double(index) * 3.0);
  // A slightly negative index can still pass: -0.2 gives -0.6, truncated to -0.0, which compares
  // equal to zero. The upper bound keeps the conversion to int64 in range.
  if (!(off >= 0.0) || off > 1e15) return -1;  // also rejects NaN
  return int64_t(off);
}

// The order of the checks matters: counts are proved non-negative before they are used as sizes,
// and array lengths are proved before their entries are read.
bool validateGameObjData(const GameObjData& d, std::string* why) {
  if (d.textureCount < 0) {
    setWhy(why, "negative texture count " + std::to_string(d.textureCount));
    return false;
  }
  if (int64_t(d.groupTriangleCounts.size()) != d.textureCount) {
    setWhy(why, describe("%lld group counts for %lld textures",
                         (long long)d.groupTriangleCounts.size(), d.textureCount));
    return false;
  }
  for (int32_t c : d.groupTriangleCounts) {
    if (c < 0) {
      setWhy(why, "negative group triangle count " + std::to_string(c));
      return false;
    }
  }
  // With an unlisted texture size this is 0 for any texture count, so the image array must then be
  // empty.
  size_t wantImages = d.imageBytes() * size_t(d.textureCount);
  if (d.textureImages.size() != wantImages) {
    setWhy(why, describe("%lld image bytes where the header asks for %lld",
                         (long long)d.textureImages.size(), (long long)wantImages));
    return false;
  }
  if (d.colours.size() % 3 || d.faceColourIndices.size() % 3) {
    setWhy(why, "colour arrays are not whole RGB triples / corner triples");
    return false;
  }
  // The group counts, not faceCount, decide how many triangles need indices. The arrays may be
  // longer: groups of 4 and 6 triangles need at least 30 entries in each, and entries past those
  // are not examined.
  int64_t tris = d.groupedTriangles();
  if (tris * 3 > int64_t(d.faceVertexIndices.size()) ||
      tris * 3 > int64_t(d.faceTexCoordIndices.size())) {
    setWhy(why, describe("groups hold %lld triangles, index arrays %lld and %lld entries", tris,
                         (long long)d.faceVertexIndices.size(),
                         (long long)d.faceTexCoordIndices.size()));
    return false;
  }
  if (!checkFloatIndices(d.faceVertexIndices, tris, d.vertices, "vertex", why)) return false;
  if (!checkFloatIndices(d.faceTexCoordIndices, tris, d.texCoords, "texture coordinate", why))
    return false;
  // A model without colours skips this block, even if it has colour indices.
  if (d.colourCount() > 0) {
    if (tris * 3 > int64_t(d.faceColourIndices.size())) {
      setWhy(why, describe("groups hold %lld triangles, colour indices only %lld", tris,
                           (long long)d.colourFaceCount()));
      return false;
    }
    // Colour indices are integers that count whole colours, so they are compared with the number
    // of colours, not with a float offset.
    for (int64_t e = 0; e < tris * 3; ++e) {
      int32_t c = d.faceColourIndices[size_t(e)];
      if (c < 0 || c >= d.colourCount()) {
        setWhy(why, describe("colour index %lld of triangle %lld outside %lld colours", c, e / 3,
                             d.colourCount()));
        return false;
      }
    }
  }
  return true;
}

bool parseGameObjData(const uint8_t* bytes, size_t size, GameObjData& out, std::string* why) {
  out.clear();
  ByteReader in(bytes, size);
  int32_t h[9];
  // Guarantees all nine header integers, so the reads that follow need no result check.
  if (size < kGameObjHeaderBytes) {
    setWhy(why, "shorter than the 36-byte header");
    return false;
  }
  for (int32_t& v : h) in.i32(v);
  GameObjData d;
  d.hasAlpha = h[0];
  d.textureSize = h[1];
  d.textureCount = h[2];
  d.faceCount = h[3];
  // Each call continues where the previous one stopped, so this sequence is the file layout, and
  // || ends it at the first failure. The last call also refuses a negative texture count, which
  // the image size calculation below depends on.
  if (!readArray(in, h[4], d.vertices, "vertex float", why) ||
      !readArray(in, h[5], d.faceVertexIndices, "face vertex index", why) ||
      !readArray(in, h[6], d.faceNormals, "face normal float", why) ||
      !readArray(in, h[7], d.texCoords, "texture coordinate float", why) ||
      !readArray(in, h[8], d.faceTexCoordIndices, "face texture coordinate index", why) ||
      !readArray(in, d.textureCount, d.groupTriangleCounts, "texture", why))
    return false;
  if (isModelTextureSize(d.textureSize)) {
    uint64_t n = uint64_t(d.imageBytes()) * uint64_t(d.textureCount);
    // Compared before the copy, which takes n bytes straight from the reader's position and would
    // otherwise run past the buffer. The copy does not move the reader, hence the skip after it.
    if (n > in.remaining()) {
      setWhy(why, describe("%lld textures need %lld image bytes, %lld left", d.textureCount,
                           (long long)n, (long long)in.remaining()));
      return false;
    }
    d.textureImages.assign(in.here(), in.here() + n);
    in.skip(size_t(n));
  }
  // A file may end before the colour section; fewer than 8 bytes left means no colours.
  if (in.remaining() >= 8) {
    int32_t colourCount = 0, colourFaceCount = 0;
    in.i32(colourCount);
    in.i32(colourFaceCount);
    // The counts are in triples, so limiting them to INT32_MAX / 3 = 715827882 keeps the
    // multiplications by 3 below within int32.
    if (colourCount < 0 || colourFaceCount < 0 || colourCount > INT32_MAX / 3 ||
        colourFaceCount > INT32_MAX / 3) {
      setWhy(why, describe("colour counts %lld / %lld out of range", colourCount, colourFaceCount));
      return false;
    }
    if (!readArray(in, colourCount * 3, d.colours, "colour float", why) ||
        !readArray(in, colourFaceCount * 3, d.faceColourIndices, "colour index", why))
      return false;
  }
  // The reads above only prove that the arrays are present; this proves that their contents fit
  // together, while `out` is still empty.
  if (!validateGameObjData(d, why)) return false;
  out = std::move(d);
  return true;
}

bool parseGameObjData(std::string_view bytes, GameObjData& out, std::string* why) {
  return parseGameObjData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

bool loadGameObjFile(std::string_view gamePath, GameObjData& out, std::string* why) {
  std::string bytes;
  std::string reason;
  if (readGameFileBounded(gamePath, kModelFileCap, bytes, &reason) != FileReadResult::ok) {
    out.clear();
    setWhy(why, "cannot be read: " + reason);
    return false;
  }
  return parseGameObjData(bytes, out, why);
}

void ReadGameObjFile(std::string_view gamePath, GameObjData& out) {
  std::string why;
  if (loadGameObjFile(gamePath, out, &why)) return;
  // A string_view need not end in a zero byte, so %s needs this copy. The detailed reason goes to
  // stderr only; the message passed to fatalExit has just the file name.
  std::string name(gamePath);
  std::fprintf(stderr, "hxd: model file %s: %s\n", name.c_str(), why.c_str());
  char text[512];
  std::snprintf(text, sizeof text,
                "GameObj File ->%s<- can't be found/read >>> please reinstall... exiting",
                name.c_str());
  fatalExit("Fatal Error", text, -12);
}

// Writes the colour section when either colour array has entries. A section with two zero counts
// parses to the same record as no section, so callers that must keep those 8 bytes use the
// overload with the explicit flag.
std::string encodeGameObjData(const GameObjData& d, std::string* why) {
  return encodeGameObjData(d, !d.colours.empty() || !d.faceColourIndices.empty(), why);
}

std::string encodeGameObjData(const GameObjData& d, bool withColourSection, std::string* why) {
  if (!validateGameObjData(d, why)) return {};
  std::string s;
  // The 8 is for the two colour counts; the reservation includes them even when the section is
  // left out.
  s.reserve(kGameObjHeaderBytes +
            4 * (d.vertices.size() + d.faceVertexIndices.size() + d.faceNormals.size() +
                 d.texCoords.size() + d.faceTexCoordIndices.size() + d.groupTriangleCounts.size()) +
            d.textureImages.size() + 8 + 4 * (d.colours.size() + d.faceColourIndices.size()));
  // The same order as h[0] to h[8] in the parser. Array sizes are written as numbers of entries,
  // not bytes.
  for (int32_t v :
       {d.hasAlpha, d.textureSize, d.textureCount, d.faceCount, int32_t(d.vertices.size()),
        int32_t(d.faceVertexIndices.size()), int32_t(d.faceNormals.size()),
        int32_t(d.texCoords.size()), int32_t(d.faceTexCoordIndices.size())})
    appendI32LE(s, v);
  for (const std::vector<float>* a :
       {&d.vertices, &d.faceVertexIndices, &d.faceNormals, &d.texCoords, &d.faceTexCoordIndices})
    for (float f : *a) appendF32LE(s, f);
  for (int32_t c : d.groupTriangleCounts) appendI32LE(s, c);
  s.append(reinterpret_cast<const char*>(d.textureImages.data()), d.textureImages.size());
  // When false, any colours in the record are left out of the image without an error.
  if (withColourSection) {
    appendI32LE(s, d.colourCount());
    appendI32LE(s, d.colourFaceCount());
    for (float f : d.colours) appendF32LE(s, f);
    for (int32_t c : d.faceColourIndices) appendI32LE(s, c);
  }
  return s;
}

bool writeGameObjFile(const std::filesystem::path& path, const GameObjData& data,
                      std::string* why) {
  return writeGameObjFile(path, data, !data.colours.empty() || !data.faceColourIndices.empty(),
                          why);
}

bool writeGameObjFile(const std::filesystem::path& path, const GameObjData& data,
                      bool withColourSection, std::string* why) {
  std::string bytes = encodeGameObjData(data, withColourSection, why);
  // A valid model yields at least the 36 header bytes, so an empty string means validation failed
  // and no file is written.
  if (bytes.empty()) return false;
  return writeWholeFile(path, bytes, why);
}

}  // namespace hxd
