/*
 * Keeps one offscreen GL context for the test process and offers helpers that draw, read and
 * compare with it. glContext has to run first: it makes the context, or replaces it when another
 * size is asked for. Until it has succeeded, the drawing helper does nothing and the reading
 * helpers return empty or -1 results.
 */
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

#include "common/png_write.h"
#include "shell/render_state.h"

namespace hxd::test {
namespace {

std::unique_ptr<OffscreenGl> gContext;
std::string gReason;
// After one failure glContext returns null at once, without trying again; gReason keeps the error.
bool gFailed = false;

}  // namespace

OffscreenGl* glContext(int width, int height) {
  if (gFailed) return nullptr;
  // The old context is destroyed here, so a pointer from an earlier call with another size is no
  // longer valid.
  if (gContext && (gContext->width() != width || gContext->height() != height)) gContext.reset();
  if (!gContext) {
    gContext = std::make_unique<OffscreenGl>(width, height);
    if (!gContext->valid()) {
      gReason = gContext->error();
      gContext.reset();
      gFailed = true;
      return nullptr;
    }
  }
  gContext->makeCurrent();
  return gContext.get();
}

const std::string& glUnavailableReason() { return gReason; }

void applyGameRenderState() {
  if (!gContext) return;
  gContext->makeCurrent();
  InitRenderState();
  updateProjection(gContext->width(), gContext->height());
  // Clears last, because the clear colour comes from the state set just above.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<uint8_t> readPicture() {
  if (!gContext) return {};
  return gContext->readPixels();
}

// y counts up from the bottom row, as in glReadPixels. Outside the picture or without a context
// each channel is -1.
std::array<int, 4> probe(int x, int y) {
  std::array<int, 4> c{-1, -1, -1, -1};
  if (!gContext || x < 0 || y < 0 || x >= gContext->width() || y >= gContext->height()) return c;
  uint8_t px[4] = {};
  glFinish();
  glReadBuffer(gContext->readBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  for (int i = 0; i < 4; ++i) c[i] = px[i];
  return c;
}

std::string savePicture(const std::string& name) {
  if (!gContext) return {};
  const char* dir = std::getenv("HXD_ARTIFACT_DIR");
#ifdef HXD_ARTIFACT_DIR
  // The environment variable wins over the built-in directory; the current directory is the last
  // choice.
  if (!dir) dir = HXD_ARTIFACT_DIR;
#endif
  if (!dir) dir = ".";
  std::string path = std::string(dir) + "/" + name + ".png";
  std::vector<uint8_t> rgba = readPicture();
  writePng(path, gContext->width(), gContext->height(), rgba.data(), true);
  return path;
}

::testing::AssertionResult colourNear(const std::array<int, 4>& got, const std::array<int, 4>& want,
                                      int tolerance) {
  for (int i = 0; i < 4; ++i) {
    if (i == 3 && want[3] < 0) continue;
    if (std::abs(got[i] - want[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3]
             << "), want (" << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3]
             << ") within " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace hxd::test
