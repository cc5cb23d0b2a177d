// Model loading and drawing figures: read + compile of a 20,000-triangle model with four
// 256x256 textures, and display-list calls per second of the compiled model and of a small one.
// Run with LP_NUM_THREADS set (e.g. 2): llvmpipe otherwise takes every core.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assets/du2_file.h"
#include "assets/game_obj.h"
#include "assets/model_builder.h"
#include "assets/texture_names.h"
#include "common/command_line.h"
#include "platform/offscreen_gl.h"
#include "shell/render_state.h"

using namespace hxd;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A 100 x 100 quad grid (20,000 triangles) over 1000 x 1000 units in four texture groups,
// with a gentle height so the file normals differ.
GameObjData bigModel() {
  ModelBuilder b(256, false);
  std::vector<uint8_t> img(256 * 256 * 3);
  for (int g = 0; g < 4; ++g) {
    for (size_t i = 0; i < img.size(); ++i) img[i] = uint8_t((i * (g + 3)) ^ (i >> 9));
    b.addTexture(img.data());
  }
  auto h = [](int x, int y) { return float((x * 7 + y * 13) % 11); };
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      int g = (y / 50) * 2 + x / 50;
      float x0 = x * 10.0f - 500, y0 = y * 10.0f - 500;
      b.addQuad(g, {x0, y0, h(x, y), 0, 0}, {x0 + 10, y0, h(x + 1, y), 1, 0},
                {x0 + 10, y0 + 10, h(x + 1, y + 1), 1, 1}, {x0, y0 + 10, h(x, y + 1), 0, 1});
    }
  return b.build();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// List calls per second, each frame `perFrame` calls then glFinish, for about a second.
double callsPerSecond(const GameObj& m, int perFrame, float z) {
  auto t0 = Clock::now();
  long calls = 0;
  while (msSince(t0) < 1000) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, z);
    for (int i = 0; i < perFrame; ++i) m.draw();
    glFinish();
    calls += perFrame;
  }
  return calls / (msSince(t0) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  hxd::cli::Arguments args(
      argc, argv, "bench_models",
      "usage: bench_models\nLoading and drawing figures of a large and a small model.\n");
  if (args.next()) args.rejectCurrent();
  if (!std::getenv("LP_NUM_THREADS"))
    std::fprintf(stderr, "note: LP_NUM_THREADS is not set; llvmpipe uses every core\n");
  OffscreenGl gl(640, 480);
  if (!gl.valid()) {
    std::fprintf(stderr, "no GL context: %s\n", gl.error().c_str());
    return 1;
  }
  gl.makeCurrent();
  InitRenderState();
  updateProjection(640, 480);
  std::printf("renderer: %s, driver %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              gl.driver().c_str());

  std::filesystem::path file = std::filesystem::temp_directory_path() / "hxd_bench_models.du2";
  GameObjData data = bigModel();
  if (!writeGameObjFile(file, data)) return 1;
  std::printf("model: %lld triangles, %d textures 256x256 RGB, file %.1f MiB\n",
              (long long)data.groupedTriangles(), data.textureCount,
              double(std::filesystem::file_size(file)) / (1 << 20));

  std::vector<double> read, upload, list, total;
  for (int run = 0; run < 5; ++run) {
    TextureNameCounter = 0;
    GameObj m;
    auto t0 = Clock::now();
    m.load(file.string(), 1, true);
    double r = msSince(t0);
    auto t1 = Clock::now();
    UploadTextures(m.data);
    glFinish();
    double u = msSince(t1);
    auto t2 = Clock::now();
    m.compile();  // uploads again (same names) and compiles the list
    glFinish();
    double c = msSince(t2) - u;
    read.push_back(r);
    upload.push_back(u);
    list.push_back(c);
    total.push_back(r + msSince(t2));
    m.release();
  }
  std::printf(
      "load (read + check): %.1f ms   texture upload with mipmaps: %.1f ms   list compile: %.1f "
      "ms\n",
      median(read), median(upload), median(list));
  std::printf("load + compile total: %.1f ms (median of 5)\n", median(total));

  TextureNameCounter = 0;
  GameObj big;
  big.load(file.string(), 1, true);
  big.compile();
  // Seen from 1.2 units per unit of size below: the grid fills the picture and fog starts at 300.
  std::printf("20,000-triangle list, 640x480, fog+lighting+textures: %.0f calls/s\n",
              callsPerSecond(big, 1, -550));
  std::printf("20,000-triangle list, far and small (few pixels): %.0f calls/s\n",
              callsPerSecond(big, 1, -1450));

  GameObjData quad;
  {
    ModelBuilder b(16, false);
    b.addTexture();
    b.addQuad(0, {-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1});
    quad = b.build();
  }
  GameObj small;
  small.data = quad;
  small.listId = 2;
  small.compile();
  std::printf("2-triangle list, 1000 calls per frame: %.0f calls/s\n",
              callsPerSecond(small, 1000, -20));
  std::filesystem::remove(file);
  return 0;
}
