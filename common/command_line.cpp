/*
 * Turns argv into checked option values and ends the process with a message on a bad one. The
 * constructor deals with help first; then next() moves an index along argv and the value readers
 * advance the same index, so a consumed value is not met again as an option. The two parsers only
 * return false, which leaves the wording and the exit to their caller.
 */
#include "common/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hxd::cli {

Arguments::Arguments(int argc, char** argv, const char* program, const char* usage)
    : argc_(argc), argv_(argv), program_(program) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // A help word after "--" does not print the usage.
    if (a == "--") break;
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      std::exit(0);
    }
  }
}

bool Arguments::next() { return ++index_ < argc_; }

const char* Arguments::value() {
  if (index_ + 1 >= argc_) reject(std::string(current()) + " needs a value");
  return argv_[++index_];
}

long Arguments::intValue(long min, long max) {
  // Copied before value() moves the index, because current() would then name the value in the
  // message.
  std::string option(current());
  const char* v = value();
  long out = 0;
  if (!parseInt(v, min, max, out))
    reject(option + " wants a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", not '" + v + "'");
  return out;
}

double Arguments::numberValue() {
  std::string option(current());
  const char* v = value();
  double out = 0;
  if (!parseNumber(v, out)) reject(option + " wants a number, not '" + v + "'");
  return out;
}

void Arguments::reject(const std::string& reason) const {
  std::fprintf(stderr, "%s: %s (see %s --help)\n", program_, reason.c_str(), program_);
  std::exit(kUsageExitCode);
}

void Arguments::rejectCurrent() const {
  reject((isOption() ? "unknown option " : "unexpected argument ") + std::string(current()));
}

bool parseInt(std::string_view text, long min, long max, long& out) {
  std::string s(text);
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  // strtol reports overflow through errno and does not clear it on success.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // For "12x" the parse stops at the x, so *end is not the terminator and the text is refused.
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool parseNumber(std::string_view text, double& out) {
  std::string s(text);
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace hxd::cli
