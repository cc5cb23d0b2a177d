/*
 * Turns key presses into text by way of the shared keyState table, where 3 marks a press not yet
 * read and 2 one already taken. pollText() takes presses through takeKey() and adds characters
 * through append(), which keeps length and the terminator in step.
 */
#include "frontend/text_input.h"

#include <cstring>

#include "audio/snd_class.h"
#include "common/process_values.h"
#include "platform/counter.h"
#include "platform/keys.h"

namespace hxd {

TextInput textInput;

namespace {
constexpr uint32_t kPollInterval = 100;  // ms
constexpr uint8_t kKeyPressedUnread = 3;
constexpr uint8_t kKeyRead = 2;
constexpr int kSoundKeyClick = 11;
constexpr int kSoundMenuSelect = 10;
}  // namespace

TextInput::TextInput() : clock(tickCount) { std::memset(keyState, 0, 255); }

// The check itself consumes the press, so asking again for the same press gives false.
bool TextInput::takeKey(int key) {
  if (keyState[key] != kKeyPressedUnread) return false;
  keyState[key] = kKeyRead;
  return true;
}

// The buffer needs maxLength + 1 bytes: with maxLength 8 the last character goes to text[7] and
// the terminator to text[8]. On a full line the key is consumed without a click.
void TextInput::append(char* text, int32_t maxLength, char c) {
  if (length >= maxLength) return;
  text[length] = c;
  ++length;
  text[length] = 0;
  playSound(kSoundKeyClick, false, 0, 0);
}

bool TextInput::pollText(char* text, int32_t maxLength) {
  const uint32_t now = clock();
  // After a poll at 1000 the next one runs at 1101 at the earliest.
  if (now <= lastPoll + kPollInterval) return false;

  // Keys pressed within one interval are added in this scan order, not in the order of typing.
  for (int d = 0; d <= 9; ++d)
    if (takeKey('0' + d)) append(text, maxLength, char('0' + d));
  for (int d = 0; d <= 9; ++d)
    if (takeKey(keyPad(d))) append(text, maxLength, char('0' + d));
  for (int k = 'A'; k <= 'Z'; ++k)
    if (takeKey(k)) append(text, maxLength, char(asyncKeyDown(kKeyShift) ? k : k - 'A' + 'a'));

  // Backspace or Enter pressed in the same interval stays unread for the next poll.
  if (takeKey(kKeySpace)) {
    append(text, maxLength, ' ');
    lastPoll = now;
    return false;
  }
  const bool backspace = keyState[kKeyBackspace] == kKeyPressedUnread;
  const bool del = keyState[kKeyDelete] == kKeyPressedUnread;
  // Both keys are taken at once, so pressing the two together removes one character.
  if (backspace || del) {
    takeKey(kKeyBackspace);
    takeKey(kKeyDelete);
    playSound(kSoundKeyClick, false, 0, 0);
    --length;
    if (length < 0) length = 0;
    else text[length] = 0;
    lastPoll = now;
    return false;
  }
  if (takeKey(kKeyReturn)) {
    lastPoll = now;
    playSound(kSoundMenuSelect, false, 0, 0);
    return true;
  }
  lastPoll = now;
  return false;
}

// Only the counter is reset; the caller's buffer is not touched.
void TextInput::resetText(bool clearLength) {
  if (clearLength) length = 0;
  lastPoll = 0;
  std::memset(keyState, 0, 255);
}

}  // namespace hxd
