// The frame benchmark on recorded play. Each level's demo is recorded once, by the autopilot at
// a fixed TimeFactor, for a given stretch of game time (or until the level ends), and kept in
// the build folder; every run then plays each demo with `levelrun --timedemo` at each window
// size and measures the fill limit in the same window afterwards, and prints the table: frames
// per second, median and 99th-percentile frame, the fill limit and the ratio of the median frame
// to it. The runs are child processes of the level runner, each on an X server of its own. The
// recording draws nothing (the game's state does not depend on drawing; the demo test shows it),
// which makes it several times quicker.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// POSIX leaves it to the program to declare this variable. runLevelrun hands it to posix_spawn, so
// the child process gets the benchmark's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The three paths default to HXD_ macros, which must be defined when this is compiled. The first
// entry of `sizes` has a second role: main records the demos at that size.
struct Options {
  fs::path gameDir = HXD_GAME_DIR;
  fs::path levelrun = HXD_LEVELRUN;
  fs::path demoDir = HXD_DEMO_DIR;
  int firstLevel = 1, lastLevel = 10;
  std::vector<std::pair<int, int>> sizes = {{640, 480}, {1024, 768}};
  double seconds = 60;
  double timeFactor = 1.0;
  int fillFrames = 300;
  bool rerecord = false;
};

void usage(std::FILE* out) {
  std::fprintf(
      out,
      "usage: timedemo [--levels A-B] [--sizes WxH,...] [--seconds S] [--time-factor F]\n"
      "                [--fill-frames N] [--demo-dir DIR] [--game-dir DIR] [--levelrun PATH]\n"
      "                [--rerecord]\n"
      "Records (once, kept in the demo folder) an autopilot demo of S seconds of game time\n"
      "(default 60, at TimeFactor F, default 1) of each level, then plays each with\n"
      "levelrun --timedemo at each size (default 640x480,1024x768) beside the fill limit\n"
      "of the same run, and prints the table. --rerecord records the demos again.\n");
}

// Succeeds when strtod has used up the whole text, so "60s" and an empty value fail. strtod also
// takes "inf" and "nan", so the caller has to check the range itself, as parse does.
bool number(const char* v, double& out) {
  char* end = nullptr;
  out = std::strtod(v, &end);
  return end != v && *end == '\0';
}

// Stops at the first bad argument with the reason in `why`. main then gives up, so a value stored
// before its check failed is not used. --help is not known here, because main looks for it first.
bool parse(int argc, char** argv, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needs = [&]() {
      if (!v) why = a + " needs a value";
      return v != nullptr;
    };
    double d = 0;
    if (a == "--rerecord") {
      o.rerecord = true;
      continue;
    }
    // The name is checked before the value, so an unknown option at the end of the line is
    // reported as unknown and not as lacking a value. The list also lets the last else below stand
    // for --levelrun alone; a new option needs a branch of its own there.
    if (a != "--levels" && a != "--sizes" && a != "--seconds" && a != "--time-factor" &&
        a != "--fill-frames" && a != "--demo-dir" && a != "--game-dir" && a != "--levelrun") {
      why = "unknown option " + a;
      return false;
    }
    if (!needs()) return false;
    ++i;
    if (a == "--levels") {
      int n = 0;
      // %n stores how many characters were read, and v[n] must then be the end of the text. "3-5"
      // sets both ends. "3" fails here, and the next branch reads it as a single level and copies
      // it to lastLevel. "3-5x" fails both.
      if (std::sscanf(v, "%d-%d%n", &o.firstLevel, &o.lastLevel, &n) == 2 && v[n] == '\0') {
      } else if (std::sscanf(v, "%d%n", &o.firstLevel, &n) == 1 && v[n] == '\0') {
        o.lastLevel = o.firstLevel;
      } else {
        why = "--levels takes A-B or N";
        return false;
      }
      if (o.firstLevel < 1 || o.lastLevel > 10 || o.firstLevel > o.lastLevel) {
        why = "--levels: levels are 1 to 10";
        return false;
      }
    } else if (a == "--sizes") {
      o.sizes.clear();
      for (const char* p = v; *p;) {
        int w = 0, h = 0, n = 0;
        // One turn reads one WxH and moves p on by n. For "640x480,800x600" n is 7, p then stands
        // on the comma, and the next turn starts at "800x600".
        if (std::sscanf(p, "%dx%d%n", &w, &h, &n) != 2 || w <= 0 || h <= 0) {
          why = "--sizes takes WxH,...";
          return false;
        }
        o.sizes.push_back({w, h});
        p += n;
        if (*p == ',') ++p;
        else if (*p) {
          why = "--sizes takes WxH,...";
          return false;
        }
      }
    } else if (a == "--seconds" || a == "--time-factor" || a == "--fill-frames") {
      // !(d > 0) also refuses NaN, for which d > 0 is false, and the upper bound refuses infinity.
      if (!number(v, d) || !(d > 0) || d > 1e6) {
        why = a + " takes a positive number";
        return false;
      }
      if (a == "--seconds") o.seconds = d;
      else if (a == "--time-factor") o.timeFactor = d;
      else o.fillFrames = int(d);
      if (a == "--time-factor" && d > 20) {
        why = "--time-factor: at most 20";
        return false;
      }
    } else if (a == "--demo-dir") {
      o.demoDir = v;
    } else if (a == "--game-dir") {
      o.gameDir = v;
    } else {
      o.levelrun = v;
    }
  }
  return true;
}

// Runs the level runner with `args`, its output into `outFile`; its exit status.
int runLevelrun(const Options& o, const std::vector<std::string>& args, const fs::path& outFile) {
  std::vector<std::string> all = {o.levelrun.string(), "--offscreen", "--game-dir",
                                  o.gameDir.string()};
  all.insert(all.end(), args.begin(), args.end());
  // posix_spawn wants an array of pointers ended by a null. They point into the strings of `all`,
  // so `all` must stay unchanged from here until the spawn.
  std::vector<char*> argv;
  for (std::string& s : all) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions are carried out in the child, so the benchmark's own output is untouched.
  // Standard output goes to outFile, emptied first; standard error goes to /dev/null, so messages
  // written there do not reach the output file.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal has no exit status and gives -1, like a failed spawn, so the
  // callers' test for non-zero covers both.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string. parseRun finds no figures in it, and the run
// counts as failed.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The figures have a meaning only when `ok` is set, since a line that matches in part may still
// fill some of them. An overTwice of -1 means the output had no such count, while 0 is a real
// result.
struct Figures {
  int frames = 0;
  double seconds = 0, fps = 0, medianMs = 0, p99Ms = 0, fillMs = 0, fillFps = 0;
  double longestMs = 0, longestRatio = 0;
  int overTwice = -1;  // frames after the first over twice the median
  bool ok = false;
};

// Finds the report lines by their wording, so a change of wording in the level runner must be made
// here too. The run is ok if it has both the timedemo and the fill-limit line and no line starts
// with "demo out of step". The line on the longest frame is optional.
Figures parseRun(const std::string& text) {
  Figures f;
  std::istringstream lines(text);
  std::string line;
  bool timed = false, filled = false, outOfStep = false;
  while (std::getline(lines, line)) {
    if (std::sscanf(
            line.c_str(),
            "timedemo: %d frames, %lf seconds, %lf frames per second, median %lf ms, p99 %lf ms",
            &f.frames, &f.seconds, &f.fps, &f.medianMs, &f.p99Ms) == 5)
      timed = true;
    if (std::sscanf(line.c_str(), "fill limit: median %lf ms, %lf frames per second", &f.fillMs,
                    &f.fillFps) == 2)
      filled = true;
    if (line.rfind("demo out of step", 0) == 0) outOfStep = true;
    std::sscanf(line.c_str(),
                "after the first frame: longest %lf ms (%lf x median), %d frames over 2 x median",
                &f.longestMs, &f.longestRatio, &f.overTwice);
  }
  f.ok = timed && filled && !outOfStep;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      usage(stdout);
      return 0;
    }
  }
  Options o;
  std::string why;
  if (!parse(argc, argv, o, why)) {
    std::fprintf(stderr, "timedemo: %s\n", why.c_str());
    return 2;
  }
  std::error_code ec;
  // The child gets the demo and scratch paths as arguments; absolute paths name the same files
  // whatever directory it works in.
  o.demoDir = fs::absolute(o.demoDir, ec);
  fs::create_directories(o.demoDir, ec);
  const fs::path scratch = o.demoDir / "run";
  fs::create_directories(scratch, ec);
  // At TimeFactor 1 a frame stands for 1/50 s of game time. The default 60 s gives 60 * 50 / 1 =
  // 3000 frames, and TimeFactor 2 halves that to 1500. Adding 0.5 rounds to the nearest frame.
  const int frames = int(o.seconds * 50.0 / o.timeFactor + 0.5);
  char tf[32];
  std::snprintf(tf, sizeof tf, "%g", o.timeFactor);
  const auto [recordW, recordH] = o.sizes.front();
  char recordSize[32];
  std::snprintf(recordSize, sizeof recordSize, "%dx%d", recordW, recordH);

  std::printf(
      "timedemo: levels %d-%d, demos of %g s of game time at TimeFactor %s (%d frames or "
      "to the level's end) in %s\n",
      o.firstLevel, o.lastLevel, o.seconds, tf, frames, o.demoDir.c_str());
  std::printf("%-5s %-9s %7s %8s %9s %9s %9s %9s %7s %9s %7s\n", "level", "size", "frames", "fps",
              "median ms", "p99 ms", "fill fps", "fill ms", "ratio", "longest x", "over 2x");
  bool allOk = true;
  for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.hxdemo", level);
    const fs::path demo = o.demoDir / name;
    // Whether the file exists is the whole test: a demo kept from an earlier run is played as it
    // is, whatever --seconds and --time-factor say now. After changing them, pass --rerecord.
    if (o.rerecord || !fs::exists(demo)) {
      const fs::path out = scratch / "record.out";
      // --draw-from is given the same number as --frames, so drawing would begin only where the
      // recording stops.
      const int status = runLevelrun(
          o,
          {"--level", std::to_string(level), "--size", recordSize, "--autopilot", "--time-factor",
           tf, "--frames", std::to_string(frames), "--draw-from", std::to_string(frames),
           "--record", demo.string(), "--out", scratch.string()},
          out);
      if (status != 0 || !fs::exists(demo)) {
        std::fprintf(stderr, "timedemo: recording level %d failed (levelrun exit %d, see %s)\n",
                     level, status, out.c_str());
        allOk = false;
        continue;
      }
    }
    for (const auto& [w, h] : o.sizes) {
      char size[32];
      std::snprintf(size, sizeof size, "%dx%d", w, h);
      const fs::path out = scratch / "timedemo.out";
      const int status = runLevelrun(o,
                                     {"--timedemo", demo.string(), "--size", size, "--fill-limit",
                                      std::to_string(o.fillFrames), "--out", scratch.string()},
                                     out);
      const Figures f = parseRun(readAll(out));
      // An exit status of 0 is not enough: the figures must have been found and the demo must have
      // stayed in step. A failure skips this size, and the table goes on with the next.
      if (status != 0 || !f.ok) {
        std::fprintf(stderr, "timedemo: level %d at %s failed (levelrun exit %d, see %s)\n", level,
                     size, status, out.c_str());
        allOk = false;
        continue;
      }
      // A median demo frame of 2.4 ms beside a fill-limit frame of 1.2 ms prints a ratio of 2.00.
      // A fill time of 0 prints 0.00, which avoids the division.
      std::printf("%-5d %-9s %7d %8.1f %9.3f %9.3f %9.1f %9.3f %7.2f %9.2f %7d\n", level, size,
                  f.frames, f.fps, f.medianMs, f.p99Ms, f.fillFps, f.fillMs,
                  f.fillMs > 0 ? f.medianMs / f.fillMs : 0.0, f.longestRatio, f.overTwice);
      // Shows the row as soon as it is measured, even when the output goes to a pipe or a file.
      std::fflush(stdout);
    }
  }
  std::printf(
      "ratio = median demo frame / median fill-limit frame (one full-screen mipmapped, fogged, "
      "lit quad and the swap, in the same window right after the demo)\n"
      "longest x = the longest frame after the first / the median; over 2x = frames after the "
      "first over twice the median (the run's slowest frames are in the level runner's output)\n");
  return allOk ? 0 : 1;
}
