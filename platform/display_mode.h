#pragma once
// Display mode change and restore. A full-screen change succeeds only when the display offers
// exactly the requested width x height; the depth is requested, but a display without that depth
// is accepted (modern displays offer one). The mode takes effect on the next pop-up window.
#include <cstdint>

namespace hxd {

enum : uint32_t { kDmBitsPerPixel = 1u << 0, kDmPelsWidth = 1u << 1, kDmPelsHeight = 1u << 2 };

struct DisplayModeRequest {
  uint32_t fields = 0;  // which of the values below are requested
  int32_t bitsPerPixel = 0;
  int32_t width = 0;
  int32_t height = 0;
};

enum : uint32_t { kCdsFullScreen = 1u << 0 };  // temporary change, for full screen

enum class DisplayChange { Successful, Failed, BadMode };

// Null request: back to the desktop mode.
DisplayChange changeDisplaySettings(const DisplayModeRequest* request, uint32_t flags);
// Whether a full-screen mode set by changeDisplaySettings is in effect.
bool displayModeChanged();

}  // namespace hxd
