#include "frontend/sequencer.h"

namespace hxd {

Sequencer sequencer;

void Sequencer::start(int, int) {}
void Sequencer::frame() { active = false; }

}  // namespace hxd
