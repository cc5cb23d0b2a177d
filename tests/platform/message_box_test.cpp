/*
 * Runs showMessageBox with no display, where the result comes from HXD_MESSAGEBOX_ANSWER or a
 * default and the text goes to standard error. The fixture clears the display variables and the
 * answer before each test, so a developer's desktop or preset cannot change the outcome. Each test
 * captures standard error around the call, either to inspect it or to keep it out of the test log.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hxd {
namespace {

// Boxes here never reach a display: without one they answer by themselves.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("HXD_MESSAGEBOX_ANSWER");
  }
  void TearDown() override { unsetenv("HXD_MESSAGEBOX_ANSWER"); }
};

TEST_F(MessageBoxTest, PresetAnswerDecidesEveryBox) {
  // An Ok box gives Ok even when the preset is "no". A YesNo box takes "yes" in either case, and
  // also "ok", as Yes; an unset, empty or unknown answer such as "maybe" becomes No.
  const struct {
    const char* answer;  // null: not set
    MessageButtons buttons;
    MessageResult want;
  } cases[] = {
      {nullptr, MessageButtons::Ok, MessageResult::Ok},
      {nullptr, MessageButtons::YesNo, MessageResult::No},
      {"ok", MessageButtons::Ok, MessageResult::Ok},
      {"no", MessageButtons::Ok, MessageResult::Ok},
      {"yes", MessageButtons::YesNo, MessageResult::Yes},
      {"YES", MessageButtons::YesNo, MessageResult::Yes},
      {"no", MessageButtons::YesNo, MessageResult::No},
      {"ok", MessageButtons::YesNo, MessageResult::Yes},
      {"maybe", MessageButtons::YesNo, MessageResult::No},
      {"", MessageButtons::YesNo, MessageResult::No},
  };
  for (const auto& c : cases) {
    if (c.answer) setenv("HXD_MESSAGEBOX_ANSWER", c.answer, 1);
    else unsetenv("HXD_MESSAGEBOX_ANSWER");
    testing::internal::CaptureStderr();
    MessageResult r = showMessageBox("text", "Question", c.buttons, MessageIcon::Question);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, c.want) << "answer " << (c.answer ? c.answer : "(unset)");
  }
}

TEST_F(MessageBoxTest, CaptionAndTextAlwaysGoToStandardError) {
  // An empty preset and a real one are both tried, because a preset answer must not silence the
  // text.
  for (const char* answer : {"", "yes"}) {
    setenv("HXD_MESSAGEBOX_ANSWER", answer, 1);
    testing::internal::CaptureStderr();
    showMessageBox("Couldn't Create Window!", "Error", MessageButtons::Ok,
                   MessageIcon::Exclamation);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: Couldn't Create Window!"), std::string::npos) << err;
  }
}

TEST_F(MessageBoxTest, MultiLineTextIsWrittenWhole) {
  testing::internal::CaptureStderr();
  showMessageBox("first line\nsecond line", "Question", MessageButtons::YesNo,
                 MessageIcon::Question);
  const std::string err = testing::internal::GetCapturedStderr();
  // The closing newline is part of the match, so the box must end its last line; the second line
  // carries no caption of its own.
  EXPECT_NE(err.find("Question: first line\nsecond line\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace hxd
