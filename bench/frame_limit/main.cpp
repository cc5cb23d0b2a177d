// The physical limit of a frame: an empty clear and swap in the game's own window, pixel format
// and render state, at 640 x 480 and 1024 x 768. Later frame benchmarks compare against it.
// Run with LP_NUM_THREADS set (llvmpipe otherwise takes every core); HXD_BENCH_SECONDS sets the
// length of each run (default 3).
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "common/command_line.h"
#include "common/process_values.h"
#include "platform/counter.h"
#include "platform/gl_context.h"
#include "platform/window.h"
#include "shell/window_proc.h"

namespace {

using namespace hxd;

void pump() {
  Message m;
  while (peekMessage(m, PeekMode::NoRemove)) {
    if (!getMessage(m)) continue;  // the quit a closed window posts
    translateMessage(m);
    dispatchMessage(m);
  }
}

bool measure(int width, int height, double seconds) {
  PlatformWindow* w = createWindow(kExStyleAppWindow | kExStyleWindowEdge, "FrameLimitBench",
                                   "Hexadrome frame limit", kStyleOverlappedWindow, 0, 0,
                                   width + kFrameWidth, height + kFrameHeight);
  if (!w || !mainDC) {
    std::fprintf(stderr, "no GL window of %d x %d\n", width, height);
    return false;
  }
  showWindow(w, ShowCommand::Show);
  pump();
  int64_t frequency = 0;
  queryCounterFrequency(frequency);
  const int64_t start = queryCounter();
  const int64_t end = start + int64_t(seconds * double(frequency));
  long frames = 0;
  int64_t now = start;
  while (now < end) {
    pump();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapBuffers(mainDC);
    ++frames;
    now = queryCounter();
  }
  const double elapsed = double(now - start) / double(frequency);
  int cw = 0, ch = 0;
  getClientSize(w, cw, ch);
  std::printf("frame_limit %4dx%-4d  %8.1f frames/s  (%ld frames in %.2f s)\n", cw, ch,
              double(frames) / elapsed, frames, elapsed);
  destroyWindow(w);
  pump();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  hxd::cli::Arguments args(
      argc, argv, "bench_frame_limit",
      "usage: bench_frame_limit\nAn empty clear and swap in the game window at 640 x 480 and 1024 "
      "x 768.\nHXD_BENCH_SECONDS sets the length of each run (default 3).\n");
  if (args.next()) args.rejectCurrent();
  const char* s = std::getenv("HXD_BENCH_SECONDS");
  const double seconds = s ? std::atof(s) : 3.0;
  std::printf("LP_NUM_THREADS=%s\n", std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS")
                                                                   : "(unset: every core)");
  WindowClass wc;
  wc.style = kClassRedrawOnWidth | kClassRedrawOnHeight | kClassOwnDC;
  wc.proc = MainWindowProc;
  wc.className = "FrameLimitBench";
  if (!registerWindowClass(wc)) return 1;
  bool ok = measure(640, 480, seconds);
  ok = measure(1024, 768, seconds) && ok;
  return ok ? 0 : 1;
}
