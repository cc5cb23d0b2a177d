// Benchmark of the desktop full screen: the game's real loop on a level, in the desktop full
// screen of the display, in alternating blocks of frames with three drawing set-ups: at the
// screen's own size (native), at the mode's size with the scaled copy filling the picture, and at
// the mode's size with no copy (what the copy itself costs). A busy machine slows all alike; the
// medians are compared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/command_line.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/gl_context.h"
#include "platform/window.h"
#include "shell/display_setup.h"
#include "shell/game_shell.h"
#include "shell/picture_layout.h"
#include "shell/render_state.h"
#include "shell/shell_state.h"
#include "tools/levelrun/frame_stats.h"
#include "world/world.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;

struct Variant {
  const char* name;
  bool scaled;
  bool copy;
  FrameTimes times;
};

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  using namespace hxd;
  std::filesystem::path gameDir = HXD_GAME_DIR;
  int level = 3, frames = 600, block = 30, mw = 1024, mh = 768;
  cli::Arguments args(argc, argv, "desktop_scale",
                      "usage: desktop_scale [--game-dir DIR] [--level N] [--mode WxH] [--frames N] "
                      "[--block N]\n"
                      "Times the desktop full screen's frame: native size, mode size with the "
                      "scaled copy, mode size without it.\n");
  while (args.next()) {
    const std::string_view a = args.current();
    if (a == "--game-dir") gameDir = args.value();
    else if (a == "--level") level = int(args.intValue(1, 10));
    else if (a == "--frames") frames = int(args.intValue(30, 1000000));
    else if (a == "--block") block = int(args.intValue(2, 10000));
    else if (a == "--mode") {
      if (std::sscanf(args.value(), "%dx%d", &mw, &mh) != 2 || mw < 1 || mh < 1)
        args.reject("--mode wants WxH");
    } else args.rejectCurrent();
  }
  std::error_code ec;
  std::filesystem::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "desktop_scale: cannot enter %s\n", gameDir.string().c_str());
    return 1;
  }
  VideoSetup setup;
  setup.width = mw;
  setup.height = mh;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  int exitCode = 0;
  if (!startUp(exitCode, &setup)) return exitCode;
  // Into the desktop full screen the way Alt+Enter goes there.
  DisplayOptions display = displayOptions();
  display.desktopFullScreen = true;
  setDisplayOptions(display);
  videoSetup.fullScreen = 1;
  toggleFullScreen(mainWindow);

  sequencer.active = false;
  menuActive = 0;
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  resetCarriedValues(activeProfile);
  activeProfile.inUse = 0;
  world.load(level);
  if (!world.levelLoaded) {
    std::fprintf(stderr, "desktop_scale: level %d did not load\n", level);
    return 1;
  }
  // Settle: the window manager's resize arrives within the first passes.
  for (int i = 0; i < 60; ++i)
    if (!runLoopPass(exitCode)) return exitCode;
  int dw = 0, dh = 0;
  getClientSize(mainWindow, dw, dh);

  Variant variants[] = {{"native", false, true, {}},
                        {"mode size, scaled copy", true, true, {}},
                        {"mode size, no copy", true, false, {}}};
  const PictureConfig base = pictureConfigFor(display, videoSetup, true);
  for (int done = 0; done < frames;) {
    for (Variant& v : variants) {
      PictureConfig c = base;
      c.renderHeight = v.scaled ? mh : 0;
      setPictureConfig(c);
      updateProjection(dw, dh);
      if (!v.copy) setPresentHook(nullptr, nullptr);
      for (int i = 0; i < block; ++i) {
        const auto t0 = Clock::now();
        if (!runLoopPass(exitCode)) return exitCode;
        if (i > 0)
          v.times.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      if (!v.copy) prepareDisplay(true);  // the hook back
    }
    done += block;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("desktop_scale: level %d, %dx%d desktop, mode %dx%d, LP_NUM_THREADS=%s\n", level, dw,
              dh, mw, mh, threads ? threads : "(unset)");
  const PictureLayout native = pictureLayout(
      [&] {
        PictureConfig c = base;
        c.renderHeight = 0;
        return c;
      }(),
      dw, dh);
  const PictureLayout scaled = pictureLayout(base, dw, dh);
  std::printf("picture %dx%d at %d,%d; scaled drawing %dx%d\n", native.width, native.height,
              native.x, native.y, scaled.renderWidth, scaled.renderHeight);
  for (const Variant& v : variants)
    std::printf("  %-24s median %7.3f ms  p99 %7.3f ms  (%zu frames)\n", v.name, v.times.median(),
                v.times.p99(), v.times.count());
  world.unload();
  return 0;
}
