#pragma once
// Builds a GameObjData from triangles, for generators and tests: one texture per group, face
// normals from the counter-clockwise winding, optional per-corner colours.
#include <cstdint>
#include <vector>

#include "assets/du2_file.h"

namespace hxd {

struct ModelCorner {
  float x = 0, y = 0, z = 0;
  float s = 0, t = 0;
};

struct ModelColour {
  float r = 1, g = 1, b = 1;
};

class ModelBuilder {
 public:
  // textureSize 256, 128, 64, 32 or 16 for textured models (any other value: no images).
  ModelBuilder(int32_t textureSize, bool hasAlpha) : size_(textureSize), alpha_(hasAlpha) {}

  // Adds texture (group) g = the number of textures so far. `pixels` holds textureSize^2 texels
  // of 3 or 4 bytes, GL row 0 first; null adds an image of zeros (or none for an unsupported size).
  int32_t addTexture(const uint8_t* pixels = nullptr);

  // Triangles of a group are emitted together, groups in order, whatever the order of calls.
  void addTriangle(int32_t group, const ModelCorner& a, const ModelCorner& b, const ModelCorner& c);
  void addTriangle(int32_t group, const ModelCorner& a, const ModelCorner& b, const ModelCorner& c,
                   const ModelColour& ca, const ModelColour& cb, const ModelColour& cc);
  // Two triangles a-b-c and a-c-d.
  void addQuad(int32_t group, const ModelCorner& a, const ModelCorner& b, const ModelCorner& c,
               const ModelCorner& d);

  int32_t textureCount() const { return int32_t(groups_.size()); }
  // The record: shared positions and texture coordinates are stored once. A colour section is
  // filled when any triangle was given colours (the others are white).
  GameObjData build() const;

 private:
  struct Tri {
    ModelCorner c[3];
    ModelColour col[3];
  };
  int32_t size_;
  bool alpha_;
  bool coloured_ = false;
  std::vector<std::vector<Tri>> groups_;
  std::vector<uint8_t> images_;
};

}  // namespace hxd
