/*
 * Checks a level's height and zone images against the rules its lanes, player starts and spawn
 * points need, and gathers failures, figures and the junction graph in one result. checkLevelMaps
 * runs the checks in a fixed order because later ones read what earlier ones fill in: blocks of
 * junction cells come first, then each block's open directions, then the edges that probes prove
 * between blocks, and only then arrivals and connectivity. One Faults collector is shared by them
 * all and limits repeated lines by kind. Lanes and junctions are handled in cell indices, 4 world
 * units to a cell.
 */
#include "tools/hxcheck/levels/level_rules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "actors/spawn_point_grid.h"

namespace hxd::levels {
namespace {

constexpr int N = kLandCellsPerSide;
constexpr int kShownPerKind = 6;  // lines per kind of fault before the rest is summarised

// Both tables are indexed by lane direction in LaneDir order (+y, -y, +x, -x). laneDirName and
// opposite() rely on the same order, so they must change together.
const int kStepX[4] = {0, 0, 1, -1};
const int kStepY[4] = {1, -1, 0, 0};
// Opposite directions are paired so that they differ only in the lowest bit: 2 (+x) becomes 3 (-x)
// and back.
int opposite(int d) { return d ^ 1; }

// Collects failure lines, showing only the first few of each kind.
class Faults {
 public:
  // Only a reference is kept, so the vector must outlive the collector.
  explicit Faults(std::vector<std::string>& out) : out_(out) {}
  // The summaries are added only here, so the list is complete once the collector has been
  // destroyed. After nine faults of one kind, six lines are already in the list and this adds "3
  // more like this".
  ~Faults() {
    for (auto& [kind, count] : counts_) {
      if (count > kShownPerKind) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: %d more like this", kind.c_str(),
                      count - kShownPerKind);
        out_.push_back(buf);
      }
    }
  }
  // The format attribute counts the implicit this as argument 1, which makes fmt number 3 and the
  // first variadic value number 4.
  void add(const std::string& kind, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
    // Counting continues past the limit because the destructor needs the full total.
    if (++counts_[kind] > kShownPerKind) return;
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    out_.push_back(kind + ": " + buf);
  }

 private:
  std::vector<std::string>& out_;
  std::map<std::string, int> counts_;
};

bool isOpen(const LandImage& height, int cx, int cy) {
  return height.atCell(cx, cy) < kFirstBlockedHeight;
}
bool isRoad(uint8_t zone) { return zone < kFirstNonLaneZone || zone == kZoneJunction; }

// Junction id per cell, -1 elsewhere.
struct JunctionMap {
  std::vector<int> id = std::vector<int>(size_t(N) * N, -1);
  int at(int cx, int cy) const {
    // Coordinates outside the image give the same answer as a cell without a junction, so a caller
    // stepping past the edge never indexes beyond id.
    if (cx < 0 || cy < 0 || cx >= N || cy >= N) return -1;
    return id[size_t(cy) * N + cx];
  }
};

// Scans row by row and flood-fills from each junction cell that has no id yet, growing the
// bounding box as it goes. The id written to the map is the junction's index in the returned
// vector, which lets the later checks go from a cell straight to its Junction. Misshapen blocks
// are reported but still returned, so ids and indices stay in step. A null faults skips the shape
// test.
std::vector<Junction> junctionsWithMap(const LandImage& zone, JunctionMap& map, Faults* faults) {
  std::vector<Junction> out;
  std::vector<int> stack;
  for (int cy = 0; cy < N; ++cy) {
    for (int cx = 0; cx < N; ++cx) {
      if (zone.atCell(cx, cy) != kZoneJunction || map.at(cx, cy) >= 0) continue;
      Junction j{cx, cy, cx, cy};
      int idx = int(out.size());
      int cells = 0;
      stack.assign(1, cy * N + cx);
      map.id[size_t(cy) * N + cx] = idx;
      while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        int x = c % N, y = c / N;
        ++cells;
        j.cx0 = std::min(j.cx0, x), j.cx1 = std::max(j.cx1, x);
        j.cy0 = std::min(j.cy0, y), j.cy1 = std::max(j.cy1, y);
        for (int d = 0; d < 4; ++d) {
          int nx = x + kStepX[d], ny = y + kStepY[d];
          if (zone.atCell(nx, ny) == kZoneJunction && map.at(nx, ny) < 0) {
            // Marking a cell when it is pushed, not when it is popped, puts it on the stack only
            // once, so the cell count can be compared with the box area.
            map.id[size_t(ny) * N + nx] = idx;
            stack.push_back(ny * N + nx);
          }
        }
      }
      int w = j.cx1 - j.cx0 + 1, h = j.cy1 - j.cy0 + 1;
      // A filled rectangle has exactly w * h cells. A 4 x 4 block with one extra cell on its side
      // has 17 cells in a 5 x 4 box of 20, so it is ragged. The minimum of 4 cells is the 16 units
      // named in the message.
      if (faults && (cells != w * h || w < 4 || h < 4))
        faults->add("junction shape",
                    "junction at (%d, %d) is %s %d x %d units, not a block of at least 16 x 16",
                    j.worldX(), j.worldY(), cells != w * h ? "a ragged" : "a", w * 4, h * 4);
      out.push_back(j);
    }
  }
  return out;
}

void checkBorderAndAgreement(const LandImage& height, const LandImage& zone, Faults& f) {
  for (int i = 0; i < N; ++i) {
    const int ring[4][2] = {{i, 0}, {i, N - 1}, {0, i}, {N - 1, i}};
    // At i = 0 and i = N - 1 the first two entries already name all four corners; the other two
    // would repeat them.
    for (int k = 0; k < (i == 0 || i == N - 1 ? 2 : 4); ++k) {  // corners once
      const int* c = ring[k];
      if (height.atCell(c[0], c[1]) < kFirstBlockedHeight || zone.atCell(c[0], c[1]) != kZoneWall)
        f.add("open border",
              "border cell at (%d, %d) has height %d and zone %d; the ring must be wall", c[0] * 4,
              c[1] * 4, height.atCell(c[0], c[1]), zone.atCell(c[0], c[1]));
    }
  }
  // The two images must call the same cells wall. A border cell that is wall in only one of them
  // is reported here as well as above, under a different kind.
  for (int cy = 0; cy < N; ++cy) {
    for (int cx = 0; cx < N; ++cx) {
      bool wallH = !isOpen(height, cx, cy);
      bool wallZ = zone.atCell(cx, cy) == kZoneWall;
      if (wallH != wallZ)
        f.add("images disagree", "cell at (%d, %d): height %d but zone %d", cx * 4, cy * 4,
              height.atCell(cx, cy), zone.atCell(cx, cy));
    }
  }
}

// Fills in Junction::open, which the probe and arrival checks read, so it has to run before them.
void checkOpenDirections(const LandImage& zone, std::vector<Junction>& js, Faults& f) {
  for (Junction& j : js) {
    for (int d = 0; d < 4; ++d) {
      int open = 0, total = 0;
      for (int cy = j.cy0; cy <= j.cy1; ++cy)
        for (int cx = j.cx0; cx <= j.cx1; ++cx) {
          // The lane test looks 20 units (5 cells) ahead of the record's position.
          ++total;
          // The offset is taken from each cell, not from the block's edge: for a block over
          // columns 10 to 13, direction +x looks at columns 15 to 18.
          if (zone.atCell(cx + 5 * kStepX[d], cy + 5 * kStepY[d]) < kFirstClosingZone) ++open;
        }
      // A direction counts as open only if every cell of the block agrees. A mixed answer is a
      // fault and leaves the direction closed, so checkProbes does not follow it.
      j.open[d] = open == total;
      if (open != 0 && open != total)
        f.add("half-open lane",
              "junction at (%d, %d): direction %s is open from only part of the block", j.worldX(),
              j.worldY(), laneDirName(d));
    }
    if (!j.open[0] && !j.open[1] && !j.open[2] && !j.open[3])
      f.add("dead end", "junction at (%d, %d) has no open lane", j.worldX(), j.worldY());
  }
}

// Follows the lane decision's probe from every cell of every junction along every open direction.
void checkProbes(const LandImage& height, const LandImage& zone, std::vector<Junction>& js,
                 const JunctionMap& map, Faults& f, int& edges) {
  for (size_t ji = 0; ji < js.size(); ++ji) {
    Junction& j = js[ji];
    for (int d = 0; d < 4; ++d) {
      if (!j.open[d]) continue;
      int found = -2;  // -2 nothing yet, -1 a failure seen
      bool reported = false;
      for (int cy = j.cy0; cy <= j.cy1 && !reported; ++cy) {
        for (int cx = j.cx0; cx <= j.cx1 && !reported; ++cx) {
          for (int start : {kEnemyProbeStart, kPickupProbeStart}) {
            int endX = -1, endY = -1, endValue = -1;
            // Offsets are in cells here. The enemy probe tests 12, 14, 16 and so on cells ahead,
            // the pick-up probe 11, 13, 15, so a result valid for one need not hold for the other.
            for (int off = start / 4;; off += kProbeStep / 4) {
              int x = cx + off * kStepX[d], y = cy + off * kStepY[d];
              if (x < 0 || y < 0 || x >= N || y >= N) break;
              uint8_t v = zone.atCell(x, y);
              // Only a junction or a wall stops the probe. Other values in between are stepped
              // over here and judged by the cell-by-cell walk below.
              if (v == kZoneJunction || v == kZoneWall) {
                endX = x, endY = y, endValue = v;
                break;
              }
            }
            if (endValue < 0) {
              f.add("probe leaves field", "junction at (%d, %d), lane %s", j.worldX(), j.worldY(),
                    laneDirName(d));
              reported = true;
              break;
            }
            if (endValue == kZoneWall) {
              f.add("dead end", "lane %s from junction at (%d, %d) ends at a wall at (%d, %d)",
                    laneDirName(d), j.worldX(), j.worldY(), endX * 4, endY * 4);
              reported = true;
              break;
            }
            int k = map.at(endX, endY);
            // The block is so long that the probe starts inside it. Twelve cells are enough: from
            // the first column the pick-up probe lands 11 cells on, in the last one.
            if (k == int(ji)) {
              f.add("junction too long",
                    "lane %s from junction at (%d, %d) finds the junction itself", laneDirName(d),
                    j.worldX(), j.worldY());
              reported = true;
              break;
            }
            // Everything the record crosses on its way must be road, and no other junction may lie
            // between (the probe would have jumped over it).
            for (int x = cx + kStepX[d], y = cy + kStepY[d]; x != endX || y != endY;
                 x += kStepX[d], y += kStepY[d]) {
              int here = map.at(x, y);
              // A start deep in the block first crosses the rest of its own block, which is not
              // part of the lane.
              if (here == int(ji)) continue;
              // The long first offset can leap a whole block. From columns 10 to 13 toward +x the
              // nearest cell tested is column 21, so a junction over columns 16 to 19 is never
              // seen by the probe.
              if (here >= 0 && here != k) {
                f.add("skipped junction",
                      "lane %s from junction at (%d, %d) jumps over the junction at (%d, %d)",
                      laneDirName(d), j.worldX(), j.worldY(), js[size_t(here)].worldX(),
                      js[size_t(here)].worldY());
                reported = true;
                break;
              }
              // Cells of the target junction are exempt through here < 0, since the probe may end
              // some way inside that block.
              if (here < 0 && (!isOpen(height, x, y) || !isRoad(zone.atCell(x, y)))) {
                f.add("lane not road",
                      "lane %s from junction at (%d, %d) crosses (%d, %d): height %d, zone %d",
                      laneDirName(d), j.worldX(), j.worldY(), x * 4, y * 4, height.atCell(x, y),
                      zone.atCell(x, y));
                reported = true;
                break;
              }
            }
            if (reported) break;
            if (found == -2) {
              found = k;
            } else if (found != k) {
              f.add("junction rows differ",
                    "lane %s from junction at (%d, %d) reaches different junctions from "
                    "different parts of the block",
                    laneDirName(d), j.worldX(), j.worldY());
              reported = true;
              break;
            }
          }
        }
      }
      // Only a direction without faults becomes an edge, so the arrival and component checks work
      // on proven lanes.
      if (!reported && found >= 0) {
        j.next[d] = found;
        ++edges;
      }
    }
  }
}

// Reads next[] for the arrival and open[] for the way out. A record that came along +x would leave
// along -x only by turning back, so some other direction must be open.
void checkArrivals(const std::vector<Junction>& js, Faults& f) {
  for (const Junction& j : js) {
    for (int d = 0; d < 4; ++d) {
      if (j.next[d] < 0) continue;
      const Junction& k = js[size_t(j.next[d])];
      bool onward = false;
      for (int e = 0; e < 4; ++e) onward = onward || (e != opposite(d) && k.open[e]);
      if (!onward)
        f.add("dead end",
              "a record arriving at the junction at (%d, %d) along %s can only turn back",
              k.worldX(), k.worldY(), laneDirName(d));
    }
  }
}

// Junctions share a component only if each can be reached from the other along directed edges, so
// a one-way link does not join two parts. A junction without edges forms a component of its own.
int countComponents(const std::vector<Junction>& js, Faults& f) {
  // Tarjan's strongly connected components over the probe edges.
  const int n = int(js.size());
  std::vector<int> index(size_t(n), -1), low(size_t(n), 0), comp(size_t(n), -1), stack;
  std::vector<bool> onStack(size_t(n), false);
  int counter = 0, comps = 0;
  std::function<void(int)> visit = [&](int v) {
    index[size_t(v)] = low[size_t(v)] = counter++;
    stack.push_back(v);
    onStack[size_t(v)] = true;
    for (int d = 0; d < 4; ++d) {
      int w = js[size_t(v)].next[d];
      if (w < 0) continue;
      if (index[size_t(w)] < 0) {
        visit(w);
        low[size_t(v)] = std::min(low[size_t(v)], low[size_t(w)]);
      } else if (onStack[size_t(w)]) {
        low[size_t(v)] = std::min(low[size_t(v)], index[size_t(w)]);
      }
    }
    // Nothing reachable from v leads back to an earlier junction on the stack, so v and everything
    // above it form one complete component.
    if (low[size_t(v)] == index[size_t(v)]) {
      int w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack[size_t(w)] = false;
        comp[size_t(w)] = comps;
      } while (w != v);
      ++comps;
    }
  };
  for (int v = 0; v < n; ++v)
    if (index[size_t(v)] < 0) visit(v);
  if (comps > 1) {
    std::vector<int> sizes(size_t(comps), 0);
    for (int v = 0; v < n; ++v) ++sizes[size_t(comp[size_t(v)])];
    // The largest part is taken as the main network; on a tie the lowest component number wins.
    // With parts of 8 and 2 junctions, the two in the small part are reported as "2 of 10".
    int largest = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int v = 0; v < n; ++v) {
      if (comp[size_t(v)] == largest) continue;
      f.add("isolated lanes",
            "junction at (%d, %d) is not on the same lane network as the rest (%d of %d junctions)",
            js[size_t(v)].worldX(), js[size_t(v)].worldY(), sizes[size_t(comp[size_t(v)])], n);
    }
  }
  return comps;
}

void checkRoadSlopes(const LandImage& height, const LandImage& zone, Faults& f) {
  for (int cy = 0; cy < N; ++cy) {
    for (int cx = 0; cx < N; ++cx) {
      if (!isRoad(zone.atCell(cx, cy))) continue;
      // Looking only toward +x and +y compares each neighbouring pair once, and means only the
      // upper bounds need testing.
      for (int d : {kPlusX, kPlusY}) {
        int nx = cx + kStepX[d], ny = cy + kStepY[d];
        if (nx >= N || ny >= N || !isRoad(zone.atCell(nx, ny))) continue;
        int step = std::abs(int(height.atCell(nx, ny)) - int(height.atCell(cx, cy)));
        // A step of exactly kMaxRoadStep passes: heights 10 and 12 are fine, 10 and 13 are not.
        if (step > kMaxRoadStep)
          f.add("steep road", "road at (%d, %d) steps %d in height toward %s", cx * 4, cy * 4, step,
                laneDirName(d));
      }
    }
  }
}

// Clearance is tested for every start, but the reachability fill runs from the first start only.
void checkStarts(const LandImage& height, const std::vector<MapStart>& starts,
                 const std::vector<Junction>& js, Faults& f) {
  for (const MapStart& s : starts) {
    int walls = 0;
    // Samples a square of 25 x 25 positions, 4 units apart, with both ends and the start itself
    // included.
    for (int y = s.y - kStartClearance; y <= s.y + kStartClearance; y += 4)
      for (int x = s.x - kStartClearance; x <= s.x + kStartClearance; x += 4)
        if (height.atPosition(float(x), float(y)) >= kFirstBlockedHeight) ++walls;
    if (walls > 0)
      f.add("cramped start", "player start (%d, %d) has %d wall cells within %d units", s.x, s.y,
            walls, kStartClearance);
  }
  if (starts.empty()) return;
  // Everything the enemies and pick-ups run along must be reachable for the player.
  std::vector<bool> seen(size_t(N) * N, false);
  std::vector<int> stack;
  int sx = starts[0].x / 4, sy = starts[0].y / 4;
  // With the first start on blocked ground the fill has nowhere to begin, so reachability is not
  // judged.
  if (!isOpen(height, sx, sy)) return;
  stack.push_back(sy * N + sx);
  seen[size_t(sy) * N + sx] = true;
  while (!stack.empty()) {
    int c = stack.back();
    stack.pop_back();
    for (int d = 0; d < 4; ++d) {
      int nx = c % N + kStepX[d], ny = c / N + kStepY[d];
      if (isOpen(height, nx, ny) && !seen[size_t(ny) * N + nx]) {
        seen[size_t(ny) * N + nx] = true;
        stack.push_back(ny * N + nx);
      }
    }
  }
  // One corner cell stands for the whole block.
  for (const Junction& j : js)
    if (!seen[size_t(j.cy0) * N + j.cx0])
      f.add("unreachable junction",
            "junction at (%d, %d) cannot be reached over open ground from the start", j.worldX(),
            j.worldY());
}

void checkSpawnPoints(const LandImage& height, const LandImage& zone, MapCheckResult& r,
                      Faults& f) {
  SpawnPointGrid grid;
  // The points come from SpawnPointGrid itself, so this check does not repeat its placement rule.
  grid.build(zone.data());
  constexpr int kCellsPer = SpawnPointGrid::kCellSize / kLandCellUnits;  // 16 map cells
  for (int row = 0; row < SpawnPointGrid::kCells; ++row) {
    for (int col = 0; col < SpawnPointGrid::kCells; ++col) {
      const SpawnPoint& p = grid.cells[row][col];
      // A point at (0, 0) stands for a grid cell without a spawn point.
      bool has = p.x != 0 || p.y != 0;
      if (has) {
        ++r.spawnPoints;
        if (zone.atPosition(float(p.x), float(p.y)) != kZoneJunction)
          f.add("spawn point off junction", "spawn point (%d, %d) does not lie on a junction", p.x,
                p.y);
      }
      int open = 0;
      for (int cy = row * kCellsPer; cy < (row + 1) * kCellsPer; ++cy)
        for (int cx = col * kCellsPer; cx < (col + 1) * kCellsPer; ++cx)
          open += isOpen(height, cx, cy);
      // Playable means at least a quarter open: 64 of the 256 map cells. Spawn points in less open
      // cells still count in spawnPoints, but not toward coverage.
      if (open * 4 >= kCellsPer * kCellsPer) {
        ++r.playableSpawnCells;
        if (has) ++r.spawnCellsCovered;
      }
    }
  }
  // Doubling avoids integer division. Exactly half passes, 50 of 100 for instance, and no playable
  // cells at all gives no fault.
  if (r.spawnCellsCovered * 2 < r.playableSpawnCells)
    f.add("few spawn points", "spawn points in %d of %d playable 64 x 64 cells; most need one",
          r.spawnCellsCovered, r.playableSpawnCells);
}

}  // namespace

const char* laneDirName(int dir) {
  static const char* const names[4] = {"+y", "-y", "+x", "-x"};
  // An index outside 0 to 3 yields "?" instead of reading past the table.
  return dir >= 0 && dir < 4 ? names[dir] : "?";
}

// Only bounds are filled in; open and next keep their defaults, since those need the later checks.
// The shape test runs only when the caller passes a list.
std::vector<Junction> findJunctions(const LandImage& zone, std::vector<std::string>* failures) {
  JunctionMap map;
  if (!failures) return junctionsWithMap(zone, map, nullptr);
  Faults f(*failures);
  return junctionsWithMap(zone, map, &f);
}

MapCheckResult checkLevelMaps(const LandImage& height, const LandImage& zone,
                              const std::vector<MapStart>& playerStarts) {
  MapCheckResult r;
  {
    // The inner scope makes the collector add its summary lines before r is returned.
    Faults f(r.failures);
    checkBorderAndAgreement(height, zone, f);
    JunctionMap map;
    r.junctions = junctionsWithMap(zone, map, &f);
    if (r.junctions.empty()) f.add("no lanes", "the zone image holds no junction");
    checkOpenDirections(zone, r.junctions, f);
    checkProbes(height, zone, r.junctions, map, f, r.laneEdges);
    checkArrivals(r.junctions, f);
    // An empty graph has no parts; its absence of junctions is already reported above.
    r.laneComponents = r.junctions.empty() ? 0 : countComponents(r.junctions, f);
    checkRoadSlopes(height, zone, f);
    checkStarts(height, playerStarts, r.junctions, f);
    checkSpawnPoints(height, zone, r, f);
  }
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "%zu junctions, %d lanes, %d lane network part(s); spawn points %d, in %d of %d "
                "playable 64 x 64 cells (%d%%)",
                r.junctions.size(), r.laneEdges, r.laneComponents, r.spawnPoints,
                r.spawnCellsCovered, r.playableSpawnCells,
                r.playableSpawnCells ? 100 * r.spawnCellsCovered / r.playableSpawnCells : 0);
  r.notes.push_back(buf);
  // How much of the field inside its closed border is open ground: the density of the level.
  int open = 0, inside = 0;
  // Leaves out 10 cells on the low sides and 14 on the high sides. The figure is only a note and
  // does not affect ok().
  for (int cy = 10; cy < N - 14; ++cy)
    for (int cx = 10; cx < N - 14; ++cx) {
      ++inside;
      open += isOpen(height, cx, cy);
    }
  std::snprintf(buf, sizeof buf, "open ground %d%% of the field inside the rim",
                100 * open / inside);
  r.notes.push_back(buf);
  return r;
}

}  // namespace hxd::levels
