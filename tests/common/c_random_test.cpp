/*
 * Pins the random generator's sequence and range. Its state persists between calls, so each test
 * seeds it first and doesn't depend on test order.
 */
#include "common/c_random.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(CRandom, FirstValuesForSeedOneMatchTheClassicGenerator) {
  seedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(nextRandom(), e);
}

TEST(CRandom, ResultStaysWithin15Bits) {
  seedRandom(0xdeadbeef);
  for (int i = 0; i < 10000; ++i) {
    int r = nextRandom();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
  }
}

}  // namespace
}  // namespace hxd
