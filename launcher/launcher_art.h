#pragma once
// The launcher's pictures, compiled into the program. The implementation is generated at build
// time (tools/launcherart) or, without that tool, drawn by placeholder_art.cpp.
#include <cstdint>
#include <string_view>

namespace hxd {

struct LauncherPicture {
  const char* name;
  int width;
  int height;
  const uint8_t* rgba;  // width * height * 4 bytes, rows top first
};

// Looks up a picture by component name ("iBig", "iHelp", …, "icon"); null when not present.
const LauncherPicture* findLauncherPicture(std::string_view name);

}  // namespace hxd
