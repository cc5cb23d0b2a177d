/*
 * Synthesises notes one at a time and adds them to a stereo buffer, so notes may overlap. playNote
 * sends a pitched note straight to voice, which sets up the instrument's oscillators and filters
 * and passes a per-sample function to renderVoice for timing, pan, level and fades. A drum goes
 * that way only on its first strike, into a buffer of its own; the result stays in the caller's
 * HitCache, and playNote mixes it in with each strike's own level and pan.
 */
#include "tools/contentgen/music/instruments.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen::music {

using namespace dsp;

namespace {

struct Frame {
  float l, r;
};

// Renders `seconds` of a voice from a per-sample function of the time since the onset,
// panned, into `out`, ending with a short fade at `limit` and at the voice's own end (so a
// tail cut for speed never clicks).
template <class F>
void renderVoice(double seconds, size_t start, size_t limit, float gain, float pan, Stereo& out,
                 F&& sample) {
  const size_t fade = samplesFor(0.006);
  size_t n = samplesFor(seconds);
  // Capped at n, so a voice shorter than 15 ms fades over its whole length instead of starting
  // part-way down.
  const size_t endFade = std::min(n, samplesFor(0.015));
  // Pan -1 to 1 maps to an angle of 0 to a quarter turn, and cosine and sine keep the total power
  // constant. The factor sqrt(2) makes the centre neutral: pan 0 gives 0.7071 * 1.4142 = 1 on both
  // sides, while pan -1 gives 1.414 on the left and 0 on the right.
  float angle = float((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
  float gl = std::cos(angle) * float(std::sqrt(2.0)) * gain;
  float gr = std::sin(angle) * float(std::sqrt(2.0)) * gain;
  for (size_t i = 0; i < n; ++i) {
    size_t at = start + i;
    if (at >= limit || at >= out.size()) break;
    float g = 1.0f;
    if (at + fade > limit) g = float(limit - at) / float(fade);
    if (i + endFade > n) g *= float(n - i) / float(endFade);
    // Called once per sample in time order, because the oscillators and filters that `sample`
    // captures carry state from one call to the next.
    Frame f = sample(double(i) / kRate);
    out.left[at] += f.l * gl * g;
    out.right[at] += f.r * gr * g;
  }
}

Frame mono(float v) { return {v, v}; }

// The metallic cluster under the hats and cymbals: six square waves at unrelated pitches.
struct Metal {
  Oscillator o[6];
  float next(double scale) {
    static const double kHz[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    float v = 0;
    for (int k = 0; k < 6; ++k) v += o[k].pulse(kHz[k] * scale, 0.5);
    return v / 6.0f;
  }
};

}  // namespace

namespace {

// Instruments listed here are rendered through the cache. Their voices may not depend on the
// note's length or the tempo, may read the pitch only if the key in playNote holds it, and have to
// fit in the 3 seconds rendered there.
bool isDrum(Instrument i) {
  switch (i) {
    case Instrument::Kick:
    case Instrument::Snare:
    case Instrument::Clap:
    case Instrument::Rim:
    case Instrument::HatClosed:
    case Instrument::HatOpen:
    case Instrument::Crash:
    case Instrument::Shaker:
    case Instrument::Tom: return true;
    default: return false;
  }
}

void voice(Instrument instrument, const Note& note, const Mix& mix, double secondsPerBeat,
           size_t start, size_t limit, uint32_t seed, Stereo& out);

}  // namespace

void playNote(Instrument instrument, const Note& note, const Mix& mix, double secondsPerBeat,
              size_t start, size_t limit, uint32_t seed, HitCache& cache, Stereo& out) {
  if (!isDrum(instrument)) {
    voice(instrument, note, mix, secondsPerBeat, start, limit, seed, out);
    return;
  }
  // Tom is the only drum voice that reads the pitch, so the others share one entry whatever
  // note.midi says. The seed is left out of the key, so later strikes repeat the noise of the
  // first.
  auto key = std::make_tuple(int(instrument), mix.brightness,
                             instrument == Instrument::Tom ? note.midi : 0.0);
  auto it = cache.hits.find(key);
  if (it == cache.hits.end()) {
    // Render the hit once, at full level, left channel only.
    Note unit = note;
    unit.velocity = 1.0f;
    Mix plain = mix;
    plain.gainDb = 0;
    // Hard left puts the voice in the left channel at sqrt(2) times its level; the scaling after
    // the trim takes that factor out again.
    plain.pan = -1;
    // Three seconds hold the longest drum voice, the crash. Shorter ones leave exact zeros behind
    // them, which are trimmed so that mixing does not run over silence.
    Stereo hit(samplesFor(3.0));
    voice(instrument, unit, plain, secondsPerBeat, 0, hit.size(), seed, hit);
    size_t end = hit.size();
    while (end > 0 && hit.left[end - 1] == 0.0f) --end;
    hit.left.resize(end);
    for (float& v : hit.left) v *= float(1.0 / std::sqrt(2.0));
    it = cache.hits.emplace(key, std::move(hit.left)).first;
  }
  const Signal& hit = it->second;
  // The fade at the hit's own end is already in the stored samples; the one at `limit` depends on
  // where this strike falls, so it is applied here.
  const size_t fade = samplesFor(0.006);
  float gain = dbToGain(mix.gainDb) * note.velocity;
  float angle = float((std::clamp(mix.pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
  float gl = std::cos(angle) * float(std::sqrt(2.0)) * gain;
  float gr = std::sin(angle) * float(std::sqrt(2.0)) * gain;
  for (size_t i = 0; i < hit.size(); ++i) {
    size_t at = start + i;
    if (at >= limit || at >= out.size()) break;
    float g = at + fade > limit ? float(limit - at) / float(fade) : 1.0f;
    out.left[at] += hit[i] * gl * g;
    out.right[at] += hit[i] * gr * g;
  }
}

namespace {

void voice(Instrument instrument, const Note& note, const Mix& mix, double secondsPerBeat,
           size_t start, size_t limit, uint32_t seed, Stereo& out) {
  const float gain = dbToGain(mix.gainDb) * note.velocity;
  const float pan = mix.pan;
  // Seconds for which the note is held. The drum voices ignore it; voices shaped by adsr render a
  // tail beyond it that is longer than their release time, so the release is not cut off.
  const double gate = note.beats * secondsPerBeat;
  const double hz = midiToHz(note.midi);
  const double bright = mix.brightness;
  NoiseStream noise(seed);

  switch (instrument) {
    case Instrument::Kick: {
      Oscillator body;
      Svf click;
      // The pitch drops from 158 Hz at the onset toward 48 Hz: after 35 ms it is 48 + 110 / e,
      // about 88 Hz. A very short burst of high-passed noise supplies the attack, and tanh rounds
      // off the sum.
      renderVoice(0.5, start, limit, gain, pan, out, [&](double t) {
        float v = body.sine(48.0 + 110.0 * fastExp(-t / 0.035)) * percussive(t, 0.001, 0.2);
        v += 0.25f * click.process(noise.next(), 4000, 0.1).high * float(fastExp(-t / 0.003));
        return mono(0.45f * std::tanh(1.6f * v));
      });
      break;
    }
    case Instrument::Snare: {
      Oscillator a, b;
      Svf nf;
      renderVoice(0.4, start, limit, gain, pan, out, [&](double t) {
        float v = 0.5f * a.sine(185 * (1 + 0.3 * fastExp(-t / 0.01))) * float(fastExp(-t / 0.05));
        v += 0.25f * b.sine(330) * float(fastExp(-t / 0.03));
        Svf::Out n = nf.process(noise.next(), 2200 * bright, 0.2);
        v += (0.5f * n.band + 0.45f * n.high) * percussive(t, 0.0005, 0.11);
        return mono(1.4f * v);
      });
      break;
    }
    case Instrument::Clap: {
      Svf bp;
      renderVoice(0.45, start, limit, gain, pan, out, [&](double t) {
        // Three quick decays start at 0, 11 and 22 ms, and a longer tail follows from 30 ms. The
        // comparison silences each burst before its start, where the clamped exponent alone would
        // give 1.
        float env = 0;
        for (int k = 0; k < 3; ++k)
          env += float(fastExp(-std::max(0.0, t - 0.011 * k) / 0.004)) * (t >= 0.011 * k);
        env += 0.8f * percussive(t - 0.03, 0.002, 0.12);
        return mono(2.8f * bp.process(noise.next(), 1200 * bright, 0.5).band * env);
      });
      break;
    }
    case Instrument::Rim: {
      Svf bp;
      renderVoice(0.12, start, limit, gain, pan, out, [&](double t) {
        float v = sinCycles(1700 * t) * float(fastExp(-t / 0.012));
        v += bp.process(noise.next(), 3000, 0.6).band * float(fastExp(-t / 0.006));
        return mono(1.2f * v);
      });
      break;
    }
    case Instrument::HatClosed:
    case Instrument::HatOpen: {
      Metal metal;
      Svf hp;
      double tau = instrument == Instrument::HatClosed ? 0.028 : 0.16;
      renderVoice(tau * 7, start, limit, gain, pan, out, [&](double t) {
        float src = 0.6f * metal.next(1.7) + 0.5f * noise.next();
        return mono(2.5f * hp.process(src, 7200 * bright, 0.3).high * percussive(t, 0.0007, tau));
      });
      break;
    }
    case Instrument::Crash: {
      Metal metal;
      Svf hp;
      renderVoice(3.0, start, limit, gain, pan, out, [&](double t) {
        float src = 0.4f * metal.next(2.1) + 0.7f * noise.next();
        float v = hp.process(src, 5000 * bright, 0.1).high * percussive(t, 0.002, 0.8);
        return Frame{v, 0.9f * v};
      });
      break;
    }
    case Instrument::Shaker: {
      Svf bp;
      renderVoice(0.2, start, limit, gain, pan, out, [&](double t) {
        return mono(2.0f * bp.process(noise.next(), 6500 * bright, 0.4).band *
                    percussive(t, 0.008, 0.035));
      });
      break;
    }
    case Instrument::Tom: {
      Oscillator o;
      renderVoice(0.7, start, limit, gain, pan, out, [&](double t) {
        double f = hz * (1.0 + 0.5 * fastExp(-t / 0.05));
        float v = o.sine(f) * percussive(t, 0.001, 0.22);
        v += 0.15f * noise.next() * float(fastExp(-t / 0.01));
        return mono(std::tanh(1.3f * v));
      });
      break;
    }
    case Instrument::Bass: {
      Oscillator saw, sub;
      Svf lp;
      renderVoice(gate + 0.2, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.003, 0.15, 0.75, 0.04);
        double cut = (180.0 + 1400.0 * fastExp(-t / 0.09)) * bright;
        float v = lp.process(saw.saw(hz), cut, 0.35).low * 0.8f + sub.sine(hz) * 0.55f;
        return mono(std::tanh(1.4f * v) * env);
      });
      break;
    }
    case Instrument::AcidBass: {
      Oscillator saw;
      Svf lp;
      // The accent opens the filter further: at brightness 1 the cutoff starts at 260 + 2400 * 1.6
      // = 4100 Hz instead of 2660 Hz. The test is strict, so melody's 0.85 stays unaccented, while
      // the 0.9 that chordLine gives its full steps passes.
      float accent = note.velocity > 0.85f ? 1.6f : 1.0f;
      renderVoice(gate + 0.15, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.002, 0.1, 0.6, 0.03);
        double cut = (260.0 + 2400.0 * accent * fastExp(-t / 0.11)) * bright;
        float v = lp.process(saw.saw(hz), cut, 0.82).low;
        return mono(std::tanh(2.2f * v) * env * 0.5f);
      });
      break;
    }
    case Instrument::SubBass: {
      Oscillator o, h;
      renderVoice(gate + 0.15, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.01, 0.3, 0.9, 0.06);
        return mono(0.55f * (o.sine(hz) + 0.15f * h.triangle(hz * 2)) * env);
      });
      break;
    }
    case Instrument::ReeseBass: {
      Oscillator a, b(0.3), s;
      Svf la, lb;
      renderVoice(gate + 0.2, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.02, 0.4, 0.85, 0.08);
        // The cutoff swings between 490 and 910 Hz every two seconds at brightness 1. The saws,
        // one to a side, lie 0.8 % apart, so at 55 Hz they drift against each other at 0.44 Hz;
        // the shared sine keeps the low end centred.
        double cut = 700.0 * bright * (1.0 + 0.3 * sinCycles(0.5 * t));
        float l = la.process(a.saw(hz * 0.996), cut, 0.3).low;
        float r = lb.process(b.saw(hz * 1.004), cut, 0.3).low;
        float sub = 0.6f * s.sine(hz);
        return Frame{std::tanh(1.5f * (l + sub)) * env * 0.5f,
                     std::tanh(1.5f * (r + sub)) * env * 0.5f};
      });
      break;
    }
    case Instrument::Pad:
    case Instrument::Strings: {
      // Four detuned saws, two to each side, through a slowly breathing low-pass.
      Oscillator o[4] = {Oscillator(0.0), Oscillator(0.25), Oscillator(0.5), Oscillator(0.75)};
      Svf fl, fr;
      const bool strings = instrument == Instrument::Strings;
      // Order matters: the first two go left and the last two right, so each side has one saw
      // above the note and one below it, mirrored between the sides.
      const double detune[4] = {-0.0105, 0.0042, -0.0042, 0.0105};
      const double attack = strings ? 0.5 : 0.3;
      const double baseCut = (strings ? 2400.0 : 1500.0) * bright;
      renderVoice(gate + 0.45, start, limit, gain * 0.45f, pan, out, [&](double t) {
        float env = adsr(t, gate, attack, 0.6, 0.85, 0.35);
        double vib = strings ? 1.0 + 0.003 * sinCycles(5.0 * t) * std::min(t / 0.6, 1.0) : 1.0;
        double cut = baseCut * (1.0 + 0.25 * sinCycles(0.23 * t + 0.16));
        float l = o[0].saw(hz * (1 + detune[0]) * vib) + o[1].saw(hz * (1 + detune[1]) * vib);
        float r = o[2].saw(hz * (1 + detune[2]) * vib) + o[3].saw(hz * (1 + detune[3]) * vib);
        return Frame{fl.process(l, cut, 0.15).low * env, fr.process(r, cut, 0.15).low * env};
      });
      break;
    }
    case Instrument::Pluck: {
      Oscillator a, b;
      Svf lp;
      renderVoice(gate + 0.35, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.002, 0.18, 0.25, 0.12);
        double cut = (500.0 + 4200.0 * fastExp(-t / 0.07)) * bright;
        float v = 0.6f * a.pulse(hz, 0.3) + 0.4f * b.saw(hz * 1.003);
        return mono(lp.process(v, cut, 0.3).low * env);
      });
      break;
    }
    case Instrument::Bell: {
      // Two-operator FM at an unrelated ratio; short notes ring shorter, so quick arpeggios
      // stay clear.
      const double tau = gate < 0.3 ? 0.45 : 0.9;
      renderVoice(gate + 4 * tau, start, limit, gain, pan, out, [&](double t) {
        // sinCycles counts in whole cycles, so the modulation index of 2.2 radians is divided by 2
        // pi. As it decays, the bell goes from bright to nearly a plain sine.
        double index = 2.2 * fastExp(-t / 0.35) / kTwoPi;
        float v = sinCycles(hz * t + index * sinCycles(hz * 3.5 * t));
        v += 0.3f * sinCycles(hz * 2.0 * t) * float(fastExp(-t / 0.4));
        return mono(0.6f * v * percussive(t, 0.003, tau));
      });
      break;
    }
    case Instrument::Lead: {
      Oscillator a, b, c;
      Svf lp;
      renderVoice(gate + 0.3, start, limit, gain, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.008, 0.25, 0.7, 0.1);
        // There is no vibrato for the first 150 ms, then its depth rises to 0.45 % by 350 ms, so
        // short notes stay steady.
        double vib = 1.0 + 0.0045 * sinCycles(5.5 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        float v = 0.45f * a.saw(hz * vib) + 0.35f * b.saw(hz * vib * 1.0035) +
                  0.3f * c.pulse(hz * vib * 0.5, 0.4);
        double cut = (2600.0 + 1500.0 * fastExp(-t / 0.15)) * bright;
        return mono(lp.process(v, cut, 0.25).low * env);
      });
      break;
    }
    case Instrument::Stab: {
      Oscillator o[5] = {Oscillator(0.1), Oscillator(0.3), Oscillator(0.5), Oscillator(0.7),
                         Oscillator(0.9)};
      Svf fl, fr;
      const double detune[5] = {-0.012, -0.005, 0.0, 0.005, 0.012};
      renderVoice(gate + 0.25, start, limit, gain * 0.4f, pan, out, [&](double t) {
        float env = adsr(t, gate, 0.002, 0.12, 0.35, 0.09);
        double cut = (900.0 + 4500.0 * fastExp(-t / 0.1)) * bright;
        // The undetuned saw is shared by both sides and stepped once per sample; calling it for
        // each side would advance its phase twice and double its pitch.
        float mid = 0.5f * o[2].saw(hz);
        float l = o[0].saw(hz * (1 + detune[0])) + o[1].saw(hz * (1 + detune[1])) + mid;
        float r = o[3].saw(hz * (1 + detune[3])) + o[4].saw(hz * (1 + detune[4])) + mid;
        return Frame{fl.process(l, cut, 0.2).low * env, fr.process(r, cut, 0.2).low * env};
      });
      break;
    }
  }
}

}  // namespace

}  // namespace hxd::contentgen::music
