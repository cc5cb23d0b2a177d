// hxcheck <data dir> [check ...]: verifies a data directory; exit 0 only when everything holds.
#include <algorithm>
#include <cstdio>

#include "common/command_line.h"
#include "tools/hxcheck/check.h"

namespace hxd::hxcheck {

// The list is a function-local static, so it is created on first use and is ready even for
// constructors of static objects in other source files, whose order is not fixed.
std::vector<Check>& checks() {
  static std::vector<Check> list;
  return list;
}

static void vreport(const char* tag, const std::string& file, const char* fmt, va_list ap) {
  // Messages longer than the buffer are cut off, not overrun.
  char buf[1024];
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  std::printf("%s %s: %s\n", tag, file.c_str(), buf);
}

// Besides printing, this raises the count that decides the exit code; info() leaves it alone.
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
  // A sorted copy gives the same usage text and run order whatever order the checks were
  // registered in.
  std::vector<Check> todo = checks();
  std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::string usage =
      "usage: hxcheck DATA_DIR [CHECK ...]\n"
      "Checks a data set; exit 0 when everything holds, 1 with the violations listed.\nchecks:";
  for (const Check& c : todo) usage += " " + c.name;
  usage += "\n";
  hxd::cli::Arguments args(argc, argv, "hxcheck", usage.c_str());
  std::string dataDir;
  std::vector<std::string> wantedNames;
  while (args.next()) {
    if (args.isOption()) args.rejectCurrent();
    // The first argument is the data directory; all later ones are check names.
    if (dataDir.empty()) {
      dataDir = args.current();
      continue;
    }
    bool known = std::any_of(todo.begin(), todo.end(),
                             [&](const Check& c) { return c.name == args.current(); });
    // Names are tested while the arguments are read, before any check runs.
    if (!known) args.reject("unknown check " + std::string(args.current()));
    wantedNames.emplace_back(args.current());
  }
  if (dataDir.empty()) args.reject("no data folder given");
  Report report;
  // No names means all checks. Looping over the sorted list runs a check once even if it was named
  // twice.
  for (const Check& c : todo) {
    bool wanted = wantedNames.empty() ||
                  std::find(wantedNames.begin(), wantedNames.end(), c.name) != wantedNames.end();
    if (wanted) c.fn(dataDir, report);
  }
  std::printf("hxcheck: %d violation(s)\n", report.failures());
  return report.failures() == 0 ? 0 : 1;
}
