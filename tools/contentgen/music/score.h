#pragma once
// The music sequencer's score: notes on a beat grid, tracks of one instrument each with their
// mix settings, and a small text notation for drum steps, bass lines, arpeggios and melodies
// written against a key, a scale and a chord per bar.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hxd::contentgen::music {

// Grouped by kind, one group a line.
// clang-format off
enum class Instrument {
  Kick, Snare, Clap, HatClosed, HatOpen, Shaker, Tom, Crash, Rim,  // drums
  Bass, AcidBass, SubBass, ReeseBass,                               // bass
  Pad, Strings, Pluck, Bell, Lead, Stab,                            // melodic
};
// clang-format on

struct Note {
  double beat = 0;   // onset, in beats from the chunk start
  double beats = 0;  // held length in beats
  double midi = 60;  // pitch (drums ignore it, toms use it)
  float velocity = 1;
  bool operator==(const Note&) const = default;
};

struct Mix {
  float gainDb = 0;
  float pan = 0;         // -1 left .. +1 right
  float reverbSend = 0;  // 0..1
  float delaySend = 0;   // 0..1
  float duck = 0;        // 0..1: how far the kick pushes this track down
  float brightness = 1;  // scales the instrument's filter
  bool operator==(const Mix&) const = default;
};

struct Track {
  Instrument instrument;
  Mix mix;
  std::vector<Note> notes;
  bool operator==(const Track&) const = default;
};

struct ChunkScore {
  std::vector<Track> tracks;
};

// Scales as semitone offsets of their seven degrees.
using Scale = std::array<int, 7>;
inline constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
inline constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};
inline constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
inline constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
inline constexpr Scale kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// The key a song is written in: pitch of degree 0 (a MIDI note) and the scale.
struct Key {
  int root = 57;
  Scale scale = kMinor;
  // MIDI pitch of scale degree `degree` (0-based, may be negative or above 6) plus `octave`.
  int pitch(int degree, int octave = 0) const;
};

// Thrown text errors of the notation, reported by the generator.
struct NotationError {
  std::string message;
};

constexpr int kStepsPerBeat = 4;  // the grid is in sixteenth notes

// Drum steps: one character per sixteenth, repeated to fill `steps`:
// 'X' accent, 'x' hit, 'o' ghost, '.' rest.
std::vector<Note> drumSteps(std::string_view pattern, int steps, double midi = 60);

// Lines against a chord per bar (`chords` holds the scale degree each bar's chord stands on):
// one character per sixteenth, repeated to fill the bars. Chord tones: 'R' root, '3' third,
// '5' fifth, '7' seventh, 'O' the octave, 'b' the root an octave down; lower-case 'r' a softer
// root; '-' holds the note before; '.' rests.
std::vector<Note> chordLine(std::string_view pattern, const Key& key,
                            const std::vector<int>& chords, int stepsPerBar, int octave);

// Arpeggio: digits pick chord tones counted up from the root through the octaves (0 root,
// 1 third, 2 fifth, 3 octave, 4 the third above, ...); '-' holds, '.' rests. Repeats per bar.
std::vector<Note> arpeggio(std::string_view pattern, const Key& key, const std::vector<int>& chords,
                           int stepsPerBar, int octave);

// Held chords, one per bar: root, third, fifth (and seventh) of each bar's chord.
std::vector<Note> heldChords(const Key& key, const std::vector<int>& chords, int stepsPerBar,
                             int octave, bool sevenths, double shortenBeats = 0.05);

// Chords struck on a step pattern ('x' strikes, '-' holds, '.' rests), repeated per bar.
std::vector<Note> struckChords(std::string_view pattern, const Key& key,
                               const std::vector<int>& chords, int stepsPerBar, int octave,
                               bool sevenths);

// Melody: space-separated tokens "<degree>[accidental][octave marks][:steps]", degrees 1..7 of
// the scale, '#' or 'b' to alter, "'" up and "," down an octave, steps in sixteenths (2 if
// omitted); "r:<steps>" rests; '|' between bars is ignored. Must fill exactly `steps`.
std::vector<Note> melody(std::string_view text, const Key& key, int octave, int steps);

}  // namespace hxd::contentgen::music
