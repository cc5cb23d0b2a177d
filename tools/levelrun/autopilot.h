#pragma once
// The autopilot: a bot that plays a level through the player's own keys. Before each pass of the
// game loop it looks at what a player sees (the land, the craft and the pick-ups on it, the
// radar) and presses or releases the arrow keys, fire (Ctrl), smart bomb (Space) and radar
// (Shift). The keys reach the game through the window's message queue, as the keyboard's do; the
// bot never writes game state itself. It steers over open ground toward the pick-up the radar
// follows, keeping clear of enemy craft, fires at enemies in line with the craft, bombs an enemy
// that comes too close, and re-enters the field after losing a life.
#include <cstdint>
#include <vector>

#include "tools/levelrun/play_tally.h"

namespace hxd {

class World;

class Autopilot {
 public:
  using KeySink = hxd::KeySink;

  // `timeFactor`: the fixed TimeFactor of the run's frames, for foreseeing the craft's steps.
  Autopilot(KeySink sink, void* user, float timeFactor = 1.0f);

  // Looks at the world and sends the key changes for the next pass.
  void beforePass(const World& w);
  // Takes in what the last pass did and lets go of every key it holds.
  void finish(const World& w);

  // What the bot has seen happen, for the run's report.
  using Counts = PlayCounts;
  const Counts& counts() const { return tally_.counts; }

 private:
  static constexpr int kSide = 384;  // land cells per row and column

  void want(PlayerKey k, bool down) { wanted_[k] = down; }
  void sendChanges();
  void observe(const World& w);
  int chooseTarget(const World& w) const;  // the pick-up to follow, -1 for none
  void buildDistances(const World& w, float tx, float ty, bool avoidEnemies);
  int32_t distanceAt(float x, float y) const;
  // The keys for this frame: the way that gets nearest the goal in the next frames without
  // meeting an enemy craft on its foreseen track. Returns the closest foreseen approach of the
  // chosen way.
  float chooseDirection(const World& w, bool haveGoal, int32_t& dx, int32_t& dy) const;
  void noteEnemyMotion(const World& w);
  bool enemyInLine(const World& w) const;

  KeySink sink_;
  void* user_;
  float timeFactor_;
  bool held_[kKeyCount] = {};
  bool wanted_[kKeyCount] = {};

  std::vector<int32_t> distance_;  // passes to the goal per land cell, -1 unreached
  std::vector<int32_t> queue_;
  int frame_ = 0;
  int replanAt_ = 0;
  int goalCell_ = -1;
  bool planAvoidsEnemies_ = true;

  // Enemy craft as last seen, for their speed and heading; a jump leaves them without one.
  float enemyX_[10] = {}, enemyY_[10] = {}, enemyVX_[10] = {}, enemyVY_[10] = {};
  bool enemySeen_[10] = {};
  int waitToEnter_ = 0;  // frames spent waiting for a quiet moment to re-enter

  PlayTally tally_;
};

// Ten minutes of game time at TimeFactor 1: the autopilot's default length of a run.
constexpr int kAutopilotFrames = 30000;

// The level runner's key sink: the key goes to the game window as the keyboard's would.
void autopilotKeyToWindow(int key, bool down, void* user);

// An autopilot run ends with its level: what the level's end switches to (the wait screen, the
// next level's intro and load, the game-over sequence and unload) is noted instead of done, so
// the World stays as the last frame left it.
void autopilotStopsAtLevelEnd();
enum class LevelEnd { none, quotaCollected, gameOver };
LevelEnd autopilotLevelEnd();

// Prints what the autopilot did over a run of `frames` passes at `timeFactor`.
void printAutopilotReport(const Autopilot& pilot, int frames, float timeFactor);

}  // namespace hxd
