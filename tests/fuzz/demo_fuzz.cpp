// Demo files. A file is taken whole or refused whole: an accepted one has exactly its header's
// frame count, every frame's events inside the event list, factors inside the loop's range, and
// the writer gives back an image of the same size that reads as the same demo. Most mutations
// break the trailer, so each input is also read with its trailer made to match, to reach the
// checks behind it.
#include <cmath>
#include <string>
#include <vector>

#include "common/demo_file.h"
#include "common/le_bytes.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

DemoFile sample(int frames, uint32_t interval) {
  DemoFile d;
  d.header.level = 1 + frames % 10;
  d.header.loadSeed = 1234567u * uint32_t(frames + 1);
  d.header.checksumInterval = interval;
  d.header.input.keyState[17] = 3;
  for (int i = 0; i < frames; ++i) {
    DemoFrame f;
    f.timeFactor = i == 0 ? 0.0f : 1.0f + 0.25f * float(i % 3);
    f.framesPerSecond = 50;
    f.hasChecksum = (i + 1) % int(interval) == 0;
    f.checksum = 0x9e3779b9u * uint32_t(i);
    f.firstEvent = uint32_t(d.events.size());
    for (int e = 0; e < i % 4; ++e) {
      const DemoEventKind kind = DemoEventKind(1 + (i + e) % 5);
      d.events.push_back({kind, uint32_t(37 + e), kind == DemoEventKind::steer ? 0x3f800000u : 0u});
      ++f.eventCount;
    }
    d.frames.push_back(f);
  }
  return d;
}

std::vector<std::string> makeSeeds() {
  // Good files only (the driver holds a refused seed for a fault); mutation makes the bad ones.
  return {encodeDemo(DemoFile{}), encodeDemo(sample(1, 1)), encodeDemo(sample(6, 2)),
          encodeDemo(sample(12, 1)), encodeDemo(sample(40, 5))};
}

void check(const uint8_t* data, size_t size) {
  DemoFile d;
  std::string why;
  if (!decodeDemo(data, size, d, why)) {
    FUZZ_CHECK(!why.empty());
    return;
  }
  countAccepted();
  FUZZ_CHECK(d.header.level >= 1 && d.header.level <= 10);
  FUZZ_CHECK(d.header.checksumInterval > 0);
  FUZZ_CHECK(readU32LE(data + 68) == d.frames.size());
  size_t events = 0;
  for (const DemoFrame& f : d.frames) {
    FUZZ_CHECK(f.firstEvent == events);
    FUZZ_CHECK(f.eventCount <= kDemoMaxEventsPerFrame);
    events += f.eventCount;
    FUZZ_CHECK(events <= d.events.size());
    FUZZ_CHECK(f.timeFactor >= 0.0f && f.timeFactor <= 20.0f);
  }
  FUZZ_CHECK(events == d.events.size());
  const std::string again = encodeDemo(d);
  FUZZ_CHECK(again.size() == size);
  DemoFile back;
  FUZZ_CHECK(decodeDemo(reinterpret_cast<const uint8_t*>(again.data()), again.size(), back, why));
  FUZZ_CHECK(encodeDemo(back) == again);
}

}  // namespace

const Target kTarget = {"demo", makeSeeds, {}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  hxd::fuzz::check(data, size);
  if (size >= 4) {
    std::string sealed(reinterpret_cast<const char*>(data), size - 4);
    appendU32LE(sealed, fnvAdd(kFnvStart, sealed.data(), sealed.size()));
    hxd::fuzz::check(reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size());
  }
  return 0;
}
