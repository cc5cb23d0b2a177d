// Test helper: copies a demo with one input changed, through the game's own reader and writer.
//   demo_edit IN OUT FRAME
// The first arrow-key press at or after frame FRAME (1-based) becomes a press of the opposite
// arrow; prints the number of the frame that now gets it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/demo_file.h"
#include "platform/keys.h"

int main(int argc, char** argv) {
  using namespace hxd;
  if (argc != 4) {
    std::fprintf(stderr, "usage: demo_edit IN OUT FRAME\n");
    return 2;
  }
  DemoFile demo;
  std::string why;
  if (!readDemoFile(argv[1], demo, why)) {
    std::fprintf(stderr, "demo_edit: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  const long from = std::strtol(argv[3], nullptr, 10);
  for (size_t i = size_t(from > 1 ? from - 1 : 0); i < demo.frames.size(); ++i) {
    const DemoFrame& f = demo.frames[i];
    for (uint32_t e = 0; e < f.eventCount; ++e) {
      DemoEvent& ev = demo.events[f.firstEvent + e];
      if (ev.kind != DemoEventKind::keyDown) continue;
      uint32_t opposite = 0;
      if (ev.a == kKeyLeft) opposite = kKeyRight;
      else if (ev.a == kKeyRight) opposite = kKeyLeft;
      else if (ev.a == kKeyUp) opposite = kKeyDown;
      else if (ev.a == kKeyDown) opposite = kKeyUp;
      if (!opposite) continue;
      ev.a = opposite;
      ev.b = 0;  // nor its place and actions: it is the opposite arrow's press as a whole
      if (!writeDemoFile(argv[2], demo, why)) {
        std::fprintf(stderr, "demo_edit: %s\n", why.c_str());
        return 1;
      }
      std::printf("%zu\n", i + 1);
      return 0;
    }
  }
  std::fprintf(stderr, "demo_edit: no arrow-key press from frame %ld on\n", from);
  return 1;
}
