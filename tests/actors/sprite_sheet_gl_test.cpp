// The sheets the effects draw their batches from: models of pictures of different sizes and kinds
// share one sheet, a model the sheet cannot stand for is drawn its own way, and a level's second
// load builds its sheets afresh. Drawn one unit to a pixel from solid-coloured pictures, both ways
// from the same state give the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "actors/debris_field.h"
#include "actors/explosion_system.h"
#include "common/c_random.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

// Pictures of `size` texels, RGBA when `alpha`, each a solid colour of its own (see frameColour),
// on one square of half-size `half`.
GameObjData pictures(int hue, int frames, int size, bool alpha, float half) {
  ModelBuilder b(size, alpha);
  const int bpp = alpha ? 4 : 3;
  for (int f = 0; f < frames; ++f) {
    uint8_t c[3];
    test::frameColour(hue, f, c);
    std::vector<uint8_t> px(size_t(size * size * bpp));
    for (size_t i = 0; i < px.size(); i += size_t(bpp)) {
      px[i] = c[0], px[i + 1] = c[1], px[i + 2] = c[2];
      if (alpha) px[i + 3] = 255;
    }
    b.addTexture(px.data());
  }
  b.addQuad(0, {-half, -half, 0, 0, 0}, {half, -half, 0, 1, 0}, {half, half, 0, 1, 1},
            {-half, half, 0, 0, 1});
  return b.build();
}

class SpriteSheetTest : public test::EffectScene {
 protected:
  struct State {
    std::vector<DebrisPiece> pieces;
    Explosion slots[ExplosionSystem::kSlots];
    uint32_t seed;
  };
  static State snapshot() {
    State s;
    s.pieces.assign(debris.pieces.get(), debris.pieces.get() + debris.capacity);
    std::copy(std::begin(explosions.slots), std::end(explosions.slots), s.slots);
    s.seed = randomSeed();
    return s;
  }
  static void restore(const State& s) {
    std::copy(s.pieces.begin(), s.pieces.end(), debris.pieces.get());
    std::copy(std::begin(s.slots), std::end(s.slots), explosions.slots);
    seedRandom(s.seed);
  }
  // Frames of the debris and the explosions, each drawn model by model and batched from the same
  // state; the pixels that differ over all of them.
  int differencesOver(int frames) {
    seedRandom(3);
    debris.burst(768, 768, 0);
    explosions.spawnExplosion(768, 760, 0, 75);
    int differing = 0;
    for (int f = 0; f < frames; ++f) {
      const State before = snapshot();
      std::vector<uint8_t> pictures[2];
      for (const bool batched : {false, true}) {
        restore(before);
        debris.batched = explosions.batchSprites = batched;
        clear();
        debris.run();
        explosions.updateExplosions();
        pictures[batched] = test::readPicture();
      }
      for (size_t i = 0; i < pictures[0].size(); i += 4)
        differing += !std::equal(&pictures[0][i], &pictures[0][i] + 3, &pictures[1][i]);
    }
    debris.batched = explosions.batchSprites = true;
    return differing;
  }
};

TEST_F(SpriteSheetTest, PicturesOfEveryKindShowAsTheirModelsShowThem) {
  struct Case {
    const char* what;
    int smokeSize;
    bool smokeAlpha;
  };
  // The debris sheet holds the piece's 16-texel RGB picture and the smoke's pictures.
  for (const Case c : {Case{"same size and kind", 16, false}, Case{"larger, RGBA", 64, true},
                       Case{"larger, RGB", 32, false}}) {
    debris.release();
    models->write("du2\\spikesmoke.du2",
                  pictures(test::kHueDebrisSmoke, 3, c.smokeSize, c.smokeAlpha, 3));
    debris.load(6, 15);
    ASSERT_TRUE(debris.sheet.usable()) << c.what;
    EXPECT_EQ(differencesOver(30), 0) << c.what;
  }
}

TEST_F(SpriteSheetTest, AModelReachingBeyondOnePictureIsDrawnItsOwnWay) {
  // Texture coordinates 0 to 2: the picture repeats, which the sheet's tiles cannot do.
  ModelBuilder b(16, false);
  for (int f = 0; f < 5; ++f) {
    uint8_t c[3];
    test::frameColour(test::kHueExplosion, f, c);
    std::vector<uint8_t> px(16 * 16 * 3);
    for (size_t i = 0; i < px.size(); i += 3) px[i] = c[0], px[i + 1] = c[1], px[i + 2] = c[2];
    b.addTexture(px.data());
  }
  b.addQuad(0, {-3, -3, 0, 0, 0}, {3, -3, 0, 2, 0}, {3, 3, 0, 2, 2}, {-3, 3, 0, 0, 2});
  explosions.unload();
  models->write("du2\\exp5.du2", b.build());
  explosions.load();
  EXPECT_FALSE(explosions.sheet.usable());
  EXPECT_EQ(differencesOver(20), 0);
  explosions.spawnExplosion(768, 768, 0, 75);
  clear();
  explosions.updateExplosions();
  EXPECT_FALSE(pictureEmpty());
}

TEST_F(SpriteSheetTest, ASecondLoadBuildsTheSheetsAfresh) {
  for (int load = 0; load < 2; ++load) {
    debris.release();
    explosions.unload();
    debris.load(6, 15);
    explosions.load();
    ASSERT_TRUE(debris.sheet.usable());
    ASSERT_TRUE(explosions.sheet.usable());
    EXPECT_EQ(differencesOver(20), 0) << "load " << load;
  }
}

}  // namespace
}  // namespace hxd
