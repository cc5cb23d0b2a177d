#pragma once
// The synthesised sound effects: shots, clicks, explosions, hits, the teleport and the bomb,
// the menu sounds and the extra-life jingle. Each recipe renders a mono signal at 22050 Hz,
// already levelled against the others.
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen {

// The effect file names (as under gamedata\wav\) that have a recipe here, in table order.
std::vector<std::string> synthEffectFiles();

// Renders the effect stored under `file` ("expl1.wav"); empty when there is no such recipe.
dsp::Signal synthEffect(std::string_view file);

}  // namespace hxd::contentgen
