// What follows the end of a level: the last-life warning, game over, the next level with the
// save of a new highest level, and the end of the game after the last level.
#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "frontend/scene_switch.h"
#include "frontend/sequence_table.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kSoundLastLife = 24;
constexpr int32_t kGameOverMs = 10000;
constexpr int32_t kCompletedMs = 30000;
constexpr int32_t kLevelIntroMs = 7000;

// The sequence plays, the World is gone and the menu follows; the player's score goes to the
// table and the player is no longer in play.
void endGame(int32_t sequenceMs, int32_t code) {
  sceneSwitch.startSequence(sequenceMs, code);
  sceneSwitch.unloadWorld();
  menuActive = 1;
  if (activeProfile.inUse) {
    submitActiveProfileScore();
    activeProfile.inUse = 0;
  }
}
}  // namespace

void World::progression() {
  if (activeProfile.lives == 1) {
    if (lastLifeWarningArmed) {
      playSound(kSoundLastLife, false, 0, 0);
      lastLifeWarningArmed = false;
    }
  } else {
    lastLifeWarningArmed = true;
  }

  if (activeProfile.lives == 0) {
    endGame(kGameOverMs, kSequenceGameOver);
    // The game is over even when the last cube went in the same frame: no next level is loaded
    // behind the game-over screen.
    return;
  }
  if (cubesLeft > 0) return;

  if (activeProfile.currentLevel >= kLastLevel) {
    endGame(kCompletedMs, kSequenceCompleted);
    return;
  }

  ++activeProfile.currentLevel;
  if (activeProfile.currentLevel >= activeProfile.lastSavedLevel) {
    activeProfile.lastSavedLevel = activeProfile.currentLevel;
    if (activeProfile.inUse) {
      profileStore.loadProfiles(kProfileFile);
      profileStore.saveSlot(activeProfile.slot, activeProfile);
    }
  }
  if (activeProfile.inUse) submitActiveProfileScore();

  freshStart = false;
  sceneSwitch.showWaitScreen();
  sceneSwitch.startSequence(kLevelIntroMs, activeProfile.currentLevel);
  sceneSwitch.unloadWorld();
  sceneSwitch.loadLevel(activeProfile.currentLevel);
  sceneSwitch.showWaitScreen();
}

}  // namespace hxd
