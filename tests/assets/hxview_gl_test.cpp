// The model viewer on a small hand-made model: the pictures are kept for a person to look at,
// and a few pixels are probed.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/model_builder.h"
#include "support/asset_fixtures.h"
#include "tools/hxview/model_views.h"

namespace hxd {
namespace {

using hxview::Picture;

std::string artifactDir() {
  const char* d = std::getenv("HXD_ARTIFACT_DIR");
  return d ? d : HXD_ARTIFACT_DIR;
}

// A 16x16 texture of two-tone stripes, GL row 0 first.
std::vector<uint8_t> stripes(std::array<uint8_t, 3> a, std::array<uint8_t, 3> b, int period) {
  std::vector<uint8_t> img(16 * 16 * 3);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      for (int k = 0; k < 3; ++k)
        img[size_t((y * 16 + x) * 3 + k)] = ((y / period) % 2 ? a : b)[size_t(k)];
  return img;
}

// A hut: a 4 x 4 x 2 box of striped walls with a pyramid roof of red tiles up to z = 3.5, and a
// ground plate with corner colours, all wound counter-clockwise seen from outside.
GameObjData hut() {
  ModelBuilder b(16, false);
  auto wall = stripes({200, 180, 140}, {150, 120, 90}, 2);
  auto roof = stripes({190, 40, 30}, {140, 20, 20}, 4);
  auto plate = stripes({255, 255, 255}, {230, 230, 230}, 8);
  int32_t gw = b.addTexture(wall.data());
  int32_t gr = b.addTexture(roof.data());
  int32_t gp = b.addTexture(plate.data());
  const float h = 2, wallTop = 2, apex = 3.5f;
  const float cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    b.addQuad(gw, {cx[i], cy[i], 0, 0, 0}, {cx[j], cy[j], 0, 1, 0}, {cx[j], cy[j], wallTop, 1, 1},
              {cx[i], cy[i], wallTop, 0, 1});
    b.addTriangle(gr, {cx[i], cy[i], wallTop, 0, 0}, {cx[j], cy[j], wallTop, 1, 0},
                  {0, 0, apex, 0.5f, 1});
  }
  const float p = 3;
  b.addTriangle(gp, {-p, -p, 0, 0, 0}, {p, -p, 0, 1, 0}, {p, p, 0, 1, 1}, {0.2f, 0.8f, 0.2f},
                {0.2f, 0.5f, 0.9f}, {0.9f, 0.9f, 0.2f});
  b.addTriangle(gp, {-p, -p, 0, 0, 0}, {p, p, 0, 1, 1}, {-p, p, 0, 0, 1}, {0.2f, 0.8f, 0.2f},
                {0.9f, 0.9f, 0.2f}, {0.8f, 0.3f, 0.8f});
  return b.build();
}

TEST(HxviewGl, HutFromAboveAndAtAnAngle) {
  std::filesystem::path dir = test::freshDir("hxview");
  std::string path = test::writeModel(dir, "hut.du2", hut());
  test::writeModel(dir, "frames.du2", test::frameQuad(3, 2.0f));
  {
    std::string broken = encodeGameObjData(hut()).substr(0, 200);
    std::FILE* f = std::fopen((dir / "broken.DU2").c_str(), "wb");
    std::fwrite(broken.data(), 1, broken.size(), f);
    std::fclose(f);
  }

  hxview::ViewOptions opt;
  opt.size = 160;
  hxview::ModelRenderer r(opt.size);
  if (!r.valid()) GTEST_SKIP() << "no GL context: " << r.error();

  GameObjData d;
  std::string why;
  ASSERT_TRUE(loadGameObjFile(path, d, &why)) << why;
  Picture card = hxview::modelCard(r, "hut.du2", &d, "", opt);
  ASSERT_TRUE(card.savePng(artifactDir() + "/hxview_hut.png"));
  // From above the apex is in the middle of the top view: roof red, lit.
  const uint8_t* mid = card.at(80, 80);
  EXPECT_GT(mid[0], 100);
  EXPECT_LT(mid[1], 60);
  // The top view's corner is ground plate or sky, never black (nothing is culled wrongly).
  const uint8_t* corner = card.at(2, 2);
  EXPECT_GT(int(corner[0]) + corner[1] + corner[2], 150);
  // The label strip is below the views.
  EXPECT_EQ(card.height, opt.size + 38);

  std::vector<Picture> cards;
  for (const auto& f : hxview::modelFilesIn(dir)) {
    GameObjData m;
    std::string err;
    bool ok = loadGameObjFile(f.string(), m, &err);
    cards.push_back(
        hxview::modelCard(r, f.filename().string(), ok ? &m : nullptr, ok ? "" : err, opt));
  }
  ASSERT_EQ(cards.size(), 3u) << "the upper-case extension counts too";
  Picture sheet = hxview::contactSheet(cards, 2);
  ASSERT_TRUE(sheet.savePng(artifactDir() + "/hxview_sheet.png"));
  EXPECT_EQ(sheet.width, 6 + 2 * (2 * opt.size + 6));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hxd
