#include "tools/contentgen/music/sequencer.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/music/instruments.h"

namespace hxd::contentgen::music {

using namespace dsp;

size_t periodSamples(int periodMs) { return (size_t(periodMs) * 2205 + 50) / 100; }

size_t chunkSamples(int periodMs) { return (size_t(periodMs + kChunkTailMs) * 2205 + 99) / 100; }

namespace {

// How far the kick pushes ducked tracks down at each sample: a quick dip after every kick,
// recovering over about a tenth of a second; kicks late in the period reach around the loop.
Signal kickEnvelope(const ChunkScore& score, const Timing& timing, size_t period, size_t length) {
  std::vector<size_t> onsets;
  for (const Track& t : score.tracks) {
    if (t.instrument != Instrument::Kick) continue;
    for (const Note& n : t.notes)
      onsets.push_back(size_t(n.beat * timing.secondsPerBeat() * kRate));
  }
  Signal env(length, 0.0f);
  if (onsets.empty()) return env;
  std::sort(onsets.begin(), onsets.end());
  for (size_t i = 0; i < length; ++i) {
    size_t pos = i % period;
    // The latest onset at or before pos, else the last one of the previous pass.
    auto it = std::upper_bound(onsets.begin(), onsets.end(), pos);
    double dt =
        it == onsets.begin() ? double(pos + period - onsets.back()) : double(pos - *(it - 1));
    dt /= kRate;
    env[i] = float(std::min(dt / 0.004, 1.0) * std::exp(-dt / 0.11));
  }
  return env;
}

// Runs a send through an effect for two passes of the period and keeps the second, so the
// result is the effect's steady state with the chunk looping (a period is longer than any
// tail); `length` may exceed the period (the tail continues around the loop).
template <class Effect>
Stereo steadyState(const Signal& send, size_t period, size_t length, Effect&& effect) {
  Stereo out(length);
  size_t total = period + length;
  for (size_t k = 0; k < total; ++k) {
    float l, r;
    effect(send[k % period], l, r);
    if (k >= period) {
      out.left[k - period] = l;
      out.right[k - period] = r;
    }
  }
  return out;
}

}  // namespace

Stereo renderChunk(const ChunkScore& score, const Timing& timing, uint32_t seed,
                   TrackCache* cache) {
  const size_t period = periodSamples(timing.periodMs);
  const size_t length = chunkSamples(timing.periodMs);
  const double spb = timing.secondsPerBeat();
  Stereo mix(length);
  Signal reverbSend(period, 0.0f), delaySend(period, 0.0f);
  Signal duckCurve = kickEnvelope(score, timing, period, length);
  HitCache hits;

  for (size_t ti = 0; ti < score.tracks.size(); ++ti) {
    const Track& track = score.tracks[ti];
    const Stereo* known = nullptr;
    if (cache)
      for (const auto& [t, rendered] : cache->tracks)
        if (t == track) known = &rendered;
    Stereo dry = known ? *known : Stereo(length);
    for (size_t ni = 0; !known && ni < track.notes.size(); ++ni) {
      Note n = track.notes[ni];
      // Swing: notes on the off sixteenths come a little late.
      double step = n.beat * kStepsPerBeat;
      if (timing.swing > 0 && std::abs(step - std::round(step)) < 1e-6 &&
          (long(std::round(step)) & 1))
        n.beat += timing.swing / kStepsPerBeat;
      size_t start = size_t(std::lround(n.beat * spb * kRate));
      if (start >= period) continue;
      uint32_t noteSeed = seed * 2654435761u + uint32_t(ti) * 40503u + uint32_t(ni) * 977u;
      playNote(track.instrument, n, track.mix, spb, start, period, noteSeed, hits, dry);
    }
    if (cache && !known) cache->tracks.emplace_back(track, dry);
    if (track.mix.duck > 0) {
      for (size_t i = 0; i < length; ++i) {
        float g = 1.0f - track.mix.duck * duckCurve[i];
        dry.left[i] *= g;
        dry.right[i] *= g;
      }
    }
    for (size_t i = 0; i < length; ++i) {
      mix.left[i] += dry.left[i];
      mix.right[i] += dry.right[i];
    }
    for (size_t i = 0; i < period; ++i) {
      float m = 0.5f * (dry.left[i] + dry.right[i]);
      reverbSend[i] += m * track.mix.reverbSend;
      delaySend[i] += m * track.mix.delaySend;
    }
  }

  Reverb reverb(timing.reverbRoom, timing.reverbDamping);
  Stereo wet = steadyState(reverbSend, period, length,
                           [&](float in, float& l, float& r) { reverb.process(in, l, r); });
  // Ping-pong echo: each repeat crosses to the other side, a little darker each time.
  const double delaySamples = timing.delayBeats * spb * kRate;
  DelayLine dl(size_t(delaySamples) + 4), dr(size_t(delaySamples) + 4);
  OnePole toneL, toneR;
  const float fb = float(timing.delayFeedback);
  Stereo echo = steadyState(delaySend, period, length, [&](float in, float& l, float& r) {
    l = dl.read(delaySamples);
    r = dr.read(delaySamples);
    dl.write(in + fb * toneR.lowpass(r, 3500));
    dr.write(fb * toneL.lowpass(l, 3500));
  });
  const float rg = dbToGain(timing.reverbReturnDb), dg = dbToGain(timing.delayReturnDb);
  for (size_t i = 0; i < length; ++i) {
    mix.left[i] += rg * wet.left[i] + dg * echo.left[i];
    mix.right[i] += rg * wet.right[i] + dg * echo.right[i];
  }
  // The tail after the period only carries what rings on; let it die away by the file's end.
  for (size_t i = period; i < length; ++i) {
    float g = float(length - i) / float(length - period);
    mix.left[i] *= g;
    mix.right[i] *= g;
  }
  return mix;
}

}  // namespace hxd::contentgen::music
