/*
 * Checks how a canvas mixes pictures into its pixels: by source alpha with an opaque result,
 * clipped at the edges, and with a stride counted in pixels. Each test fills a small canvas,
 * blends once and reads the bytes back.
 */
#include "launcher/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace hxd {
namespace {

TEST(Canvas, BlendsByAlphaAndStaysOpaque) {
  struct Case {
    uint8_t r, g, b, a;
    uint8_t expected[3];
  };
  // Each channel is source * a / 255 plus background * (255 - a) / 255. In the last case blue is
  // 30 * 64 / 255 + 200 * 191 / 255, about 157.
  const Case cases[] = {{255, 0, 0, 255, {255, 0, 0}},
                        {255, 0, 0, 0, {0, 0, 200}},
                        {255, 0, 0, 128, {128, 0, 100}},
                        {10, 20, 30, 64, {3, 5, 157}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.a));
    Canvas canvas(2, 2);
    canvas.fill(0, 0, 200);
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    canvas.blend(1, 1, 1, 1, px, 1);
    const uint8_t* p = canvas.pixel(1, 1);
    EXPECT_NEAR(p[0], c.expected[0], 1);
    EXPECT_NEAR(p[1], c.expected[1], 1);
    EXPECT_NEAR(p[2], c.expected[2], 1);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(canvas.pixel(0, 0)[2], 200);
  }
}

TEST(Canvas, PicturesAreClippedAndReadWithTheirStride) {
  // A 3 x 2 picture with a stride of 4 pixels: column 3 must never be drawn.
  std::vector<uint8_t> pic(4 * 2 * 4, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &pic[(y * 4 + x) * 4];
      // Red names the source pixel: row 0 holds 10, 20, 30, 40 and row 1 starts at 50.
      p[0] = uint8_t(10 * (y * 4 + x) + 10);
      p[3] = x == 3 ? 0 : 255;
    }
  Canvas canvas(3, 3);
  canvas.fill(0, 0, 0);
  canvas.blend(-1, 2, 3, 2, pic.data(), 4);  // only picture row 0, columns 1 and 2 land
  EXPECT_EQ(canvas.pixel(0, 2)[0], 20);
  EXPECT_EQ(canvas.pixel(1, 2)[0], 30);
  EXPECT_EQ(canvas.pixel(2, 2)[0], 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.pixel(x, y)[0], 0);
}

}  // namespace
}  // namespace hxd
