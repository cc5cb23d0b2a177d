/*
 * Moves the display settings between their text in an OptionsFile and a DisplayOptions struct, the
 * reader's fallbacks matching the struct's own defaults. Writing changes only the options in
 * memory; saving them to disk is a separate call.
 */
#include "common/display_options.h"

namespace hxd {

DisplayOptions readDisplayOptions(const OptionsFile& o) {
  DisplayOptions d;
  d.desktopFullScreen = o.getChoice(kOptFullScreen, {kFullScreenExclusive, kFullScreenDesktop},
                                    kFullScreenExclusive) == kFullScreenDesktop;
  d.widescreen =
      o.getChoice(kOptAspect, {kAspectKeep, kAspectWidescreen}, kAspectKeep) == kAspectWidescreen;
  d.nativeRender = o.getChoice(kOptRenderSize, {kRenderSizeMode, kRenderSizeNative},
                               kRenderSizeMode) == kRenderSizeNative;
  d.vsync = o.getBool(kOptVsync, true);
  // A cap outside the range gives 0, so 1500 means no cap rather than 1000.
  d.frameCap = o.getInt(kOptFrameCap, 0, 0, kFrameCapMax);
  return d;
}

void writeDisplayOptions(const DisplayOptions& d, OptionsFile& o) {
  o.set(kOptFullScreen, d.desktopFullScreen ? kFullScreenDesktop : kFullScreenExclusive);
  o.set(kOptAspect, d.widescreen ? kAspectWidescreen : kAspectKeep);
  o.set(kOptRenderSize, d.nativeRender ? kRenderSizeNative : kRenderSizeMode);
  o.setBool(kOptVsync, d.vsync);
  o.setInt(kOptFrameCap, d.frameCap);
}

}  // namespace hxd
