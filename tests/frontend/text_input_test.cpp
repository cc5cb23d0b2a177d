/*
 * Drives name typing without a window or real time. The tests set entries of the global keyState
 * to 3 for a fresh press, move a false clock forward and poll; a poll takes pending keys into the
 * text buffer and leaves those it has read at 2. The global textInput keeps the length and the
 * time of the last poll, so TearDown replaces it to keep one test from affecting the next.
 */
#include "frontend/text_input.h"

#include <gtest/gtest.h>

#include <string>

#include "common/process_values.h"
#include "platform/keys.h"
#include "support/front_end_fixture.h"

namespace hxd {
namespace {

uint32_t gNow = 0;

class NameTyping : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    textInput.clock = [] { return gNow; };
    gNow = 1000;
    textInput.resetText(true);
  }
  void TearDown() override {
    setAsyncKeyState(kKeyShift, false);
    textInput = TextInput{};
    FrontEndTest::TearDown();
  }
  // Presses the keys (as the window procedure does) and polls once, 101 ms after the last poll.
  bool typeAndPoll(std::initializer_list<int> keys) {
    for (int k : keys) keyState[k] = 3;
    gNow += 101;
    return textInput.pollText(text, 10);
  }
  char text[30] = {};
};

TEST_F(NameTyping, KeysAppendInReadingOrderAndAreMarkedRead) {
  setAsyncKeyState(kKeyShift, true);
  EXPECT_FALSE(typeAndPoll({'A'}));
  setAsyncKeyState(kKeyShift, false);
  // The keys are given as N, 7, keypad 3 but come out as 7, 3, n: keyState holds no order of
  // pressing, so a poll takes them in its own fixed order.
  EXPECT_FALSE(typeAndPoll({'N', '7', keyPad(3)}));
  EXPECT_STREQ(text, "A73n") << "digits, then keypad digits, then letters";
  EXPECT_EQ(textInput.length, 4);
  EXPECT_EQ(keyState['N'], 2);
  EXPECT_EQ(soundCount(11), 4) << "a click per character";
}

TEST_F(NameTyping, PollsComeAtMostEvery100Milliseconds) {
  // This poll happens at 1101. At 1201 the gap is 100 and nothing is read; at 1202 it is 101 and b
  // is typed; 50 ms after that, C still waits.
  typeAndPoll({});
  keyState['B'] = 3;
  gNow += 100;
  EXPECT_FALSE(textInput.pollText(text, 10));
  EXPECT_STREQ(text, "") << "not more than 100 ms after the last poll";
  EXPECT_EQ(keyState['B'], 3);
  gNow += 1;
  textInput.pollText(text, 10);
  EXPECT_STREQ(text, "b");
  keyState['C'] = 3;
  gNow += 50;
  textInput.pollText(text, 10);
  EXPECT_STREQ(text, "b");
}

TEST_F(NameTyping, TheEleventhCharacterIsIgnored) {
  for (int i = 0; i < 12; ++i) typeAndPoll({'A' + i});
  EXPECT_STREQ(text, "abcdefghij");
  EXPECT_EQ(textInput.length, 10);
  EXPECT_EQ(soundCount(11), 10);
  EXPECT_EQ(keyState['L'], 2) << "an ignored key is still read";
}

TEST_F(NameTyping, SpaceBackspaceAndEnterEachEndAPoll) {
  // Backspace and Enter are still pending after this poll. The second poll deletes the space, and
  // the third reaches Enter and returns true.
  EXPECT_FALSE(typeAndPoll({'A', kKeySpace, kKeyBackspace, kKeyReturn}));
  EXPECT_STREQ(text, "a ") << "the space is typed, the rest waits";
  EXPECT_FALSE(typeAndPoll({}));
  EXPECT_STREQ(text, "a");
  EXPECT_TRUE(typeAndPoll({}));
  EXPECT_EQ(soundCount(10), 1) << "Enter plays the select sound";
  EXPECT_EQ(keyState[kKeyReturn], 2);
}

TEST_F(NameTyping, BackspaceOnAnEmptyNameStaysEmptyAndClicks) {
  EXPECT_FALSE(typeAndPoll({kKeyDelete}));
  EXPECT_FALSE(typeAndPoll({kKeyBackspace, kKeyDelete}));
  EXPECT_STREQ(text, "");
  EXPECT_EQ(textInput.length, 0);
  EXPECT_EQ(soundCount(11), 2) << "both keys together are one deletion";
  EXPECT_EQ(keyState[kKeyBackspace], 2);
  EXPECT_EQ(keyState[kKeyDelete], 2);
  typeAndPoll({'Z'});
  EXPECT_STREQ(text, "z");
}

TEST_F(NameTyping, ResettingForgetsPendingKeysAndCanKeepTheLength) {
  typeAndPoll({'A', 'B'});
  keyState['C'] = 3;
  keyState[kKeyF1] = 3;
  textInput.resetText(false);
  EXPECT_EQ(keyState['C'], 0);
  EXPECT_EQ(keyState[kKeyF1], 0);
  EXPECT_EQ(textInput.length, 2);
  EXPECT_EQ(textInput.lastPoll, 0u);
  // The kept length of 2 puts this letter at index 2, giving "abd"; C was wiped by the reset and
  // is not typed.
  typeAndPoll({'D'});
  EXPECT_STREQ(text, "abd");
  textInput.resetText(true);
  EXPECT_EQ(textInput.length, 0);
}

}  // namespace
}  // namespace hxd
