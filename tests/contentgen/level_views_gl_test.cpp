// Renders every generated level the way the game draws it: the whole field from above, the game
// camera over the player's start, and views from near the corners of the field with the camera
// tilted as far as "Rotate view" takes it. Levels that never clear the colour buffer must leave no
// pixel undrawn in any of those views. The pictures go to the artifact folder, with a contact
// sheet of all ten levels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/game_obj.h"
#include "assets/texture_names.h"
#include "common/png_write.h"
#include "tests/contentgen/level_scene.h"
#include "tests/support/gl_test_context.h"
#include "tools/contentgen/generator.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"

namespace hxd {
namespace {

using namespace test;

int countSentinel(const std::vector<uint8_t>& px) {
  int n = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    n += px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
  return n;
}

// Pastes a w x h picture (bottom row first) into a sheet (top row first) at (ox, oy), halved.
void pasteHalf(std::vector<uint8_t>& sheet, int sheetW, const std::vector<uint8_t>& px, int w,
               int h, int ox, int oy) {
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      const uint8_t* s = px.data() + (size_t(h - 1 - 2 * y) * w + size_t(2 * x)) * 4;
      uint8_t* d = sheet.data() + (size_t(oy + y) * sheetW + size_t(ox + x)) * 4;
      std::memcpy(d, s, 4);
    }
}

TEST(LevelViews, EveryLevelDrawnFromAboveAndFromTheGameCamera) {
  HXD_REQUIRE_GL(1024, 1024);
  const int viewW = 1024, viewH = 768, top = 768;
  const int sheetCols = 5, cardW = top / 2 + viewW / 2, cardH = viewH / 2;
  std::vector<uint8_t> sheet(size_t(sheetCols) * cardW * (4 * cardH) * 4, 0);
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level)) continue;
    LevelScene scene(level);
    const RecordStart& start = scene.entry().craft[0];
    renderOverview(scene, top);
    std::vector<uint8_t> over = readRegion(top, top);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_field.png"), top, top,
             over.data(), true);
    renderGameView(scene, {float(start.x), float(start.y), 0, 0, 100}, viewW, viewH, false);
    std::vector<uint8_t> view = readRegion(viewW, viewH);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_start.png"), viewW, viewH,
             view.data(), true);
    renderGameView(scene, {110, 110, -25, 25, 100}, viewW, viewH, false);
    std::vector<uint8_t> corner = readRegion(viewW, viewH);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_corner.png"), viewW, viewH,
             corner.data(), true);

    int col = (level - 1) % sheetCols, row = (level - 1) / sheetCols;
    int ox = col * cardW, oy = row * cardH * 2;
    // Top half of the card: the field; beside it the start view; below, the corner view.
    std::vector<uint8_t> map = scene.mapPicture();
    pasteHalf(sheet, sheetCols * cardW, map, 768, 768, ox, oy + cardH);
    pasteHalf(sheet, sheetCols * cardW, over, top, top, ox, oy);
    pasteHalf(sheet, sheetCols * cardW, view, viewW, viewH, ox + top / 2, oy);
    pasteHalf(sheet, sheetCols * cardW, corner, viewW, viewH, ox + top / 2, oy + cardH);
  }
  ASSERT_TRUE(writePng(artifactDir() / "levels_contact_sheet.png", sheetCols * cardW, 4 * cardH,
                       sheet.data(), false));
}

TEST(LevelViews, GroundAndRimCoverEveryPixelNearTheCorners) {
  HXD_REQUIRE_GL(1024, 1024);
  const int w = 256, h = 192;
  const float in = 64;  // craft positions this far inside the rim
  const float corners[4][2] = {{40.0f + in, 40.0f + in},
                               {1480 - in, 40.0f + in},
                               {40.0f + in, 1480 - in},
                               {1480 - in, 1480 - in}};
  const float tilts[] = {-25, 0, 25};
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level) || findLevel(level)->clearColourEachFrame) continue;
    LevelScene scene(level);
    int worst = 0;
    std::string where;
    for (auto& c : corners)
      for (float yaw : tilts)
        for (float pitch : tilts) {
          renderGameView(scene, {c[0], c[1], yaw, pitch, 100}, w, h, true);
          int n = countSentinel(readRegion(w, h));
          if (n > worst) {
            worst = n;
            where = "craft at (" + std::to_string(int(c[0])) + ", " + std::to_string(int(c[1])) +
                    "), yaw " + std::to_string(int(yaw)) + ", pitch " + std::to_string(int(pitch));
          }
        }
    EXPECT_EQ(worst, 0) << "level " << level << ": " << worst << " pixels undrawn, " << where;
  }
}

}  // namespace
}  // namespace hxd
