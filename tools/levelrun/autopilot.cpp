#include "tools/levelrun/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/smart_bomb.h"
#include "assets/flat_distance.h"
#include "common/process_values.h"
#include "frontend/scene_switch.h"
#include "frontend/sequence_table.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kSide = 384;
constexpr uint8_t kFirstBlocked = 251;
constexpr int kReplanEvery = 6;         // passes between two plans
constexpr int kDangerCells = 16;        // around an enemy, avoided while planning (64 units)
constexpr float kBombApproach = 44.0f;  // the best way comes this close to an enemy: bomb
constexpr float kQuietEntry = 160.0f;   // re-enter when no enemy is this close to the point
constexpr int kLongestWait = 150;       // frames
constexpr float kFireReach = 300.0f;    // shots are worth it within this distance
constexpr float kFireAcross = 18.0f;    // and this close to the line of fire
constexpr int32_t kLowAmmo = 120;
constexpr int32_t kLowShield = 45;
constexpr float kPowerUpDetour = 250.0f;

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

constexpr int kNeighbours[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                   {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// A diagonal step is taken only when both straight steps beside it are open too: the craft's
// wall sliding cannot cut a corner.
bool stepOpen(int cx, int cy, int dx, int dy) {
  if (!openCell(cx + dx, cy + dy)) return false;
  if (dx != 0 && dy != 0) return openCell(cx + dx, cy) && openCell(cx, cy + dy);
  return true;
}
}  // namespace

Autopilot::Autopilot(KeySink sink, void* user, float timeFactor)
    : sink_(sink), user_(user), timeFactor_(timeFactor > 0 ? timeFactor : 1.0f) {
  distance_.assign(size_t(kSide) * kSide, -1);
  queue_.reserve(size_t(kSide) * kSide);
}

void Autopilot::sendChanges() { sendKeyChanges(wanted_, held_, sink_, user_); }

void Autopilot::finish(const World& w) {
  if (w.levelLoaded) observe(w);
  for (bool& k : wanted_) k = false;
  sendChanges();
}

void Autopilot::observe(const World& w) { tally_.observe(w); }

int Autopilot::chooseTarget(const World& w) const {
  const ShipRecord& p = w.ships[0];
  const ShipRecord* pk = w.pickups;
  if (p.ammo < kLowAmmo && available(pk[1])) return 1;
  if (playerShield < kLowShield && available(pk[2])) return 2;
  if (available(pk[3]) && p.weaponLevel < 5 &&
      chebyshev(p.x, p.y, pk[3].x, pk[3].y) < kPowerUpDetour)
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
      for (int cy = std::max(0, ey - kDangerCells); cy <= std::min(kSide - 1, ey + kDangerCells);
           ++cy)
        for (int cx = std::max(0, ex - kDangerCells); cx <= std::min(kSide - 1, ex + kDangerCells);
             ++cx)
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

int32_t Autopilot::distanceAt(float x, float y) const {
  return distance_[size_t(cellY(y) * kSide + cellX(x))];
}

namespace {
// The craft's own step, with its take-back when it ends off open ground.
void foreseeStep(float& px, float& py, int32_t dx, int32_t dy, float v) {
  const SlideStep s = slideStep(heightMap, px, py, dx, dy, v);
  if (s.onOpenGround) px = s.x, py = s.y;
}

constexpr int kForesee = 8;        // frames of each way looked at
constexpr float kTouch = 40.0f;    // closer than this the contact grid may join two craft
constexpr float kComfort = 90.0f;  // closer than this an enemy costs something
constexpr int32_t kUnreached = 100000;
}  // namespace

void Autopilot::noteEnemyMotion(const World& w) {
  for (int s = 1; s < craftCount && s < 10; ++s) {
    const ShipRecord& e = w.ships[s];
    if (!e.active) {
      enemySeen_[s] = false;
      continue;
    }
    if (enemySeen_[s]) {
      const float vx = e.x - enemyX_[s], vy = e.y - enemyY_[s];
      // A jump across the field is no motion to foresee.
      if (std::fabs(vx) > 20 || std::fabs(vy) > 20) enemyVX_[s] = enemyVY_[s] = 0;
      else enemyVX_[s] = vx, enemyVY_[s] = vy;
    } else {
      enemyVX_[s] = enemyVY_[s] = 0;
    }
    enemySeen_[s] = true;
    enemyX_[s] = e.x, enemyY_[s] = e.y;
  }
}

float Autopilot::chooseDirection(const World& w, bool haveGoal, int32_t& bestDX,
                                 int32_t& bestDY) const {
  const ShipRecord& p = w.ships[0];
  const float v = p.speed * timeFactor_;
  // The blast of a smart bomb follows the craft and destroys what it reaches first.
  float blastScale = smartBomb.active ? smartBomb.scaleX : 0.0f;
  float blastLeft = smartBomb.active ? smartBomb.duration - smartBomb.elapsed : 0.0f;
  const int32_t here = haveGoal ? distanceAt(p.x, p.y) : 0;
  float bestScore = 1e30f, bestApproach = 1e9f;
  bestDX = bestDY = 0;
  for (int d = 0; d < 9; ++d) {
    const int32_t dx = d < 8 ? kNeighbours[d][0] : 0, dy = d < 8 ? kNeighbours[d][1] : 0;
    float x = p.x, y = p.y;
    float danger = 0, approach = 1e9f;
    int32_t goal = here;
    bool moved = false;
    for (int k = 1; k <= kForesee; ++k) {
      foreseeStep(x, y, dx, dy, v);
      if (k == 1) moved = x != p.x || y != p.y;
      const float t = float(k) * timeFactor_;
      const float reach =
          (blastScale > 0 && t <= blastLeft) ? 30.0f * (blastScale + smartBomb.growth * t) : 0;
      for (int s = 1; s < craftCount && s < 10; ++s) {
        const ShipRecord& e = w.ships[s];
        if (!e.active) continue;
        const float ex = e.x + enemyVX_[s] * float(k), ey = e.y + enemyVY_[s] * float(k);
        const float dist = chebyshev(x, y, ex, ey);
        if (reach > 0 && float(FlatDistance(x, y, ex, ey)) < reach) continue;
        // Where it stands now counts too: it may turn toward the craft at the next junction.
        const float still = chebyshev(x, y, e.x, e.y);
        const float m = std::min(dist, still + 6.0f * float(k));
        approach = std::min(approach, m);
        if (m < kTouch) danger += 4000.0f / float(k);
        else if (m < kComfort) danger += (kComfort - m) * 3.0f / float(k);
      }
      if (haveGoal && k <= 4) {
        const int32_t g = distanceAt(x, y);
        goal = g < 0 ? kUnreached : g;
      }
    }
    float score = danger;
    if (haveGoal) score += float(goal) * 4.0f;
    if (!moved) score += (d == 8) ? 30.0f : 60.0f;  // a push into a wall gets nowhere
    if (score < bestScore) bestScore = score, bestDX = dx, bestDY = dy, bestApproach = approach;
  }
  return bestApproach;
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
  noteEnemyMotion(w);
  const ShipRecord& p = w.ships[0];
  if (!p.active) {
    // Waiting at the re-entry point: a tap of fire brings the craft back in, once no enemy is
    // about to arrive there (but not for ever).
    if (p.placed && !held_[kFire]) {
      float nearest = 1e9f;
      for (int s = 1; s < craftCount; ++s)
        if (w.ships[s].active)
          nearest = std::min(nearest, chebyshev(p.x, p.y, w.ships[s].x, w.ships[s].y));
      if (nearest > kQuietEntry || ++waitToEnter_ > kLongestWait) {
        want(kFire, true);
        waitToEnter_ = 0;
      }
    }
    sendChanges();
    return;
  }

  const int target = chooseTarget(w);
  if (target >= 0 && target <= 2 && target != w.radarTarget && !held_[kRadar]) {
    want(kRadar, true);
    ++tally_.counts.radarPresses;
  }

  if (target >= 0) {
    const ShipRecord& t = w.pickups[target];
    const int goal = cellY(t.y) * kSide + cellX(t.x);
    const bool goalMoved = goalCell_ < 0 || std::abs(goal % kSide - goalCell_ % kSide) > 2 ||
                           std::abs(goal / kSide - goalCell_ / kSide) > 2;
    if (frame_ >= replanAt_ || goalMoved) {
      buildDistances(w, t.x, t.y, true);
      // Enemies on every way there: plan through them rather than not at all.
      if (distance_[size_t(cellY(p.y) * kSide + cellX(p.x))] < 0)
        buildDistances(w, t.x, t.y, false);
      replanAt_ = frame_ + kReplanEvery;
    }
  }
  int32_t dx = 0, dy = 0;
  const float approach = chooseDirection(w, target >= 0, dx, dy);

  // Even the best way meets an enemy: the bomb clears the way.
  if (approach < kBombApproach && smartBomb.count > 0 && smartBomb.ready && !smartBomb.active &&
      !held_[kBomb])
    want(kBomb, true);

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
    // The last level's quota ends the game with the completion sequence, loading nothing.
    if (code == kSequenceCompleted && levelEnd == LevelEnd::none)
      levelEnd = LevelEnd::quotaCollected;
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
  std::printf(
      "autopilot: cubes %d, other pick-ups %d, lives lost %d (%d rammed), smart bombs %d, "
      "radar presses %d, score %d\n",
      c.cubes, c.pickups, c.deaths, c.rammed, c.bombs, c.radarPresses, score);
}

}  // namespace hxd
