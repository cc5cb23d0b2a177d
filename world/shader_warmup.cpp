#include "world/shader_warmup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <vector>

#include "assets/model_builder.h"
#include "assets/model_list.h"
#include "world/draw_warmup.h"

namespace hxd {

ShaderWarmup shaderWarmup;

namespace {

// What a compiled list's kind depends on (see compileModelList): how it binds its texture,
// whether it carries normals and colours and whether they vary, the picture's format, and a
// picture of a size that has no image.
struct SampleKind {
  bool bindsOwn;
  int normals;  // 0 none (all face up), 1 from the file, all alike, 2 from the file, varying
  int colours;  // 0 none, 1 all alike, 2 varying
  bool alpha;
  bool image;
};

constexpr int kSampleCount = 2 * 3 * 3 * 2 * 2;

SampleKind sampleKind(int i) {
  SampleKind k;
  k.bindsOwn = i % 2 != 0;
  i /= 2;
  k.normals = i % 3;
  i /= 3;
  k.colours = i % 3;
  i /= 3;
  k.alpha = i % 2 != 0;
  i /= 2;
  k.image = i % 2 == 0;
  return k;
}

// Names far above those the game's models, fonts and tools use; freed when the warm-up ends.
constexpr uint32_t kFirstSampleList = 990000;
constexpr uint32_t kFirstSampleTexture = 990000;
constexpr int32_t kSampleTextureSize = 16;
constexpr uint32_t kSampleSheetTexture = kFirstSampleTexture + kSampleCount;

GameObjData sampleModel(const SampleKind& k) {
  ModelBuilder b(k.image ? kSampleTextureSize : 0, k.alpha);
  std::vector<uint8_t> texels(size_t(kSampleTextureSize * kSampleTextureSize) * (k.alpha ? 4 : 3),
                              200);
  const int32_t g = b.addTexture(k.image ? texels.data() : nullptr);
  const ModelCorner a{0, 0, 0, 0, 0}, c1{4, 0, 0, 1, 0}, c2{0, 4, 0, 0, 1};
  // The second triangle faces another way when the normals are to vary.
  const ModelCorner d1{4, 4, k.normals == 2 ? 2.0f : 0.0f, 1, 1};
  const ModelColour white{}, red{1, 0.2f, 0.2f};
  const ModelColour second = k.colours == 2 ? red : white;
  if (k.colours == 0) {
    b.addTriangle(g, a, c1, c2);
    b.addTriangle(g, c1, d1, c2);
  } else {
    b.addTriangle(g, a, c1, c2, white, white, white);
    b.addTriangle(g, c1, d1, c2, second, second, second);
  }
  return b.build();
}

}  // namespace

void ShaderWarmup::compileSamples() {
  GLint previousTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  for (int i = 0; i < kSampleCount; ++i) {
    const SampleKind k = sampleKind(i);
    const GameObjData data = sampleModel(k);
    const uint32_t texture = kFirstSampleTexture + uint32_t(i);
    if (k.image) {
      glBindTexture(GL_TEXTURE_2D, texture);
      gluBuild2DMipmaps(GL_TEXTURE_2D, k.alpha ? 4 : 3, kSampleTextureSize, kSampleTextureSize,
                        k.alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, data.image(0));
    }
    ModelListOptions options;
    options.bindGroupTextures = k.bindsOwn;
    options.useFileNormals = k.normals != 0;
    options.useColours = k.colours != 0;
    const ListDrawStates states(kDrawnAnyhow);
    compileModelList(data, kFirstSampleList + uint32_t(i), int32_t(texture) - 1, options);
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
}

void ShaderWarmup::freeSamples() {
  for (int i = 0; i < kSampleCount; ++i) {
    const GLuint list = kFirstSampleList + uint32_t(i), texture = kFirstSampleTexture + uint32_t(i);
    if (glIsList(list)) glDeleteLists(list, 1);
    glDeleteTextures(1, &texture);
    forgetCompiledList(list);
  }
  sheet_.release();
  const GLuint sheetTexture = kSampleSheetTexture;
  glDeleteTextures(1, &sheetTexture);
}

bool ShaderWarmup::stepSheet() {
  if (sheetWay_ < 0) {
    // One sprite with an RGBA picture, as the effects' sheets hold them.
    SampleKind k{};
    k.bindsOwn = k.alpha = k.image = true;
    const GameObjData data = sampleModel(k);
    sheet_.addModel(data, true);
    sheet_.upload(kSampleSheetTexture, false);
    sheetWay_ = 0;
  }
  if (sheetWay_ >= SpriteSheet::kWarmWays) return false;
  sheet_.warmWay(sheetWay_++);
  return true;
}

void ShaderWarmup::step(double budgetMs) {
  if (finished_) return;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (!started_) {
    started_ = true;
    compileSamples();
  }
  const int steps = warmDrawSteps();
  auto overBudget = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs;
  };
  bool outOfTime = false;
  {
    WarmDrawing drawing;
    for (;;) {
      if (sample_ >= kSampleCount) break;
      CompiledList sample;
      for (int i = 0; i < compiledListCount(); ++i)
        if (compiledList(i).listId == kFirstSampleList + uint32_t(sample_))
          sample = compiledList(i);
      const bool drew = sample.listId != 0 && drawing.draw(drawStep_, sample);
      if (++drawStep_ >= steps) drawStep_ = 0, ++sample_;
      if (drew) {
        // The variant is built when the draw reaches the renderer; finishing here keeps the
        // cost inside this frame's budget instead of the frame's own drawing.
        glFinish();
        if (overBudget()) {
          outOfTime = true;
          break;
        }
      }
    }
  }
  // Then the sheet, a way a step (the first step of it builds the sheet).
  while (sample_ >= kSampleCount && !outOfTime) {
    if (!stepSheet()) {
      freeSamples();
      finished_ = true;
      break;
    }
    glFinish();
    outOfTime = overBudget();
  }
}

void ShaderWarmup::abandon() {
  if (started_ && !finished_) freeSamples();
  finished_ = true;
}

void ShaderWarmup::restart() {
  abandon();
  started_ = finished_ = false;
  sample_ = drawStep_ = 0;
  sheetWay_ = -1;
}

}  // namespace hxd
