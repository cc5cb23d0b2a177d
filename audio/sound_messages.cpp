#include "audio/sound_messages.h"

#include <cstdio>

namespace hxd {

void showSoundMessage(std::string_view text, std::string_view caption, PlatformWindow*) {
  std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
               text.data());
}

}  // namespace hxd
