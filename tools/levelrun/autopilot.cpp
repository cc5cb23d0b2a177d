#include "tools/levelrun/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/smart_bomb.h"
#include "common/process_values.h"
#include "frontend/scene_switch.h"
#include "frontend/sequence_table.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kKeyCodes[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyControl, kKeySpace, kKeyShift};
constexpr int kSide = 384;
constexpr uint8_t kFirstBlocked = 251;
constexpr int kReplanEvery = 6;       // passes between two plans
constexpr int kDangerCells = 16;      // around an enemy, avoided while planning (64 units)
constexpr float kBombReach = 90.0f;   // an enemy this close is bombed: the blast grows 1.5 a pass
constexpr float kFleeReach = 80.0f;   // an enemy this close is run from
constexpr float kBlastReachPerScale = 30.0f;
constexpr int kLookAhead = 3;         // cells of the plan steered toward
constexpr float kDeadZone = 1.2f;     // closer than this on an axis: no key for that axis
constexpr float kFireReach = 300.0f;  // shots are worth it within this distance
constexpr float kFireAcross = 18.0f;  // and this close to the line of fire
constexpr int32_t kLowAmmo = 120;
constexpr int32_t kLowShield = 45;
constexpr float kPowerUpDetour = 250.0f;
constexpr int kStillLimit = 25;
constexpr int kDetourLength = 30;

bool openCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= kSide || cy >= kSide) return false;
  return landValue(heightMap, cy * kMapRowBytes + cx) < kFirstBlocked;
}
int cellX(float x) { return std::clamp(int(x) / 4, 0, kSide - 1); }
int cellY(float y) { return std::clamp(int(y) / 4, 0, kSide - 1); }
float chebyshev(float ax, float ay, float bx, float by) {
  return std::max(std::fabs(ax - bx), std::fabs(ay - by));
}
bool available(const ShipRecord& p) { return p.active && !p.collected; }

constexpr int kNeighbours[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// A diagonal step is taken only when both straight steps beside it are open too: the craft's
// wall sliding cannot cut a corner.
bool stepOpen(int cx, int cy, int dx, int dy) {
  if (!openCell(cx + dx, cy + dy)) return false;
  if (dx != 0 && dy != 0) return openCell(cx + dx, cy) && openCell(cx, cy + dy);
  return true;
}

// A small generator of the tool's own: the game's random numbers stay the game's.
uint32_t toolRandom(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7FFF;
}
uint32_t detourSeed = 12345;
}  // namespace

Autopilot::Autopilot(KeySink sink, void* user) : sink_(sink), user_(user) {
  distance_.assign(size_t(kSide) * kSide, -1);
  queue_.reserve(size_t(kSide) * kSide);
}

void Autopilot::sendChanges() {
  const bool bombReleased = held_[kBomb] && !wanted_[kBomb];
  for (int k = 0; k < kKeyCount; ++k) {
    if (held_[k] && !wanted_[k]) {
      sink_(kKeyCodes[k], false, user_);
      held_[k] = false;
    }
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (!held_[k] && wanted_[k]) {
      sink_(kKeyCodes[k], true, user_);
      held_[k] = true;
    }
  }
  // Letting go of Space also lets go of fire in the game: press fire again.
  if (bombReleased && held_[kFire]) sink_(kKeyCodes[kFire], true, user_);
}

void Autopilot::finish(const World& w) {
  if (w.levelLoaded) observe(w);
  for (bool& k : wanted_) k = false;
  sendChanges();
}

void Autopilot::observe(const World& w) {
  const ShipRecord& p = w.ships[0];
  if (seen_) {
    if (cubesLeft < lastCubes_) counts_.cubes += lastCubes_ - cubesLeft;
    if (p.lives < lastLives_) counts_.deaths += lastLives_ - p.lives;
    if (smartBomb.count < lastBombs_) counts_.bombs += lastBombs_ - smartBomb.count;
    for (int i = 1; i < 4; ++i)
      if (w.pickups[i].collected && !lastCollected_[i]) ++counts_.pickups;
  }
  seen_ = true;
  lastCubes_ = cubesLeft;
  lastLives_ = p.lives;
  lastBombs_ = smartBomb.count;
  for (int i = 0; i < 4; ++i) lastCollected_[i] = w.pickups[i].collected;
}

int Autopilot::chooseTarget(const World& w) const {
  const ShipRecord& p = w.ships[0];
  const ShipRecord* pk = w.pickups;
  if (p.ammo < kLowAmmo && available(pk[1])) return 1;
  if (playerShield < kLowShield && available(pk[2])) return 2;
  if (available(pk[3]) && p.weaponLevel < 5 && chebyshev(p.x, p.y, pk[3].x, pk[3].y) < kPowerUpDetour)
    return 3;
  if (available(pk[0])) return 0;
  for (int i : {3, 1, 2})
    if (available(pk[i])) return i;
  return -1;
}

void Autopilot::buildDistances(const World& w, float tx, float ty, bool avoidEnemies) {
  std::fill(distance_.begin(), distance_.end(), -1);
  const int gx = cellX(tx), gy = cellY(ty);
  goalCell_ = gy * kSide + gx;
  planAvoidsEnemies_ = avoidEnemies;
  if (avoidEnemies) {
    for (int s = 1; s < craftCount; ++s) {
      const ShipRecord& e = w.ships[s];
      if (!e.active) continue;
      const int ex = cellX(e.x), ey = cellY(e.y);
      for (int cy = std::max(0, ey - kDangerCells); cy <= std::min(kSide - 1, ey + kDangerCells); ++cy)
        for (int cx = std::max(0, ex - kDangerCells); cx <= std::min(kSide - 1, ex + kDangerCells); ++cx)
          distance_[size_t(cy * kSide + cx)] = -2;
    }
  }
  queue_.clear();
  distance_[size_t(goalCell_)] = 0;
  queue_.push_back(goalCell_);
  for (size_t head = 0; head < queue_.size(); ++head) {
    const int c = queue_[head];
    const int cx = c % kSide, cy = c / kSide;
    const int32_t d = distance_[size_t(c)] + 1;
    for (const auto& n : kNeighbours) {
      if (!stepOpen(cx, cy, n[0], n[1])) continue;
      const int nc = (cy + n[1]) * kSide + cx + n[0];
      if (distance_[size_t(nc)] != -1) continue;
      distance_[size_t(nc)] = d;
      queue_.push_back(nc);
    }
  }
}

bool Autopilot::steerAlongDistances(float x, float y, int32_t& dx, int32_t& dy) const {
  int cx = cellX(x), cy = cellY(y);
  int32_t here = distance_[size_t(cy * kSide + cx)];
  bool moved = false;
  for (int step = 0; step < kLookAhead; ++step) {
    int bestX = -1, bestY = -1;
    int32_t best = here < 0 ? INT32_MAX : here;
    for (const auto& n : kNeighbours) {
      if (!stepOpen(cx, cy, n[0], n[1])) continue;
      const int32_t d = distance_[size_t((cy + n[1]) * kSide + cx + n[0])];
      if (d >= 0 && d < best) best = d, bestX = cx + n[0], bestY = cy + n[1];
    }
    if (bestX < 0) break;
    cx = bestX, cy = bestY, here = best;
    moved = true;
  }
  if (!moved) return false;
  const float tx = float(cx * 4) + 2.0f, ty = float(cy * 4) + 2.0f;
  dx = std::fabs(tx - x) > kDeadZone ? (tx > x ? 1 : -1) : 0;
  dy = std::fabs(ty - y) > kDeadZone ? (ty > y ? 1 : -1) : 0;
  return true;
}

void Autopilot::fleeDirection(const World& w, int32_t& dx, int32_t& dy) const {
  const ShipRecord& p = w.ships[0];
  const int cx = cellX(p.x), cy = cellY(p.y);
  float bestScore = -1;
  int32_t bestX = dx, bestY = dy;
  for (const auto& n : kNeighbours) {
    // The way must stay open for a few cells.
    bool open = true;
    for (int k = 0; k < 3 && open; ++k) open = stepOpen(cx + n[0] * k, cy + n[1] * k, n[0], n[1]);
    if (!open) continue;
    const float qx = p.x + 12.0f * float(n[0]), qy = p.y + 12.0f * float(n[1]);
    float score = 1e9f;
    for (int s = 1; s < craftCount; ++s) {
      const ShipRecord& e = w.ships[s];
      if (e.active) score = std::min(score, chebyshev(qx, qy, e.x, e.y));
    }
    if (n[0] == dx && n[1] == dy) score += 4.0f;  // the planned way, when it is as good
    if (score > bestScore) bestScore = score, bestX = n[0], bestY = n[1];
  }
  dx = bestX, dy = bestY;
}

bool Autopilot::enemyInLine(const World& w) const {
  const ShipRecord& p = w.ships[0];
  // The craft fires only along the axis its heading is near.
  const float h = p.heading;
  float ax = 0, ay = 0;
  if (h >= 335 || h < 25) ay = 1;
  else if (h >= 65 && h < 115) ax = -1;
  else if (h >= 155 && h < 205) ay = -1;
  else if (h >= 245 && h < 295) ax = 1;
  else return false;
  for (int s = 1; s < craftCount; ++s) {
    const ShipRecord& e = w.ships[s];
    if (!e.active) continue;
    const float ex = e.x - p.x, ey = e.y - p.y;
    const float along = ex * ax + ey * ay;
    const float across = std::fabs(ex * ay - ey * ax);
    if (along < 8 || along > kFireReach || across > kFireAcross) continue;
    bool clear = true;
    for (float t = 8; t < along && clear; t += 4)
      clear = openCell(cellX(p.x + ax * t), cellY(p.y + ay * t));
    if (clear) return true;
  }
  return false;
}

void Autopilot::beforePass(const World& w) {
  ++frame_;
  for (bool& k : wanted_) k = false;
  if (!w.levelLoaded) {
    sendChanges();
    return;
  }
  observe(w);
  const ShipRecord& p = w.ships[0];
  if (!p.active) {
    // Waiting at the re-entry point: a tap of fire brings the craft back in.
    if (p.placed && !held_[kFire]) want(kFire, true);
    sendChanges();
    return;
  }

  const int target = chooseTarget(w);
  if (target >= 0 && target <= 2 && target != w.radarTarget && !held_[kRadar]) {
    want(kRadar, true);
    ++counts_.radarPresses;
  }

  float nearest = 1e9f;
  for (int s = 1; s < craftCount; ++s)
    if (w.ships[s].active) nearest = std::min(nearest, chebyshev(p.x, p.y, w.ships[s].x, w.ships[s].y));
  if (nearest < kBombReach && smartBomb.count > 0 && smartBomb.ready && !held_[kBomb]) want(kBomb, true);

  int32_t dx = 0, dy = 0;
  if (target >= 0) {
    const ShipRecord& t = w.pickups[target];
    const int goal = cellY(t.y) * kSide + cellX(t.x);
    const bool goalMoved = goalCell_ < 0 || std::abs(goal % kSide - goalCell_ % kSide) > 2 ||
                           std::abs(goal / kSide - goalCell_ / kSide) > 2;
    if (frame_ >= replanAt_ || goalMoved) {
      buildDistances(w, t.x, t.y, true);
      // Enemies on every way there: plan through them rather than not at all.
      if (distance_[size_t(cellY(p.y) * kSide + cellX(p.x))] < 0) buildDistances(w, t.x, t.y, false);
      replanAt_ = frame_ + kReplanEvery;
    }
    steerAlongDistances(p.x, p.y, dx, dy);
  }

  // An enemy about to touch the craft is run from, unless the blast already covers it.
  const bool blastCovers = smartBomb.active && nearest < kBlastReachPerScale * smartBomb.scaleX;
  if (nearest < kFleeReach && !blastCovers) fleeDirection(w, dx, dy);

  // A craft that does not get anywhere tries a direction of its own for a while.
  const bool steering = dx != 0 || dy != 0;
  if (steering && p.x == lastX_ && p.y == lastY_) ++stillFrames_;
  else stillFrames_ = 0;
  lastX_ = p.x, lastY_ = p.y;
  if (stillFrames_ > kStillLimit && detourFrames_ == 0) {
    detourFrames_ = kDetourLength;
    do {
      detourX_ = int32_t(toolRandom(detourSeed) % 3) - 1;
      detourY_ = int32_t(toolRandom(detourSeed) % 3) - 1;
    } while (detourX_ == 0 && detourY_ == 0);
  }
  if (detourFrames_ > 0) {
    --detourFrames_;
    dx = detourX_, dy = detourY_;
  }

  if (dx < 0) want(kLeft, true);
  if (dx > 0) want(kRight, true);
  if (dy > 0) want(kUp, true);
  if (dy < 0) want(kDown, true);
  if (enemyInLine(w)) want(kFire, true);
  sendChanges();
}

void autopilotKeyToWindow(int key, bool down, void*) {
  setAsyncKeyState(key, down);
  postMessage(mainWindow, down ? kMsgKeyDown : kMsgKeyUp, uintptr_t(key), 0);
}

namespace {
LevelEnd levelEnd = LevelEnd::none;
}  // namespace

void autopilotStopsAtLevelEnd() {
  levelEnd = LevelEnd::none;
  sceneSwitch.showWaitScreen = [] {};
  sceneSwitch.startSequence = [](int32_t, int32_t code) {
    if (code == kSequenceGameOver) levelEnd = LevelEnd::gameOver;
  };
  sceneSwitch.unloadWorld = [] {};
  sceneSwitch.loadLevel = [](int32_t) { levelEnd = LevelEnd::quotaCollected; };
}

LevelEnd autopilotLevelEnd() { return levelEnd; }

void printAutopilotReport(const Autopilot& pilot, int frames, float timeFactor) {
  const Autopilot::Counts& c = pilot.counts();
  const double seconds = double(frames) * double(timeFactor) / 50.0;
  const char* how = levelEnd == LevelEnd::quotaCollected ? "quota collected"
                    : levelEnd == LevelEnd::gameOver     ? "game over"
                                                         : "level still in play";
  std::printf("autopilot: %s after %d frames (%.1f s of game time)\n", how, frames, seconds);
  std::printf("autopilot: cubes %d, other pick-ups %d, lives lost %d, smart bombs %d, radar presses %d, "
              "score %d\n",
              c.cubes, c.pickups, c.deaths, c.bombs, c.radarPresses, score);
}

}  // namespace hxd
