#include "assets/model_list.h"

#include <GL/gl.h>

namespace hxd {

namespace {
CompiledList gLists[kMaxCompiledLists];
int gListCount = 0;
uint32_t gStates = kDrawnAnyhow;
uint32_t gGeneration = 0;

void noteList(const CompiledList& l) {
  for (int i = 0; i < gListCount; ++i)
    if (gLists[i].listId == l.listId) {
      gLists[i] = l;
      return;
    }
  if (gListCount < kMaxCompiledLists) gLists[gListCount++] = l;
}
}  // namespace

ListDrawStates::ListDrawStates(uint32_t states) : previous_(gStates) { gStates = states; }
ListDrawStates::~ListDrawStates() { gStates = previous_; }
void beginListGeneration() { ++gGeneration; }
uint32_t listGeneration() { return gGeneration; }

int compiledListCount() { return gListCount; }
const CompiledList& compiledList(int i) { return gLists[i]; }
void setCompiledListTexture(uint32_t listId, uint32_t texture, bool alpha) {
  for (int i = 0; i < gListCount; ++i)
    if (gLists[i].listId == listId) gLists[i].texture = texture, gLists[i].alpha = alpha;
}

void forgetCompiledList(uint32_t listId) {
  int kept = 0;
  for (int i = 0; i < gListCount; ++i)
    if (gLists[i].listId != listId) gLists[kept++] = gLists[i];
  gListCount = kept;
}

void compileModelList(const GameObjData& d, uint32_t listId, int32_t textureBase,
                      const ModelListOptions& opt) {
  // The reader refuses records whose indices point outside their arrays; this is the last guard
  // for records built in memory.
  const bool drawable = validateGameObjData(d);
  const bool colours = opt.useColours && d.colourCount() > 0;
  glNewList(listId, GL_COMPILE);
  glColor3ub(255, 255, 255);
  size_t t = 0;  // running triangle number over all groups
  for (int32_t g = 0; drawable && g < d.textureCount; ++g) {
    if (opt.bindGroupTextures) glBindTexture(GL_TEXTURE_2D, GLuint(textureBase + g + 1));
    glBegin(GL_TRIANGLES);
    for (int32_t n = 0; n < d.groupTriangleCounts[size_t(g)]; ++n, ++t) {
      // A model may carry fewer normals than triangles; those triangles face up.
      if (opt.useFileNormals && 3 * t + 2 < d.faceNormals.size())
        glNormal3fv(&d.faceNormals[3 * t]);
      else glNormal3f(0, 0, 1);
      for (size_t k = 0; k < 3; ++k) {
        // Without colours every corner is the white set above.
        if (colours) glColor3fv(&d.colours[3 * size_t(d.faceColourIndices[3 * t + k])]);
        glTexCoord3fv(&d.texCoords[size_t(floatIndexOffset(d.faceTexCoordIndices[3 * t + k]))]);
        glVertex3fv(&d.vertices[size_t(floatIndexOffset(d.faceVertexIndices[3 * t + k]))]);
      }
    }
    glEnd();
  }
  glEndList();
  CompiledList l;
  l.listId = listId;
  l.texture = d.textureCount == 0 ? 0u : uint32_t(textureBase + 1);
  l.bindsOwnTextures = opt.bindGroupTextures;
  l.alpha = d.hasAlpha != 0;
  l.triangles = drawable ? d.groupedTriangles() : 0;
  l.kind = (opt.bindGroupTextures ? 1u : 0u) | (opt.useFileNormals ? 2u : 0u) |
           (colours ? 4u : 0u) | (d.hasAlpha ? 8u : 0u) | (d.imageBytes() == 0 ? 16u : 0u) |
           (l.triangles == 0 ? 32u : 0u);
  // The driver stores a list's attributes by what varies in it: a kind of its own for each.
  bool coloursVary = false, normalsVary = false;
  if (drawable && colours)
    for (size_t i = 0; i < d.faceColourIndices.size() && !coloursVary; ++i)
      for (int c = 0; c < 3; ++c)
        coloursVary = coloursVary || d.colours[3 * size_t(d.faceColourIndices[i]) + size_t(c)] !=
                                         d.colours[3 * size_t(d.faceColourIndices[0]) + size_t(c)];
  if (drawable && opt.useFileNormals)
    for (size_t i = 3; i < d.faceNormals.size() && !normalsVary; ++i)
      normalsVary = d.faceNormals[i] != d.faceNormals[i % 3];
  l.kind |= (coloursVary ? 64u : 0u) | (normalsVary ? 128u : 0u);
  l.states = gStates;
  l.generation = gGeneration;
  noteList(l);
}

}  // namespace hxd
