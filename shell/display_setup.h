#pragma once
// The game window's display: which full screen, how the picture sits in the window, vsync, the
// frame cap and the Alt+Enter switch between full screen and window.
#include <cstdint>

#include "common/display_options.h"
#include "common/video_setup.h"

namespace hxd {

struct PlatformWindow;
struct PictureConfig;

// The options in force, set by start-up from gOptions.
void setDisplayOptions(const DisplayOptions& options);
const DisplayOptions& displayOptions();

// The picture's place for the chosen mode: the mode's shape (or widescreen), and in a desktop
// full screen the mode's height as the drawing size unless the native size is chosen.
PictureConfig pictureConfigFor(const DisplayOptions& options, const VideoSetup& setup,
                               bool desktopFullScreen);

// Start-up, before the window is created: the picture configuration for the window it will be,
// and the last step of every picture (bars, scaled copy).
void prepareDisplay(bool desktopFullScreen);
// Start-up, once the GL context exists: vsync.
void applyDisplayToContext();

// The window procedure's repaint swaps with no new frame drawn: the next swap shows the last
// picture again.
void presentLastPictureAgain();

// Full screen to window and back (Alt+Enter). To full screen: a desktop full screen when that is
// chosen or the mode cannot be switched to, else the mode of the video record.
void toggleFullScreen(PlatformWindow* window);

// Called with the counter value the frame started at, right before the frame's end is read: with
// a frame cap, waits until the frame has taken its share of a second, so the frame timing counts
// the wait and the game keeps its speed.
void waitForFrameCap(int64_t frameStartedAt);

}  // namespace hxd
