#pragma once
// Typing a name: letters, digits and spaces read from keyState, at most one batch of keys per
// 100 ms. One global instance.
#include <cstdint>

namespace hxd {

class TextInput {
 public:
  TextInput();
  // Appends the keys newly pressed since the last poll to `text` (NUL-terminated, at most
  // `maxLength` characters); Space, Backspace or Delete and Enter each end a poll. True when
  // Enter was pressed.
  bool pollText(char* text, int32_t maxLength);
  // Forgets every pending key press; with `clearLength` the text starts again from nothing.
  void resetText(bool clearLength);

  int32_t length = 0;
  uint32_t lastPoll = 0;
  // The millisecond clock; tests give their own.
  uint32_t (*clock)() = nullptr;

 private:
  bool takeKey(int key);
  void append(char* text, int32_t maxLength, char c);
};

extern TextInput textInput;

}  // namespace hxd
