#pragma once
// Counts heap allocations made through operator new while counting is switched on, so a tool can
// tell how many allocations one frame makes. The program that compiles alloc_count.cpp replaces
// the global operator new; only one such object may be linked into a program.
#include <cstdint>

namespace hxd {

void setAllocationCounting(bool on);
uint64_t countedAllocations();

}  // namespace hxd
