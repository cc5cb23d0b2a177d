#pragma once
// What the menu and the level progression do around a level load besides their own rules: the
// wait screen, the sequences and the World's unload and load. The game uses the real ones; tests
// put recorders in their place.
#include <cstdint>

namespace hxd {

struct SceneSwitch {
  void (*showWaitScreen)();
  void (*startSequence)(int32_t durationMs, int32_t code);
  void (*unloadWorld)();
  void (*loadLevel)(int32_t level);
};

extern SceneSwitch sceneSwitch;
// The game's own, to put back.
extern const SceneSwitch kGameSceneSwitch;

}  // namespace hxd
