/*
 * Makes the game's effect files by walking one table, where each entry is either spoken or
 * synthesised. An entry is rendered to a signal, encoded as a wave image and handed to the
 * generator's output. Two registered parts split the table by kind, so both must run to produce
 * the full set.
 */
#include "tools/contentgen/sound/sound_set.h"

#include <cstdio>

#include "audio/wave_file.h"
#include "tools/contentgen/sound/announcer.h"
#include "tools/contentgen/sound/effect_synth.h"

namespace hxd::contentgen {

// An entry with null words must have a recipe of exactly the same file name in the synthesiser.
// "extralife.wav" (a jingle) and "extra life.wav" (speech) are different effects.
const EffectSource kEffectSources[kEffectSourceCount] = {
    {"weapon2.wav", nullptr},
    {"weapon5.wav", nullptr},
    {"weapon4.wav", nullptr},
    {"weapon6.wav", nullptr},
    {"weapon7.wav", nullptr},
    {"empty.wav", nullptr},
    {"emptynuke.wav", nullptr},
    {"expl1.wav", nullptr},
    {"collected.wav", nullptr},
    {"menymove.wav", nullptr},
    {"menysel.wav", nullptr},
    {"sclick.wav", nullptr},
    {"game loaded.wav", "game loaded"},
    {"expln1.wav", nullptr},
    {"expln2.wav", nullptr},
    {"hullhit1.wav", nullptr},
    {"hullhit2.wav", nullptr},
    {"hullhit3.wav", nullptr},
    {"teleport.wav", nullptr},
    {"nuke.wav", nullptr},
    {"enemyfire.wav", nullptr},
    {"game over.wav", "game over"},
    {"go.wav", "go!"},
    {"extralife.wav", nullptr},
    {"last life.wav", "last life!"},
    {"ammo.wav", "ammo"},
    {"shield.wav", "shield"},
    {"power cube.wav", "power cube"},
    {"no ammo.wav", "no ammo"},
    {"nuke holder empty.wav", "nuke holder empty"},
    {"extra life.wav", "extra life!"},
    {"power up.wav", "power up"},
};

dsp::Signal renderEffect(const EffectSource& source, std::string* error) {
  dsp::Signal s = source.spoken ? announce(source.spoken, error) : synthEffect(source.file);
  // The synthesiser reports failure only by an empty signal, so the text is filled in here. A
  // message already present is kept, so callers should pass an empty string.
  if (s.empty() && error && error->empty()) *error = "no recipe";
  return s;
}

std::string effectWaveImage(const dsp::Signal& signal) {
  return writePcm16Wave(1, dsp::kRate, dsp::toPcm16(signal));
}

bool writeEffects(const GeneratorContext& ctx, bool spoken) {
  bool ok = true;
  for (const EffectSource& src : kEffectSources) {
    if ((src.spoken != nullptr) != spoken) continue;
    std::string error;
    dsp::Signal s = renderEffect(src, &error);
    if (s.empty()) {
      std::fprintf(stderr, "contentgen: %s: %s\n", src.file, error.c_str());
      ok = false;
      continue;
    }
    // writeOutput stands left of && so that it still runs after an earlier effect has failed; one
    // failure makes the final result false without stopping the rest.
    ok = writeOutput(ctx, std::string("gamedata\\wav\\") + src.file, effectWaveImage(s)) && ok;
  }
  return ok;
}

static GeneratorRegistration effectsPart("sound-effects", [](const GeneratorContext& ctx) {
  return writeEffects(ctx, false);
});
static GeneratorRegistration speechPart("sound-speech", [](const GeneratorContext& ctx) {
  return writeEffects(ctx, true);
});

}  // namespace hxd::contentgen
