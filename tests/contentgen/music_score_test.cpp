// The music notation: pitches of scale degrees, drum steps, chord-tone lines with holds and
// rests, arpeggios, held chords and melodies, and the faults a score can have.
#include <gtest/gtest.h>

#include "tools/contentgen/music/score.h"

namespace hxd::contentgen::music {
namespace {

const Key aMinor{57, kMinor};

TEST(Score, ScaleDegreesWrapIntoOctaves) {
  struct Case {
    int degree, octave, pitch;
  } cases[] = {
      {0, 0, 57},  {2, 0, 60},  {6, 0, 67},  {7, 0, 69},  // A, C, G, the A above
      {-1, 0, 55}, {-7, 0, 45}, {-8, 0, 43},              // below the root: G, A, G
      {0, -1, 45}, {4, 1, 76},  {13, 0, 79}, {14, -2, 57},
  };
  for (const Case& c : cases)
    EXPECT_EQ(aMinor.pitch(c.degree, c.octave), c.pitch) << c.degree << " " << c.octave;
  EXPECT_EQ((Key{50, kDorian}).pitch(5), 50 + 9);  // the raised sixth
}

TEST(Score, DrumStepsRepeatToFillTheChunk) {
  std::vector<Note> n = drumSteps("X.o.", 16);
  ASSERT_EQ(n.size(), 8u);
  EXPECT_DOUBLE_EQ(n[0].beat, 0.0);
  EXPECT_FLOAT_EQ(n[0].velocity, 1.0f);
  EXPECT_DOUBLE_EQ(n[1].beat, 0.5);
  EXPECT_FLOAT_EQ(n[1].velocity, 0.35f);
  EXPECT_DOUBLE_EQ(n[7].beat, 3.5);
  EXPECT_THROW(drumSteps("x?..", 16), NotationError);
  EXPECT_THROW(drumSteps("", 16), NotationError);
}

TEST(Score, ChordLineFollowsTheChordOfEachBar) {
  // Bar 1 on A minor (degree 0), bar 2 on F (degree 5): root, held, rest, fifth, octave.
  std::vector<Note> n = chordLine("R-.5O...", aMinor, {0, 5}, 8, 0);
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(n[0].midi, 57);           // A
  EXPECT_DOUBLE_EQ(n[0].beats, 0.5);  // held over the '-'
  EXPECT_EQ(n[1].midi, 64);           // E, the fifth of A minor
  EXPECT_DOUBLE_EQ(n[1].beat, 0.75);
  EXPECT_EQ(n[2].midi, 69);  // the octave
  EXPECT_EQ(n[3].midi, 65);  // F: the second bar's root
  EXPECT_DOUBLE_EQ(n[3].beat, 2.0);
  EXPECT_EQ(n[4].midi, 72);  // C, the fifth of F
  EXPECT_EQ(n[5].midi, 77);
}

TEST(Score, HoldAfterARestDoesNotStretchAnEarlierNote) {
  std::vector<Note> n = chordLine("R.-.", aMinor, {0}, 4, 0);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_DOUBLE_EQ(n[0].beats, 0.25);
}

TEST(Score, ArpeggioClimbsThroughTheChordTones) {
  std::vector<Note> n = arpeggio("0123-5", aMinor, {0}, 6, 0);
  ASSERT_EQ(n.size(), 5u);
  const int expected[] = {57, 60, 64, 69, 76};  // A C E, A above, E above that
  for (int i = 0; i < 5; ++i) EXPECT_EQ(n[size_t(i)].midi, expected[i]) << i;
  EXPECT_DOUBLE_EQ(n[3].beats, 0.5);
}

TEST(Score, HeldAndStruckChords) {
  std::vector<Note> held = heldChords(aMinor, {0, 5}, 16, 0, true);
  ASSERT_EQ(held.size(), 8u);
  EXPECT_EQ(held[3].midi, 67);  // A minor seventh: G
  EXPECT_DOUBLE_EQ(held[4].beat, 4.0);
  EXPECT_LT(held[0].beats, 4.0);  // released just before the next chord

  std::vector<Note> struck = struckChords("x-..", aMinor, {0}, 4, 0, false);
  ASSERT_EQ(struck.size(), 3u);
  for (const Note& n : struck) EXPECT_DOUBLE_EQ(n.beats, 0.5);
}

TEST(Score, MelodyReadsDegreesLengthsAndMarks) {
  std::vector<Note> n = melody("1:4 3 | 5#:2 1':4 r:2 7,:2", aMinor, 0, 16);
  ASSERT_EQ(n.size(), 5u);
  EXPECT_EQ(n[0].midi, 57);
  EXPECT_DOUBLE_EQ(n[0].beats, 1.0);
  EXPECT_EQ(n[1].midi, 60);
  EXPECT_DOUBLE_EQ(n[1].beats, 0.5);  // two steps by default
  EXPECT_EQ(n[2].midi, 65);           // E sharp
  EXPECT_EQ(n[3].midi, 69);
  EXPECT_EQ(n[4].midi, 55);          // G below
  EXPECT_DOUBLE_EQ(n[4].beat, 3.5);  // after the rest
}

TEST(Score, MelodyFaultsAreReported) {
  for (const char* bad : {"1:4 2:4", "1:4 8:12", "1:0 2:16", "x:16", "1:4q 2:12", "1: 2:14"}) {
    EXPECT_THROW(melody(bad, aMinor, 0, 16), NotationError) << bad;
  }
}

}  // namespace
}  // namespace hxd::contentgen::music
