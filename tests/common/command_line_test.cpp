/*
 * Checks the two parsers for command line numbers, which must consume the whole text and report
 * failure through their result: parseInt also enforces an inclusive range, and parseNumber takes
 * fractions and exponents but nothing infinite.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

namespace hxd::cli {
namespace {

TEST(CommandLineNumbers, OnlyWholeWellFormedValuesInRangePass) {
  const struct {
    const char* text;
    bool ok;
    long want;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"-7", true, -7},
      {"100", true, 100},
      {"101", false, 0},
      {"-11", false, 0},
      {"", false, 0},
      {"12x", false, 0},
      {"x12", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"1e2", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // Lies outside the range -10 to 100, so a parse that reports success without storing a value
    // can't match.
    long got = -999;
    EXPECT_EQ(parseInt(c.text, -10, 100, got), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
  }
}

TEST(CommandLineNumbers, NumbersMustBeFiniteAndWhole) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"1.5", true},  {"-0.25", true}, {"2", true}, {"1e3", true},   {"inf", false},
               {"nan", false}, {"1.5s", false}, {"", false}, {"fast", false}, {"1e999", false}};
  // "1e999" is well formed but overflows a double to infinity, so it is refused like "inf".
  for (const auto& c : cases) {
    double got = 0;
    EXPECT_EQ(parseNumber(c.text, got), c.ok) << c.text;
  }
}

}  // namespace
}  // namespace hxd::cli
