#include "actors/sprite_sheet.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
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

// m := m x r.
void multiply(float m[16], const float r[16]) {
  float out[16];
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * r[c * 4 + k];
      out[c * 4 + row] = v;
    }
  std::memcpy(m, out, sizeof out);
}
}  // namespace

Placement& Placement::translate(float x, float y, float z) {
  const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  multiply(m, t);
  return *this;
}

Placement& Placement::rotate(float degrees, int axis) {
  const double a = double(degrees) * 3.14159265358979323846 / 180.0;
  const float s = float(std::sin(a)), c = float(std::cos(a));
  float r[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  r[u * 4 + u] = c;
  r[v * 4 + u] = -s;
  r[u * 4 + v] = s;
  r[v * 4 + v] = c;
  multiply(m, r);
  return *this;
}

Placement& Placement::scale(float x, float y, float z) {
  const float t[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  multiply(m, t);
  return *this;
}

int SpriteSheet::addModel(const GameObjData& d, bool ownTextures) {
  const int32_t n = d.textureCount, size = d.textureSize;
  if (n <= 0 || !isModelTextureSize(size) || !validateGameObjData(d) ||
      d.textureImages.size() < d.imageBytes() * size_t(n)) {
    refused_ = true;
    return -1;
  }
  Part p;
  p.colours = d.colourCount() > 0;
  p.ownTextures = ownTextures;
  p.frames = n;
  p.size = size;
  p.bytesPerTexel = d.bytesPerTexel();
  p.images = d.textureImages.data();
  size_t t = 0;
  for (int32_t g = 0; g < n; ++g)
    for (int32_t k = 0; k < d.groupTriangleCounts[size_t(g)]; ++k, ++t)
      for (size_t c = 0; c < 3; ++c) {
        Corner corner{};
        const float* v = &d.vertices[size_t(floatIndexOffset(d.faceVertexIndices[3 * t + c]))];
        const float* tc = &d.texCoords[size_t(floatIndexOffset(d.faceTexCoordIndices[3 * t + c]))];
        corner.x = v[0], corner.y = v[1], corner.z = v[2];
        corner.s = tc[0], corner.t = tc[1], corner.r = tc[2];
        corner.group = g;
        // A coordinate beyond its picture would reach into the next one on the sheet.
        if (!(corner.s >= 0 && corner.s <= 1 && corner.t >= 0 && corner.t <= 1)) {
          refused_ = true;
          return -1;
        }
        if (p.colours)
          std::memcpy(corner.colour, &d.colours[3 * size_t(d.faceColourIndices[3 * t + c])],
                      sizeof corner.colour);
        p.corners.push_back(corner);
      }
  p.firstTile = parts_.empty() ? 0 : parts_.back().firstTile + parts_.back().frames;
  parts_.push_back(std::move(p));
  return int(parts_.size()) - 1;
}

void SpriteSheet::upload(uint32_t textureName, bool warmNow) {
  usable_ = false;
  if (refused_ || parts_.empty()) return;
  int32_t tiles = 0, smallest = 0;
  cell_ = 0;
  for (const Part& p : parts_) {
    tiles += p.frames;
    cell_ = std::max(cell_, p.size);
    smallest = smallest == 0 ? p.size : std::min(smallest, p.size);
  }
  // Square-ish, in powers of two, so every mipmap level of the sheet is the pictures' own levels
  // side by side. A cell is twice its picture: the picture in the middle, and around it the
  // picture again as repeating wraps it, so a texel read at a picture's edge (filtered across
  // it, or rounded onto it) is the texel the picture's own texture gives there.
  cell_ *= 2;
  columns_ = powerOfTwoAtLeast(tiles);
  rows_ = 1;
  while (columns_ > 2 * rows_) columns_ /= 2, rows_ *= 2;
  const int32_t width = columns_ * cell_, height = rows_ * cell_;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (width > largest || height > largest) return;
  // RGBA throughout: an RGB picture is opaque, as the texture environment reads it.
  std::vector<uint8_t> sheet(size_t(width) * size_t(height) * 4, 0);
  for (const Part& p : parts_) {
    const size_t imageBytes = size_t(p.size) * size_t(p.size) * size_t(p.bytesPerTexel);
    const int32_t margin = p.size / 2;
    for (int32_t f = 0; f < p.frames; ++f) {
      const int32_t k = p.firstTile + f;
      const int32_t x0 = (k % columns_) * cell_, y0 = (k / columns_) * cell_;
      const uint8_t* src = p.images + size_t(f) * imageBytes;
      for (int32_t y = 0; y < cell_; ++y)
        for (int32_t x = 0; x < cell_; ++x) {
          const int32_t px = (x - margin + p.size * 4) % p.size;
          const int32_t py = (y - margin + p.size * 4) % p.size;
          const uint8_t* s =
              src + (size_t(py) * size_t(p.size) + size_t(px)) * size_t(p.bytesPerTexel);
          uint8_t* o = &sheet[(size_t(y0 + y) * size_t(width) + size_t(x0 + x)) * 4];
          o[0] = s[0], o[1] = s[1], o[2] = s[2];
          o[3] = p.bytesPerTexel == 4 ? s[3] : 255;
        }
    }
  }
  for (Part& p : parts_) p.images = nullptr;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, textureName);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, sheet.data());
  // A picture's own chain ends at one texel; past that the sheet's levels would mix pictures.
  // (At that last level a picture's texel is a whole wrapped copy of it: the same mean.)
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, log2Of(smallest));
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  name_ = textureName;
  batch_.resize(kBatchVertices);
  used_ = 0;
  usable_ = true;
  for (int way = 0; warmNow && way < kWarmWays; ++way) warmWay(way);
}

void SpriteSheet::warmWay(int way) const {
  if (!usable_) return;
  // Drawn once here under each state the effects use (lit on top of the scene, and unlit), into
  // the scissored lower-left pixel, play meets none of them new. Everything the draw touches is
  // put back, the material that follows the colour arrays included.
  const bool lit = way / 2 == 0, throughList = way % 2 != 0;
  glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glEnable(GL_BLEND);
  if (lit) glEnable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Turned as the camera turns, 250 units in front of it.
  glRotatef(10, 0, 1, 0);
  glRotatef(5, 1, 0, 0);
  glTranslatef(0, 0, -250);
  if (!throughList) {
    begin();
    add(0, 0, 0, 0, 0, 1, 1);
    end();
  } else if (const GLuint list = glGenLists(1); list != 0) {
    // A batch compiled into a display list (the explosions rebuild theirs every frame) is stored
    // and drawn the list's way.
    glNewList(list, GL_COMPILE);
    begin();
    add(0, 0, 0, 0, 0, 1, 1);
    end();
    glEndList();
    glCallList(list);
    glDeleteLists(list, 1);
  }
  glPopMatrix();
  glPopAttrib();
}

void SpriteSheet::release() {
  parts_.clear();
  parts_.shrink_to_fit();
  batch_.clear();
  batch_.shrink_to_fit();
  used_ = 0;
  refused_ = false;
  usable_ = false;
}

int32_t SpriteSheet::frames(int part) const {
  return part >= 0 && part < int(parts_.size()) ? parts_[size_t(part)].frames : 0;
}

void SpriteSheet::begin() const {
  glBindTexture(GL_TEXTURE_2D, name_);
  used_ = 0;
}

void SpriteSheet::flush() const {
  if (used_ == 0) return;
  const Vertex& v = batch_[0];
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glTexCoordPointer(3, GL_FLOAT, sizeof(Vertex), &v.s);
  glColorPointer(3, GL_FLOAT, sizeof(Vertex), v.colour);
  glNormalPointer(GL_FLOAT, sizeof(Vertex), v.normal);
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &v.x);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(used_));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The current colour and normal as the models' lists leave them; drawing from arrays leaves
  // them undefined.
  const Vertex& last = batch_[used_ - 1];
  glColor3fv(last.colour);
  glNormal3f(0, 0, 1);
  used_ = 0;
}

void SpriteSheet::tile(const Part& p, int32_t frame, float& s0, float& t0, float& span) const {
  const int32_t k = p.firstTile + frame;
  s0 = float((k % columns_) * cell_ + p.size / 2) / float(columns_ * cell_);
  t0 = float((k / columns_) * cell_ + p.size / 2) / float(rows_ * cell_);
  span = float(p.size) / float(columns_ * cell_);
}

void SpriteSheet::emit(const Part& p, int32_t frame, const float m[16]) const {
  float s0 = 0, t0 = 0, span = 0;
  int32_t shown = -1;
  for (size_t i = 0; i < p.corners.size(); ++i) {
    const Corner& c = p.corners[i];
    const int32_t picture = p.ownTextures ? c.group : frame;
    if (picture != shown) {
      tile(p, picture, s0, t0, span);
      shown = picture;
    }
    if (used_ == batch_.size()) flush();
    Vertex& v = batch_[used_++];
    const float spanT = span * float(columns_) / float(rows_);
    v.s = s0 + c.s * span, v.t = t0 + c.t * spanT, v.r = c.r;
    // Without colours every corner is the white the model's list starts with.
    for (int k = 0; k < 3; ++k) v.colour[k] = p.colours ? c.colour[k] : 1.0f;
    v.normal[0] = 0, v.normal[1] = 0, v.normal[2] = 1;
    v.x = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
    v.y = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
    v.z = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
  }
}

void SpriteSheet::add(int part, int32_t frame, float x, float y, float z, float sx,
                      float sy) const {
  const float m[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  add(part, frame, m);
}

void SpriteSheet::add(int part, int32_t frame, const float matrix[16]) const {
  if (part < 0 || part >= int(parts_.size())) return;
  const Part& p = parts_[size_t(part)];
  if (!p.ownTextures && (frame < 0 || frame >= p.frames)) return;
  emit(p, frame, matrix);
}

void SpriteSheet::end() const { flush(); }

}  // namespace hxd
