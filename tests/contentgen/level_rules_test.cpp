// The lane rules on a small hand-made map: a ring road of eight junctions round a plaza, closed in
// by walls. Each case breaks the map in one way and expects the fault it causes to be reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/hxcheck/levels/level_rules.h"

namespace hxd::levels {
namespace {

class RingMap {
 public:
  RingMap() : height(255), zone(255) {
    open(128, 128, 304, 304, 20);
    for (int a : {144, 272}) {
      lane(144, a, 288, a + 16);  // bottom and top of the ring
      lane(a, 144, a + 16, 288);  // left and right
    }
    for (int y : {144, 208, 272})
      for (int x : {144, 208, 272})
        if (x != 208 || y != 208) junction(x, y);
  }

  // World rectangles [x0, x1) x [y0, y1), on whole cells.
  void fill(LandImage& img, int x0, int y0, int x1, int y1, uint8_t v) {
    for (int cy = y0 / 4; cy < y1 / 4; ++cy)
      for (int cx = x0 / 4; cx < x1 / 4; ++cx) img.setCell(cx, cy, v);
  }
  void open(int x0, int y0, int x1, int y1, uint8_t h) {
    fill(height, x0, y0, x1, y1, h);
    fill(zone, x0, y0, x1, y1, 252);
  }
  void wall(int x0, int y0, int x1, int y1) {
    fill(height, x0, y0, x1, y1, 255);
    fill(zone, x0, y0, x1, y1, 255);
  }
  void lane(int x0, int y0, int x1, int y1) { fill(zone, x0, y0, x1, y1, 100); }
  void junction(int x, int y, int w = 16, int h = 16) { fill(zone, x, y, x + w, y + h, 200); }

  MapCheckResult check() const { return checkLevelMaps(height, zone, {{216, 216}}); }

  LandImage height, zone;
};

bool reports(const MapCheckResult& r, const std::string& kind) {
  for (const std::string& f : r.failures)
    if (f.rfind(kind + ":", 0) == 0) return true;
  return false;
}

std::string allFailures(const MapCheckResult& r) {
  std::string s;
  for (const std::string& f : r.failures) s += "  " + f + "\n";
  return s;
}

TEST(LevelRules, TheRingMapKeepsEveryRule) {
  RingMap m;
  MapCheckResult r = m.check();
  EXPECT_TRUE(r.ok()) << allFailures(r);
  EXPECT_EQ(r.junctions.size(), 8u);
  EXPECT_EQ(r.laneEdges, 16);  // two lanes out of every junction
  EXPECT_EQ(r.laneComponents, 1);
  EXPECT_EQ(r.spawnPoints, 8);
  EXPECT_EQ(r.playableSpawnCells, 9);
  EXPECT_EQ(r.spawnCellsCovered, 8);
  // The corner junction at (144, 144) runs +y and +x to the middle junctions.
  const Junction& corner = r.junctions[0];
  EXPECT_EQ(corner.worldX(), 144);
  EXPECT_EQ(corner.worldY(), 144);
  EXPECT_TRUE(corner.open[kPlusY] && corner.open[kPlusX]);
  EXPECT_FALSE(corner.open[kMinusY] || corner.open[kMinusX]);
  EXPECT_EQ(r.junctions[size_t(corner.next[kPlusX])].worldX(), 208);
}

TEST(LevelRules, EachFaultIsReported) {
  struct Case {
    const char* what;
    std::function<void(RingMap&)> breakIt;
    const char* kind;
  } cases[] = {
      {"a hole in the border ring", [](RingMap& m) { m.open(0, 200, 4, 204, 20); }, "open border"},
      {"a wall that is only in the height image",
       [](RingMap& m) { m.height.setCell(50, 50, 255), m.zone.setCell(50, 50, 252); },
       "images disagree"},
      {"a sight-blocking zone over open ground", [](RingMap& m) { m.zone.setCell(50, 50, 255); },
       "images disagree"},
      {"a junction of 12 x 16 units",
       [](RingMap& m) { m.lane(208, 144, 224, 160), m.junction(208, 144, 12, 16); },
       "junction shape"},
      {"a lane running into a wall",
       [](RingMap& m) { m.open(288, 208, 340, 224, 20), m.lane(288, 208, 340, 224); }, "dead end"},
      {"a wall across a lane", [](RingMap& m) { m.wall(240, 144, 244, 160); }, "dead end"},
      {"a junction 16 units past the corner", [](RingMap& m) { m.junction(176, 144); },
       "skipped junction"},
      {"a junction off its line's rows",
       [](RingMap& m) { m.lane(208, 144, 224, 160), m.junction(208, 150); },
       "junction rows differ"},
      {"a steep step on a lane", [](RingMap& m) { m.fill(m.height, 240, 144, 288, 160, 23); },
       "steep road"},
      {"a wall beside the player start", [](RingMap& m) { m.wall(240, 180, 248, 188); },
       "cramped start"},
      {"corners only, no junctions between",
       [](RingMap& m) {
         for (int x : {208})
           m.lane(x, 144, x + 16, 160), m.lane(x, 272, x + 16, 288), m.lane(144, x, 160, x + 16),
               m.lane(272, x, 288, x + 16);
       },
       "few spawn points"},
      {"a lane out through the border",
       [](RingMap& m) { m.open(288, 208, 1536, 224, 20), m.lane(288, 208, 1536, 224); },
       "probe leaves field"},
      {"a junction mouth open for half its rows",
       [](RingMap& m) { m.open(160, 208, 182, 216, 20), m.lane(160, 208, 182, 216); },
       "half-open lane"},
      {"a second ring walled off from the first",
       [](RingMap& m) {
         m.open(600, 600, 800, 800, 20);
         for (int a : {640, 704}) m.lane(640, a, 720, a + 16), m.lane(a, 640, a + 16, 720);
         m.junction(640, 640), m.junction(704, 640), m.junction(640, 704), m.junction(704, 704);
       },
       "isolated lanes"},
  };
  for (const Case& c : cases) {
    RingMap m;
    c.breakIt(m);
    MapCheckResult r = m.check();
    EXPECT_TRUE(reports(r, c.kind)) << c.what << ": expected \"" << c.kind << "\", got\n"
                                    << allFailures(r);
  }
}

TEST(LevelRules, AWalledOffRingIsAlsoOutOfThePlayersReach) {
  RingMap m;
  m.open(600, 600, 800, 800, 20);
  for (int a : {640, 704}) m.lane(640, a, 720, a + 16), m.lane(a, 640, a + 16, 720);
  m.junction(640, 640), m.junction(704, 640), m.junction(640, 704), m.junction(704, 704);
  EXPECT_TRUE(reports(m.check(), "unreachable junction"));
}

TEST(LevelRules, ASpawnPointTheScanPlacesOffItsJunctionIsReported) {
  // The scan skips 33 rows after a row with a junction; a junction whose first row lies 20 units
  // below another's is met 13 rows in, and its point lands 5 units past its far edge.
  RingMap m;
  m.open(400, 150, 480, 180, 20);
  m.junction(420, 164);
  EXPECT_TRUE(reports(m.check(), "spawn point off junction")) << allFailures(m.check());
}

TEST(LevelRules, LongRunsOfOneFaultAreSummarised) {
  RingMap m;
  for (int x = 0; x < 1536; x += 4)
    m.zone.setCell(x / 4, 383, 252);  // the whole top row of the border
  MapCheckResult r = m.check();
  int shown = 0;
  bool summary = false;
  for (const std::string& f : r.failures) {
    shown += f.rfind("open border:", 0) == 0 && f.find("more like this") == std::string::npos;
    summary = summary || f.find("open border: 378 more like this") != std::string::npos;
  }
  EXPECT_EQ(shown, 6);
  EXPECT_TRUE(summary) << allFailures(r);
}

}  // namespace
}  // namespace hxd::levels
