/*
 * Defines the shared game values with their start-up settings; both map pointers begin null, which
 * landValue reads as wall at every position.
 */
#include "actors/game_values.h"

namespace hxd {

int32_t craftCount = 5;
int32_t cubesLeft = 99;
int32_t playerShield = 100;
int32_t score = 0;
int32_t killsTowardLife = 0;
float cameraDistance = -300.0f;
float cameraPitch = 0.0f;
float cameraYaw = 0.0f;
bool cameraFollowsCraft = true;
float skyColour[4] = {0.5f, 0.788f, 1.0f, 1.0f};
int32_t levelInPlay = 1;
uint8_t* heightMap = nullptr;
uint8_t* zoneMap = nullptr;
SpawnPointGrid spawnPoints;

}  // namespace hxd
