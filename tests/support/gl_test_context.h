#pragma once
// One GL context per test binary for in-process GL tests: a hidden window on the display named in
// DISPLAY, else SDL's offscreen driver. Tests skip (with the reason) only when no GL context can be
// made at all.
//
//   TEST(Fog, FarGeometryIsSky) {
//     HXD_REQUIRE_GL(320, 240);       // skips when there is no GL
//     hxd::test::applyGameRenderState();
//     ... draw ...
//     auto px = hxd::test::probe(160, 120);
//   }
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/offscreen_gl.h"

namespace hxd::test {

// The binary's context, made current, of at least width x height (it is made anew when the size
// differs from the last request); null when GL is unavailable (see glUnavailableReason()).
OffscreenGl* glContext(int width = 320, int height = 240);
const std::string& glUnavailableReason();

// The game's render state and projection for the context's size, with a clean colour and depth
// buffer. Run at the start of each test: earlier tests may have changed any state.
void applyGameRenderState();

// Reads the picture (back buffer before a swap) as RGBA, bottom row first.
std::vector<uint8_t> readPicture();
// One pixel of the picture; (0, 0) is the bottom-left corner, as in GL.
std::array<int, 4> probe(int x, int y);
// Writes the current picture to HXD_ARTIFACT_DIR/<name>.png; returns the path written.
std::string savePicture(const std::string& name);

// Each channel of `got` within `tolerance` of `want` (alpha ignored when want[3] < 0).
::testing::AssertionResult colourNear(const std::array<int, 4>& got, const std::array<int, 4>& want,
                                      int tolerance = 2);

}  // namespace hxd::test

#define HXD_REQUIRE_GL(width, height)                                          \
  do {                                                                         \
    if (!::hxd::test::glContext((width), (height)))                            \
      GTEST_SKIP() << "no GL context: " << ::hxd::test::glUnavailableReason(); \
  } while (0)
