#include "frontend/game_setup.h"

namespace hxd {

void encodeGameSetup(const GameSetup& s, uint8_t out[kGameSetupBytes]) {
  out[0] = s.effectsEnabled;
  out[1] = s.musicEnabled;
  out[2] = s.cameraFollowsCraft;
  out[3] = s.joystickEnabled;
}

void decodeGameSetup(const uint8_t* bytes, size_t size, GameSetup& s) {
  uint8_t* fields[kGameSetupBytes] = {&s.effectsEnabled, &s.musicEnabled, &s.cameraFollowsCraft,
                                      &s.joystickEnabled};
  for (size_t i = 0; i < size && i < kGameSetupBytes; ++i) *fields[i] = bytes[i];
}

}  // namespace hxd
