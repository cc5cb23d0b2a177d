#pragma once
// The sound object's error messages: an exclamation box with an OK button.
#include <string_view>

namespace hxd {

struct PlatformWindow;

void showSoundMessage(std::string_view text, std::string_view caption, PlatformWindow* owner);

}  // namespace hxd
