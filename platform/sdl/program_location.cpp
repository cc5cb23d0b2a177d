#include "platform/program_location.h"

#include <cstdlib>

#include "platform/sdl/sdl_internal.h"

namespace hxd {

std::filesystem::path programDirectory() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir.parent_path();  // SDL ends the folder with a separator
}

void setDesktopClass(const char* name) {
  // SDL reads these from the environment only, when its video starts.
  setenv("SDL_VIDEO_X11_WMCLASS", name, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", name, 0);
}

}  // namespace hxd
