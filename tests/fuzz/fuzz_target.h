#pragma once
// What every fuzz target file provides. A target is one file `<format>_fuzz.cpp` that defines
// the libFuzzer entry point and `kTarget`; it builds either against libFuzzer or against the
// standalone driver (driver_main.cpp), which runs the seeds and a fixed, seeded series of
// mutations of them. Adding a format is adding one such file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Feeds one input to the reader under test. Returns 0; a broken invariant aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace hxd::fuzz {

// Files of the generated data set to add as seeds: a few of the smallest below `dir` (relative
// to the run directory) whose names end in `extension` (compared without regard to case), none
// larger than `maxBytes`, so that mutating them stays quick.
struct GameFiles {
  const char* dir;
  const char* extension;
  size_t maxBytes = 256 * 1024;
};

struct Target {
  const char* name;
  // Seed inputs, made with the game's own writers.
  std::vector<std::string> (*makeSeeds)();
  std::vector<GameFiles> gameFiles;
  // Mutated inputs the driver runs by default: enough to reach the readers' corners, few enough
  // that the whole fuzz layer stays at seconds.
  int mutations;
};

extern const Target kTarget;

// Reports a broken invariant with the input's place in the run and aborts, so that libFuzzer
// and the driver both record the input.
[[noreturn]] void checkFailed(const char* file, int line, const char* condition);

// Counts an input the reader accepted; the driver reports how many were and fails a run in
// which none was, since then the checks on accepted records never ran.
void countAccepted();
uint64_t acceptedCount();

}  // namespace hxd::fuzz

#define FUZZ_CHECK(cond) \
  ((cond) ? static_cast<void>(0) : ::hxd::fuzz::checkFailed(__FILE__, __LINE__, #cond))
