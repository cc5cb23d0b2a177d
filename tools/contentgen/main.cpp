// contentgen <out dir> [part ...]: generates the game's data set into the run directory.
// Any part that fails, or any font that does not open, fails the whole run (exit 1) with the
// file named, so a build never goes on with blank pictures.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "common/command_line.h"
#include "common/whole_file.h"
#include "tools/contentgen/fonts/font_files.h"
#include "tools/contentgen/generator.h"

// Reads the command line, picks the generators to run, and shares them out to a small pool of
// threads. The workers share the job list, a counter that hands out its entries, a success flag
// and a print lock. Font failures, the flag and the manifest are looked at only after every worker
// has been joined.
int main(int argc, char** argv) {
  using namespace hxd::contentgen;
  std::vector<std::string> names;
  for (const Generator& g : generators()) names.push_back(g.name);
  std::sort(names.begin(), names.end());
  std::string usage =
      "usage: contentgen [--manifest FILE] [--font-dir DIR] OUT_DIR [PART ...]\n"
      "Generates the game's data set into OUT_DIR (the run directory); with parts, only those.\n"
      "Files a player changes that are already there are kept.\n"
      "  --manifest FILE  lists every file of the set written or kept, relative to OUT_DIR\n"
      "  --font-dir DIR   takes the DejaVu font files from DIR instead of fontconfig's list\n"
      "Ends with 1 when a part fails or a font cannot be opened.\nparts:";
  for (const std::string& n : names) usage += " " + n;
  usage += "\n";
  hxd::cli::Arguments args(argc, argv, "contentgen", usage.c_str());
  std::string outDir, manifestFile;
  std::vector<std::string> parts;
  while (args.next()) {
    if (args.current() == "--manifest") {
      manifestFile = args.value();
      continue;
    }
    if (args.current() == "--font-dir") {
      useFontDirectory(args.value());
      continue;
    }
    if (args.isOption()) args.rejectCurrent();
    // The first plain argument is the folder and later ones are parts: "out craft effects" gives
    // outDir "out" and two parts.
    if (outDir.empty()) {
      outDir = args.current();
    } else {
      if (std::find(names.begin(), names.end(), args.current()) == names.end())
        args.reject("unknown part " + std::string(args.current()));
      parts.emplace_back(args.current());
    }
  }
  if (outDir.empty()) args.reject("no output folder given");
  GeneratorContext ctx{outDir, HXD_SOURCE_DIR};
  std::vector<Generator> todo;
  for (const Generator& g : generators()) {
    // The loop runs over the generators, not the requested names, so "craft craft" still queues
    // that part once.
    bool wanted = parts.empty() || std::find(parts.begin(), parts.end(), g.name) != parts.end();
    if (wanted) todo.push_back(g);
  }
  std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::atomic<size_t> next{0};
  std::atomic<bool> allOk{true};
  std::mutex printLock;
  auto worker = [&] {
    // The atomic increment gives each index to one worker only. With three jobs, indices 0 to 2
    // run, and a worker that draws 3 or more stops.
    for (size_t i; (i = next++) < todo.size();) {
      auto t0 = std::chrono::steady_clock::now();
      bool ok = todo[i].fn(ctx);
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Taken after the part has run, so parts overlap freely and only the printing waits.
      std::lock_guard<std::mutex> lock(printLock);
      std::printf("contentgen: %-16s %s (%.0f ms)\n", todo[i].name.c_str(), ok ? "ok" : "FAILED",
                  ms);
      // A failure is only noted here; the remaining parts still run and report.
      if (!ok) allOk = false;
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, which becomes one worker; 16
  // becomes 4.
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  // Tested before allOk, so the font files are named even when a part failed too.
  const std::string fonts = fontFailures();
  if (!fonts.empty()) {
    std::fprintf(stderr, "contentgen: FAILED: cannot open the font file(s):\n%s", fonts.c_str());
    return 1;
  }
  if (!allOk) return 1;
  if (!manifestFile.empty()) {
    std::string why;
    if (!hxd::writeWholeFile(manifestFile, manifestText(), &why)) {
      std::fprintf(stderr, "contentgen: %s\n", why.c_str());
      return 1;
    }
  }
  return 0;
}
