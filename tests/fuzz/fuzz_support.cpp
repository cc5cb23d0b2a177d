/*
 * Turns a broken check into an abort, which the driver's handler catches to save the input, and
 * keeps the acceptance tally.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {
uint64_t accepted = 0;
}

void checkFailed(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "fuzz %s: check failed at %s:%d: %s\n", kTarget.name, file, line, condition);
  std::fflush(stderr);
  std::abort();
}

void countAccepted() { ++accepted; }
uint64_t acceptedCount() { return accepted; }

}  // namespace hxd::fuzz
