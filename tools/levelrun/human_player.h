#pragma once
// A test player at a person's speed, beside the autopilot: it plays through the same keys, but
// knows only what the screen shows and acts as late and as coarsely as a person does.
//
// - Sight: an enemy or a pick-up is seen only while it lies inside the camera's view (the view
//   volume the frame culls with, from the camera as it stands) and no wall stands between it and
//   the eye on the height map. The radar target is known from the needle and the range digits.
//   The HUD's figures (shield, ammunition, bombs, lives, cubes) are read as shown. What was seen
//   is remembered for a second after it leaves the screen. The level's map is known (a player
//   learns it); where the own craft is, is known from the keys the player pressed.
// - Reaction: everything but the own craft is acted on `reactionMs` after it was on the screen.
// - Aim: every sighting is off by up to `aimNoise` units along each axis (the needle's bearing by
//   a few degrees), drawn from the game's generator, seeded with the run's seed and kept apart
//   from the game's own sequence.
// - Keys: decisions are taken at most every `holdMs`; a key, once pressed, is held at least that
//   long, and taps (fire to re-enter, bomb, radar) last that long too.
#include <cstdint>
#include <vector>

#include "tools/levelrun/autopilot.h"

namespace hxd {

class World;

struct HumanPlayerSettings {
  int reactionMs = 250;
  int holdMs = 100;
  float aimNoise = 6.0f;
  uint32_t seed = 1;
};

class HumanPlayer {
 public:
  HumanPlayer(Autopilot::KeySink sink, void* user, float timeFactor,
              const HumanPlayerSettings& settings);

  void beforePass(const World& w);
  void finish(const World& w);
  const Autopilot::Counts& counts() const { return tally_.counts; }
  // What the player saw in its last look, for tests.
  int enemiesSeen() const;
  int enemiesOnField(const World& w) const;

  // One look at the screen.
  struct Seen {
    bool there = false;
    float x = 0, y = 0;
  };
  struct Sight {
    bool inPlay = false;   // the craft is on the field
    bool waiting = false;  // the re-entry banner shows
    Seen enemies[10];
    Seen pickups[4];
    int radarTarget = 0;
    int32_t shield = 0, ammo = 0, bombs = 0, weaponLevel = 0;
    bool bombReady = false;
  };
  // What lies on screen now (no reaction delay, no noise); needs the game's GL context.
  static Sight look(const World& w);

 private:
  struct Memory {
    bool known = false;
    float x = 0, y = 0, vx = 0, vy = 0;
    int seenAt = -1000000;  // frame of the sighting
  };

  void sendChanges();
  void observe(const World& w);
  float noise();
  Sight noisy(const Sight& s);
  void remember(const Sight& s);
  void decide(const World& w);
  int chooseTarget(const Sight& s) const;
  void buildDistances(float tx, float ty);
  int32_t distanceAt(float x, float y) const;
  float chooseDirection(const World& w, bool haveGoal, int32_t& dx, int32_t& dy) const;
  bool enemyInLine(const World& w) const;

  Autopilot::KeySink sink_;
  void* user_;
  float timeFactor_;
  HumanPlayerSettings settings_;
  int delayFrames_ = 1, holdFrames_ = 1;
  uint32_t generator_ = 1;

  bool held_[kKeyCount] = {};
  bool wanted_[kKeyCount] = {};
  int pressedAt_[kKeyCount] = {-1000, -1000, -1000, -1000, -1000, -1000, -1000};
  float lastCraftX_ = 0, lastCraftY_ = 0;
  int frame_ = 0;
  int nextDecision_ = 0;

  std::vector<Sight> sights_;  // a ring of the last looks
  Sight acted_;                // the look being acted on now
  Memory enemies_[10];
  Memory pickups_[4];
  int waitingSince_ = -1;

  std::vector<int32_t> distance_;
  std::vector<int32_t> queue_;
  int goalCell_ = -1;
  int replanAt_ = 0;

  // Bookkeeping for the report, from the game's own values (never for a decision).
  PlayTally tally_;
};

// Prints what the human-speed player did over a run, in the autopilot report's form with
// "human:" in front.
void printHumanPlayerReport(const HumanPlayer& player, int frames, float timeFactor);

}  // namespace hxd
