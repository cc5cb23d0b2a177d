/*
 * Turns the short text patterns in which songs are written into lists of notes, with times in
 * beats from the start of the pattern and pitches as MIDI numbers. The chord and line functions
 * walk bar by bar through a chord list and let Key::pitch turn scale degrees into pitches, while
 * melody reads tokens with lengths of their own. Text that breaks the notation ends in a
 * NotationError thrown by fail.
 */
#include "tools/contentgen/music/score.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hxd::contentgen::music {

// Divides rounding down, so negative degrees step down through the scale. With seven notes, -1
// gives oct -1 and idx 6, the top note of the octave below, and 9 gives oct 1 and idx 2. The scale
// must not be empty.
int Key::pitch(int degree, int octave) const {
  int n = int(scale.size());
  int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int idx = degree - oct * n;
  return root + scale[size_t(idx)] + 12 * (oct + octave);
}

namespace {

float velocityOf(char c) {
  switch (c) {
    case 'X': return 1.0f;
    case 'x': return 0.75f;
    case 'o': return 0.35f;
    default: return 0.0f;
  }
}

[[noreturn]] void fail(std::string_view what, std::string_view text) {
  throw NotationError{std::string(what) + " in \"" + std::string(text) + "\""};
}

int chordAt(const std::vector<int>& chords, int step, int stepsPerBar) {
  if (chords.empty()) return 0;
  return chords[size_t(step / stepsPerBar) % chords.size()];
}

// Extends the last note when a pattern holds ('-').
void hold(std::vector<Note>& notes, int step) {
  // Only a note that ends exactly where this step begins is extended, so '-' after a rest or at
  // the start does nothing: in "R--.-" the note lasts three steps. The tolerance absorbs rounding
  // in the summed fractions.
  if (!notes.empty() &&
      std::abs(notes.back().beat + notes.back().beats - double(step) / kStepsPerBeat) < 1e-9)
    notes.back().beats += 1.0 / kStepsPerBeat;
}

}  // namespace

std::vector<Note> drumSteps(std::string_view pattern, int steps, double midi) {
  if (pattern.empty()) fail("empty drum pattern", pattern);
  std::vector<Note> notes;
  for (int s = 0; s < steps; ++s) {
    // The pattern repeats over the whole length: three characters over eight steps play 0 1 2 0 1
    // 2 0 1. The check for an empty pattern keeps the modulo from dividing by zero.
    char c = pattern[size_t(s) % pattern.size()];
    if (c != 'X' && c != 'x' && c != 'o' && c != '.') fail("unknown drum step", pattern);
    float v = velocityOf(c);
    if (v > 0) notes.push_back({double(s) / kStepsPerBeat, 1.0 / kStepsPerBeat, midi, v});
  }
  return notes;
}

std::vector<Note> chordLine(std::string_view pattern, const Key& key,
                            const std::vector<int>& chords, int stepsPerBar, int octave) {
  if (pattern.empty()) fail("empty line", pattern);
  std::vector<Note> notes;
  int bars = int(chords.size());
  for (int s = 0; s < bars * stepsPerBar; ++s) {
    // Counted from the start of the line, so a pattern that does not divide the bar runs on across
    // bars; arpeggio and struckChords restart theirs at each bar.
    char c = pattern[size_t(s) % pattern.size()];
    int root = chordAt(chords, s, stepsPerBar);
    int offset;
    int oct = octave;
    float vel = 0.9f;
    switch (c) {
      case 'R': offset = 0; break;
      case 'r':
        offset = 0;
        vel = 0.6f;
        break;
      case '3': offset = 2; break;
      case '5': offset = 4; break;
      case '7': offset = 6; break;
      case 'O':
        offset = 0;
        oct += 1;
        break;
      case 'b':
        offset = 0;
        oct -= 1;
        break;
      case '-': hold(notes, s); continue;
      case '.': continue;
      default: fail("unknown line step", pattern);
    }
    notes.push_back({double(s) / kStepsPerBeat, 1.0 / kStepsPerBeat,
                     double(key.pitch(root + offset, oct)), vel});
  }
  return notes;
}

std::vector<Note> arpeggio(std::string_view pattern, const Key& key, const std::vector<int>& chords,
                           int stepsPerBar, int octave) {
  if (pattern.empty()) fail("empty arpeggio", pattern);
  std::vector<Note> notes;
  int bars = int(chords.size());
  for (int s = 0; s < bars * stepsPerBar; ++s) {
    char c = pattern[size_t(s % stepsPerBar) % pattern.size()];
    if (c == '-') {
      hold(notes, s);
      continue;
    }
    if (c == '.') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) fail("unknown arpeggio step", pattern);
    // Digit 4 gives 2 * 1 + 7 * 1 = 9 degrees above the chord's root, the third an octave up.
    // Adding 7 degrees is an octave only in a seven-note scale.
    int k = c - '0';
    int root = chordAt(chords, s, stepsPerBar);
    // Chord tone k: root, third, fifth, then the same an octave up, and so on.
    int degree = root + 2 * (k % 3) + 7 * (k / 3);
    float vel = (s % 4 == 0) ? 0.9f : 0.7f;
    notes.push_back(
        {double(s) / kStepsPerBeat, 1.0 / kStepsPerBeat, double(key.pitch(degree, octave)), vel});
  }
  return notes;
}

std::vector<Note> heldChords(const Key& key, const std::vector<int>& chords, int stepsPerBar,
                             int octave, bool sevenths, double shortenBeats) {
  std::vector<Note> notes;
  // `shortenBeats` leaves a gap before the next chord and has to stay below this bar length, or
  // the notes would have no duration.
  double barBeats = double(stepsPerBar) / kStepsPerBeat;
  for (size_t b = 0; b < chords.size(); ++b) {
    int tones = sevenths ? 4 : 3;
    for (int t = 0; t < tones; ++t)
      notes.push_back({double(b) * barBeats, barBeats - shortenBeats,
                       double(key.pitch(chords[b] + 2 * t, octave)), 0.8f});
  }
  return notes;
}

std::vector<Note> struckChords(std::string_view pattern, const Key& key,
                               const std::vector<int>& chords, int stepsPerBar, int octave,
                               bool sevenths) {
  if (pattern.empty()) fail("empty chord pattern", pattern);
  std::vector<Note> notes;
  int tones = sevenths ? 4 : 3;
  int bars = int(chords.size());
  for (int s = 0; s < bars * stepsPerBar; ++s) {
    char c = pattern[size_t(s % stepsPerBar) % pattern.size()];
    // Each strike appends exactly `tones` notes, so the last `tones` entries are the latest
    // strike. The size check makes a '-' before the first strike do nothing.
    if (c == '-') {
      // Hold every tone of the last strike.
      for (int t = 0; t<tones&& int(notes.size())> t; ++t)
        notes[notes.size() - 1 - size_t(t)].beats += 1.0 / kStepsPerBeat;
      continue;
    }
    if (c == '.') continue;
    if (c != 'x' && c != 'X') fail("unknown chord step", pattern);
    int root = chordAt(chords, s, stepsPerBar);
    for (int t = 0; t < tones; ++t)
      notes.push_back({double(s) / kStepsPerBeat, 1.0 / kStepsPerBeat,
                       double(key.pitch(root + 2 * t, octave)), c == 'X' ? 1.0f : 0.75f});
  }
  return notes;
}

std::vector<Note> melody(std::string_view text, const Key& key, int octave, int steps) {
  std::vector<Note> notes;
  int at = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '|') ++i;
    std::string_view tok = text.substr(start, i - start);
    size_t p = 0;
    bool rest = false;
    int degree = 0, alter = 0, oct = 0;
    // A token is a degree from 1 to 7 or 'r', then marks, then optionally ':' and a length in
    // steps. "5#':4" is the fifth degree raised by a semitone and an octave, for four steps;
    // without a length a token lasts two.
    if (tok[p] == 'r') {
      rest = true;
      ++p;
    } else if (tok[p] >= '1' && tok[p] <= '7') {
      degree = tok[p] - '1';
      ++p;
    } else {
      fail("bad melody token", text);
    }
    for (; p < tok.size() && tok[p] != ':'; ++p) {
      switch (tok[p]) {
        case '#': ++alter; break;
        case 'b': --alter; break;
        case '\'': ++oct; break;
        case ',': --oct; break;
        default: fail("bad melody token", text);
      }
    }
    int len = 2;
    if (p < tok.size()) {
      std::string num(tok.substr(p + 1));
      char* end = nullptr;
      long v = std::strtol(num.c_str(), &end, 10);
      if (num.empty() || *end != 0 || v < 1 || v > 256) fail("bad melody length", text);
      len = int(v);
    }
    if (!rest)
      notes.push_back({double(at) / kStepsPerBeat, double(len) / kStepsPerBeat,
                       double(key.pitch(degree, octave + oct) + alter), 0.85f});
    at += len;
  }
  // Rests count too, so a melody that does not fill its steps exactly is rejected.
  if (at != steps)
    fail("melody lasts " + std::to_string(at) + " steps instead of " + std::to_string(steps), text);
  return notes;
}

}  // namespace hxd::contentgen::music
