/*
 * Builds sound one sample at a time from small stateful objects, then measures and shapes finished
 * buffers. Oscillators, filters, reverb and delay lines keep their phase or history between calls,
 * so each voice or channel needs its own instance, fed in time order. Envelopes and noise depend
 * on their arguments alone. The whole-signal functions mostly rewrite the caller's buffer in
 * place; samples may pass ±1 until toPcm16 saturates them. The one piece of shared state is the
 * sine table, filled during static initialisation and only read afterwards.
 */
#include "tools/contentgen/sound/dsp.h"

#include <algorithm>

namespace hxd::contentgen::dsp {

float noiseAt(uint32_t seed, uint32_t index) {
  // A 32-bit integer mix (two multiply-xorshift rounds): every output bit depends on every
  // input bit, which is all white noise needs.
  uint32_t x = index * 0x9E3779B9u ^ (seed + 0x7F4A7C15u) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Maps the full 32-bit range onto -1..1 with both ends included: x = 0 gives -1, and the largest
  // x rounds up in float and gives exactly 1.
  return float(x) * (2.0f / 4294967295.0f) - 1.0f;
}

namespace {
constexpr int kSineTableSize = 4096;
// The extra last entry repeats the start of the cycle, so interpolating from entry 4095 has a
// right-hand neighbour to read.
float sineTable[kSineTableSize + 1];
const bool sineTableReady = [] {
  for (int i = 0; i <= kSineTableSize; ++i)
    sineTable[i] = float(std::sin(kTwoPi * i / kSineTableSize));
  return true;
}();
}  // namespace

float sinCycles(double x) {
  // Subtracting the floor wraps negative phases too: x = -0.25 becomes 0.75, which is table
  // position 3072 and a sine of -1.
  double f = (x - std::floor(x)) * kSineTableSize;
  int i = int(f);
  float frac = float(f - double(i));
  return sineTable[i] + (sineTable[i + 1] - sineTable[i]) * frac;
}

// ---- oscillators ----

static double polyBlep(double t, double dt) {
  // Correction for a jump at phase 0, non-zero only within one sample (dt) either side of it. It
  // runs from 0 up to 1 just before the wrap and from -1 back to 0 just after, so the saw passes
  // through 0 instead of leaping from 1 to -1. At dt = 0 neither branch is taken, so a stopped
  // oscillator never divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Returns the phase before the step, so the first sample sounds at the start phase. The floor
// keeps the phase wrapped for negative frequencies as well.
double Oscillator::advance(double freq) {
  double p = phase_;
  phase_ += freq / kRate;
  phase_ -= std::floor(phase_);
  return p;
}

float Oscillator::sine(double freq) { return sinCycles(advance(freq)); }

float Oscillator::saw(double freq) {
  // The cap at half a cycle keeps the two correction zones of polyBlep from overlapping.
  double dt = std::min(std::abs(freq) / kRate, 0.5);
  double p = advance(freq);
  return float(2.0 * p - 1.0 - polyBlep(p, dt));
}

float Oscillator::pulse(double freq, double width) {
  double dt = std::min(std::abs(freq) / kRate, 0.5);
  double p = advance(freq);
  double v = p < width ? 1.0 : -1.0;
  v += polyBlep(p, dt);
  // The falling edge sits at p = width; shifting the phase moves it to 0 so the same correction
  // serves, subtracted because this edge goes down.
  double q = p - width;
  q -= std::floor(q);
  v -= polyBlep(q, dt);
  // Without its mean (2 width - 1) a narrow pulse would carry a DC step on every note.
  return float(v - (2.0 * width - 1.0));
}

float Oscillator::triangle(double freq) {
  double p = advance(freq);
  // Starts at -1 and peaks at half a cycle. Only its slope jumps, not its value, so it goes
  // without polyBlep.
  return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

// ---- filters ----

Svf::Out Svf::process(float x, double cutoffHz, double resonance) {
  // The tangent below grows without bound toward half the sample rate, so the cutoff stops short
  // of it. The resonance limit keeps the damping k_ at 0.03 or more.
  cutoffHz = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
  resonance = std::clamp(resonance, 0.0, 0.985);
  // The comparison is with the cutoff last used, not last requested, so a slow sweep adds up until
  // it counts: 1000 Hz stays in force until the request leaves 998..1002. The initial cutoff_ of
  // -1 forces the first computation.
  if (std::abs(cutoffHz - cutoff_) > 0.002 * cutoff_ || resonance != resonance_) {
    cutoff_ = cutoffHz;
    resonance_ = resonance;
    double g = std::tan(kPi * cutoffHz / kRate);
    k_ = 2.0 - 2.0 * resonance;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double v3 = x - s2_;
  double v1 = a1_ * s1_ + a2_ * v3;
  double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  // The two integrator states carry the filter's memory, so they must be updated after v1 and v2
  // have been taken from their old values.
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  return {float(v2), float(v1), float(x - k_ * v1 - v2)};
}

// highpass calls this too, so using both on one instance for the same sample would advance z_
// twice.
float OnePole::lowpass(float x, double cutoffHz) {
  double a = 1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, 0.49 * kRate) / kRate);
  z_ += a * (x - z_);
  return float(z_);
}

// As in the other designs here, every coefficient is divided by a0, which lets process leave a0
// out. q must not be zero.
Biquad Biquad::lowpass(double hz, double q) {
  double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad b;
  double a0 = 1 + al;
  b.b0_ = (1 - cs) / 2 / a0;
  b.b1_ = (1 - cs) / a0;
  b.b2_ = (1 - cs) / 2 / a0;
  b.a1_ = -2 * cs / a0;
  b.a2_ = (1 - al) / a0;
  return b;
}

Biquad Biquad::highpass(double hz, double q) {
  double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad b;
  double a0 = 1 + al;
  b.b0_ = (1 + cs) / 2 / a0;
  b.b1_ = -(1 + cs) / a0;
  b.b2_ = (1 + cs) / 2 / a0;
  b.a1_ = -2 * cs / a0;
  b.a2_ = (1 - al) / a0;
  return b;
}

Biquad Biquad::bandpass(double hz, double q) {
  double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad b;
  double a0 = 1 + al;
  b.b0_ = al / a0;
  b.b1_ = 0;
  b.b2_ = -al / a0;
  b.a1_ = -2 * cs / a0;
  b.a2_ = (1 - al) / a0;
  return b;
}

Biquad Biquad::peaking(double hz, double q, double gainDb) {
  // A is the square root of the wanted gain, because it enters numerator and denominator alike: +5
  // dB gives A = 1.33 and a centre gain of A * A = 1.78.
  double A = std::pow(10.0, gainDb / 40.0);
  double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad b;
  double a0 = 1 + al / A;
  b.b0_ = (1 + al * A) / a0;
  b.b1_ = -2 * cs / a0;
  b.b2_ = (1 - al * A) / a0;
  b.a1_ = -2 * cs / a0;
  b.a2_ = (1 - al / A) / a0;
  return b;
}

Biquad Biquad::lowShelf(double hz, double gainDb) {
  double A = std::pow(10.0, gainDb / 40.0);
  double w = kTwoPi * hz / kRate, cs = std::cos(w), sn = std::sin(w);
  double al = sn / 2 * std::sqrt(2.0), sq = 2 * std::sqrt(A) * al;
  Biquad b;
  double a0 = (A + 1) + (A - 1) * cs + sq;
  b.b0_ = A * ((A + 1) - (A - 1) * cs + sq) / a0;
  b.b1_ = 2 * A * ((A - 1) - (A + 1) * cs) / a0;
  b.b2_ = A * ((A + 1) - (A - 1) * cs - sq) / a0;
  b.a1_ = -2 * ((A - 1) + (A + 1) * cs) / a0;
  b.a2_ = ((A + 1) + (A - 1) * cs - sq) / a0;
  return b;
}

// The mirror image of lowShelf: the signs of the cosine terms are swapped, so the gain applies
// above hz and low frequencies pass unchanged.
Biquad Biquad::highShelf(double hz, double gainDb) {
  double A = std::pow(10.0, gainDb / 40.0);
  double w = kTwoPi * hz / kRate, cs = std::cos(w), sn = std::sin(w);
  double al = sn / 2 * std::sqrt(2.0), sq = 2 * std::sqrt(A) * al;
  Biquad b;
  double a0 = (A + 1) - (A - 1) * cs + sq;
  b.b0_ = A * ((A + 1) + (A - 1) * cs + sq) / a0;
  b.b1_ = -2 * A * ((A - 1) + (A + 1) * cs) / a0;
  b.b2_ = A * ((A + 1) + (A - 1) * cs - sq) / a0;
  b.a1_ = 2 * ((A - 1) - (A + 1) * cs) / a0;
  b.a2_ = ((A + 1) - (A - 1) * cs - sq) / a0;
  return b;
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value has to move down before the newer one overwrites it.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

// ---- envelopes ----

float adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0.0f;
  // Level as if the note were still held. The release starts from held(gate), so a note let go
  // mid-attack falls from where it was: attack 0.1 and gate 0.05 release from 0.5. A zero attack
  // skips the division.
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * fastExp(-(u - attack) / std::max(decay, 1e-4));
  };
  if (t < gate) return float(held(t));
  double level = held(gate);
  return float(level * fastExp(-(t - gate) / std::max(release, 1e-4)));
}

float percussive(double t, double attack, double tau) {
  if (t < 0) return 0.0f;
  if (t < attack) return float(t / attack);
  return float(fastExp(-(t - attack) / tau));
}

// ---- reverb ----

Reverb::Reverb(double roomSize, double damping, double width) {
  // Delay lengths of the classic room at 44.1 kHz, halved for our rate; the right side is
  // offset a little so the two sides decorrelate.
  static const int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllPass[4] = {556, 441, 341, 225};
  const int spread = 23;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 8; ++i) combs_[side][i].buf.assign((kComb[i] + side * spread) / 2, 0.0f);
    for (int i = 0; i < 4; ++i)
      allPasses_[side][i].buf.assign((kAllPass[i] + side * spread) / 2, 0.0f);
  }
  // The loop gain must stay below 1 or the tail would grow; a roomSize of 0.35 gives 0.798 and 1
  // gives 0.98.
  feedback_ = float(roomSize * 0.28 + 0.7);
  damp_ = float(damping * 0.4);
  // The two weights sum to 1: width 1 keeps the sides apart, width 0 gives both the same mix.
  wet1_ = float(width / 2 + 0.5);
  wet2_ = float((1 - width) / 2);
}

float Reverb::comb(Comb& c, float in) {
  float out = c.buf[c.pos];
  // Low-passing what is fed back makes high frequencies die away sooner than low ones.
  c.store = out * (1 - damp_) + c.store * damp_;
  c.buf[c.pos] = in + c.store * feedback_;
  if (++c.pos == c.buf.size()) c.pos = 0;
  return out;
}

float Reverb::allPass(AllPass& a, float in) {
  float b = a.buf[a.pos];
  a.buf[a.pos] = in + b * 0.5f;
  if (++a.pos == a.buf.size()) a.pos = 0;
  return b - in;
}

// Combs run in parallel and are summed, then the all-passes follow in series. Only the
// reverberation comes out, so the caller adds the dry signal itself.
void Reverb::process(float in, float& outLeft, float& outRight) {
  float x = in * 0.03f;
  float side[2];
  for (int s = 0; s < 2; ++s) {
    float sum = 0;
    for (Comb& c : combs_[s]) sum += comb(c, x);
    for (AllPass& a : allPasses_[s]) sum = allPass(a, sum);
    side[s] = sum;
  }
  outLeft = side[0] * wet1_ + side[1] * wet2_;
  outRight = side[1] * wet1_ + side[0] * wet2_;
}

float DelayLine::read(double delay) const {
  size_t n = buf_.size();
  // pos_ is the next slot to write, so a delay of 1 reads the sample just written. With pos_ = 5,
  // a delay of 2.5 averages slots 2 and 3.
  delay = std::clamp(delay, 1.0, double(n - 2));
  double rp = double(pos_) - delay;
  while (rp < 0) rp += double(n);
  size_t i0 = size_t(rp);
  double f = rp - double(i0);
  size_t i1 = (i0 + 1) % n;
  return float(buf_[i0 % n] * (1.0 - f) + buf_[i1] * f);
}

// ---- whole signals ----

float peakOf(const Signal& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

float rmsOf(const Signal& s) {
  if (s.empty()) return 0.0f;
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return float(std::sqrt(sum / double(s.size())));
}

void scale(Signal& s, float gain) {
  for (float& v : s) v *= gain;
}

void normalisePeak(Signal& s, float peakDb) {
  float p = peakOf(s);
  if (p > 0) scale(s, dbToGain(peakDb) / p);
}

float shortTermLoudnessDb(const Signal& s) {
  const size_t win = samplesFor(0.1);
  if (s.empty()) return -180.0f;
  if (s.size() <= win) return gainToDb(rmsOf(s));
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A running sum of squares over 2205 samples: each step adds the newest and drops the one
    // leaving, and only full windows compete. Shorter signals were measured whole above.
    sum += double(s[i]) * s[i];
    if (i >= win) sum -= double(s[i - win]) * s[i - win];
    if (i + 1 >= win) best = std::max(best, sum);
  }
  return gainToDb(float(std::sqrt(std::max(best, 0.0) / double(win))));
}

void levelTo(Signal& s, float loudDb, float peakCeilingDb) {
  float p = peakOf(s);
  if (p <= 0) return;
  float g = dbToGain(loudDb - shortTermLoudnessDb(s));
  // The peak limit lowers the gain of the whole signal rather than clipping: if loudness asks for
  // +8 dB but the peak allows +3, the result gets +3 and stays quieter than loudDb.
  g = std::min(g, dbToGain(peakCeilingDb) / p);
  scale(s, g);
}

void fadeIn(Signal& s, double seconds) {
  size_t n = std::min(s.size(), samplesFor(seconds));
  for (size_t i = 0; i < n; ++i) s[i] *= float(i) / float(n);
}

void fadeOut(Signal& s, double seconds) {
  size_t n = std::min(s.size(), samplesFor(seconds));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

void trimSilence(Signal& s, float threshold, double padSeconds) {
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  // Nothing exceeded the threshold, so the result is empty and callers must be ready for that.
  // Otherwise only the ends are cut; quiet stretches inside remain.
  if (first == s.size()) {
    s.clear();
    return;
  }
  size_t pad = samplesFor(padSeconds);
  size_t from = first > pad ? first - pad : 0;
  size_t to = std::min(s.size(), last + 1 + pad);
  s = Signal(s.begin() + long(from), s.begin() + long(to));
}

void softClip(Signal& s, float drive) {
  // Dividing by this keeps an input of ±1 at ±1 whatever the drive, which must not be zero.
  float norm = std::tanh(drive);
  for (float& v : s) v = std::tanh(v * drive) / norm;
}

float softLimit(float x, float ceiling) {
  float knee = 0.7f * ceiling;
  float a = std::abs(x);
  if (a <= knee) return x;
  // Joins the straight part with equal value and slope. For a ceiling of 1, an input of 1 comes
  // out at about 0.93.
  float y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
  return x < 0 ? -y : y;
}

void compress(Signal& s, float thresholdDb, float ratio, double attack, double release,
              float makeupDb) {
  double ca = std::exp(-1.0 / (attack * kRate));
  double cr = std::exp(-1.0 / (release * kRate));
  double env = 0;
  float makeup = dbToGain(makeupDb);
  for (float& v : s) {
    double a = std::abs(v);
    env = a > env ? ca * env + (1 - ca) * a : cr * env + (1 - cr) * a;
    float levelDb = gainToDb(float(env));
    float over = levelDb - thresholdDb;
    // With a threshold of -26 dB and ratio 5, an envelope at -16 dB is 10 over and is cut by 8 dB.
    // The makeup gain applies to every sample, including those below the threshold.
    float gainDb = over > 0 ? -over * (1.0f - 1.0f / ratio) : 0.0f;
    v *= dbToGain(gainDb) * makeup;
  }
}

void mixInto(Signal& dst, const Signal& src, size_t offset, float gain) {
  for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
    dst[offset + i] += src[i] * gain;
}

static int16_t toSample(float v) {
  float x = std::round(v * 32767.0f);
  // Clamping must come before the cast, since converting an out-of-range float to int16_t is
  // undefined.
  return int16_t(std::clamp(x, -32768.0f, 32767.0f));
}

std::vector<int16_t> toPcm16(const Signal& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = toSample(s[i]);
  return out;
}

// The length comes from the left channel, so the right must be at least as long.
std::vector<int16_t> toPcm16(const Stereo& s) {
  std::vector<int16_t> out(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    out[2 * i] = toSample(s.left[i]);
    out[2 * i + 1] = toSample(s.right[i]);
  }
  return out;
}

}  // namespace hxd::contentgen::dsp
