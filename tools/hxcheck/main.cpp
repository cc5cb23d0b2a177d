// hxcheck <data dir> [check ...]: verifies a data directory; exit 0 only when everything holds.
#include <algorithm>
#include <cstdio>

#include "tools/hxcheck/check.h"

namespace hxd::hxcheck {

std::vector<Check>& checks() {
  static std::vector<Check> list;
  return list;
}

static void vreport(const char* tag, const std::string& file, const char* fmt, va_list ap) {
  char buf[1024];
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  std::printf("%s %s: %s\n", tag, file.c_str(), buf);
}

void Report::fail(const std::string& file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vreport("FAIL", file, fmt, ap);
  va_end(ap);
  ++failures_;
}

void Report::info(const std::string& file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vreport("info", file, fmt, ap);
  va_end(ap);
}

}  // namespace hxd::hxcheck

int main(int argc, char** argv) {
  using namespace hxd::hxcheck;
  if (argc < 2) {
    std::fprintf(stderr, "usage: hxcheck <data dir> [check ...]\n");
    return 2;
  }
  std::vector<Check> todo = checks();
  std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.name < b.name; });
  Report report;
  for (const Check& c : todo) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || c.name == argv[i];
    if (wanted) c.fn(argv[1], report);
  }
  std::printf("hxcheck: %d violation(s)\n", report.failures());
  return report.failures() == 0 ? 0 : 1;
}
