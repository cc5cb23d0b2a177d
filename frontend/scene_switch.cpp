/*
 * Binds the four hooks of a level load to the real wait screen, sequencer and world; the
 * captureless lambdas convert to plain function pointers.
 */
#include "frontend/scene_switch.h"

#include "frontend/sequencer.h"
#include "frontend/wait_screen.h"
#include "world/world.h"

namespace hxd {

const SceneSwitch kGameSceneSwitch = {
    [] { waitScreen.show(); },
    [](int32_t durationMs, int32_t code) { sequencer.start(durationMs, code); },
    [] { world.unload(); },
    [](int32_t level) { world.load(level); },
};

SceneSwitch sceneSwitch = kGameSceneSwitch;

}  // namespace hxd
