// contentgen <out dir> [part ...]: generates the game's data set into the run directory.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "common/command_line.h"
#include "tools/contentgen/generator.h"

// The chosen parts run on a small pool of threads with one shared context, so generators must be
// able to run side by side. A failed part does not stop the others; it only turns the exit code
// into 1.
int main(int argc, char** argv) {
  using namespace hxd::contentgen;
  std::vector<std::string> names;
  for (const Generator& g : generators()) names.push_back(g.name);
  std::sort(names.begin(), names.end());
  std::string usage =
      "usage: contentgen OUT_DIR [PART ...]\n"
      "Generates the game's data set into OUT_DIR (the run directory); with parts, only those.\n"
      "Files a player changes that are already there are kept.\nparts:";
  for (const std::string& n : names) usage += " " + n;
  usage += "\n";
  hxd::cli::Arguments args(argc, argv, "contentgen", usage.c_str());
  std::string outDir;
  std::vector<std::string> parts;
  while (args.next()) {
    if (args.isOption()) args.rejectCurrent();
    if (outDir.empty()) {
      outDir = args.current();
    } else {
      // Checked before any generator starts, so a mistyped part is reported instead of silently
      // matching nothing.
      if (std::find(names.begin(), names.end(), args.current()) == names.end())
        args.reject("unknown part " + std::string(args.current()));
      parts.emplace_back(args.current());
    }
  }
  if (outDir.empty()) args.reject("no output folder given");
  GeneratorContext ctx{outDir, HXD_SOURCE_DIR};
  std::vector<Generator> todo;
  for (const Generator& g : generators()) {
    bool wanted = parts.empty() || std::find(parts.begin(), parts.end(), g.name) != parts.end();
    if (wanted) todo.push_back(g);
  }
  std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::atomic<size_t> next{0};
  std::atomic<bool> allOk{true};
  std::mutex printLock;
  auto worker = [&] {
    // next++ hands each index to exactly one thread. With three parts, 0, 1 and 2 are work, and a
    // thread that draws 3 or more leaves the loop.
    for (size_t i; (i = next++) < todo.size();) {
      auto t0 = std::chrono::steady_clock::now();
      bool ok = todo[i].fn(ctx);
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Taken only after the generator has returned, so report lines stay whole without making the
      // parts wait for each other.
      std::lock_guard<std::mutex> lock(printLock);
      std::printf("contentgen: %-16s %s (%.0f ms)\n", todo[i].name.c_str(), ok ? "ok" : "FAILED",
                  ms);
      if (!ok) allOk = false;
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown; the outer max still gives one
  // thread then, while 16 cores give 4.
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return allOk ? 0 : 1;
}
