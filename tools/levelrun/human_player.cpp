#include "tools/levelrun/human_player.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "common/process_values.h"
#include "platform/keys.h"
#include "world/view_culling.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kSide = 384;
constexpr uint8_t kFirstBlocked = 251;
constexpr int kRingLooks = 64;
constexpr float kMemorySeconds = 1.0f;
constexpr float kReplanSeconds = 0.3f;
constexpr int kDangerCells = 14;        // around a known enemy, avoided while planning (56 units)
constexpr float kBombApproach = 44.0f;  // the best way comes this close to an enemy: bomb
constexpr float kQuietEntry = 160.0f;
constexpr float kLongestWaitSeconds = 3.0f;
constexpr float kFireReach = 280.0f;
constexpr float kFireAcross = 16.0f;
constexpr int32_t kLowAmmo = 120;
constexpr int32_t kLowShield = 45;
constexpr float kPowerUpDetour = 250.0f;
constexpr float kBearingNoiseDegrees = 4.0f;
constexpr float kRangeNoiseShare = 0.05f;
// Walls are taller than the land map can say (it stops at 255); a sight line is taken as blocked
// below this height over a wall.
constexpr float kWallTop = 300.0f;
constexpr float kSightStep = 6.0f;

bool openCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= kSide || cy >= kSide) return false;
  return landValue(heightMap, cy * kMapRowBytes + cx) < kFirstBlocked;
}
int cellX(float x) { return std::clamp(int(x) / 4, 0, kSide - 1); }
int cellY(float y) { return std::clamp(int(y) / 4, 0, kSide - 1); }
float chebyshev(float ax, float ay, float bx, float by) {
  return std::max(std::fabs(ax - bx), std::fabs(ay - by));
}

constexpr int kNeighbours[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                   {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

bool stepOpen(int cx, int cy, int dx, int dy) {
  if (!openCell(cx + dx, cy + dy)) return false;
  if (dx != 0 && dy != 0) return openCell(cx + dx, cy) && openCell(cx, cy + dy);
  return true;
}

// Where a key press takes the craft: its own step rules (slide along walls, undo a step that
// ends off open ground), as a player who knows how the craft handles expects it.
void foreseeStep(float& px, float& py, int32_t dx, int32_t dy, float v) {
  const SlideStep s = slideStep(heightMap, px, py, dx, dy, v);
  if (s.onOpenGround) px = s.x, py = s.y;
}

constexpr int kForesee = 8;
constexpr float kTouch = 40.0f;
constexpr float kComfort = 90.0f;
constexpr int32_t kUnreached = 100000;

// The camera of the frame about to be drawn, as World::frame sets it up.
ViewVolume cameraView(const World& w) {
  const ShipRecord& p = w.ships[0];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glRotatef(cameraYaw, 0, 1, 0);
  glRotatef(cameraPitch, 1, 0, 0);
  glTranslatef(-p.x, -p.y, cameraDistance - (p.z + p.cameraLift));
  ViewVolume view;
  view.setFromGl();
  glPopMatrix();
  return view;
}

// No wall of the land stands between (x, y, z) and the eye.
bool inSight(float x, float y, float z, float eyeX, float eyeY, float eyeZ) {
  const float along = std::max(std::fabs(eyeX - x), std::fabs(eyeY - y));
  const int steps = int(along / kSightStep);
  for (int i = 1; i < steps; ++i) {
    const float t = float(i) / float(steps);
    const float sx = x + (eyeX - x) * t, sy = y + (eyeY - y) * t, sz = z + (eyeZ - z) * t;
    const uint8_t v = landValue(heightMap, cellOf(sx, sy));
    const float top = v >= kFirstBlocked ? kWallTop : float(v);
    if (sz < top) return false;
  }
  return true;
}

bool onScreen(const ViewVolume& view, const ShipRecord& r, float eyeX, float eyeY, float eyeZ) {
  BoundingBox box;
  box.empty = false;
  box.min[0] = r.x - 8, box.max[0] = r.x + 8;
  box.min[1] = r.y - 8, box.max[1] = r.y + 8;
  box.min[2] = r.z - 4, box.max[2] = r.z + 8;
  if (!view.mayShow(box)) return false;
  return inSight(r.x, r.y, r.z + 4, eyeX, eyeY, eyeZ);
}
}  // namespace

HumanPlayer::HumanPlayer(Autopilot::KeySink sink, void* user, float timeFactor,
                         const HumanPlayerSettings& settings)
    : sink_(sink),
      user_(user),
      timeFactor_(timeFactor > 0 ? timeFactor : 1.0f),
      settings_(settings) {
  const float framesPerMs = 50.0f / timeFactor_ / 1000.0f;
  delayFrames_ = std::max(0, int(std::lround(float(settings_.reactionMs) * framesPerMs)));
  holdFrames_ = std::max(1, int(std::ceil(float(settings_.holdMs) * framesPerMs)));
  generator_ = settings_.seed;
  sights_.assign(kRingLooks, Sight{});
  distance_.assign(size_t(kSide) * kSide, -1);
  queue_.reserve(size_t(kSide) * kSide);
}

HumanPlayer::Sight HumanPlayer::look(const World& w) {
  Sight s;
  const ShipRecord& p = w.ships[0];
  s.inPlay = p.active;
  s.waiting = !p.active && p.placed;
  s.radarTarget = w.radarTarget;
  s.shield = playerShield;
  s.ammo = p.ammo;
  s.bombs = smartBomb.count;
  s.weaponLevel = int32_t(p.weaponLevel);
  s.bombReady = smartBomb.ready && !smartBomb.active;
  if (!p.placed && !p.active) return s;  // the screen shows the field, but no craft to play
  const ViewVolume view = cameraView(w);
  const float eyeX = p.x, eyeY = p.y, eyeZ = p.z + p.cameraLift - cameraDistance;
  for (int e = 1; e < craftCount && e < 10; ++e) {
    const ShipRecord& r = w.ships[e];
    if (r.active && onScreen(view, r, eyeX, eyeY, eyeZ)) s.enemies[e] = {true, r.x, r.y};
  }
  for (int i = 0; i < 4; ++i) {
    const ShipRecord& r = w.pickups[i];
    if (r.active && !r.collected && onScreen(view, r, eyeX, eyeY, eyeZ))
      s.pickups[i] = {true, r.x, r.y};
  }
  // The needle and the range digits place the radar target however far it is.
  const ShipRecord& t = w.pickups[w.radarTarget];
  if (t.active && !t.collected && !s.pickups[w.radarTarget].there)
    s.pickups[w.radarTarget] = {true, t.x, t.y};
  return s;
}

int HumanPlayer::enemiesSeen() const {
  int n = 0;
  for (const Seen& e : acted_.enemies) n += e.there ? 1 : 0;
  return n;
}

int HumanPlayer::enemiesOnField(const World& w) const {
  int n = 0;
  for (int e = 1; e < craftCount && e < 10; ++e) n += w.ships[e].active ? 1 : 0;
  return n;
}

// The game's generator, run on a state of the player's own: the game's sequence is put back as
// it was, so the game plays as it would under any other player.
float HumanPlayer::noise() {
  const uint32_t game = randomSeed();
  seedRandom(generator_);
  const int r = nextRandom();
  generator_ = randomSeed();
  seedRandom(game);
  return float(r) / float(kRandomMax) * 2.0f - 1.0f;  // -1..1
}

HumanPlayer::Sight HumanPlayer::noisy(const Sight& s) {
  Sight n = s;
  for (Seen& e : n.enemies)
    if (e.there) e.x += noise() * settings_.aimNoise, e.y += noise() * settings_.aimNoise;
  for (Seen& p : n.pickups)
    if (p.there) p.x += noise() * settings_.aimNoise, p.y += noise() * settings_.aimNoise;
  return n;
}

void HumanPlayer::remember(const Sight& s) {
  const int forget = int(kMemorySeconds * 50.0f / timeFactor_);
  for (int e = 1; e < 10; ++e) {
    Memory& m = enemies_[e];
    const Seen& seen = s.enemies[e];
    if (seen.there) {
      if (m.known && frame_ - m.seenAt <= 2) {
        const float vx = (seen.x - m.x) / float(frame_ - m.seenAt),
                    vy = (seen.y - m.y) / float(frame_ - m.seenAt);
        // A jump across the field is no motion to foresee; noise is smoothed away.
        if (std::fabs(vx) > 20 || std::fabs(vy) > 20) m.vx = m.vy = 0;
        else m.vx = 0.5f * m.vx + 0.5f * vx, m.vy = 0.5f * m.vy + 0.5f * vy;
      } else {
        m.vx = m.vy = 0;
      }
      m.known = true;
      m.x = seen.x, m.y = seen.y;
      m.seenAt = frame_;
    } else if (m.known && frame_ - m.seenAt > forget) {
      m.known = false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    Memory& m = pickups_[i];
    const Seen& seen = s.pickups[i];
    if (seen.there) {
      m.known = true;
      m.x = seen.x, m.y = seen.y;
      m.seenAt = frame_;
    } else if (m.known && frame_ - m.seenAt > forget) {
      m.known = false;
    }
  }
}

void HumanPlayer::sendChanges() {
  sendKeyChanges(wanted_, held_, sink_, user_, pressedAt_, frame_);
}

void HumanPlayer::finish(const World& w) {
  if (w.levelLoaded) observe(w);
  for (bool& k : wanted_) k = false;
  sendChanges();
}

void HumanPlayer::observe(const World& w) { tally_.observe(w); }

int HumanPlayer::chooseTarget(const Sight& s) const {
  if (s.ammo < kLowAmmo) return 1;
  if (s.shield < kLowShield) return 2;
  const Memory& powerUp = pickups_[3];
  if (powerUp.known && s.weaponLevel < 5 &&
      chebyshev(powerUp.x, powerUp.y, lastCraftX_, lastCraftY_) < kPowerUpDetour)
    return 3;
  return 0;
}

void HumanPlayer::buildDistances(float tx, float ty) {
  std::fill(distance_.begin(), distance_.end(), -1);
  const int gx = cellX(tx), gy = cellY(ty);
  goalCell_ = gy * kSide + gx;
  for (int e = 1; e < 10; ++e) {
    const Memory& m = enemies_[e];
    if (!m.known) continue;
    const int ex = cellX(m.x), ey = cellY(m.y);
    for (int cy = std::max(0, ey - kDangerCells); cy <= std::min(kSide - 1, ey + kDangerCells);
         ++cy)
      for (int cx = std::max(0, ex - kDangerCells); cx <= std::min(kSide - 1, ex + kDangerCells);
           ++cx)
        distance_[size_t(cy * kSide + cx)] = -2;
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

int32_t HumanPlayer::distanceAt(float x, float y) const {
  return distance_[size_t(cellY(y) * kSide + cellX(x))];
}

float HumanPlayer::chooseDirection(const World& w, bool haveGoal, int32_t& bestDX,
                                   int32_t& bestDY) const {
  const ShipRecord& p = w.ships[0];
  const float v = p.speed * timeFactor_;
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
      for (int s = 1; s < 10; ++s) {
        const Memory& e = enemies_[s];
        if (!e.known) continue;
        // Where it was seen, moved on by what it did then (the sighting is delayFrames old).
        const float lead = float(k + delayFrames_ / 2);
        const float ex = e.x + e.vx * lead, ey = e.y + e.vy * lead;
        const float dist = chebyshev(x, y, ex, ey);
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
    if (!moved) score += (d == 8) ? 30.0f : 60.0f;
    if (score < bestScore) bestScore = score, bestDX = dx, bestDY = dy, bestApproach = approach;
  }
  return bestApproach;
}

bool HumanPlayer::enemyInLine(const World& w) const {
  const ShipRecord& p = w.ships[0];
  const float h = p.heading;
  float ax = 0, ay = 0;
  if (h >= 335 || h < 25) ay = 1;
  else if (h >= 65 && h < 115) ax = -1;
  else if (h >= 155 && h < 205) ay = -1;
  else if (h >= 245 && h < 295) ax = 1;
  else return false;
  for (int s = 1; s < 10; ++s) {
    const Memory& e = enemies_[s];
    if (!e.known || e.seenAt != frame_) continue;  // only what is on screen is aimed at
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

void HumanPlayer::decide(const World& w) {
  const Sight& s = acted_;
  const ShipRecord& p = w.ships[0];
  for (bool& k : wanted_) k = false;
  lastCraftX_ = p.x, lastCraftY_ = p.y;

  if (!s.inPlay || !p.active) {
    // The banner: a tap of fire, once nothing is seen near the entry point (but not for ever).
    if (s.waiting && p.placed) {
      if (waitingSince_ < 0) waitingSince_ = frame_;
      float nearest = 1e9f;
      for (const Memory& e : enemies_)
        if (e.known) nearest = std::min(nearest, chebyshev(p.x, p.y, e.x, e.y));
      if (nearest > kQuietEntry ||
          frame_ - waitingSince_ > int(kLongestWaitSeconds * 50.0f / timeFactor_))
        wanted_[kFire] = !held_[kFire] && frame_ - pressedAt_[kFire] > holdFrames_ + delayFrames_;
    }
    return;
  }
  waitingSince_ = -1;

  const int target = chooseTarget(s);
  // A tap's effect shows only a reaction later: no second tap before it could have been seen.
  const int tapSeen = holdFrames_ + delayFrames_ + 2;
  if (target >= 0 && target <= 2 && target != s.radarTarget && !held_[kRadar] &&
      frame_ - pressedAt_[kRadar] > tapSeen)
    wanted_[kRadar] = true, ++tally_.counts.radarPresses;

  // The goal: the chosen pick-up where it was seen (on screen or by the radar), else the cube.
  int goal = target;
  if (!pickups_[goal].known) goal = pickups_[0].known ? 0 : -1;
  if (goal >= 0) {
    const Memory& t = pickups_[goal];
    const int cell = cellY(t.y) * kSide + cellX(t.x);
    const bool moved = goalCell_ < 0 || std::abs(cell % kSide - goalCell_ % kSide) > 2 ||
                       std::abs(cell / kSide - goalCell_ / kSide) > 2;
    if (frame_ >= replanAt_ || moved) {
      buildDistances(t.x, t.y);
      replanAt_ = frame_ + std::max(1, int(kReplanSeconds * 50.0f / timeFactor_));
    }
  }
  int32_t dx = 0, dy = 0;
  const float approach = chooseDirection(w, goal >= 0, dx, dy);
  if (approach < kBombApproach && s.bombs > 0 && s.bombReady && !held_[kBomb] &&
      frame_ - pressedAt_[kBomb] > tapSeen)
    wanted_[kBomb] = true;
  wanted_[kLeft] = dx < 0;
  wanted_[kRight] = dx > 0;
  wanted_[kUp] = dy > 0;
  wanted_[kDown] = dy < 0;
  wanted_[kFire] = enemyInLine(w);
}

void HumanPlayer::beforePass(const World& w) {
  ++frame_;
  if (!w.levelLoaded) {
    for (bool& k : wanted_) k = false;
    sendChanges();
    return;
  }
  observe(w);
  // Looks go into the ring as they are taken; the one acted on is delayFrames old.
  sights_[size_t(frame_ % kRingLooks)] = noisy(look(w));
  const int delay = std::min(delayFrames_, kRingLooks - 1);
  const int actedFrame = frame_ - delay;
  acted_ = actedFrame >= 1 ? sights_[size_t(actedFrame % kRingLooks)] : Sight{};
  // The radar needle is read like the rest: its bearing and range a little off.
  if (acted_.pickups[acted_.radarTarget].there) {
    Seen& t = acted_.pickups[acted_.radarTarget];
    const ShipRecord& p = w.ships[0];
    const float dx = t.x - p.x, dy = t.y - p.y;
    const float range = std::sqrt(dx * dx + dy * dy) * (1.0f + kRangeNoiseShare * noise());
    const float bearing = std::atan2(dy, dx) + kBearingNoiseDegrees * 0.01745f * noise();
    if (range > 200.0f)
      t.x = p.x + range * std::cos(bearing), t.y = p.y + range * std::sin(bearing);
  }
  remember(acted_);

  if (frame_ >= nextDecision_) {
    const bool before[kKeyCount] = {held_[0], held_[1], held_[2], held_[3],
                                    held_[4], held_[5], held_[6]};
    decide(w);
    // A key pressed is held at least holdFrames; taps are let go once they have lasted so long.
    for (int k = 0; k < kKeyCount; ++k)
      if (before[k] && !wanted_[k] && frame_ - pressedAt_[k] < holdFrames_) wanted_[k] = true;
    sendChanges();
    nextDecision_ = frame_ + holdFrames_;
  }
}

void printHumanPlayerReport(const HumanPlayer& player, int frames, float timeFactor) {
  const Autopilot::Counts& c = player.counts();
  const double seconds = double(frames) * double(timeFactor) / 50.0;
  const LevelEnd end = autopilotLevelEnd();
  const char* how = end == LevelEnd::quotaCollected ? "quota collected"
                    : end == LevelEnd::gameOver     ? "game over"
                                                    : "level still in play";
  std::printf("human: %s after %d frames (%.1f s of game time)\n", how, frames, seconds);
  std::printf(
      "human: cubes %d, other pick-ups %d, lives lost %d (%d rammed), smart bombs %d, "
      "radar presses %d, score %d\n",
      c.cubes, c.pickups, c.deaths, c.rammed, c.bombs, c.radarPresses, score);
}

}  // namespace hxd
