#include "platform/program_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hxd {
namespace {

// The installed programs find their data from here, so it must be the executable's real folder
// whatever the working directory.
TEST(ProgramLocation, IsTheFolderOfTheRunningExecutable) {
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  const std::filesystem::path dir = programDirectory();
  std::filesystem::current_path(old);
  EXPECT_EQ(dir, std::filesystem::canonical("/proc/self/exe").parent_path());
}

TEST(ProgramLocation, DesktopClassLeavesAChoiceOfTheEnvironmentAlone) {
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "chosen", 1);
  setDesktopClass("hexadrome");
  EXPECT_EQ(std::string(std::getenv("SDL_VIDEO_X11_WMCLASS")), "hexadrome");
  EXPECT_EQ(std::string(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS")), "chosen");
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
}

}  // namespace
}  // namespace hxd
