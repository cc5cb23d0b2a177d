/*
 * Moves, orients and draws the level's records over a height map and takes them through leaving
 * and re-entering the field. A record is loaded first, then placed, which compiles its display
 * lists; after that, each step either continues a pending re-entry or slides the position, settles
 * it on the land and turns the craft. The position is tentative until the land under it proves
 * open: lastX and lastY hold the last accepted one and are restored otherwise. The entering flag
 * decides which of the two paths a frame takes.
 */
#include "actors/ship_record.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "actors/effect_tables.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/modern_rules.h"
#include "assets/flat_distance.h"
#include "assets/model_list.h"
#include "assets/texture_names.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

namespace {
constexpr uint8_t kFirstNotOpen = 251;  // heights below this are open ground
constexpr float kGroundClearance = 15.0f;
constexpr int kSideSearch = 6;  // cells looked at beside a blocked cell
constexpr float kFreshLaneScore = 500000.0f;

// Compiles a record's model the way every static model is compiled: textures bound inside the
// list, normals all (0, 0, 1); the texture counter advances by the model's texture count.
int32_t compileRecordModel(const GameObjData& data, int32_t list) {
  // Read before the counter advances, because the caller keeps it as the model's first texture
  // name. The advance at the end gives the next model, such as this record's shadow, names of its
  // own.
  int32_t base = TextureNameCounter;
  UploadTextures(data);
  ModelListOptions options;
  options.bindGroupTextures = true;
  options.useFileNormals = false;
  compileModelList(data, static_cast<uint32_t>(list), base, options);
  TextureNameCounter += data.textureCount;
  return base;
}
}  // namespace

ShipRecord::ShipRecord() = default;

ShipRecord::~ShipRecord() {
  if (!released) release();
}

void ShipRecord::load(std::string_view modelFile, int32_t list, int32_t kindTag) {
  weaponLevel = 0;
  collected = false;
  damage = 0;
  reverseRequest = false;
  tag = kindTag;
  ReadGameObjFile(modelFile, model);
  onGround = true;
  pitch = bank = 0;
  listId = list;
  speed = 4.0f;
  laneCooldown = 10.0f;
  laneSign = 1;
  turnRate = 8.0f;
  targetHeading = 0;
  viewPitch = viewSampleY = viewYaw = viewSampleX = 0;
  laneDir = 0;
  for (float& s : laneScore) s = kFreshLaneScore;
  bestScore = kFreshLaneScore;
  cell = previousCell = 0;
}

void ShipRecord::place(int32_t x0, int32_t y0, float s, int32_t shadowList,
                       std::string_view shadowFile) {
  cameraLift = 100.0f;
  shadowZ = -1.0f;
  jumpTimer = 50.0f;
  entering = false;
  active = true;
  turnBackRequest = false;
  scaredJunctions = 2;
  checkPhase = false;
  checkTimer = 0;
  released = false;
  fireDecisionTimer = 2.0f;
  reloadTimer = -1.0f;
  junctionCount = 0;

  speed = s;
  // A faster record gets a shorter cooldown: 25 / 4 is 6.25, 25 / 5 is 5. The speed must not be
  // zero.
  laneCooldownLength = 25.0f / s;

  x = lastX = float(x0);
  y = lastY = float(y0);
  ammo = 500;
  cell = previousCell = cellOf(x, y);

  textureBase = compileRecordModel(model, listId);

  graceTimer = 0;
  if (isPlayer()) {
    // The player starts on the field at once; the flag matters only at a later re-entry, which
    // waits for it.
    enterNow = false;
    weaponLevel = 1;
    if (modernRules()) modern::startGrace(*this, modern::kEntryGrace);
  } else {
    weaponLevel = 0;
    enterNow = true;
    // With entering cleared above, this call draws a new entry point and delay and clears active
    // again, so x0, y0 is not where the record will appear.
    reenter();
  }

  shadowListId = -1;
  if (!shadowFile.empty()) {
    shadowListId = shadowList;
    ReadGameObjFile(shadowFile, shadowModel);
    compileRecordModel(shadowModel, shadowListId);
  }
}

void ShipRecord::release() {
  if (released) return;
  released = true;
  glDeleteLists(static_cast<GLuint>(listId), 1);
  model.clear();
  // Without a shadow the id is -1, which names no list, and glDeleteLists ignores such names.
  glDeleteLists(static_cast<GLuint>(shadowListId), 1);
  shadowModel.clear();
}

// Passing 0 only reads the shield: damage 30 gives 70. Repairing that by 50 stops at damage 0 and
// gives 100.
int32_t ShipRecord::repair(int32_t n) {
  if (n != 0) {
    damage -= n;
    if (damage < 0) damage = 0;
  }
  return kMaxShield - damage;
}

int32_t ShipRecord::addAmmo(int32_t n) {
  ammo += n;
  if (ammo > kMaxAmmo) ammo = kMaxAmmo;
  return ammo;
}

bool ShipRecord::raiseWeapon() {
  if (weaponLevel < kMaxWeaponLevel) {
    ++weaponLevel;
    return false;
  }
  return true;
}

SlideStep slideStep(const uint8_t* map, float x, float y, int32_t dx, int32_t dy, float v) {
  auto open = [map](int32_t c) { return landValue(map, c) < kFirstNotOpen; };
  // Height 251 itself is neither open nor blocked: it starts no search for an opening, yet a step
  // that ends on it is still refused.
  auto blocked = [map](int32_t c) { return landValue(map, c) > kFirstNotOpen; };
  const float x0 = x;

  x += float(dx) * v;
  int32_t cell = cellOf(x, y);
  if (blocked(cell)) {
    // Only a purely sideways move searches. A diagonal one already has a dy, so it loses its x
    // part and slides along the wall.
    if (dy == 0) {
      // Look for an opening in the rows beside the blocked cell; the nearest wins, -y first.
      for (int k = 1; k <= kSideSearch; ++k) {
        if (open(cellMoved(cell, 0, -k))) {
          dy = -1;
          break;
        }
        if (open(cellMoved(cell, 0, +k))) {
          dy = +1;
          break;
        }
      }
    }
    // Undone whether or not an opening was found. With one, the y move below carries the craft
    // toward it, and later steps can enter it; without one, the craft stays where it was.
    x = x0;
  }

  y += float(dy) * v;
  cell = cellOf(x, y);
  // dx is still the caller's value, so a move along x that was turned into y above never searches
  // a second time.
  if (blocked(cell) && dx == 0) {
    bool found = false;
    for (int k = 1; k <= kSideSearch && !found; ++k) {
      if (open(cellMoved(cell, -k, 0))) {
        dx = -1;
        found = true;
      } else if (open(cellMoved(cell, +k, 0))) {
        dx = +1;
        found = true;
      }
    }
    if (found) {
      // y stays advanced into the blocked cell, so the sidestep helps only if it leaves that
      // cell's wall within this one step. Otherwise x goes back and the result is not on open
      // ground.
      x += float(dx) * v;
      cell = cellOf(x, y);
      if (blocked(cell)) x = x0;
    }
  }
  // A blocked y is left for the caller: the step is undone when it ends off open ground.
  return {x, y, cell, open(cellOf(x, y))};
}

void ShipRecord::slideMove(int32_t dx, int32_t dy) {
  const SlideStep s = slideStep(heightMap, x, y, dx, dy, speed * TimeFactor);
  x = s.x;
  y = s.y;
  cell = s.cell;
}

bool ShipRecord::step(float dx, float dy, float& drawX, float& drawY) {
  if (entering) {
    reenter();
    return false;
  }
  slideMove(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
  // After a sidestep that was taken back, the cell from slideMove is the one last looked at, not
  // the one under x, y.
  cell = cellOf(x, y);
  settleOnLand();
  // Must run before lastX and lastY are updated, since the direction of motion is the difference
  // from them.
  orient();
  if (onGround) {
    drawX = x;
    drawY = y;
    lastX = x;
    lastY = y;
  } else {
    drawX = lastX;
    drawY = lastY;
    x = lastX;
    y = lastY;
  }
  return true;
}

void ShipRecord::draw(float drawX, float drawY, float shadowHeight) const {
  if (shadowListId != -1) {
    // The shadow lies at ground level, so it is drawn without the depth test and before the craft,
    // which then covers it. Subtracting the clearance turns a craft's z back into the land's
    // height.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(drawX + 8.0f, drawY - 8.0f, shadowHeight - kGroundClearance);
    glRotatef(heading, 0, 0, 1);
    glCallList(static_cast<GLuint>(shadowListId));
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
  }
  glPushMatrix();
  glTranslatef(drawX, drawY, z);
  // OpenGL applies the last rotation to the model first: pitch, then bank, then heading. The tilts
  // therefore follow the craft's own axes whichever way it faces.
  glRotatef(heading, 0, 0, 1);
  glRotatef(bank, 0, 1, 0);
  glRotatef(pitch, 1, 0, 0);
  glCallList(static_cast<GLuint>(listId));
  glPopMatrix();
}

void ShipRecord::stepAndDraw(float dx, float dy, bool fireNow) {
  float drawX, drawY;
  if (!step(dx, dy, drawX, drawY)) return;
  if (!modernRules()) {
    draw(drawX, drawY);
  } else {
    modern::stepGrace(*this);
    if (modern::graceShows(*this)) draw(drawX, drawY);
  }
  // Outside the drawing branch, so a craft that grace leaves undrawn this frame can still fire. A
  // record still entering returned earlier and cannot.
  if (fireNow) fire();
}

void ShipRecord::settleOnLand() {
  const uint8_t h = landValue(heightMap, cell);
  if (h < kFirstNotOpen) {
    onGround = true;
    z = float(h) + kGroundClearance;
  } else {
    onGround = false;
  }
}

void ShipRecord::orient() {
  // Target heading from the motion since the last accepted step.
  const bool left = x < lastX;
  const bool right = x > lastX;
  const bool up = y > lastY, down = y < lastY;
  // Without motion no branch matches and the earlier target stays, so a craft that stops in
  // mid-turn still finishes it.
  if (left && up) targetHeading = 45;
  else if (right && up) targetHeading = 315;
  else if (right && down) targetHeading = 225;
  else if (left && down) targetHeading = 135;
  else if (!left && !right && down) targetHeading = 180;
  else if (!left && !right && up) targetHeading = 0;
  else if (left) targetHeading = 90;
  else if (right) targetHeading = 270;

  float d;
  // The difference test below would turn the long way here: from 45 to 270 it is -225, which means
  // +1. Turning by -1 passes through 0 and wraps to 360.
  if (heading >= 0 && heading <= 90 && (targetHeading == 270 || targetHeading == 315)) {
    d = -1;
  } else {
    const float diff = heading - targetHeading;
    d = (diff > 0 && diff <= 180) ? -1.0f : 1.0f;
  }

  heading += d * turnRate * TimeFactor;
  if (heading < 0) heading += 360;
  if (heading > 360) heading -= 360;

  const float s = TimeFactor * turnRate;
  // Snaps once the target is within about one turn step, which prevents swinging around it. With
  // TimeFactor 1 and turnRate 8 the window for target 90 is 83 to 99, so 76 turns to 84 and
  // becomes 90. Only then does the bank level out.
  if (targetHeading - s + 1 < heading && heading < targetHeading + s + 1) {
    heading = targetHeading;
    if (bank != 0) {
      if (bank < 0) bank += 2 * TimeFactor;
      else bank -= 2 * TimeFactor;
      if (bank > -4 * TimeFactor && bank < 4 * TimeFactor) bank = 0;
    }
  } else {
    bank += -d * 8 * TimeFactor;
    if (bank < -90) bank = -90;
    if (bank > 90) bank = 90;
  }
  if (axisOfHeading(heading) != 0) straightHeading = heading;

  // The slope is taken only between cells the record has really stood on: a step that ends off
  // open ground is undone afterwards, and a wall's height (up to 255) would tip the craft over
  // for the rest of its life, level ground keeping the last pitch.
  if (!onGround) return;
  const int a = int(landValue(heightMap, cell)) - int(landValue(heightMap, previousCell));
  // Four degrees per unit of height: going from a cell of height 10 to one of 13 gives a pitch of
  // 12.
  if (a != 0) pitch = float(4 * a);
  previousCell = cell;
}

void ShipRecord::reenter() {
  // A re-entry is spread over many frames, each call resuming from the flags and the timer. The
  // loop repeats within a call only to draw another point.
  for (;;) {
    if (!entering) {
      placed = false;
      active = false;
      seekingSpawn = true;
      entering = true;
      entryX = nextRandom() % 1535 + 1;
      entryY = nextRandom() % 1535 + 1;
      entryTimer = float(nextRandom() % 100 + 50);
    }
    if (seekingSpawn) {
      entryTimer -= TimeFactor;
      SpawnPoint p{entryX, entryY};
      // On failure seekingSpawn stays set and the next frame asks again with the same point, while
      // the timer keeps running down.
      if (!spawnPoints.nearest(p)) return;
      entryX = p.x;
      entryY = p.y;
      seekingSpawn = false;
    }
    if (entryTimer >= 0) {
      entryTimer -= TimeFactor;
      return;
    }
    if (isPlayer()) break;
    // Never enter right beside the point the record is chasing or fleeing.
    if (std::abs(static_cast<int32_t>(float(entryX) - refX)) < 170 &&
        std::abs(static_cast<int32_t>(float(entryY) - refY)) < 170) {
      // Makes the next pass draw a new point and a new delay. Both axes must be within 170 for
      // this: a point 200 away in x is accepted even at the same y.
      entering = false;
      continue;
    }
    laneDir = 0;
    for (float& s : laneScore) s = kFreshLaneScore;
    bestScore = kFreshLaneScore;
    laneCooldown = -1.0f;
    break;
  }

  placed = true;
  x = lastX = float(entryX);
  y = lastY = float(entryY);
  cell = previousCell = cellOf(x, y);
  // Sets z for the new position, which the warp flash below uses.
  settleOnLand();

  if (isPlayer()) {
    // entering is still set and the timer already negative, so each following frame comes straight
    // back to this test.
    if (!enterNow) return;  // waits, placed and unseen, until fire is pressed
    enterNow = false;
    playSound(18, false, 0, 0);
    playSound(22, false, 0, 0);
    if (modernRules()) modern::startGrace(*this, modern::kEntryGrace);
  } else {
    const int32_t pan = std::abs(static_cast<int32_t>(x - refX));
    if (pan < 380 && std::abs(static_cast<int32_t>(y - refY)) < 380)
      playSound(18, true, pan, FlatDistance(refX, refY, x, y));
  }

  startWarpFlash(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z));
  entering = false;
  active = true;
}

}  // namespace hxd
