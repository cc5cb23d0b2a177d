#pragma once
// The record of every moving object of a level: the player's craft (ships slot 0), the enemy
// craft and the four roaming pick-ups. All fourteen share this layout and these operations;
// what differs per kind is which update the frame runs for a record.
#include <cstdint>
#include <string_view>

#include "assets/du2_file.h"

namespace hxd {

// The player's craft is the record compiled into this display list; the list id is the kind code.
constexpr int32_t kPlayerCraftList = 4;
// What play can give the player's craft: the pick-ups stop at these.
constexpr int32_t kMaxAmmo = 1000;
constexpr int32_t kMaxShield = 100;
constexpr uint32_t kMaxWeaponLevel = 5;

// Option "on": the player's gun fires along the last axis the craft faced while it flies or
// turns between two axes. Off (the default) it fires only along an axis.
constexpr const char* kOptionDiagonalFire = "comfort.diagonal-fire";
// The option as the level in play took it at its load (a demo's own while one plays), so that a
// change of the option never reaches the middle of a level or a demo.
extern bool diagonalFireOn;

// The axis a heading fires along: 1 +y, 2 -x, 3 -y, 4 +x; 0 between two axes.
int axisOfHeading(float heading);

struct JunctionPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Where one step of `v` world units along dx, dy (-1, 0, +1) from (x, y) ends over the height
// map `map`, sliding along walls; `cell` is the cell the step last looked at and `onOpenGround`
// whether it ends on open ground (when not, the craft's step is taken back whole). A pure
// function: the craft moves by it and the level runner's autopilot foresees the craft with it.
struct SlideStep {
  float x = 0, y = 0;
  int32_t cell = 0;
  bool onOpenGround = false;
};
SlideStep slideStep(const uint8_t* map, float x, float y, int32_t dx, int32_t dy, float v);

class ShipRecord {
 public:
  ShipRecord();
  ~ShipRecord();
  ShipRecord(const ShipRecord&) = delete;
  ShipRecord& operator=(const ShipRecord&) = delete;

  // Reads the model; the record is not usable until place().
  void load(std::string_view modelFile, int32_t list, int32_t kindTag);
  // Puts the record at its start, compiles its model and shadow (shadowFile empty: no shadow).
  // Every record but the player's craft is taken off the field to enter later.
  void place(int32_t x0, int32_t y0, float s, int32_t shadowList, std::string_view shadowFile);
  // Gives back the model data and display lists once.
  void release();

  float getX() const { return x; }
  float getY() const { return y; }
  int32_t getTag() const { return tag; }
  bool isPlayer() const { return listId == kPlayerCraftList; }

  int32_t repair(int32_t n);   // returns the shield, 100 - damage
  int32_t addAmmo(int32_t n);  // returns the ammunition, at most 1000
  bool raiseWeapon();          // true when already at the top level (nothing raised)

  // Moves by one step along dx, dy (-1, 0, +1), sliding along walls (slideStep at this record's
  // speed over the level's height map).
  void slideMove(int32_t dx, int32_t dy);
  // The craft step: moves, orients and draws the record, then fires when asked.
  void stepAndDraw(float dx, float dy, bool fire);
  // The logic of stepAndDraw without drawing or firing: moves and orients the record and returns
  // the position it is drawn at (false while it is off the field).
  bool step(float dx, float dy, float& drawX, float& drawY);
  void draw(float drawX, float drawY) const { draw(drawX, drawY, z); }
  // The shadow is drawn at shadowHeight (a rising pick-up leaves its shadow on the ground).
  void draw(float drawX, float drawY, float shadowHeight) const;
  // Turns the craft toward its last motion and tilts it with the slope.
  void orient();
  // Stands the record on the land of its cell: open ground carries it a fixed height above it;
  // over anything else it keeps its height and is not on the ground.
  void settleOnLand();
  // Takes the record off the field, then (called every frame) brings it back at a spawn point.
  void reenter();

  // Behaviour of the kinds, filled in by the gameplay code (enemy_behaviour.cpp, weapons.cpp,
  // damage.cpp): until then they do nothing.
  void fire();
  void hit(int32_t kind, int32_t amount);
  void sparkBurst();
  void enemyUpdate(float rx, float ry, bool chase, float tx, float ty);
  bool randomJump(float tx, float ty);
  bool campingCheck();
  void campResponse(bool camping);
  void pickupUpdate(float px, float py);
  void stuckCheck();
  bool fireDecision(float rx, float ry, int32_t dx, int32_t dy);
  void pickupStep(float dx, float dy);

  // Values of the player's craft for the camera.
  float cameraHeight();
  float tiltPitch();
  float tiltYaw();

  float pitch = 0;  // slope tilt of a craft, spin of a collected pick-up
  float bank = 0;   // banking while turning, spin of a collected pick-up
  float checkX = 0;
  float lastX = 0;  // position after the previous accepted step
  float checkY = 0;
  float lastY = 0;
  int32_t groundZ = 0;
  float targetHeading = 0;  // 0, 45, ... 315
  float turnRate = 8.0f;
  bool onGround = true;
  GameObjData model;
  int32_t textureBase = 0;
  int32_t listId = 0;  // display list and kind code
  int32_t tag = 0;     // craft: contact-grid mark; pick-up: its kind (1, 200, 100, 300)
  float speed = 4.0f;
  int32_t cell = 0;
  int32_t previousCell = 0;
  float viewPitch = 0;
  float viewSampleY = 0;
  float viewYaw = 0;
  float viewSampleX = 0;
  int32_t laneDir = 0;  // 1 +y, -1 -y, 3 +x, -3 -x, 0 none
  float bestScore = 500000.0f;
  float laneScore[4] = {500000.0f, 500000.0f, 500000.0f, 500000.0f};  // +y, -y, +x, -x
  float laneCooldown = 10.0f;
  float laneCooldownLength = 0;
  int32_t laneSign = 1;
  bool fireArmed = false;
  bool reverseRequest = false;
  bool turnBackRequest = false;
  bool checkPhase = false;
  float checkTimer = 0;
  float cameraLift = 100.0f;
  JunctionPoint junctionLog[4];
  int32_t junctionCount = 0;
  float fireDecisionTimer = 2.0f;
  float reloadTimer = -1.0f;  // negative: ready to fire
  bool released = false;
  int32_t entryX = 0, entryY = 0;
  bool seekingSpawn = false;
  bool entering = false;
  float refX = 0, refY = 0;  // the point given to the last update; listener of spatial sounds
  float entryTimer = 0;
  float jumpTimer = 50.0f;
  float jumpRefX = 0, jumpRefY = 0;
  int32_t shadowListId = -1;
  GameObjData shadowModel;
  float shadowZ = -1.0f;
  bool aimDriftX = false, aimDriftY = false;
  int32_t refDX = 0, refDY = 0;
  bool scared = false;
  int32_t scaredJunctions = 2;
  int32_t damage = 0;  // the player's shield is 100 - damage
  bool placed = false;
  bool enterNow = false;
  bool active = false;
  float z = 0, x = 0, y = 0;
  float heading = 0;           // 0 faces +y, 90 -x, 180 -y, 270 +x
  float straightHeading = -1;  // the last heading along an axis after a step; -1 none yet
  uint32_t weaponLevel = 0;
  int32_t ammo = 0;
  bool collected = false;
  int32_t lives = 0;
  float graceTimer = 0;  // Modern rules only: time units left in which the craft cannot be hurt
};

}  // namespace hxd
