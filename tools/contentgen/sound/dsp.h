#pragma once
// Signal building blocks shared by the effect synthesiser, the announcer and the music
// sequencer: float sample buffers at the game's effect rate, band-limited oscillators,
// filters, envelopes, and the few whole-signal processes (reverb, chorus, compression).
// Everything here is deterministic: noise comes from a hash of a seed and a sample index, so a
// sound renders to the same samples whatever else runs beside it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hxd::contentgen::dsp {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<float>;

struct Stereo {
  Signal left, right;
  Stereo() = default;
  explicit Stereo(size_t n) : left(n, 0.0f), right(n, 0.0f) {}
  size_t size() const { return left.size(); }
};

inline size_t samplesFor(double seconds) { return size_t(std::lround(seconds * kRate)); }
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float gainToDb(float g) { return g > 1e-9f ? 20.0f * std::log10(g) : -180.0f; }

// sin(2 pi x) from a table with linear interpolation (error below 1e-6): the synthesis runs
// millions of these.
float sinCycles(double x);

// e^x to about seven digits without a library call (envelopes evaluate millions of them).
inline double fastExp(double x) {
  if (x < -700.0) return 0.0;
  if (x > 700.0) x = 700.0;
  double y = x * 1.4426950408889634;  // to base 2
  int n = int(y);
  if (y < n) --n;
  double f = y - n;  // 0..1
  // 2^f on 0..1, a degree-6 fit (relative error below 2e-7).
  double p =
      1.0 +
      f * (0.6931471806 +
           f * (0.2402265070 +
                f * (0.0555041087 + f * (0.0096181291 + f * (0.0013333558 + f * 0.0001540353)))));
  // times 2^n, built straight into the exponent bits
  uint64_t bits = uint64_t(int64_t(n) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// White noise in -1..1 from (seed, index): a pure function, independent of call order.
float noiseAt(uint32_t seed, uint32_t index);

struct NoiseStream {
  uint32_t seed;
  uint32_t index = 0;
  explicit NoiseStream(uint32_t s) : seed(s) {}
  float next() { return noiseAt(seed, index++); }
  // 0..1, for choices (step patterns, jitter).
  float unit() { return 0.5f * (next() + 1.0f); }
};

// A phase accumulator with band-limited saw and pulse (PolyBLEP) and plain sine and triangle,
// all without a DC component.
// Each call advances the phase by freq / rate.
class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
  float sine(double freq);
  float saw(double freq);
  float pulse(double freq, double width = 0.5);
  float triangle(double freq);
  double phase() const { return phase_; }

 private:
  double advance(double freq);
  double phase_;
};

// Topology-preserving state-variable filter: low, band and high outputs at once; stable under
// fast cutoff modulation, which the sweeps of the effects rely on.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  // resonance 0 (none) .. about 0.97 (ringing)
  Out process(float x, double cutoffHz, double resonance);
  void reset() { s1_ = s2_ = 0.0; }

 private:
  double s1_ = 0.0, s2_ = 0.0;
  // Coefficients of the last cutoff and resonance; recomputed only when either moves enough
  // to be heard (a fifth of a percent), which saves a tangent on nearly every sample.
  double cutoff_ = -1.0, resonance_ = -1.0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// One-pole smoothing filters.
class OnePole {
 public:
  float lowpass(float x, double cutoffHz);
  float highpass(float x, double cutoffHz) { return x - lowpass(x, cutoffHz); }

 private:
  double z_ = 0.0;
};

// Second-order sections with the usual equaliser shapes.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q);
  static Biquad highpass(double hz, double q);
  static Biquad bandpass(double hz, double q);
  static Biquad peaking(double hz, double q, double gainDb);
  static Biquad lowShelf(double hz, double gainDb);
  static Biquad highShelf(double hz, double gainDb);
  float process(float x);
  void run(Signal& s) {
    for (float& v : s) v = process(v);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelope values at time t seconds after the onset.
// Linear attack, exponential decay to the sustain level, exponential release after `gate`.
float adsr(double t, double gate, double attack, double decay, double sustain, double release);
// Linear attack then exponential decay with time constant tau.
float percussive(double t, double attack, double tau);
// Exponential glide from a to b with time constant tau (seconds).
inline double glide(double t, double a, double b, double tau) {
  return b + (a - b) * fastExp(-t / tau);
}

// Feedback-comb and all-pass reverberator (eight combs and four all-passes per side, the
// classic room layout, tuned for 22050 Hz). Feed mono, take stereo.
class Reverb {
 public:
  Reverb(double roomSize, double damping, double width = 1.0);
  void process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  float comb(Comb& c, float in);
  float allPass(AllPass& a, float in);
  Comb combs_[2][8];
  AllPass allPasses_[2][4];
  float feedback_, damp_, wet1_, wet2_;
};

// A delay line read at a fractional position (linear interpolation).
class DelayLine {
 public:
  explicit DelayLine(size_t maxSamples) : buf_(maxSamples + 2, 0.0f) {}
  void write(float x) {
    buf_[pos_] = x;
    pos_ = (pos_ + 1) % buf_.size();
  }
  // The sample written `delay` samples before the last write (delay >= 1).
  float read(double delay) const;

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
};

// Whole-signal helpers.
float peakOf(const Signal& s);
float rmsOf(const Signal& s);
void scale(Signal& s, float gain);
void normalisePeak(Signal& s, float peakDb);
// The loudest short-term level: the highest RMS over any 100 ms window, in dB.
float shortTermLoudnessDb(const Signal& s);
// Scales to a short-term loudness of `loudDb`, but never above a peak of `peakCeilingDb`.
void levelTo(Signal& s, float loudDb, float peakCeilingDb);
void fadeIn(Signal& s, double seconds);
void fadeOut(Signal& s, double seconds);
// Removes leading and trailing samples below `threshold` (keeping `padSeconds` around the rest).
void trimSilence(Signal& s, float threshold, double padSeconds);
void softClip(Signal& s, float drive);
// Leaves samples below 70 % of `ceiling` alone and bends the rest smoothly toward `ceiling`.
float softLimit(float x, float ceiling);
// Feed-forward compressor on the signal's peak envelope; gains in dB, times in seconds.
void compress(Signal& s, float thresholdDb, float ratio, double attack, double release,
              float makeupDb);
// Adds `src` scaled by `gain` into `dst` starting at sample `offset` (clipped to dst).
void mixInto(Signal& dst, const Signal& src, size_t offset, float gain = 1.0f);

// Converts to 16-bit PCM with rounding and saturation.
std::vector<int16_t> toPcm16(const Signal& s);
std::vector<int16_t> toPcm16(const Stereo& s);  // interleaved left, right

}  // namespace hxd::contentgen::dsp
