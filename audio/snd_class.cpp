#include "audio/snd_class.h"

namespace hxd {

SndClass sndClass;

bool SndClass::init() { return false; }
void SndClass::loadEffects() {}
void SndClass::musicTick(int64_t) {}
void SndClass::playSound(int, bool, int, int) {}

void playSound(int number, bool spatial, int panInput, int distanceInput) {
  sndClass.playSound(number, spatial, panInput, distanceInput);
}

}  // namespace hxd
