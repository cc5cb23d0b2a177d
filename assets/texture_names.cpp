/*
 * Uploads a model's pictures as mipmapped GL textures, named upward from a shared counter.
 */
#include "assets/texture_names.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace hxd {

int32_t TextureNameCounter = 0;

void UploadTextures(const GameObjData& data) {
  if (!isModelTextureSize(data.textureSize) || data.textureCount <= 0) return;
  if (data.textureImages.size() < data.imageBytes() * size_t(data.textureCount)) return;
  GLint components = data.hasAlpha ? 4 : 3;
  GLenum format = data.hasAlpha ? GL_RGBA : GL_RGB;
  for (int32_t g = 0; g < data.textureCount; ++g) {
    // With the counter at 10, three pictures get names 11, 12 and 13; the counter itself does not
    // move here.
    glBindTexture(GL_TEXTURE_2D, GLuint(TextureNameCounter + g + 1));
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, data.textureSize, data.textureSize, format,
                      GL_UNSIGNED_BYTE, data.image(g));
  }
}

}  // namespace hxd
