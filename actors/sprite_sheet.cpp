#include "actors/sprite_sheet.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

namespace hxd {

namespace {
int32_t powerOfTwoAtLeast(int32_t n) {
  int32_t p = 1;
  while (p < n) p *= 2;
  return p;
}
int32_t log2Of(int32_t powerOfTwo) {
  int32_t k = 0;
  while ((1 << k) < powerOfTwo) ++k;
  return k;
}
}  // namespace

void SpriteSheet::build(const AnimatedModel& model, uint32_t textureName) {
  release();
  const GameObjData& d = model.data;
  const int32_t n = d.textureCount, size = d.textureSize;
  if (n <= 0 || !isModelTextureSize(size) || !validateGameObjData(d) ||
      d.textureImages.size() < d.imageBytes() * size_t(n))
    return;
  colours_ = d.colourCount() > 0;
  size_t t = 0;
  for (int32_t g = 0; g < n; ++g)
    for (int32_t k = 0; k < d.groupTriangleCounts[size_t(g)]; ++k, ++t)
      for (size_t c = 0; c < 3; ++c) {
        Corner corner{};
        const float* v = &d.vertices[size_t(floatIndexOffset(d.faceVertexIndices[3 * t + c]))];
        const float* tc = &d.texCoords[size_t(floatIndexOffset(d.faceTexCoordIndices[3 * t + c]))];
        corner.x = v[0], corner.y = v[1], corner.z = v[2];
        corner.s = tc[0], corner.t = tc[1], corner.r = tc[2];
        // A coordinate beyond its picture would reach into the next one on the sheet.
        if (!(corner.s >= 0 && corner.s <= 1 && corner.t >= 0 && corner.t <= 1)) {
          corners_.clear();
          return;
        }
        if (colours_)
          std::memcpy(corner.colour, &d.colours[3 * size_t(d.faceColourIndices[3 * t + c])],
                      sizeof corner.colour);
        corners_.push_back(corner);
      }

  // Square-ish, in powers of two, so every mipmap level of the sheet is the pictures' own levels
  // side by side.
  columns_ = powerOfTwoAtLeast(n);
  rows_ = 1;
  while (columns_ > 2 * rows_) columns_ /= 2, rows_ *= 2;
  const int bpp = d.bytesPerTexel();
  const int32_t width = columns_ * size, height = rows_ * size;
  std::vector<uint8_t> sheet(size_t(width) * size_t(height) * size_t(bpp), 0);
  for (int32_t f = 0; f < n; ++f) {
    const int32_t x0 = (f % columns_) * size, y0 = (f / columns_) * size;
    const uint8_t* src = d.image(f);
    for (int32_t y = 0; y < size; ++y)
      std::memcpy(&sheet[(size_t(y0 + y) * size_t(width) + size_t(x0)) * size_t(bpp)],
                  src + size_t(y) * size_t(size) * size_t(bpp), size_t(size) * size_t(bpp));
  }
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, textureName);
  gluBuild2DMipmaps(GL_TEXTURE_2D, bpp, width, height, d.hasAlpha ? GL_RGBA : GL_RGB,
                    GL_UNSIGNED_BYTE, sheet.data());
  // A picture's own chain ends at one texel; past that the sheet's levels would mix pictures.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, log2Of(size));
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  name_ = textureName;
  frames_ = n;
  usable_ = true;
}

void SpriteSheet::release() {
  corners_.clear();
  corners_.shrink_to_fit();
  usable_ = false;
  frames_ = 0;
}

void SpriteSheet::begin() const {
  glBindTexture(GL_TEXTURE_2D, name_);
  // The model's list starts so; without colours every corner keeps it.
  glColor3ub(255, 255, 255);
  glBegin(GL_TRIANGLES);
}

void SpriteSheet::add(int32_t frame, float x, float y, float z, float sx, float sy) const {
  if (frame < 0 || frame >= frames_) return;
  const float column = float(frame % columns_), row = float(frame / columns_);
  const float across = 1.0f / float(columns_), down = 1.0f / float(rows_);
  for (size_t i = 0; i < corners_.size(); ++i) {
    const Corner& c = corners_[i];
    if (i % 3 == 0) glNormal3f(0, 0, 1);
    if (colours_) glColor3fv(c.colour);
    glTexCoord3f((column + c.s) * across, (row + c.t) * down, c.r);
    glVertex3f(x + sx * c.x, y + sy * c.y, z + c.z);
  }
}

void SpriteSheet::end() const { glEnd(); }

}  // namespace hxd
