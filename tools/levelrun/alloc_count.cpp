/*
 * Backs the replaced operator new with malloc and the matching deletes with free, so the two sides
 * always pair up. The total is never reset: a caller takes the difference between two readings.
 */
#include "tools/levelrun/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace hxd {
namespace {
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCount{0};

void* allocate(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be thrown below as bad_alloc.
  if (n == 0) n = 1;
  void* p = std::malloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace

void setAllocationCounting(bool on) { gCounting.store(on); }
uint64_t countedAllocations() { return gCount.load(); }

}  // namespace hxd

void* operator new(std::size_t n) { return hxd::allocate(n); }
void* operator new[](std::size_t n) { return hxd::allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
