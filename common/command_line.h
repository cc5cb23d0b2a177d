#pragma once
// What every tool and benchmark does with its command line: --help prints the usage on standard
// output and ends with 0; an unknown option, a missing value or a malformed number ends with a
// one-line reason on standard error and 2, so scripts can tell a typo from a failed run.
#include <string>
#include <string_view>

namespace hxd::cli {

constexpr int kUsageExitCode = 2;

class Arguments {
 public:
  // `usage` is the whole help text (first line "usage: ..."); it ends the process on --help.
  Arguments(int argc, char** argv, const char* program, const char* usage);

  // Walks the arguments: true while one is left, which current() then names.
  bool next();
  std::string_view current() const { return argv_[index_]; }
  bool isOption() const { return current().size() > 1 && current()[0] == '-'; }

  // The value after the current option; rejects a missing one.
  const char* value();
  // The value after the current option as a whole number in [min, max] / a finite number.
  long intValue(long min, long max);
  double numberValue();

  // Ends with `reason` and 2.
  [[noreturn]] void reject(const std::string& reason) const;
  // Ends with "unknown option X" (or "unexpected argument X") and 2.
  [[noreturn]] void rejectCurrent() const;

 private:
  int argc_;
  char** argv_;
  const char* program_;
  int index_ = 0;
};

// Parses a whole number in [min, max]; false when text is not exactly that.
bool parseInt(std::string_view text, long min, long max, long& out);
// Parses a finite number; false when text is not exactly that.
bool parseNumber(std::string_view text, double& out);

}  // namespace hxd::cli
