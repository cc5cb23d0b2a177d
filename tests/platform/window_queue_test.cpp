/*
 * Tests the message queue, the packing of window sizes, and the refusals of class registration and
 * window creation. The queue outlives a single test, so those that post messages drain it first.
 * Class names are also kept between tests, which is why each one here is distinct.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window.h"

namespace hxd {
namespace {

intptr_t ignoreAll(PlatformWindow*, uint32_t, uintptr_t, intptr_t) { return 0; }

void drain() {
  Message m;
  while (peekMessage(m, PeekMode::Remove)) {
  }
}

TEST(MessageQueue, PeekGetAndQuitOrder) {
  drain();
  Message m;
  EXPECT_FALSE(peekMessage(m, PeekMode::NoRemove));
  ASSERT_TRUE(postMessage(nullptr, kMsgUser + 1, 11, -1));
  ASSERT_TRUE(postMessage(nullptr, kMsgUser + 2, 22, 2));
  postQuitMessage(-55);

  ASSERT_TRUE(peekMessage(m, PeekMode::NoRemove));
  EXPECT_EQ(m.message, kMsgUser + 1u);
  ASSERT_TRUE(peekMessage(m, PeekMode::NoRemove)) << "peeking leaves the message in place";
  EXPECT_EQ(m.message, kMsgUser + 1u);

  ASSERT_TRUE(getMessage(m));
  EXPECT_EQ(m.message, kMsgUser + 1u);
  EXPECT_EQ(m.wParam, 11u);
  EXPECT_EQ(m.lParam, -1);
  ASSERT_TRUE(getMessage(m));
  EXPECT_EQ(m.message, kMsgUser + 2u);

  ASSERT_TRUE(peekMessage(m, PeekMode::NoRemove)) << "the quit comes after the queued messages";
  EXPECT_EQ(m.message, kMsgQuit);
  // getMessage returns false for the quit, which ends a message loop, yet still fills in m and
  // removes the message. The exit code travels in the unsigned wParam, so -55 needs the signed
  // cast to come back.
  EXPECT_FALSE(getMessage(m));
  EXPECT_EQ(int(intptr_t(m.wParam)), -55);
  EXPECT_FALSE(peekMessage(m, PeekMode::NoRemove));
  EXPECT_EQ(dispatchMessage(m), 0) << "a quit is never dispatched";
}

TEST(MessageQueue, AFullQueueRefusesInsteadOfGrowing) {
  drain();
  int accepted = 0;
  while (postMessage(nullptr, kMsgUser, 0, 0) && accepted < 100000) ++accepted;
  // The cap of 100000 ends the loop even if the queue never refuses; reaching it fails the next
  // check.
  EXPECT_GT(accepted, 100);
  EXPECT_LT(accepted, 100000);
  drain();
  EXPECT_TRUE(postMessage(nullptr, kMsgUser, 0, 0));
  drain();
}

TEST(MessageQueue, SizeParametersRoundTrip) {
  // 65535 fills all 16 bits of a half and would come back as -1 if that half were read as signed.
  const int sizes[][2] = {{1, 1}, {640, 480}, {1024, 768}, {65535, 1}};
  for (auto s : sizes) {
    const intptr_t p = packSize(s[0], s[1]);
    EXPECT_EQ(sizeWidth(p), s[0]);
    EXPECT_EQ(sizeHeight(p), s[1]);
  }
}

TEST(WindowClass, RegistrationChecksItsRecord) {
  WindowClass good;
  good.className = "QueueTestClass";
  good.proc = ignoreAll;
  EXPECT_TRUE(registerWindowClass(good));
  EXPECT_FALSE(registerWindowClass(good)) << "a name registers once";

  // Each copy breaks one rule, and the last two take new names so that they are not refused merely
  // as duplicates.
  WindowClass noName = good;
  noName.className = "";
  WindowClass noProc = good;
  noProc.className = "QueueTestNoProc";
  noProc.proc = nullptr;
  WindowClass negative = good;
  negative.className = "QueueTestNegative";
  negative.windowExtraBytes = -1;
  for (const WindowClass* wc : {&noName, &noProc, &negative})
    EXPECT_FALSE(registerWindowClass(*wc));
}

TEST(WindowCreation, FailsWithoutADisplayInsteadOfGoingInvisible) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // A driver named in the environment, such as SDL's dummy one, could otherwise create a window
  // without a display.
  unsetenv("SDL_VIDEODRIVER");
  WindowClass wc;
  wc.className = "QueueTestNoDisplay";
  wc.proc = ignoreAll;
  wc.style = kClassOwnDC;
  ASSERT_TRUE(registerWindowClass(wc));
  EXPECT_EQ(createWindow(0, "QueueTestNoDisplay", "x", kStyleOverlappedWindow, 0, 0, 100, 100),
            nullptr);
  EXPECT_EQ(createWindow(0, "NoSuchClass", "x", kStyleOverlappedWindow, 0, 0, 100, 100), nullptr);
}

}  // namespace
}  // namespace hxd
