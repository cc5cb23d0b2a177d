#pragma once
// Game-wide values of the level in play. The World fills them at level load; the actors, the
// HUD and the contact pass read and write them directly.
#include <cstdint>

#include "actors/spawn_point_grid.h"

namespace hxd {

extern int32_t craftCount;    // ships slots in use this level, the player's included
extern int32_t cubesLeft;     // power cubes still to collect
extern int32_t playerShield;  // 100 minus the damage of the player's craft
extern int32_t score;
// Adds points to the score, held at the top of its range: a long enough game (or a demo of one)
// never wraps it into the negative.
inline void addScore(int32_t points) {
  const int64_t sum = int64_t(score) + points;
  score = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}
extern int32_t killsTowardLife;  // enemies destroyed since the last extra life
extern float cameraDistance;     // eased toward cameraDistanceTarget by the frame
extern float cameraPitch, cameraYaw;
extern bool cameraFollowsCraft;  // the "Rotate view" option
extern float skyColour[4];

// The level being played (1..10): a copy of the active profile's current level taken at load,
// kept here because the actors cannot reach the profile.
extern int32_t levelInPlay;

// The level's two land maps, kMapBytes each, null while no level is loaded.
extern uint8_t* heightMap;
extern uint8_t* zoneMap;

extern SpawnPointGrid spawnPoints;

}  // namespace hxd
