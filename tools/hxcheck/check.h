#pragma once
// The data checker's frame: each check reads part of a data directory with the game's own
// readers and reports every violation it finds.
#include <cstdarg>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hxd::hxcheck {

class Report {
 public:
  // A violation in `file` (a game path or a level name).
  void fail(const std::string& file, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
  // An informational line (coverage figures and the like).
  void info(const std::string& file, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

using CheckFn = std::function<void(const std::filesystem::path& dataDir, Report& report)>;

struct Check {
  std::string name;
  CheckFn fn;
};

std::vector<Check>& checks();

struct CheckRegistration {
  CheckRegistration(std::string name, CheckFn fn) {
    checks().push_back({std::move(name), std::move(fn)});
  }
};

}  // namespace hxd::hxcheck
