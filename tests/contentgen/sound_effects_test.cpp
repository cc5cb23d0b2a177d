// The generated sound effects: one for every entry of the game's sound table, each parsing as
// the game expects, levelled against the others, free of clipping and of cut-off tails, and
// the same on every run (the announcer's voice included).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "tools/contentgen/sound/announcer.h"
#include "tools/contentgen/sound/effect_synth.h"
#include "tools/contentgen/sound/sound_plot.h"
#include "tools/contentgen/sound/sound_set.h"

namespace hxd::contentgen {
namespace {

using dsp::Signal;

float tailDb(const Signal& s, double seconds) {
  size_t n = std::min(s.size(), dsp::samplesFor(seconds));
  Signal tail(s.end() - long(n), s.end());
  return dsp::gainToDb(dsp::peakOf(tail));
}

TEST(SoundEffects, CoverTheGameSoundTableInOrder) {
  for (int n = 0; n < kSoundCount; ++n)
    EXPECT_STREQ(kEffectSources[n].file, kSoundTable[n].file) << n;
  // Every effect that is not spoken has a recipe.
  for (const EffectSource& e : kEffectSources) {
    if (e.spoken) continue;
    bool found = false;
    for (const std::string& f : synthEffectFiles()) found = found || f == e.file;
    EXPECT_TRUE(found) << e.file;
  }
}

// All 32 rendered once for the whole suite (speech takes a moment).
class EveryEffect : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int n = 0; n < kEffectSourceCount; ++n)
      signals_[n] = renderEffect(kEffectSources[n], &errors_[n]);
  }
  static bool speechMissing(int n) { return kEffectSources[n].spoken && signals_[n].empty(); }
  static Signal signals_[kEffectSourceCount];
  static std::string errors_[kEffectSourceCount];
};
Signal EveryEffect::signals_[kEffectSourceCount];
std::string EveryEffect::errors_[kEffectSourceCount];

TEST_F(EveryEffect, IsLevelledWithoutClippingAndEndsInSilence) {
  for (int n = 0; n < kEffectSourceCount; ++n) {
    SCOPED_TRACE(kEffectSources[n].file);
    if (speechMissing(n)) GTEST_SKIP() << "no speech: " << errors_[n];
    const Signal& s = signals_[n];
    ASSERT_FALSE(s.empty());
    float peak = dsp::gainToDb(dsp::peakOf(s));
    EXPECT_LE(peak, -0.9f);
    // Loud enough to hear over the music, none so loud that it buries the others.
    float loud = dsp::shortTermLoudnessDb(s);
    EXPECT_GE(loud, -27.0f);
    EXPECT_LE(loud, -7.0f);
    // No restarted buffer clicks: the first sample is near zero and the tail has died away.
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(tailDb(s, 0.01), peak - 45.0f);
    EXPECT_LT(s.size(), dsp::samplesFor(4.0));
  }
}

TEST_F(EveryEffect, AnnouncementsShareOneLevel) {
  float lo = 0, hi = -200;
  for (int n = 0; n < kEffectSourceCount; ++n) {
    if (!kEffectSources[n].spoken) continue;
    if (speechMissing(n)) GTEST_SKIP() << "no speech: " << errors_[n];
    float loud = dsp::shortTermLoudnessDb(signals_[n]);
    lo = std::min(lo, loud);
    hi = std::max(hi, loud);
    // A phrase lasts about as long as it takes to say it.
    EXPECT_GT(signals_[n].size(), dsp::samplesFor(0.3)) << kEffectSources[n].file;
    EXPECT_LT(signals_[n].size(), dsp::samplesFor(3.0)) << kEffectSources[n].file;
  }
  EXPECT_LT(hi - lo, 3.0f);
}

TEST_F(EveryEffect, WaveImageIsWhatTheGameReads) {
  const Signal& s = signals_[0];
  std::string image = effectWaveImage(s);
  ParsedWave w;
  ASSERT_TRUE(parseWave(image, w));
  EXPECT_EQ(w.format.formatTag, kWaveFormatPcm);
  EXPECT_EQ(w.format.channels, 1);
  EXPECT_EQ(w.format.bitsPerSample, 16);
  EXPECT_EQ(w.format.samplesPerSec, 22050u);
  EXPECT_EQ(w.dataSize, s.size() * 2);
}

TEST_F(EveryEffect, PicturesForAPerson) {
  const std::filesystem::path dir = std::filesystem::path(HXD_ARTIFACT_DIR) / "sounds";
  std::filesystem::create_directories(dir);
  for (int n = 0; n < kEffectSourceCount; ++n) {
    if (signals_[n].empty()) continue;
    std::string name = kEffectSources[n].file;
    for (char& c : name)
      if (c == ' ') c = '_';
    EXPECT_TRUE(
        writeSpectrogramPng(dir / (name.substr(0, name.size() - 4) + ".png"), signals_[n], 400));
  }
}

TEST(SoundEffects, RenderTheSameEveryTime) {
  for (const char* file : {"expl1.wav", "hullhit3.wav", "weapon7.wav"}) {
    Signal a = synthEffect(file), b = synthEffect(file);
    EXPECT_EQ(a, b) << file;
  }
}

TEST(Announcer, SpeaksTheSameSamplesForTheSameWords) {
  // The speech library carries state from one phrase into the next; each phrase must still
  // come out the same whatever was spoken before it.
  std::string error;
  Signal first = speakRaw("game over", &error);
  if (first.empty()) GTEST_SKIP() << "no speech: " << error;
  Signal other = speakRaw("nuke holder empty");
  Signal again = speakRaw("game over");
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace hxd::contentgen
