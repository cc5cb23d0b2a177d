#pragma once
// A PNG of the game window's back buffer: call it before the swap (a swap observer, see
// setSwapObserver in platform/gl_context.h), while the buffer holds the finished picture.
#include <filesystem>

namespace hxd {

bool writeScreenshot(const std::filesystem::path& path);

}  // namespace hxd
