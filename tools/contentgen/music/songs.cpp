/*
 * Composes seven songs as data and hands one out by its module file name. A song function sets
 * timing, key and chord lists, then builds chunks with a chaining class: a call turns pattern text
 * into notes through the functions of score.h and appends them as one track. Finished scores go
 * into the song's chunk list, and the play order refers to them by position, so inserting or
 * moving a chunk means renumbering that order. Chord lists count scale degrees from 0, melody text
 * from 1.
 */
#include "tools/contentgen/music/songs.h"

#include <functional>
#include <utility>

namespace hxd::contentgen::music {

namespace {

using I = Instrument;

// Builds one chunk's score against a key and a chord per bar.
class Chunk {
 public:
  // The number of chords fixes the chunk's length: four chords of 16 sixteenths make 64 steps, or
  // 16 beats. That must agree with beatsPerChunk in the song's timing, because the renderer skips
  // notes starting past the period and leaves silence where the bars run out early.
  Chunk(const Key& key, std::vector<int> chords, int stepsPerBar = 16)
      : key_(key), chords_(std::move(chords)), stepsPerBar_(stepsPerBar) {}

  int steps() const { return int(chords_.size()) * stepsPerBar_; }

  // The pattern wraps around until the whole chunk is filled, so one bar of text serves all bars.
  // The pitch matters for toms; other drums ignore it.
  Chunk& drums(I inst, const char* pattern, Mix mix, double midi = 60) {
    return add(inst, mix, drumSteps(pattern, steps(), midi));
  }
  // Pattern letters name chord tones, not fixed pitches, so the same text follows the harmony when
  // it is given another chord list.
  Chunk& line(I inst, const char* pattern, int octave, Mix mix) {
    return add(inst, mix, chordLine(pattern, key_, chords_, stepsPerBar_, octave));
  }
  Chunk& arp(I inst, const char* pattern, int octave, Mix mix) {
    return add(inst, mix, arpeggio(pattern, key_, chords_, stepsPerBar_, octave));
  }
  Chunk& held(I inst, int octave, bool sevenths, Mix mix) {
    return add(inst, mix, heldChords(key_, chords_, stepsPerBar_, octave, sevenths));
  }
  Chunk& struck(I inst, const char* pattern, int octave, bool sevenths, Mix mix) {
    return add(inst, mix, struckChords(pattern, key_, chords_, stepsPerBar_, octave, sevenths));
  }
  // Degrees here are relative to the key, not to the bar's chord, so a melody has to be written to
  // suit the chord list it is played over. Its lengths must add up to exactly steps(): 64 for four
  // bars, 32 for two.
  Chunk& tune(I inst, const char* text, int octave, Mix mix) {
    return add(inst, mix, melody(text, key_, octave, steps()));
  }
  // A tom run over the last `beats` beats of the chunk, falling through `pitches`.
  Chunk& tomFill(double beats, std::vector<double> pitches, Mix mix) {
    std::vector<Note> notes;
    // A fraction of a sixteenth is cut off. The fill must not be longer than the chunk, or the
    // start below turns negative.
    int n = int(beats * kStepsPerBeat);
    double from = double(steps()) / kStepsPerBeat - beats;
    // Integer division spreads the pitches over the hits, whatever their number. Six pitches over
    // 2 beats give 8 hits with indices 0, 0, 1, 2, 3, 3, 4, 5. At least one pitch is needed.
    // Velocity climbs from 0.55 and stops short of 1: the eighth hit gets about 0.94.
    for (int i = 0; i < n; ++i)
      notes.push_back({from + double(i) / kStepsPerBeat, 0.25,
                       pitches[size_t(i * int(pitches.size()) / n)],
                       0.55f + 0.45f * float(i) / float(n)});
    return add(I::Tom, mix, std::move(notes));
  }
  // A snare roll growing over the last `beats` beats.
  Chunk& roll(double beats, Mix mix) {
    std::vector<Note> notes;
    int n = int(beats * kStepsPerBeat);
    double from = double(steps()) / kStepsPerBeat - beats;
    // A roll of 4 beats in a 16-beat chunk is 16 hits from beat 12 on, with velocity rising from
    // 0.25 to about 0.95. The pitch of 60 is a filler, as snares ignore it.
    for (int i = 0; i < n; ++i)
      notes.push_back(
          {from + double(i) / kStepsPerBeat, 0.25, 60, 0.25f + 0.75f * float(i) / float(n)});
    return add(I::Snare, mix, std::move(notes));
  }
  // A single full-velocity hit on the first beat, marking the start of a section.
  Chunk& crash(Mix mix) { return add(I::Crash, mix, {{0, 1, 60, 1.0f}}); }

  // Read at the end of a call chain. When the chain starts from a temporary, the score must be
  // taken in the same statement, since the returned reference dies with that temporary.
  ChunkScore score;

 private:
  // Tracks keep the order of the calls. The renderer mixes a track's index into its note seeds, so
  // putting a new call in front of others changes the seeds of the tracks after it. Calling twice
  // with one instrument gives two separate tracks.
  Chunk& add(I inst, Mix mix, std::vector<Note> notes) {
    score.tracks.push_back({inst, mix, std::move(notes)});
    return *this;
  }
  Key key_;
  std::vector<int> chords_;
  int stepsPerBar_;
};

// Mix settings: gain dB, pan, reverb send, delay send, duck, brightness.
constexpr Mix mix(float gainDb, float pan = 0, float reverb = 0, float delay = 0, float duck = 0,
                  float bright = 1) {
  // The defaults leave a track centred, dry, untouched by the kick and with its filter unscaled.
  return Mix{gainDb, pan, reverb, delay, duck, bright};
}

// Pairs are a chunk's position in the song's chunk list and its repeat count. The casts are
// explicit because brace initialization rejects narrowing from int to int16_t.
std::vector<SgmOrderEntry> order(std::initializer_list<std::pair<int, int>> list) {
  std::vector<SgmOrderEntry> out;
  for (auto [chunk, repeats] : list) out.push_back({int16_t(chunk), int16_t(repeats)});
  return out;
}

// ---- Menu: slow strings and bells in D minor. ----
Song menuSong() {
  Song s;
  s.moduleFile = "mfinal.SGM";
  s.chunkPrefix = "mfinal_";
  // The values follow the field order of Timing. Here 6000 ms over 8 beats is 0.75 s a beat, or 80
  // BPM, and the echo of 0.75 beats comes after 562.5 ms. Eight beats are the two bars that the
  // chord lists below supply.
  s.timing = {6000, 8, 0.75, 0.45, 0.85, 0.5, 0.0f, -2.0f, 0};
  s.seed = 7;
  Key key{50, kMinor};
  // Degree 0 is D minor; degree 5 lies 8 semitones above the root, 50 + 8 = 58, which gives B flat
  // major.
  const std::vector<int> c0 = {0, 5}, c1 = {2, 6}, c2 = {3, 5}, c3 = {3, 4};
  // Returns the builder by value so that callers can add melody tracks to it. The beat goes in
  // last, which leaves the first three tracks equal with and without it; a render cache can then
  // reuse them between chunks on the same chords.
  auto bed = [&](const std::vector<int>& chords, bool beat) {
    Chunk c(key, chords);
    c.held(I::Strings, 0, true, mix(-9, 0, 0.55, 0, 0, 0.7))
        .arp(I::Bell, "0.2.4.2.3.2.4.2.", 1, mix(-17, 0.25, 0.45, 0.5))
        .line(I::SubBass, "R---------------", -1, mix(-9));
    if (beat) {
      c.drums(I::Kick, "X.......x.......", mix(-11))
          .drums(I::Rim, "........x.......", mix(-17, -0.2, 0.3))
          .drums(I::Shaker, "..x...x...x...xo", mix(-21, 0.3, 0.2));
    }
    return c;
  };
  s.chunks.push_back(bed(c0, false).score);
  s.chunks.push_back(bed(c1, false).score);
  s.chunks.push_back(
      bed(c0, true)
          .tune(I::Bell, "5:6 4:2 3:4 1:4 | 6:6 5:2 4:8", 1, mix(-12, -0.15, 0.5, 0.4))
          .score);
  s.chunks.push_back(
      bed(c1, true)
          .tune(I::Bell, "3:4 5:4 6:4 5:4 | 4:6 3:2 7,:8", 1, mix(-12, -0.15, 0.5, 0.4))
          .score);
  s.chunks.push_back(
      bed(c2, true)
          .arp(I::Pluck, "0.1.2.3.2.1.0...", 1, mix(-17, -0.3, 0.3, 0.4, 0, 0.6))
          .tune(I::Lead, "4:4 6:4 1':4 6:4 | 5:8 4:4 3:4", 0, mix(-16, 0.1, 0.5, 0.3, 0, 0.5))
          .score);
  s.chunks.push_back(
      bed(c3, true)
          .arp(I::Pluck, "0.1.2.3.2.1.0...", 1, mix(-17, -0.3, 0.3, 0.4, 0, 0.6))
          .tune(I::Lead, "4:6 3:2 2:4 1:4 | 5:12 r:4", 0, mix(-16, 0.1, 0.5, 0.3, 0, 0.5))
          .score);
  // The two chunks without a beat alternate twice, then chunks 2 to 5 go round twice.
  s.order = order({{0, 1},
                   {1, 1},
                   {0, 1},
                   {1, 1},
                   {2, 1},
                   {3, 1},
                   {4, 1},
                   {5, 1},
                   {2, 1},
                   {3, 1},
                   {4, 1},
                   {5, 1}});
  return s;
}

// ---- Levels 1 and 7: electro in A minor, 125 BPM. ----
Song gridSong() {
  Song s;
  s.moduleFile = "l1try10.SGM";
  s.chunkPrefix = "l1try10_";
  // 7680 ms over 16 beats is 480 ms a beat, hence 125 BPM.
  s.timing = {7680, 16, 0.75, 0.35, 0.7, 0.45, -2.0f, -4.0f, 0};
  s.seed = 101;
  Key key{57, kMinor};
  // In A minor the first list reads A minor, F, C, G and the second D minor, A minor, F, G.
  const std::vector<int> a = {0, 5, 2, 6}, b = {3, 0, 5, 6};
  auto groove = [&](const std::vector<int>& chords, float bassBright) {
    Chunk c(key, chords);
    // The duck amounts make bass and pad pump with the kick. For the pad at 0.6, the gain falls to
    // about 0.42 some 4 ms after a kick and is back to about 0.99 when the next one comes 480 ms
    // later.
    c.drums(I::Kick, "X...X...X...X...", mix(-3))
        .drums(I::Clap, "....X.......X...", mix(-9, 0, 0.15))
        .drums(I::HatClosed, "x.xox.xox.xox.xo", mix(-17, 0.25))
        .drums(I::HatOpen, "..X...X...X...X.", mix(-19, -0.2, 0.1))
        .line(I::Bass, "R-.RO.R.R-.RO.5.", -1, mix(-6, 0, 0, 0, 0.5, bassBright))
        .held(I::Pad, 0, false, mix(-13, 0, 0.35, 0, 0.6, 0.9));
    return c;
  };
  // Adjacent literals are joined into one text, so the space before the closing quote is needed to
  // keep the last two tokens apart. The lengths of each bar add up to 16.
  const char* leadA =
      "5:3 5:1 6:2 5:2 3:4 1:4 | 6:3 6:1 5:2 3:2 1:6 r:2 | 3:3 3:1 5:2 3:2 2:4 1:2 2:2 | 2:6 7,:2 "
      "5,:8";
  const char* leadB =
      "4:4 6:2 1':2 6:4 4:4 | 5:4 3:2 1:2 3:4 5:4 | 6:2 5:2 6:2 1':2 3':6 2':2 | 2':4 7:4 5:8";
  const Mix lead = mix(-10, -0.1, 0.25, 0.3, 0.2);
  const Mix arpMix = mix(-15, 0.3, 0.2, 0.35, 0.3);
  {
    // The opening is a thinner, darker version of the groove. Its mix settings differ, and tracks
    // are compared with their mix, so a render cache does not share these tracks with the
    // groove's.
    Chunk c(key, a);
    c.drums(I::Kick, "X...X...X...X...", mix(-4))
        .drums(I::HatClosed, "x.xox.xox.xox.xo", mix(-18, 0.25))
        .line(I::Bass, "R-.RO.R.R-.RO.5.", -1, mix(-7, 0, 0, 0, 0.5, 0.45))
        .held(I::Pad, 0, false, mix(-13, 0, 0.4, 0, 0.6, 0.6));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(
      groove(a, 1).crash(mix(-14, 0, 0.2)).arp(I::Pluck, "01234321", 1, arpMix).score);
  s.chunks.push_back(groove(a, 1).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(
      groove(b, 1.2f).crash(mix(-14, 0, 0.2)).arp(I::Pluck, "0213243102132431", 1, arpMix).score);
  s.chunks.push_back(groove(b, 1.2f)
                         .tune(I::Lead, leadB, 1, lead)
                         .tomFill(1, {50, 47, 45, 43}, mix(-9, 0.1, 0.2))
                         .score);
  {
    // A break without a kick, which leaves the duck curve at zero; the duck settings are 0 too.
    // The snare roll fills the last bar and leads into whatever chunk the order puts next.
    Chunk c(key, a);
    c.held(I::Pad, 0, false, mix(-11, 0, 0.45, 0, 0, 1.1))
        .arp(I::Pluck, "01234321", 1, mix(-13, 0.3, 0.3, 0.4, 0, 0.7))
        .drums(I::HatClosed, "..x...x...x...x.", mix(-20, 0.25))
        .line(I::SubBass, "R---------------", -1, mix(-10))
        .roll(4, mix(-10, 0, 0.2));
    s.chunks.push_back(c.score);
  }
  s.order = order({{0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {2, 2}, {4, 2}});
  return s;
}

// ---- Level 2: an anthem in E minor, 128 BPM, half-time drums and toms. ----
Song mountainSong() {
  Song s;
  s.moduleFile = "lev3.SGM";
  s.chunkPrefix = "lev3_";
  s.timing = {7500, 16, 0.75, 0.3, 0.85, 0.4, -1.0f, -5.0f, 0};
  s.seed = 202;
  Key key{52, kMinor};
  const std::vector<int> a = {0, 6, 5, 6}, b = {5, 2, 6, 0};
  auto groove = [&](const std::vector<int>& chords) {
    Chunk c(key, chords);
    // The single snare on step 8, the third beat, gives the half-time feel against kicks on steps
    // 0, 6 and 10. The last argument of the tom call is its pitch.
    c.drums(I::Kick, "X.....x...X.....", mix(-3))
        .drums(I::Snare, "........X.......", mix(-6, 0, 0.35))
        .drums(I::HatClosed, "x.x.x.x.x.x.x.x.", mix(-18, -0.25))
        .drums(I::Tom, "..x.......x..x..", mix(-12, 0.3, 0.25), 45)
        .line(I::Bass, "R.r.R.r.R.r.O.r.", -1, mix(-6, 0, 0, 0, 0.3))
        .held(I::Strings, 0, false, mix(-10, 0, 0.45, 0, 0.25));
    return c;
  };
  const char* leadA =
      "1:4 2:2 3:2 5:6 3:2 | 4:4 3:2 2:2 7,:6 2:2 | 3:4 2:2 1:2 6,:6 1:2 | 2:6 4:2 7,:8";
  // The closing rest is needed to bring the last bar to 16 steps.
  const char* leadB = "5:4 6:4 5:4 3:4 | 5:4 3:2 2:2 3:8 | 4:4 2:4 7,:4 2:4 | 1:12 r:4";
  const Mix lead = mix(-9, 0.1, 0.35, 0.25, 0.1);
  {
    Chunk c(key, a);
    c.held(I::Strings, 0, false, mix(-9, 0, 0.5))
        .drums(I::Tom, "x.......x.x.....", mix(-10, 0, 0.3), 40)
        .line(I::Bass, "R.r.R.r.R.r.O.r.", -1, mix(-8, 0, 0, 0, 0, 0.5));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(groove(a).crash(mix(-13, 0, 0.3)).score);
  s.chunks.push_back(groove(a).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(groove(b)
                         .crash(mix(-13, 0, 0.3))
                         .arp(I::Pluck, "0.2.1.2.3.2.1.2.", 1, mix(-14, -0.3, 0.2, 0.4, 0.2))
                         .score);
  // The tom fill starts at beat 14, while the lead's last note is still held.
  s.chunks.push_back(groove(b)
                         .tune(I::Lead, leadB, 1, lead)
                         .tomFill(2, {52, 50, 47, 45, 43, 40}, mix(-8, 0.2, 0.25))
                         .score);
  {
    Chunk c(key, b);
    // The kick here has nothing to push down, since the other tracks of this break have a duck of
    // 0.
    c.held(I::Strings, 0, true, mix(-9, 0, 0.55, 0, 0, 1.2))
        .arp(I::Bell, "0.1.2.3.4.3.2.1.", 1, mix(-15, 0.3, 0.45, 0.45))
        .drums(I::Kick, "X...............", mix(-6))
        .line(I::SubBass, "R---------------", -1, mix(-9));
    s.chunks.push_back(c.score);
  }
  s.order = order({{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {1, 1}, {2, 1}, {4, 1}});
  return s;
}

// ---- Levels 3 and 8: a bright breakbeat in A lydian, 150 BPM. ----
Song snowSong() {
  Song s;
  s.moduleFile = "song5.SGM";
  s.chunkPrefix = "song5_";
  s.timing = {6400, 16, 0.75, 0.4, 0.8, 0.3, -1.0f, -3.0f, 0};
  s.seed = 303;
  Key key{57, kLydian};
  // The raised fourth of the scale makes the chord on degree 1 major: it stacks 2, 6 and 9
  // semitones over A, giving B, D sharp and F sharp. With kMajor the middle tone would be 5 and
  // the chord minor.
  const std::vector<int> a = {0, 1, 5, 2}, b = {5, 4, 1, 0};
  auto groove = [&](const std::vector<int>& chords) {
    Chunk c(key, chords);
    // The bass strikes on steps 0 and 10, the same as the kick, so its duck of 0.35 dips the start
    // of its notes. Keep both patterns in step when changing either.
    c.drums(I::Kick, "X.........X.....", mix(-3))
        .drums(I::Snare, "....X..o....X.o.", mix(-7, 0, 0.25))
        .drums(I::Shaker, "xoxoxoxoxoxoxoxo", mix(-19, 0.3))
        .drums(I::HatClosed, "..x...x...x...x.", mix(-19, -0.25))
        .line(I::ReeseBass, "R---------R-----", -1, mix(-8, 0, 0, 0, 0.35))
        .held(I::Pad, 0, true, mix(-14, 0, 0.4, 0, 0.3, 1.2));
    return c;
  };
  const char* leadA = "5:4 3:2 5:2 1':6 7:2 | 6:4 4:4 2:4 6:4 | 6:4 1':2 6:2 5:4 3:4 | 3:6 5:2 7:8";
  const char* leadB =
      "6:2 7:2 1':4 7:2 6:2 3:4 | 5:4 7:4 2':8 | 2':2 1':2 7:2 6:2 4:8 | 3:4 2:4 1:8";
  const Mix lead = mix(-10, 0.1, 0.3, 0.3, 0.1, 1.1);
  const Mix bells = mix(-15, -0.3, 0.35, 0.45);
  {
    Chunk c(key, a);
    c.held(I::Pad, 0, true, mix(-11, 0, 0.5, 0, 0, 1.2))
        .arp(I::Bell, "0120312041203120", 1, bells)
        .drums(I::Shaker, "xoxoxoxoxoxoxoxo", mix(-20, 0.3));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(groove(a).arp(I::Bell, "0120312041203120", 1, bells).score);
  s.chunks.push_back(groove(a).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(groove(b)
                         .crash(mix(-14, 0, 0.3))
                         .arp(I::Pluck, "0.2.4.2.3.1.4.2.", 1, mix(-14, 0.3, 0.25, 0.4, 0.2, 1.2))
                         .score);
  s.chunks.push_back(groove(b).tune(I::Lead, leadB, 1, lead).roll(1, mix(-11, 0, 0.2)).score);
  {
    Chunk c(key, b);
    c.held(I::Pad, 0, true, mix(-10, 0, 0.55, 0, 0, 1.3))
        .arp(I::Bell, "0120312041203120", 1, bells)
        .line(I::ReeseBass, "R---------------", -1, mix(-9))
        .drums(I::Snare, "....X.......X...", mix(-12, 0, 0.45));
    s.chunks.push_back(c.score);
  }
  s.order = order({{0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {2, 1}, {4, 1}});
  return s;
}

// ---- Levels 4 and 9: heavy acid in C phrygian, 133 BPM. ----
Song polarSong() {
  Song s;
  s.moduleFile = "song6.SGM";
  s.chunkPrefix = "song6_";
  // 7200 ms over 16 beats is 450 ms a beat, about 133.3 BPM. The echo is half a beat, 225 ms,
  // where the other songs use three quarters of a beat.
  s.timing = {7200, 16, 0.5, 0.3, 0.6, 0.5, -3.0f, -5.0f, 0};
  s.seed = 404;
  Key key{48, kPhrygian};
  // Degree 1 of this scale lies one semitone above the root, so the second bar moves from C minor
  // up to D flat major.
  const std::vector<int> a = {0, 1, 0, 6}, b = {5, 6, 0, 0};
  // The acid argument scales the bass filter. It goes from 1.0 to 1.3 over the first chord list
  // and from 1.1 to 1.4 over the second, so the chunks with a melody are the brighter ones; the
  // intro sits at 0.5.
  auto groove = [&](const std::vector<int>& chords, float acid) {
    Chunk c(key, chords);
    // Clap and snare share one pattern on purpose of sounding as a layer; change them together to
    // keep the backbeat whole.
    c.drums(I::Kick, "X...X...X...X.x.", mix(-3))
        .drums(I::Clap, "....X.......X...", mix(-8, 0, 0.2))
        .drums(I::Snare, "....X.......X...", mix(-12, 0, 0.2))
        .drums(I::HatClosed, "x.x.x.x.x.x.x.xx", mix(-17, 0.25))
        .drums(I::Rim, "..o..o....o..o..", mix(-16, -0.3, 0.1))
        .line(I::AcidBass, "RRORR7RRR5RRORb.", -1, mix(-7, 0, 0, 0.15, 0.3, acid))
        .held(I::Strings, -1, false, mix(-14, 0, 0.3, 0, 0.5, 0.55));
    return c;
  };
  const char* leadA =
      "1':4 7:2 5:2 1':6 r:2 | 2':4 1':2 6:2 4:6 r:2 | 5:4 6:2 5:2 3:6 r:2 | 4:4 2:4 7,:8";
  const char* leadB = "6:4 1':4 3':4 1':4 | 7:4 2':4 4':4 2':4 | 3':6 2':2 1':8 | 5:4 3:4 1:8";
  const Mix lead = mix(-11, -0.1, 0.25, 0.25, 0.1, 0.8);
  {
    Chunk c(key, a);
    c.drums(I::Kick, "X...X...X...X...", mix(-4))
        .drums(I::HatClosed, "x.x.x.x.x.x.x.x.", mix(-19, 0.25))
        .line(I::AcidBass, "RRORR7RRR5RRORb.", -1, mix(-8, 0, 0, 0.1, 0.3, 0.5));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(groove(a, 1.0f).crash(mix(-14, 0, 0.2)).score);
  s.chunks.push_back(groove(a, 1.3f).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(
      groove(b, 1.1f)
          .struck(I::Stab, "x..x..x...x..x..", 0, false, mix(-12, 0.2, 0.3, 0.25, 0.4, 0.8))
          .score);
  s.chunks.push_back(groove(b, 1.4f)
                         .tune(I::Lead, leadB, 1, lead)
                         .tomFill(1, {48, 45, 43, 41}, mix(-9, 0.1, 0.2))
                         .score);
  {
    Chunk c(key, a);
    c.held(I::Strings, -1, false, mix(-10, 0, 0.45, 0, 0, 0.7))
        .drums(I::Tom, "x..x..x.....x...", mix(-9, 0.2, 0.3), 41)
        .line(I::AcidBass, "RRORR7RRR5RRORb.", -1, mix(-9, 0, 0, 0.2, 0, 0.7))
        .drums(I::Rim, "..o..o....o..o..", mix(-15, -0.3, 0.2));
    s.chunks.push_back(c.score);
  }
  s.order = order({{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {1, 1}, {2, 1}, {4, 1}});
  return s;
}

// ---- Levels 5 and 10: trance in F# minor, 143 BPM. ----
Song zoneSong() {
  Song s;
  s.moduleFile = "try9.SGM";
  s.chunkPrefix = "try9_";
  s.timing = {6720, 16, 0.75, 0.4, 0.8, 0.4, -2.0f, -3.0f, 0};
  s.seed = 505;
  Key key{54, kMinor};
  const std::vector<int> a = {0, 3, 5, 6}, b = {5, 2, 6, 4};
  auto groove = [&](const std::vector<int>& chords) {
    Chunk c(key, chords);
    // The bass enters on steps 2, 6, 10 and 14, halfway between kicks. By then, 210 ms after a
    // kick, the duck of 0.6 has recovered to a gain of about 0.91, so the notes come through
    // nearly undimmed.
    c.drums(I::Kick, "X...X...X...X...", mix(-3))
        .drums(I::Clap, "....X.......X...", mix(-9, 0, 0.25))
        .drums(I::HatOpen, "..X...X...X...X.", mix(-17, 0.2, 0.1))
        .drums(I::HatClosed, "xoxoxoxoxoxoxoxo", mix(-20, -0.25))
        .line(I::Bass, "..R-..R-..R-..O-", -1, mix(-6, 0, 0, 0, 0.6, 1.1))
        .arp(I::Pluck, "0120412021402120", 1, mix(-15, 0.3, 0.2, 0.35, 0.4, 1.1));
    return c;
  };
  const char* leadA =
      "5:2 3:2 1:2 3:2 5:4 6:2 5:2 | 4:2 6:2 1':2 6:2 4:4 3:2 4:2 | 6:2 1':2 3':2 1':2 6:4 5:2 6:2 "
      "| 7:4 2':4 7:2 5:2 4:2 2:2";
  const char* leadB = "1':6 6:2 3':6 1':2 | 7:6 5:2 3:8 | 2':6 7:2 5:6 4:2 | 5:12 r:4";
  const Mix lead = mix(-10, -0.1, 0.3, 0.3, 0.2, 1.1);
  {
    Chunk c(key, a);
    c.drums(I::Kick, "X...X...X...X...", mix(-4))
        .drums(I::HatClosed, "xoxoxoxoxoxoxoxo", mix(-20, -0.25))
        .arp(I::Pluck, "0120412021402120", 1, mix(-15, 0.3, 0.2, 0.35, 0.4, 0.6))
        .line(I::Bass, "..R-..R-..R-..O-", -1, mix(-8, 0, 0, 0, 0.6, 0.6));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(
      groove(a).crash(mix(-14, 0, 0.2)).held(I::Pad, 0, false, mix(-15, 0, 0.35, 0, 0.6)).score);
  s.chunks.push_back(groove(a).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(groove(b)
                         .crash(mix(-14, 0, 0.2))
                         .struck(I::Stab, "..x...x...x...x.", 0, false, mix(-12, 0, 0.3, 0.2, 0.5))
                         .score);
  s.chunks.push_back(groove(b)
                         .tune(I::Lead, leadB, 1, lead)
                         .struck(I::Stab, "..x...x...x...x.", 0, false, mix(-14, 0, 0.3, 0.2, 0.5))
                         .score);
  {
    Chunk c(key, b);
    c.held(I::Pad, 0, true, mix(-10, 0, 0.5, 0, 0, 1.2))
        .arp(I::Pluck, "0120412021402120", 1, mix(-13, 0.3, 0.3, 0.4, 0, 0.8))
        .roll(4, mix(-10, 0, 0.25));
    s.chunks.push_back(c.score);
  }
  // Chunk 5 plays before chunk 3 although it is stored last: its snare roll over the final bar
  // runs into the crash that opens chunk 3.
  s.order = order({{0, 1}, {1, 2}, {2, 2}, {5, 1}, {3, 1}, {4, 2}, {2, 1}});
  return s;
}

// ---- Level 6: electro-funk in G dorian, 123 BPM, swung. ----
Song funkSong() {
  Song s;
  s.moduleFile = "l1try8.SGM";
  s.chunkPrefix = "l1try8_";
  // The final 0.12 is the swing. Notes on odd sixteenths come 0.12 / 4 = 0.03 beats late, which is
  // about 14.6 ms at 487.5 ms a beat.
  s.timing = {7800, 16, 0.75, 0.35, 0.6, 0.5, -3.0f, -4.0f, 0.12};
  s.seed = 606;
  Key key{55, kDorian};
  // The raised sixth of the dorian scale makes the chord on degree 3 major, so the first list
  // swings between G minor and C major.
  const std::vector<int> a = {0, 3, 0, 3}, b = {2, 6, 4, 3};
  auto groove = [&](const std::vector<int>& chords) {
    Chunk c(key, chords);
    // The soft hits of the closed hat fall on the odd steps, so these are the ones the swing
    // delays, while the accents of the kick and clap sit on even steps and stay on the grid.
    c.drums(I::Kick, "X.....x...X...x.", mix(-3))
        .drums(I::Clap, "....X.......X...", mix(-8, 0, 0.2))
        .drums(I::HatClosed, "xoxoxoxoxoxoxoxo", mix(-17, 0.25))
        .drums(I::Shaker, "..x...x...x...x.", mix(-21, -0.3))
        .drums(I::Rim, "...o..o...o....o", mix(-16, -0.2))
        .line(I::Bass, "R..R..5.O.R..7R.", -1, mix(-6, 0, 0, 0, 0.3, 1.2))
        .struck(I::Pluck, "..x..x....x..x..", 0, true, mix(-15, -0.3, 0.2, 0.3, 0.2, 1.2));
    return c;
  };
  const char* leadA =
      "5:2 7:2 1':4 7:2 5:2 4:4 | 3:2 4:2 5:2 3:2 1:4 r:4 | 5:2 7:2 1':2 2':2 1':4 7:2 5:2 | 6:4 "
      "5:2 4:2 3:8";
  const char* leadB =
      "3':4 2':2 1':2 7:4 5:4 | 7:4 6:2 4:2 2:8 | 5:4 7:2 5:2 4:4 2:4 | 3:4 4:4 6:8";
  const Mix lead = mix(-10, 0.15, 0.25, 0.3, 0.1);
  {
    Chunk c(key, a);
    c.drums(I::Kick, "X.....x...X...x.", mix(-4))
        .drums(I::HatClosed, "xoxoxoxoxoxoxoxo", mix(-18, 0.25))
        .line(I::Bass, "R..R..5.O.R..7R.", -1, mix(-7, 0, 0, 0, 0.3, 0.8));
    s.chunks.push_back(c.score);
  }
  s.chunks.push_back(groove(a).crash(mix(-15, 0, 0.2)).score);
  s.chunks.push_back(groove(a).tune(I::Lead, leadA, 1, lead).score);
  s.chunks.push_back(groove(b).held(I::Pad, 0, true, mix(-15, 0, 0.35, 0, 0.4)).score);
  s.chunks.push_back(groove(b)
                         .tune(I::Lead, leadB, 1, lead)
                         .tomFill(1, {50, 47, 43, 40}, mix(-10, 0.1, 0.2))
                         .score);
  {
    // The kick drops out while bass and rim keep their groove patterns, so the duck settings are
    // left at 0.
    Chunk c(key, a);
    c.line(I::Bass, "R..R..5.O.R..7R.", -1, mix(-7, 0, 0, 0, 0, 0.9))
        .drums(I::Rim, "...o..o...o....o", mix(-14, -0.2, 0.2))
        .struck(I::Pluck, "..x..x....x..x..", 0, true, mix(-13, -0.3, 0.35, 0.35, 0, 1.0))
        .held(I::Pad, 0, true, mix(-13, 0, 0.45));
    s.chunks.push_back(c.score);
  }
  s.order = order({{0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {2, 1}, {4, 1}});
  return s;
}

// The names must equal the moduleFile that the function beside them sets, as lookup goes by this
// table and not by the song. A new song needs an entry here to be found, and the order of entries
// is the order in which names are listed.
const std::pair<const char*, std::function<Song()>> kSongs[] = {
    {"l1try10.SGM", gridSong}, {"lev3.SGM", mountainSong}, {"song5.SGM", snowSong},
    {"song6.SGM", polarSong},  {"try9.SGM", zoneSong},     {"l1try8.SGM", funkSong},
    {"mfinal.SGM", menuSong},
};

}  // namespace

std::vector<std::string> songModules() {
  std::vector<std::string> names;
  for (const auto& [name, fn] : kSongs) names.push_back(name);
  return names;
}

// Compares names exactly, case included, and builds the song anew on each call. Pattern text is
// parsed during that build, so a notation error in one song surfaces when that song is asked for,
// with the same exception type as an unknown name.
Song buildSong(const std::string& moduleFile) {
  for (const auto& [name, fn] : kSongs)
    if (moduleFile == name) return fn();
  throw NotationError{"no song for " + moduleFile};
}

}  // namespace hxd::contentgen::music
