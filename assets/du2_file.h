#pragma once
// The du2 model file: a list of triangles in texture groups, the textures stored in the same file,
// and an optional per-corner colour section. All fields 32-bit little-endian, no magic, no padding:
//
//   header      9 x int32: hasAlpha, textureSize, textureCount, faceCount, vertex float count,
//               face vertex index count, face normal float count, texture coordinate float count,
//               face texture coordinate index count
//   floats      vertices, faceVertexIndices, faceNormals, texCoords, faceTexCoordIndices
//   int32       groupTriangleCounts[textureCount]
//   bytes       textureCount images of textureSize^2 texels, RGB or RGBA; only when textureSize is
//               256, 128, 64, 32 or 16
//   optional    int32 colourCount, int32 colourFaceCount, colourCount x 3 floats,
//               colourFaceCount x 3 int32 colour indices
//
// Index arrays hold whole numbers as floats; index i selects the entry starting at float
// trunc(i * 3.0). Colour indices are plain integers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hxd {

constexpr size_t kGameObjHeaderBytes = 36;

// True for the texture edge lengths that carry image data: 256, 128, 64, 32, 16.
bool isModelTextureSize(int32_t size);

struct GameObjData {
  int32_t hasAlpha = 0;      // 0: RGB images (3 bytes per texel), else RGBA (4)
  int32_t textureSize = 0;   // edge length of every texture
  int32_t textureCount = 0;  // number of textures, which is also the number of triangle groups
  int32_t faceCount = 0;     // stored with the file, not used when drawing

  std::vector<float> vertices;               // 3 per vertex
  std::vector<float> faceVertexIndices;      // 3 per triangle
  std::vector<float> faceNormals;            // 3 per triangle
  std::vector<float> texCoords;              // 3 per coordinate (s, t, r)
  std::vector<float> faceTexCoordIndices;    // 3 per triangle
  std::vector<int32_t> groupTriangleCounts;  // textureCount entries
  // textureCount images back to back, rows bottom first (GL row 0 first). Empty when
  // textureSize is not one of the supported sizes.
  std::vector<uint8_t> textureImages;
  std::vector<float> colours;              // colourCount x 3, RGB in 0..1
  std::vector<int32_t> faceColourIndices;  // colourFaceCount x 3

  int32_t colourCount() const { return static_cast<int32_t>(colours.size() / 3); }
  int32_t colourFaceCount() const { return static_cast<int32_t>(faceColourIndices.size() / 3); }
  int bytesPerTexel() const { return hasAlpha ? 4 : 3; }
  size_t imageBytes() const;  // bytes of one texture image (0 for an unsupported size)
  const uint8_t* image(int32_t g) const { return textureImages.data() + size_t(g) * imageBytes(); }
  uint8_t* image(int32_t g) { return textureImages.data() + size_t(g) * imageBytes(); }
  int64_t groupedTriangles() const;  // sum of groupTriangleCounts

  // Frees every array (capacity included) and zeroes the header values.
  void clear();
};

// Float index -> offset of its first float: trunc(i * 3.0) in double precision; -1 for a value
// that selects no entry (negative, NaN, too large).
int64_t floatIndexOffset(float index);

// Checks that a record can be drawn without reading outside any array: counts match the arrays,
// every index of every grouped triangle selects a whole entry. False with a reason otherwise.
bool validateGameObjData(const GameObjData& data, std::string* why = nullptr);

// Parses a file image. False (with a reason) when the bytes do not hold a whole, consistent model.
bool parseGameObjData(const uint8_t* bytes, size_t size, GameObjData& out,
                      std::string* why = nullptr);
bool parseGameObjData(std::string_view bytes, GameObjData& out, std::string* why = nullptr);

// Reads a game path (backslashes, any letter case). False when missing or unreadable.
bool loadGameObjFile(std::string_view gamePath, GameObjData& out, std::string* why = nullptr);

// The game's loader: fills `out`, or reports the file in the "Fatal Error" box and ends the
// process with code -12. Never returns a failure.
void ReadGameObjFile(std::string_view gamePath, GameObjData& out);

// File image of a record. The colour section is written when asked, or by default when the
// record has colours. An empty string means the record does not validate (see `why`).
std::string encodeGameObjData(const GameObjData& data, std::string* why = nullptr);
std::string encodeGameObjData(const GameObjData& data, bool withColourSection,
                              std::string* why = nullptr);

// Writes the file image to a plain filesystem path (directories created).
bool writeGameObjFile(const std::filesystem::path& path, const GameObjData& data,
                      std::string* why = nullptr);
bool writeGameObjFile(const std::filesystem::path& path, const GameObjData& data,
                      bool withColourSection, std::string* why = nullptr);

}  // namespace hxd
