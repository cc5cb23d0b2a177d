#pragma once
// Hand-made lanes for the enemy and pick-up tests: an open, flat field whose zone map holds only
// the junctions and lane marks a test puts there. Junctions are 8 x 8 units (2 x 2 cells) so
// that the probes of both enemies (from 48 units) and pick-ups (from 44) find them.
#include <cstdint>

#include "actors/effect_tables.h"
#include "actors/land_maps.h"
#include "actors/ship_record.h"
#include "common/c_random.h"
#include "land_fixture.h"

namespace hxd::test {

class LaneFixture : public LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    clearEffectTables();
    seedRandom(1);
  }

  // Zone value at the cell of world position (x, y).
  void zoneAt(float x, float y, uint8_t v) { setZone(int(x) / 4, int(y) / 4, v); }
  void heightAt(float x, float y, uint8_t v) { setHeight(int(x) / 4, int(y) / 4, v); }
  // A junction whose lower corner is the cell of (x, y).
  void junction(float x, float y) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) setZone(int(x) / 4 + dx, int(y) / 4 + dy, 200);
  }

  // A record in play at (x, y): an enemy (list 100) or, with `list`, any other kind. Its jump
  // timer is set far off so that tests of other behaviour never see a jump.
  static void inPlay(ShipRecord& r, float x, float y, float speed = 2.0f, int32_t list = 100) {
    r.listId = list;
    r.x = r.lastX = x;
    r.y = r.lastY = y;
    r.z = 15.0f;
    r.cell = r.previousCell = cellOf(x, y);
    r.speed = speed;
    r.laneCooldownLength = 25.0f / speed;
    r.laneCooldown = -1.0f;
    r.laneDir = 0;
    r.laneSign = 1;
    r.active = true;
    r.placed = true;
    r.entering = false;
    r.enterNow = true;
    r.jumpTimer = 1.0e6f;
    r.checkPhase = false;
    r.checkTimer = 0;
    r.ammo = 500;
  }

  static int activeWarpFlashes() {
    int n = 0;
    for (const auto& w : warpFlashes) n += w.anim.active ? 1 : 0;
    return n;
  }
};

}  // namespace hxd::test
