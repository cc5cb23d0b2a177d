#pragma once
// The rules a level's land images must satisfy for the craft, the pick-ups and the enemy lanes to
// work: a closed border, walls that agree in both images, lanes that run from junction to junction
// with no dead ends and no isolated parts, player starts with room to move, spawn points all over
// the field and gentle roads. The checker runs them on generated data; the generator runs them on
// its own maps before writing them.
#include <cstdint>
#include <string>
#include <vector>

#include "world/land_image.h"

namespace hxd::levels {

// Lane directions in the order the lane decision scores them.
enum LaneDir : int { kPlusY = 0, kMinusY = 1, kPlusX = 2, kMinusX = 3 };
const char* laneDirName(int dir);

// A block of zone value 200, in cells (inclusive bounds).
struct Junction {
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  bool open[4] = {};               // direction open from every cell of the block
  int next[4] = {-1, -1, -1, -1};  // junction reached along an open direction, -1 if none
  int worldX() const { return cx0 * kLandCellUnits; }
  int worldY() const { return cy0 * kLandCellUnits; }
};

struct MapStart {
  int x = 0, y = 0;
};

// Lane values: below this a zone cell is road an enemy may drift across while aiming.
constexpr uint8_t kFirstNonLaneZone = 180;
// Probe offsets of the lane decision, in world units.
constexpr int kEnemyProbeStart = 48;
constexpr int kPickupProbeStart = 44;
constexpr int kProbeStep = 8;
// Room a player start needs on every side.
constexpr int kStartClearance = 48;
// Largest height step between neighbouring road cells.
constexpr int kMaxRoadStep = 2;

struct MapCheckResult {
  std::vector<std::string> failures;
  std::vector<std::string> notes;
  std::vector<Junction> junctions;
  int laneEdges = 0;
  int laneComponents = 0;  // strongly connected parts of the junction graph
  int spawnPoints = 0;
  int spawnCellsCovered = 0;   // 64 x 64 cells holding a spawn point
  int playableSpawnCells = 0;  // 64 x 64 cells with enough open ground to play in
  bool ok() const { return failures.empty(); }
};

// Runs every rule on a level's height and zone images. Each violation is one line in `failures`
// (long runs of the same fault are summarised after the first few); figures go to `notes`.
MapCheckResult checkLevelMaps(const LandImage& height, const LandImage& zone,
                              const std::vector<MapStart>& playerStarts);

// The pieces, for tests and tools.
std::vector<Junction> findJunctions(const LandImage& zone,
                                    std::vector<std::string>* failures = nullptr);

}  // namespace hxd::levels
