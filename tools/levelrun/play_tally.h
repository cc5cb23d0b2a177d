#pragma once
// What the two test players (the autopilot and the human-speed player) share: the keys they hold,
// sent to the game as changes as a keyboard would send them, and the tally of what they saw
// happen in the level, for the run's report.
#include <cstdint>

namespace hxd {

class World;

// Receives every key change, in the order the keys are to be pressed or released.
using KeySink = void (*)(int key, bool down, void* user);

// The keys a test player uses, by index.
enum PlayerKey { kLeft, kRight, kUp, kDown, kFire, kBomb, kRadar, kKeyCount };

// Sends what differs between `held` and `wanted` (releases first, then presses) and makes `held`
// what was wanted. Letting go of the bomb key lets go of fire in the game too, so a fire key still
// held is pressed again. Keys pressed are noted in `pressedAt` at `frame` when it is given.
void sendKeyChanges(const bool (&wanted)[kKeyCount], bool (&held)[kKeyCount], KeySink sink,
                    void* user, int* pressedAt = nullptr, int frame = 0);

struct PlayCounts {
  int cubes = 0;    // power cubes collected
  int pickups = 0;  // other pick-ups collected
  int deaths = 0;   // lives lost
  int rammed = 0;   // of those, with an enemy craft touching the craft (the rest: shot down)
  int bombs = 0;    // smart bombs set off
  int radarPresses = 0;
};

// Counts from one look at the World after each pass to the next.
class PlayTally {
 public:
  void observe(const World& w);
  PlayCounts counts;

 private:
  bool seen_ = false;
  int32_t lastCubes_ = 0, lastLives_ = 0, lastBombs_ = 0;
  float lastNearest_ = 1e9f;  // the nearest enemy craft, Chebyshev distance
  bool lastCollected_[4] = {};
};

}  // namespace hxd
