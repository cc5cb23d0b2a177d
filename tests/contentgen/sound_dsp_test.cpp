// The synthesiser's building blocks: filters that cut where they say, oscillators at their
// pitch, a table sine as good as the library's, noise that is noise, levelling that keeps its
// ceiling, and a reverb that dies away.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen::dsp {
namespace {

Signal sine(double hz, double seconds, float amp = 0.5f) {
  Oscillator o;
  Signal s(samplesFor(seconds));
  for (float& v : s) v = amp * o.sine(hz);
  return s;
}

// Level in dB of the steady part (second half) of a signal relative to `ref`.
float steadyDb(const Signal& s, float ref) {
  Signal half(s.begin() + long(s.size() / 2), s.end());
  return gainToDb(rmsOf(half) / ref);
}

TEST(Dsp, FiltersPassAndStopWhereTheyShould) {
  struct Case {
    const char* what;
    double toneHz;
    bool lowpass;  // else highpass
    double cutoff;
    float minDb, maxDb;
  } cases[] = {
      {"low-pass passes the bass", 100, true, 1000, -1.0f, 0.5f},
      {"low-pass stops the treble", 8000, true, 500, -200.0f, -40.0f},
      {"high-pass stops the bass", 60, false, 2000, -200.0f, -40.0f},
      {"high-pass passes the treble", 6000, false, 500, -1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Signal in = sine(c.toneHz, 0.5);
    Svf f;
    Signal out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      Svf::Out o = f.process(in[i], c.cutoff, 0.0);
      out[i] = c.lowpass ? o.low : o.high;
    }
    float db = steadyDb(out, rmsOf(in));
    EXPECT_GE(db, c.minDb);
    EXPECT_LE(db, c.maxDb);
  }
}

TEST(Dsp, EqualiserBoostsByItsGainAtItsFrequency) {
  Signal in = sine(2800, 0.5);
  Biquad peak = Biquad::peaking(2800, 1.0, 6.0);
  Signal out = in;
  peak.run(out);
  EXPECT_NEAR(steadyDb(out, rmsOf(in)), 6.0f, 0.3f);
}

TEST(Dsp, OscillatorsRunAtTheirPitch) {
  for (double hz : {55.0, 440.0, 3000.0}) {
    Oscillator o;
    int crossings = 0;
    bool high = false;
    const size_t n = samplesFor(1.0);
    for (size_t i = 0; i < n; ++i) {
      float v = o.saw(hz);
      if (v > 0.5f) high = true;
      if (high && v < -0.5f) {  // the saw's fall, once a cycle
        ++crossings;
        high = false;
      }
    }
    EXPECT_NEAR(crossings, hz, 1.0) << hz;
  }
}

TEST(Dsp, TableSineMatchesTheLibrary) {
  double worst = 0;
  for (int i = -5000; i <= 5000; ++i) {
    double x = i * 0.000731;
    worst = std::max(worst, std::abs(double(sinCycles(x)) - std::sin(kTwoPi * x)));
  }
  EXPECT_LT(worst, 2e-6);
}

TEST(Dsp, NoiseIsCentredBoundedAndSeeded) {
  double sum = 0, sq = 0;
  float lo = 1, hi = -1;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    float v = noiseAt(7, uint32_t(i));
    sum += v;
    sq += double(v) * v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_NEAR(sum / n, 0.0, 0.01);
  EXPECT_NEAR(sq / n, 1.0 / 3.0, 0.01);  // uniform on -1..1
  EXPECT_GE(lo, -1.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_NE(noiseAt(7, 12345), noiseAt(8, 12345));
  EXPECT_EQ(noiseAt(7, 12345), noiseAt(7, 12345));
}

TEST(Dsp, LevellingReachesItsTargetUnderItsCeiling) {
  // A steady tone reaches the loudness asked for...
  Signal quiet = sine(440, 1.0, 0.01f);
  levelTo(quiet, -20.0f, -1.0f);
  EXPECT_NEAR(shortTermLoudnessDb(quiet), -20.0f, 0.1f);
  // ...but a click with a high peak is held at the ceiling instead.
  Signal click(samplesFor(0.5), 0.0f);
  click[100] = 0.01f;
  levelTo(click, -10.0f, -1.0f);
  EXPECT_NEAR(gainToDb(peakOf(click)), -1.0f, 0.01f);
}

TEST(Dsp, SoftLimitIsTransparentLowAndNeverReachesTheCeiling) {
  const float ceiling = 0.9f;
  EXPECT_FLOAT_EQ(softLimit(0.3f, ceiling), 0.3f);
  EXPECT_FLOAT_EQ(softLimit(-0.6f, ceiling), -0.6f);
  float prev = 0;
  for (float x = 0.0f; x < 20.0f; x += 0.01f) {
    float y = softLimit(x, ceiling);
    EXPECT_LE(y, ceiling);
    EXPECT_GE(y, prev);  // monotonic: louder in is never quieter out
    EXPECT_FLOAT_EQ(softLimit(-x, ceiling), -y);
    prev = y;
  }
}

TEST(Dsp, ReverbRingsThenDiesAway) {
  Reverb room(0.9, 0.3);
  float early = 0, late = 0;
  for (size_t i = 0; i < samplesFor(12.0); ++i) {
    float l, r;
    room.process(i == 0 ? 1.0f : 0.0f, l, r);
    if (i > samplesFor(0.05) && i < samplesFor(0.5))
      early = std::max(early, std::abs(l) + std::abs(r));
    if (i > samplesFor(11.0)) late = std::max(late, std::abs(l) + std::abs(r));
  }
  EXPECT_GT(early, 1e-3f);
  EXPECT_LT(late, early * 1e-4f);
}

TEST(Dsp, TrimKeepsTheSoundAndItsPadding) {
  Signal s(1000, 0.0f);
  for (int i = 300; i < 400; ++i) s[size_t(i)] = 0.5f;
  trimSilence(s, 0.01f, 10.0 / kRate);
  EXPECT_EQ(s.size(), 120u);
  EXPECT_EQ(s[10], 0.5f);
  Signal silent(100, 0.0f);
  trimSilence(silent, 0.01f, 0.01);
  EXPECT_TRUE(silent.empty());
}

}  // namespace
}  // namespace hxd::contentgen::dsp
