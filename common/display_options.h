#pragma once
// The display options of the options file, shared by the game and the launcher. Without the file
// every value is what the game always did: an exclusive full screen at the chosen mode, the fixed
// 4:3 projection, vsync, no cap.
#include "common/options_file.h"

namespace hxd {

constexpr const char* kOptFullScreen = "display.fullscreen";   // exclusive | desktop
constexpr const char* kOptAspect = "display.aspect";           // keep-4:3 | widescreen
constexpr const char* kOptRenderSize = "display.render-size";  // mode | native
constexpr const char* kOptVsync = "display.vsync";             // on | off
constexpr const char* kOptFrameCap = "display.frame-cap";      // 0..1000, 0 = none

constexpr const char* kFullScreenExclusive = "exclusive";
constexpr const char* kFullScreenDesktop = "desktop";
constexpr const char* kAspectKeep = "keep-4:3";
constexpr const char* kAspectWidescreen = "widescreen";
constexpr const char* kRenderSizeMode = "mode";
constexpr const char* kRenderSizeNative = "native";
constexpr int kFrameCapMax = 1000;

struct DisplayOptions {
  bool desktopFullScreen = false;  // full screen covers the desktop at its own mode
  bool widescreen = false;         // the world's view widens with a wide picture (same height)
  bool nativeRender = false;       // desktop full screen draws at the desktop's size
  bool vsync = true;
  int frameCap = 0;  // frames per second at most, 0 none
};

DisplayOptions readDisplayOptions(const OptionsFile& options);
void writeDisplayOptions(const DisplayOptions& display, OptionsFile& options);

}  // namespace hxd
