#include "tools/contentgen/sound/effect_synth.h"

#include <algorithm>
#include <functional>
#include <string>

namespace hxd::contentgen {

using namespace dsp;

namespace {

// Renders `seconds` of signal from a per-sample function of the time in seconds.
Signal render(double seconds, const std::function<float(double)>& fn) {
  Signal s(samplesFor(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = fn(double(i) / kRate);
  return s;
}

// Levels and finishes an effect: its loudest 100 ms at `loudDb` (never peaking above -1 dB),
// the tail cut where it has fallen 60 dB below the peak, and a few samples of fade at both
// ends so a restarted buffer never clicks.
Signal finish(Signal s, float loudDb) {
  levelTo(s, loudDb, -1.0f);
  float floor = peakOf(s) * dbToGain(-60.0f);
  size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < floor) --end;
  s.resize(std::min(s.size(), end + samplesFor(0.005)));
  fadeIn(s, 0.0005);
  fadeOut(s, 0.004);
  return s;
}

// ---- shots ----

struct ShotRecipe {
  double length;  // seconds
  double startHz, endHz, sweepTau;
  double width;  // pulse width of the main oscillator
  double decayTau;
  double subMix;    // sine an octave below, for weight
  double noiseMix;  // the crack at the muzzle
  double drive;     // saturation
  double cutoffStart, cutoffEnd;
  double ringHz;  // ring modulation (0: none)
  uint32_t seed;
};

Signal shot(const ShotRecipe& r) {
  Oscillator main, second(0.37), sub;
  Svf filter;
  NoiseStream noise(r.seed);
  Svf crackFilter;
  Signal s = render(r.length, [&](double t) {
    double f = glide(t, r.startHz, r.endHz, r.sweepTau);
    float v = main.pulse(f, r.width) * 0.6f + second.saw(f * 1.007) * 0.4f;
    if (r.ringHz > 0) v *= float(std::sin(kTwoPi * r.ringHz * t) * 0.6 + 0.4);
    v += float(r.subMix) * sub.sine(f * 0.5);
    double cutoff = glide(t, r.cutoffStart, r.cutoffEnd, r.decayTau);
    v = filter.process(v, cutoff, 0.35).low;
    float crack = crackFilter.process(noise.next(), 3500, 0.2).band;
    v += float(r.noiseMix) * crack * percussive(t, 0.0005, 0.012);
    v = std::tanh(v * float(r.drive)) / std::tanh(float(r.drive));
    return v * percussive(t, 0.001, r.decayTau);
  });
  return s;
}

Signal weapon(int level) {
  // Each weapon level sounds heavier and brighter than the one before.
  static const ShotRecipe kShots[5] = {
      // length start  end   tau    width decay  sub  noise drive cut0  cut1  ring  seed
      {0.45, 1700, 330, 0.045, 0.30, 0.050, 0.30, 0.6, 1.5, 6500, 1300, 0, 11},
      {0.50, 1350, 230, 0.060, 0.40, 0.060, 0.45, 0.7, 1.8, 6000, 1000, 0, 12},
      {0.60, 1000, 170, 0.070, 0.25, 0.075, 0.55, 0.8, 2.2, 7000, 900, 190, 13},
      {0.70, 760, 95, 0.080, 0.45, 0.085, 0.80, 0.9, 3.0, 7500, 700, 0, 14},
      {0.35, 2300, 480, 0.028, 0.20, 0.040, 0.50, 1.1, 2.6, 9000, 1800, 0, 15},
  };
  const ShotRecipe& r = kShots[level - 1];
  Signal s = shot(r);
  if (level == 3) {
    // Plasma: a short FM shimmer over the sweep.
    Oscillator mod;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / kRate;
      double f = glide(t, 1800, 300, 0.05);
      s[i] += 0.25f * float(std::sin(kTwoPi * f * t + 3.0 * mod.sine(f * 1.41))) *
              percussive(t, 0.002, 0.05);
    }
  }
  if (level == 4) {
    // A thump under the heavy pulse.
    Oscillator thump;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / kRate;
      s[i] += 0.7f * thump.sine(glide(t, 140, 45, 0.04)) * percussive(t, 0.001, 0.07);
    }
  }
  static const float kLoud[5] = {-18.0f, -18.0f, -17.5f, -17.5f, -19.0f};
  return finish(s, kLoud[level - 1]);
}

Signal enemyFire() {
  // Lower and buzzier than any of the player's weapons, so an incoming shot is told apart.
  Oscillator a, b(0.5), c;
  Svf f;
  NoiseStream noise(21);
  Signal s = render(0.6, [&](double t) {
    double hz = glide(t, 620, 140, 0.07);
    float v = a.saw(hz) * 0.5f + b.saw(hz * 1.5 * 1.01) * 0.3f + c.pulse(hz * 0.5, 0.2) * 0.4f;
    v *= float(0.55 + 0.45 * std::sin(kTwoPi * 70.0 * t));  // the buzz
    v = f.process(v, glide(t, 4200, 700, 0.08), 0.5).low;
    v += 0.4f * noise.next() * percussive(t, 0.0005, 0.008);
    v = std::tanh(v * 2.2f);
    return v * percussive(t, 0.002, 0.075);
  });
  return finish(s, -18.0f);
}

// ---- clicks ----

Signal emptyClick() {
  // A dry hammer fall: two metallic ticks.
  NoiseStream noise(31);
  Svf f;
  Signal s = render(0.15, [&](double t) {
    auto tick = [&](double t0, double hz, float amp) {
      double u = t - t0;
      if (u < 0) return 0.0f;
      return amp * float(std::sin(kTwoPi * hz * u)) * percussive(u, 0.0002, 0.006);
    };
    float n = f.process(noise.next(), 2600, 0.6).band;
    float v = n * (percussive(t, 0.0002, 0.004) + 0.5f * percussive(t - 0.035, 0.0002, 0.003));
    v += tick(0.0, 1900, 0.6f) + tick(0.035, 2300, 0.35f);
    return v;
  });
  return finish(s, -24.0f);
}

Signal emptyNuke() {
  // A hollow clunk and a short falling "denied" tone.
  Oscillator thunk, tone;
  NoiseStream noise(32);
  Svf nf, tf;
  Signal s = render(0.7, [&](double t) {
    float v = thunk.sine(glide(t, 170, 85, 0.03)) * percussive(t, 0.001, 0.06);
    v += 0.4f * nf.process(noise.next(), 900, 0.3).band * percussive(t, 0.001, 0.03);
    if (t > 0.05) {
      double u = t - 0.05;
      float w = tone.pulse(glide(u, 240, 120, 0.12), 0.35);
      v += 0.35f * tf.process(w, 1400, 0.2).low * percussive(u, 0.005, 0.09);
    }
    return v;
  });
  return finish(s, -16.0f);
}

Signal keyClick() {
  NoiseStream noise(41);
  Svf f;
  Signal s = render(0.08, [&](double t) {
    float v = f.process(noise.next(), 3800, 0.5).band * percussive(t, 0.0002, 0.003);
    v += 0.5f * float(std::sin(kTwoPi * 2200 * t)) * percussive(t, 0.0002, 0.004);
    return v;
  });
  return finish(s, -25.0f);
}

// ---- menu ----

float bell(double t, double hz, double index, double tau) {
  // Two-operator FM with a decaying index: bright attack, pure tail.
  double i = index * std::exp(-t / (tau * 0.4));
  return float(std::sin(kTwoPi * hz * t + i * std::sin(kTwoPi * hz * 2.0 * t))) *
         percussive(t, 0.002, tau);
}

Signal menuMove() {
  Signal s = render(0.2, [&](double t) {
    double hz = glide(t, 940, 880, 0.02);
    return float(std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 2 * hz * t)) *
           percussive(t, 0.002, 0.018);
  });
  return finish(s, -20.0f);
}

Signal menuSelect() {
  Signal s = render(0.7, [&](double t) {
    float v = bell(t, 659.3, 1.5, 0.08);
    if (t > 0.07) v += bell(t - 0.07, 987.8, 1.5, 0.10);
    return v;
  });
  return finish(s, -15.0f);
}

Signal collected() {
  // A rising three-note sparkle.
  NoiseStream noise(81);
  Svf hp;
  Signal s = render(1.2, [&](double t) {
    static const double kNotes[3] = {1318.5, 1661.2, 1975.5};
    float v = 0;
    for (int k = 0; k < 3; ++k) {
      double u = t - 0.045 * k;
      if (u >= 0) v += bell(u, kNotes[k], 1.2, k == 2 ? 0.14 : 0.06) * (k == 2 ? 0.9f : 0.7f);
    }
    v += 0.15f * hp.process(noise.next(), 7000, 0.1).high * percussive(t - 0.09, 0.01, 0.08);
    return v;
  });
  return finish(s, -13.0f);
}

Signal extraLifeJingle() {
  // A bright major arpeggio ending on a held chord with vibrato.
  Oscillator lead[4], layer[4], third;
  Svf f;
  Signal s = render(2.0, [&](double t) {
    static const double kArp[4] = {523.25, 659.26, 783.99, 1046.5};
    float v = 0;
    for (int k = 0; k < 4; ++k) {
      double u = t - 0.085 * k;
      double gate = k == 3 ? 0.55 : 0.075;
      float env = adsr(u, gate, 0.004, 0.05, 0.6, 0.08);
      double vib = k == 3 ? 1.0 + 0.006 * std::sin(kTwoPi * 6.0 * std::max(u - 0.12, 0.0)) : 1.0;
      v += env *
           (lead[k].pulse(kArp[k] * vib, 0.25) * 0.5f + layer[k].saw(kArp[k] * vib * 1.004) * 0.2f);
      if (k == 3) v += env * 0.4f * third.pulse(kArp[1] * 2 * vib, 0.5);
    }
    return f.process(v, 5000, 0.1).low;
  });
  // A small room so it sparkles instead of buzzing.
  Reverb room(0.5, 0.5);
  for (float& x : s) {
    float l, r;
    room.process(x, l, r);
    x += 0.35f * (l + r);
  }
  return finish(s, -12.0f);
}

// ---- explosions ----

struct BlastRecipe {
  double length;
  double boomStartHz, boomEndHz, boomTau, boomLevel;
  double noiseCutStart, noiseCutEnd, noiseSweepTau, noiseTau, noiseLevel;
  double crackleRate, crackleTau, crackleLevel;
  double rumbleTau, rumbleLevel;
  double secondHitDelay;  // a later thud (0: none)
  uint32_t seed;
};

Signal blast(const BlastRecipe& r) {
  Oscillator boom, thud;
  NoiseStream noise(r.seed), crackle(r.seed + 1);
  Svf body, body2, rumble, crackFilter;
  Signal s = render(r.length, [&](double t) {
    float v = float(r.boomLevel) *
              boom.sine(glide(t, r.boomStartHz, r.boomEndHz, r.boomTau * 0.5)) *
              percussive(t, 0.002, r.boomTau);
    float n = noise.next();
    double cut = glide(t, r.noiseCutStart, r.noiseCutEnd, r.noiseSweepTau);
    float b = body2.process(body.process(n, cut, 0.2).low, cut, 0.1).low;
    v += float(r.noiseLevel) * b * percussive(t, 0.004, r.noiseTau);
    v += float(r.rumbleLevel) * rumble.process(n, 160, 0.3).low * 3.0f *
         percussive(t, 0.03, r.rumbleTau);
    // Crackle: sparse clicks whose density thins out.
    float c = crackle.next();
    float density = float(r.crackleRate * std::exp(-t / r.crackleTau));
    float pop = std::abs(c) > 1.0f - density / kRate * 2.0f ? (c > 0 ? 1.0f : -1.0f) : 0.0f;
    v += float(r.crackleLevel) * crackFilter.process(pop, 2500, 0.5).band * 4.0f *
         float(std::exp(-t / r.crackleTau));
    if (r.secondHitDelay > 0 && t > r.secondHitDelay) {
      double u = t - r.secondHitDelay;
      v += 0.6f * float(r.boomLevel) * thud.sine(glide(u, 90, 35, 0.08)) *
           percussive(u, 0.003, 0.22);
    }
    return v;
  });
  softClip(s, 1.6f);
  compress(s, -10.0f, 2.0f, 0.002, 0.15, 0.0f);
  return s;
}

Signal explosion(int variant) {
  static const BlastRecipe kBlasts[3] = {
      // length  boom: start end tau lvl | noise: cut0 cut1 sweep tau lvl | crackle: rate tau lvl |
      // rumble tau lvl | 2nd | seed
      {2.0, 120, 38, 0.25, 1.0, 6000, 180, 0.25, 0.22, 0.9, 900, 0.25, 0.45, 0.40, 0.6, 0.0, 701},
      {1.6, 95, 42, 0.18, 0.7, 8000, 350, 0.2, 0.18, 1.0, 1800, 0.22, 0.6, 0.32, 0.4, 0.0, 1301},
      {2.4, 75, 26, 0.40, 1.1, 2800, 110, 0.45, 0.30, 0.8, 400, 0.25, 0.25, 0.50, 0.9, 0.14, 1401},
  };
  Signal s = blast(kBlasts[variant]);
  fadeOut(s, 0.5);
  return finish(s, -16.0f);
}

// ---- hull hits ----

struct HitRecipe {
  double modes[5];  // Hz
  double taus[5];   // seconds
  double noiseTau, noiseLevel, noiseHz;
  double thumpHz, thumpLevel;
  double length;
  uint32_t seed;
};

Signal hullHit(int variant) {
  // One recipe a line, laid out by hand.
  // clang-format off
  static const HitRecipe kHits[3] = {
      // a clang
      {{410, 1127, 1873, 2660, 3710}, {0.16, 0.12, 0.09, 0.06, 0.05}, 0.012, 0.8, 3000, 110, 0.6, 1.0, 1501},
      // a dull thunk, more body than ring
      {{230, 590, 1010, 1580, 2230}, {0.08, 0.06, 0.05, 0.04, 0.03}, 0.020, 0.9, 1500, 90, 1.0, 0.7, 1601},
      // a crunch: gritty noise over a short ring
      {{520, 1390, 2210, 3180, 4330}, {0.10, 0.08, 0.06, 0.05, 0.04}, 0.045, 1.2, 2200, 120, 0.7, 0.8, 1701},
  };
  // clang-format on
  const HitRecipe& r = kHits[variant];
  NoiseStream noise(r.seed);
  Svf nf;
  Oscillator thump;
  Signal s = render(r.length, [&](double t) {
    float v = 0;
    for (int k = 0; k < 5; ++k) {
      double phase = double(noiseAt(r.seed + 7, uint32_t(k))) * kPi;
      v += float(std::sin(kTwoPi * r.modes[k] * t + phase)) * percussive(t, 0.0005, r.taus[k]) *
           float(1.0 / (1 + k * 0.5));
    }
    v *= 0.6f;
    v += float(r.noiseLevel) * nf.process(noise.next(), r.noiseHz, 0.3).band *
         percussive(t, 0.0005, r.noiseTau);
    v += float(r.thumpLevel) * thump.sine(glide(t, r.thumpHz * 1.8, r.thumpHz, 0.02)) *
         percussive(t, 0.001, 0.05);
    return v;
  });
  softClip(s, 1.4f);
  return finish(s, -15.0f);
}

// ---- teleport and bomb ----

Signal teleport() {
  // Partials gliding up through a fluttering shimmer, dissolving at the top.
  NoiseStream noise(181);
  Svf shimmer;
  Oscillator p[4];
  Signal s = render(2.6, [&](double t) {
    double base = glide(t, 180, 1500, 0.35);
    float v = 0;
    for (int k = 0; k < 4; ++k) v += p[k].sine(base * (1 + k) * (1 + 0.003 * k)) / float(1 + k);
    v *= float(0.6 + 0.4 * std::sin(kTwoPi * 19.0 * t));
    v += 0.5f * shimmer.process(noise.next(), glide(t, 400, 6000, 0.3), 0.85).band;
    return v * adsr(t, 0.45, 0.06, 0.3, 0.8, 0.18);
  });
  Reverb room(0.7, 0.3);
  Signal wet(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float l, r;
    room.process(s[i], l, r);
    wet[i] = l + r;
  }
  mixInto(s, wet, 0, 0.5f);
  return finish(s, -15.0f);
}

Signal nuke() {
  // A deep whoomp, a whoosh that opens and closes, and a falling discharge.
  NoiseStream noise(191);
  Svf whoosh, zapFilter;
  Oscillator sub, zap, zap2;
  Signal s = render(3.2, [&](double t) {
    float v = 1.1f * sub.sine(glide(t, 75, 28, 0.25)) * percussive(t, 0.004, 0.55);
    double cut = 300 + 5500 * std::exp(-std::pow((t - 0.35) / 0.3, 2.0)) + 200 * std::exp(-t);
    v += 0.9f * whoosh.process(noise.next(), cut, 0.5).low * adsr(t, 0.7, 0.05, 0.3, 0.7, 0.45);
    double hz = glide(t, 1400, 55, 0.35);
    float z = zap.saw(hz) * 0.5f + zap2.saw(hz * 1.01) * 0.5f;
    z *= float(0.5 + 0.5 * std::sin(kTwoPi * 31.0 * t));
    v +=
        0.45f * zapFilter.process(z, glide(t, 6000, 400, 0.4), 0.6).low * percussive(t, 0.01, 0.45);
    return v;
  });
  softClip(s, 1.5f);
  Reverb hall(0.85, 0.4);
  Signal wet(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float l, r;
    hall.process(s[i], l, r);
    wet[i] = l + r;
  }
  mixInto(s, wet, 0, 0.35f);
  fadeOut(s, 0.3);
  return finish(s, -13.0f);
}

struct Recipe {
  const char* file;
  std::function<Signal()> make;
};

const Recipe kRecipes[] = {
    {"weapon2.wav", [] { return weapon(1); }},
    {"weapon5.wav", [] { return weapon(2); }},
    {"weapon4.wav", [] { return weapon(3); }},
    {"weapon6.wav", [] { return weapon(4); }},
    {"weapon7.wav", [] { return weapon(5); }},
    {"empty.wav", emptyClick},
    {"emptynuke.wav", emptyNuke},
    {"expl1.wav", [] { return explosion(0); }},
    {"collected.wav", collected},
    {"menymove.wav", menuMove},
    {"menysel.wav", menuSelect},
    {"sclick.wav", keyClick},
    {"expln1.wav", [] { return explosion(1); }},
    {"expln2.wav", [] { return explosion(2); }},
    {"hullhit1.wav", [] { return hullHit(0); }},
    {"hullhit2.wav", [] { return hullHit(1); }},
    {"hullhit3.wav", [] { return hullHit(2); }},
    {"teleport.wav", teleport},
    {"nuke.wav", nuke},
    {"enemyfire.wav", enemyFire},
    {"extralife.wav", extraLifeJingle},
};

}  // namespace

std::vector<std::string> synthEffectFiles() {
  std::vector<std::string> files;
  for (const Recipe& r : kRecipes) files.push_back(r.file);
  return files;
}

Signal synthEffect(std::string_view file) {
  for (const Recipe& r : kRecipes)
    if (file == r.file) return r.make();
  return {};
}

}  // namespace hxd::contentgen
