// Standalone driver for a fuzz target, for builds without libFuzzer:
//   fuzz_<format> [--mutations N] [--seed S]   the seeds, then N seeded mutations of them
//   fuzz_<format> FILE...                      just these inputs (a saved crash, a corpus)
//   fuzz_<format> --write-seeds DIR            writes the seeds as files, a libFuzzer corpus
// A broken check aborts; the input that broke it is written to
// <artifact dir>/fuzz/<format>-crash.bin first, so that it can be run again by name.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/c_random.h"
#include "common/whole_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/input_mutator.h"

namespace fs = std::filesystem;

namespace hxd::fuzz {
namespace {

// Applied after the size sort in gameFileSeeds, so of five matching files in a directory the three
// smallest become seeds.
constexpr size_t kGameFilesPerPattern = 3;

struct Seed {
  std::string bytes;
  std::string origin;  // "generated 3" or the file's path
};

// What the crash handler needs, prepared before any input runs (a handler may not allocate).
std::string crashPath;
// Set only while runOne is inside the target. A crash at another time finds it null, and onCrash
// then saves nothing and just passes the signal on.
const std::string* currentInput = nullptr;
char currentCase[160] = "";

// A single write may take only part of the bytes, hence the loop. An error ends it quietly, since
// the crash handler that calls this has nobody to report to. Plain write is used because stdio is
// not async-signal-safe.
void writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= size_t(w);
  }
}

// Runs inside a signal handler, so it only reads strings built earlier and calls open, write and
// close. The input is saved before the message is printed, so the message names a file already
// handled.
void onCrash(int sig) {
  if (currentInput && !crashPath.empty()) {
    int fd = ::open(crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      writeAll(fd, currentInput->data(), currentInput->size());
      ::close(fd);
    }
    static const char kHead[] = "fuzz: failing input (";
    writeAll(2, kHead, sizeof kHead - 1);
    writeAll(2, currentCase, std::strlen(currentCase));
    static const char kMid[] = ") written to ";
    writeAll(2, kMid, sizeof kMid - 1);
    writeAll(2, crashPath.data(), crashPath.size());
    writeAll(2, "\n", 1);
  }
  // With the default action back, raising the same signal ends the process with the status of the
  // original crash instead of entering this handler again.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void armCrashHandler() {
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onCrash);
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string envOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The tail may be a whole file name as well as an extension: "GSETUP.SGS" matches "gsetup.sgs".
bool endsWithNoCase(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  // The uint8_t casts matter: tolower is undefined for negative values, which a plain char above
  // 127 can be.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(uint8_t(s[s.size() - n + i])) != std::tolower(uint8_t(tail[i]))) return false;
  return true;
}

bool readFile(const fs::path& p, std::string& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

std::vector<Seed> gameFileSeeds(const fs::path& gameDir) {
  std::vector<Seed> seeds;
  for (const GameFiles& g : kTarget.gameFiles) {
    std::vector<std::pair<uintmax_t, fs::path>> found;
    std::error_code ec;
    // The error_code overloads keep a missing directory from throwing: the loop is then skipped,
    // and the next pattern is still tried.
    for (fs::directory_iterator it(gameDir / g.dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec) || !endsWithNoCase(it->path().filename().string(), g.extension))
        continue;
      const uintmax_t size = it->file_size(ec);
      if (!ec && size <= g.maxBytes) found.emplace_back(size, it->path());
    }
    // Pairs compare by size and then by path, so the choice does not hang on the order in which
    // the directory lists its files. Mutations pick seeds by index, so that order must be stable
    // for a run to repeat.
    std::sort(found.begin(), found.end());
    for (size_t i = 0; i < found.size() && i < kGameFilesPerPattern; ++i) {
      Seed s;
      s.origin = found[i].second.string();
      if (readFile(found[i].second, s.bytes)) seeds.push_back(std::move(s));
    }
  }
  return seeds;
}

void runOne(const std::string& input, const char* what) {
  // Copied into a fixed buffer, cut at 159 characters if need be, so that the handler finds the
  // description ready without allocating.
  std::snprintf(currentCase, sizeof currentCase, "%s", what);
  // Only the address is kept, so the string must stay alive and unchanged until the target
  // returns.
  currentInput = &input;
  // The target may use the game's generator; the mutation sequence must not depend on it.
  const uint32_t mutationState = randomSeed();
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  seedRandom(mutationState);
  currentInput = nullptr;
}

int usage() {
  std::fprintf(stderr, "usage: fuzz_%s [--mutations N] [--seed S] | --write-seeds DIR | FILE...\n",
               kTarget.name);
  return 2;
}

}  // namespace
}  // namespace hxd::fuzz

int main(int argc, char** argv) {
  using namespace hxd::fuzz;
  long mutations = kTarget.mutations;
  unsigned long seedNumber = 1;
  std::string seedDir;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, fails this test and falls to the next branch, which
    // prints the usage.
    if ((a == "--mutations" || a == "--seed" || a == "--write-seeds") && i + 1 < argc) {
      const char* v = argv[++i];
      if (a == "--mutations") mutations = std::strtol(v, nullptr, 10);
      if (a == "--seed") seedNumber = std::strtoul(v, nullptr, 10);
      if (a == "--write-seeds") seedDir = v;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(a);
    }
  }

#ifdef HXD_GAME_DIR
  const fs::path gameDir = envOr("HXD_GAME_DIR", HXD_GAME_DIR);
#else
  // An empty directory means that no game files are looked for and only generated seeds are used.
  const fs::path gameDir = envOr("HXD_GAME_DIR", "");
#endif
#ifdef HXD_ARTIFACT_DIR
  const fs::path artifactDir = envOr("HXD_ARTIFACT_DIR", HXD_ARTIFACT_DIR);
#else
  const fs::path artifactDir = envOr("HXD_ARTIFACT_DIR", ".");
#endif
  std::error_code ec;
  fs::create_directories(artifactDir / "fuzz", ec);
  // Must be complete before the handler is armed, because onCrash reads it and does nothing but
  // re-raise while it is empty.
  crashPath = (artifactDir / "fuzz" / (std::string(kTarget.name) + "-crash.bin")).string();
  armCrashHandler();

  // Here a refused input is no failure, unlike a refused seed below: only an unreadable file
  // returns 1, and a broken check aborts.
  if (!files.empty()) {
    for (const std::string& f : files) {
      std::string bytes;
      if (!readFile(f, bytes)) {
        std::fprintf(stderr, "fuzz %s: cannot read %s\n", kTarget.name, f.c_str());
        return 1;
      }
      runOne(bytes, f.c_str());
    }
    std::printf("fuzz %s: %zu inputs, %llu accepted\n", kTarget.name, files.size(),
                (unsigned long long)acceptedCount());
    return 0;
  }

  std::vector<Seed> seeds;
  const std::vector<std::string> made = kTarget.makeSeeds();
  for (size_t i = 0; i < made.size(); ++i)
    seeds.push_back({made[i], "generated " + std::to_string(i)});
  // Kept apart from the generated seeds so that the closing report can give their number.
  const std::vector<Seed> real = gameDir.empty() ? std::vector<Seed>{} : gameFileSeeds(gameDir);
  seeds.insert(seeds.end(), real.begin(), real.end());
  if (seeds.empty()) {
    std::fprintf(stderr, "fuzz %s: no seeds\n", kTarget.name);
    return 1;
  }

  if (!seedDir.empty()) {
    fs::create_directories(seedDir, ec);
    for (size_t i = 0; i < seeds.size(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "seed-%03zu", i);
      if (!hxd::writeWholeFile(fs::path(seedDir) / name, seeds[i].bytes)) {
        std::fprintf(stderr, "fuzz %s: cannot write %s\n", kTarget.name, seedDir.c_str());
        return 1;
      }
    }
    std::printf("fuzz %s: %zu seeds written to %s\n", kTarget.name, seeds.size(), seedDir.c_str());
    return 0;
  }

  const auto t0 = std::chrono::steady_clock::now();
  // A seed is a good file written by the game's own writer or generator: refusing one is a fault.
  int refusedSeeds = 0;
  for (const Seed& s : seeds) {
    const uint64_t before = acceptedCount();
    runOne(s.bytes, s.origin.c_str());
    // The target returns 0 either way, so acceptance shows only as a change in the counter. The
    // test is for no change, not for one more, because the demo target can count a single input
    // twice.
    if (acceptedCount() == before) {
      std::fprintf(stderr, "fuzz %s: seed refused: %s\n", kTarget.name, s.origin.c_str());
      ++refusedSeeds;
    }
  }
  const uint64_t acceptedSeeds = acceptedCount();

  std::vector<std::string> pool;
  for (const Seed& s : seeds) pool.push_back(s.bytes);
  // Seeded only after the seeds have run, so the series starts from the given number whatever they
  // drew.
  hxd::seedRandom(uint32_t(seedNumber));
  InputMutator mutator;
  std::string input;
  for (long i = 0; i < mutations; ++i) {
    const size_t from = InputMutator::below(uint32_t(pool.size()));
    // Starts from the seed again each time, so changes do not pile up from one case to the next.
    input = pool[from];
    mutator.mutate(input, pool);
    char what[96];
    std::snprintf(what, sizeof what, "mutation %ld of seed %zu, --seed %lu", i, from, seedNumber);
    runOne(input, what);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const uint64_t acceptedMutations = acceptedCount() - acceptedSeeds;
  std::printf(
      "fuzz %s: %zu seeds (%zu from %s), %llu accepted; %ld mutations, %llu accepted; %.1f s\n",
      kTarget.name, seeds.size(), real.size(),
      gameDir.empty() ? "no run directory" : gameDir.string().c_str(),
      (unsigned long long)acceptedSeeds, mutations, (unsigned long long)acceptedMutations, seconds);
  // With --mutations 0 none could be accepted, so that run is not failed for it.
  if (mutations > 0 && acceptedMutations == 0) {
    std::fprintf(stderr,
                 "fuzz %s: no mutated input was accepted, so no check on a read record ran\n",
                 kTarget.name);
    return 1;
  }
  // Refused seeds are failed only here, so that one of them does not keep the mutations from
  // running.
  return refusedSeeds ? 1 : 0;
}
