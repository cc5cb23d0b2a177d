#pragma once
// The 32 effect files the generator writes under gamedata\wav\, in the game's table order,
// each with how it is made: spoken by the announcer, or synthesised.
#include <string>
#include <string_view>

#include "tools/contentgen/generator.h"
#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen {

struct EffectSource {
  const char* file;    // name under gamedata\wav\ (spaces included)
  const char* spoken;  // the announcer's words, or null for a synthesised effect
};

constexpr int kEffectSourceCount = 32;
extern const EffectSource kEffectSources[kEffectSourceCount];

// Renders one effect (levelled, mono, 22050 Hz); empty with `error` set when it cannot be made.
dsp::Signal renderEffect(const EffectSource& source, std::string* error = nullptr);

// The wave file image of a rendered effect: 16-bit mono PCM at 22050 Hz.
std::string effectWaveImage(const dsp::Signal& signal);

// Writes every effect of one kind (spoken or synthesised) into the run directory.
bool writeEffects(const GeneratorContext& ctx, bool spoken);

}  // namespace hxd::contentgen
