/*
 * Turns wanted key states into press and release events, and tallies a level by comparing
 * successive looks at the game state. The halves share no state: the caller owns the key arrays,
 * the tally keeps its previous look. The first look only sets the baseline.
 */
#include "tools/levelrun/play_tally.h"

#include <algorithm>
#include <cmath>

#include "actors/game_values.h"
#include "actors/smart_bomb.h"
#include "platform/keys.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kKeyCodes[kKeyCount] = {kKeyLeft,    kKeyRight, kKeyUp,   kKeyDown,
                                      kKeyControl, kKeySpace, kKeyShift};
constexpr float kRamReach = 48.0f;  // craft this close may touch in the contact grid next frame

// Reach is a square: offsets 30 and 47 give 47, inside kRamReach; 48 is outside.
float chebyshev(float ax, float ay, float bx, float by) {
  return std::max(std::fabs(ax - bx), std::fabs(ay - by));
}
}  // namespace

void sendKeyChanges(const bool (&wanted)[kKeyCount], bool (&held)[kKeyCount], KeySink sink,
                    void* user, int* pressedAt, int frame) {
  // Read before the loop below clears held[kBomb].
  const bool bombReleased = held[kBomb] && !wanted[kBomb];
  for (int k = 0; k < kKeyCount; ++k) {
    if (held[k] && !wanted[k]) {
      sink(kKeyCodes[k], false, user);
      held[k] = false;
    }
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (!held[k] && wanted[k]) {
      sink(kKeyCodes[k], true, user);
      held[k] = true;
      if (pressedAt) pressedAt[k] = frame;
    }
  }
  // This repeat leaves pressedAt alone.
  if (bombReleased && held[kFire]) sink(kKeyCodes[kFire], true, user);
}

void PlayTally::observe(const World& w) {
  const ShipRecord& p = w.ships[0];
  if (seen_) {
    // Only a drop counts; a rise just becomes the new baseline.
    if (cubesLeft < lastCubes_) counts.cubes += lastCubes_ - cubesLeft;
    if (p.lives < lastLives_) {
      counts.deaths += lastLives_ - p.lives;
      // Still the distance from the previous look, since lastNearest_ is refreshed further down.
      if (lastNearest_ < kRamReach) counts.rammed += lastLives_ - p.lives;
    }
    if (smartBomb.count < lastBombs_) counts.bombs += lastBombs_ - smartBomb.count;
    for (int i = 1; i < 4; ++i)
      if (w.pickups[i].collected && !lastCollected_[i]) ++counts.pickups;
  }
  seen_ = true;
  lastCubes_ = cubesLeft;
  lastLives_ = p.lives;
  lastBombs_ = smartBomb.count;
  for (int i = 0; i < 4; ++i) lastCollected_[i] = w.pickups[i].collected;
  // Stays huge without an active enemy or player craft, so a life lost next is not counted as
  // rammed.
  lastNearest_ = 1e9f;
  if (p.active)
    for (int s = 1; s < craftCount; ++s)
      if (w.ships[s].active)
        lastNearest_ = std::min(lastNearest_, chebyshev(p.x, p.y, w.ships[s].x, w.ships[s].y));
}

}  // namespace hxd
