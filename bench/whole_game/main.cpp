// The whole game played: the game's own start-up, main loop, front end and level progression,
// driven only by key messages to the game window. The menu driver starts a new game (New Game, a
// name, the first auto-save slot), the autopilot flies every level, the completion sequence plays,
// and the menu driver opens the hi-score table, which must hold the game's score, then leaves
// through Exit Game. Every frame runs at one fixed TimeFactor, in a small window on an X server
// of its own, in a private copy of the run directory. Prints the figures of each level and of the
// whole game, and writes screenshots of the completion sequence and of the hi-score table.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_values.h"
#include "bench/whole_game/run_directory.h"
#include "common/difficulty.h"
#include "common/level_load_inputs.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "frontend/sequence_table.h"
#include "frontend/sequencer.h"
#include "platform/gl_context.h"
#include "platform/window.h"
#include "shell/demo_recorder.h"
#include "shell/game_shell.h"
#include "shell/screenshot.h"
#include "tools/levelrun/autopilot.h"
#include "tools/levelrun/human_player.h"
#include "tools/levelrun/menu_driver.h"
#include "tools/levelrun/private_display.h"
#include "world/level_catalogue.h"
#include "world/world.h"

namespace hxd {
namespace {

// These values hold for options the command line leaves out. timeFactor is the game time of one
// frame in units of 1/50 s, so at 2 a second of game time takes 25 frames.
struct Options {
  std::filesystem::path gameDir = HXD_GAME_DIR;
  std::filesystem::path out = ".";
  int width = 320, height = 240;
  float timeFactor = 2.0f;
  long long seed = 1;
  std::string name = "Autopilot";
  int levelMinutes = 30;  // game time a level may take before the run gives up
  bool keepRunDir = false;
  bool human = false;      // the human-speed player flies the levels, not the autopilot
  int reactionMs = 250;    // its reaction time
  std::string difficulty;  // empty: the options file's
};

void usage(FILE* to) {
  std::fprintf(
      to,
      "usage: whole_game [--game-dir DIR] [--out DIR] [--size WxH] [--time-factor F]\n"
      "                  [--seed N] [--name NAME] [--level-minutes M] [--keep-run-dir]\n"
      "                  [--player autopilot|human] [--reaction MS] [--difficulty classic|modern]\n"
      "\n"
      "Plays the whole game with the autopilot, from the logo through the ten levels and\n"
      "the completion sequence to the hi-score table, in a private copy of the run\n"
      "directory (default %s). Writes whole_game_completion.png and\n"
      "whole_game_hiscores.png and a demo of each level (whole_game_demos/) into --out\n"
      "(default: here).\n"
      "  --size           window size (default 320x240)\n"
      "  --time-factor    the fixed TimeFactor of every frame (default 2)\n"
      "  --seed           the seed every level load takes (default 1)\n"
      "  --name           the player's name typed into the menu (default Autopilot)\n"
      "  --level-minutes  game time a level may take before the run gives up (default 30)\n"
      "  --keep-run-dir   leave the private run directory in place\n"
      "  --player         who flies the levels: the autopilot (default) or the human-speed\n"
      "                   player (sees the screen, reacts late; see "
      "tools/levelrun/human_player.h)\n"
      "  --reaction       the human-speed player's reaction time in ms (default 250)\n"
      "  --difficulty     the game's difficulty (default: the options file's, else classic)\n",
      HXD_GAME_DIR);
}

// Returns false so that parse can report an error and fail in one statement. A null value prints
// as "missing value".
bool bad(const char* what, const char* value) {
  std::fprintf(stderr, "whole_game: %s: %s\n", what, value ? value : "missing value");
  return false;
}

// Fails at the first bad argument. --help returns true at once, so arguments after it are not
// looked at, while a bad one before it still fails.
bool parse(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    // Reads v as a number from low to high and moves i past it, so the branches that call it must
    // not move i again; the others do so themselves. The range test is written so that NaN fails
    // it too.
    auto number = [&](double low, double high, double& out) {
      if (!v) return bad(a.c_str(), nullptr);
      char* end = nullptr;
      out = std::strtod(v, &end);
      if (end == v || *end != '\0' || !(out >= low && out <= high)) return bad(a.c_str(), v);
      ++i;
      return true;
    };
    double n = 0;
    if (a == "--help" || a == "-h") {
      help = true;
      return true;
    } else if (a == "--keep-run-dir") {
      o.keepRunDir = true;
    } else if (a == "--player" || a == "--difficulty") {
      if (!v) return bad(a.c_str(), nullptr);
      ++i;
      Difficulty d;
      if (a == "--player" && std::strcmp(v, "autopilot") != 0 && std::strcmp(v, "human") != 0)
        return bad("--player", v);
      // parseDifficulty serves here as a check, and d is not used further. The text itself is
      // kept, because run stores it in gOptions as an option value.
      if (a == "--difficulty" && !parseDifficulty(v, d)) return bad("--difficulty", v);
      if (a == "--player") o.human = std::strcmp(v, "human") == 0;
      else o.difficulty = v;
    } else if (a == "--reaction") {
      if (!number(0, 1000, n)) return false;
      o.reactionMs = int(n);
    } else if (a == "--game-dir" || a == "--out" || a == "--name" || a == "--size") {
      if (!v) return bad(a.c_str(), nullptr);
      ++i;
      if (a == "--game-dir") o.gameDir = v;
      if (a == "--out") o.out = v;
      if (a == "--name") {
        // The name field takes letters, digits and spaces, ten at most.
        const size_t len = std::strlen(v);
        // isalnum needs the value of an unsigned char. A plain char can be negative for bytes
        // outside ASCII, hence the cast.
        for (size_t k = 0; k < len; ++k)
          if (!std::isalnum(static_cast<unsigned char>(v[k])) && v[k] != ' ')
            return bad("--name", v);
        if (len < 1 || len > 10) return bad("--name", v);
        o.name = v;
      }
      if (a == "--size") {
        char tail = 0;
        // %c catches whatever follows the height: "320x240" converts two fields and passes,
        // "320x240p" converts three and is refused.
        if (std::sscanf(v, "%dx%d%c", &o.width, &o.height, &tail) != 2 || o.width < 64 ||
            o.height < 48 || o.width > 4096 || o.height > 4096)
          return bad("--size", v);
      }
    } else if (a == "--time-factor") {
      if (!number(0.01, 20, n)) return false;
      o.timeFactor = float(n);
    } else if (a == "--seed") {
      if (!number(0, 4294967295.0, n)) return false;
      // Refuses fractions: 1.5 becomes 1 as a whole number, which no longer equals 1.5. The range
      // above keeps the seed within the uint32_t that run casts it to.
      if (n != double((long long)n)) return bad("--seed", v);
      o.seed = (long long)n;
    } else if (a == "--level-minutes") {
      if (!number(1, 600, n)) return false;
      if (n != double(int(n))) return bad("--level-minutes", v);
      o.levelMinutes = int(n);
    } else {
      return bad("unknown option", a.c_str());
    }
  }
  return true;
}

// The callback shared by the menu driver and both level players. Its user pointer has no use here,
// so null is passed on.
void keyToWindow(int key, bool down, void*) { autopilotKeyToWindow(key, down, nullptr); }

// Every frame at the fixed TimeFactor, but the passes the game itself starts at 0 (after a load,
// an activation, Esc) keep their 0.
class FixedStep : public LoopObserver {
 public:
  // Overwrites the global TimeFactor as the frame starts, unless run has noted in resetPending
  // that the game's clock is about to be reset.
  void frameBegins() override {
    if (!resetPending) TimeFactor = timeFactor;
  }
  void frameEnded() override { ++framesRun; }
  float timeFactor = 2.0f;
  bool resetPending = false;
  // run compares this with the count it saw last to tell whether a loop pass has run a frame.
  long framesRun = 0;
};

// A request for one picture. run sets `path` and `wanted`; takeScreenshot, called as the swap
// observer, clears `wanted` before it writes, so a request gives one attempt even if the writing
// fails.
struct Screenshot {
  std::filesystem::path path;
  bool wanted = false;
  bool taken = false;
};
void takeScreenshot(void* user) {
  auto* s = static_cast<Screenshot*>(user);
  if (!s->wanted) return;
  s->wanted = false;
  s->taken = writeScreenshot(s->path);
  std::printf("screenshot %s%s\n", s->path.string().c_str(), s->taken ? "" : " FAILED");
}

// A demo of each level: the recorder, armed, takes the next level's first frame and writes the
// demo when the level ends; then it is armed again for the level after.
class LevelDemos {
 public:
  explicit LevelDemos(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // Names the demo after the profile's current level, held within 1 to 10, so level 3 gives
  // level03.hxdemo. path_ is kept for the messages that look prints later.
  bool arm() {
    const int level = std::clamp(int(activeProfile.currentLevel), 1, 10);
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.hxdemo", level);
    path_ = dir_ / name;
    std::string why;
    if (!armDemoRecording(path_, &why)) {
      std::fprintf(stderr, "whole_game: cannot record %s: %s\n", path_.string().c_str(),
                   why.c_str());
      return false;
    }
    return true;
  }
  // After each pass.
  void look() {
    // A written demo is counted and the recorder armed for the next level. After a failure it is
    // not armed again here, and reported_ keeps the message from coming back on later passes.
    const DemoRecordingState s = demoRecordingState();
    if (s == DemoRecordingState::written) {
      std::printf("whole_game: demo %s, %d frames\n", path_.string().c_str(), demoRecordedFrames());
      ++written;
      arm();
    } else if (s == DemoRecordingState::failed && !reported_) {
      std::fprintf(stderr, "whole_game: the demo %s was not written\n", path_.string().c_str());
      reported_ = true;
    }
  }
  void finish() {
    std::string why;
    // A recorder still armed at the end has nothing to write.
    if (demoRecordingState() == DemoRecordingState::recording && !finishDemoRecording(why))
      std::fprintf(stderr, "whole_game: %s\n", why.c_str());
    else if (demoRecordingState() == DemoRecordingState::armed) finishDemoRecording(why);
  }
  int written = 0;

 private:
  std::filesystem::path dir_, path_;
  bool reported_ = false;
};

// Who flies the levels.
struct LevelPlayer {
  // While a level is being flown one of the two pointers is set; after reset neither is. The
  // methods below use the pointer without a check, so test the object with operator bool before
  // calling them.
  std::unique_ptr<Autopilot> autopilot;
  std::unique_ptr<HumanPlayer> human;
  explicit operator bool() const { return autopilot || human; }
  void beforePass(const World& w) {
    if (human) human->beforePass(w);
    else autopilot->beforePass(w);
  }
  void finish(const World& w) {
    if (human) human->finish(w);
    else autopilot->finish(w);
  }
  const Autopilot::Counts& counts() const { return human ? human->counts() : autopilot->counts(); }
  void reset() {
    autopilot.reset();
    human.reset();
  }
};

// One entry is added when a player is created for a level. `frames` grows while the level is
// flown; `counts` and `won` keep their defaults until finishLevel fills them in.
struct LevelFigures {
  int level = 0;
  long frames = 0;
  Autopilot::Counts counts;
  bool won = false;
};

int run(const Options& opt) {
  std::string error;
  // Taken before the working directory changes below; a relative --out would otherwise end up
  // inside the private run directory. A relative --game-dir is likewise used by runDir.make before
  // the change.
  const std::filesystem::path out = std::filesystem::absolute(opt.out);
  PrivateRunDirectory runDir;
  if (!runDir.make(opt.gameDir, error)) {
    std::fprintf(stderr, "whole_game: %s\n", error.c_str());
    return 1;
  }
  if (opt.keepRunDir) runDir.keep();
  std::error_code ec;
  std::filesystem::current_path(runDir.path(), ec);
  if (ec) {
    std::fprintf(stderr, "whole_game: cannot enter %s\n", runDir.path().string().c_str());
    return 1;
  }
  std::printf("whole_game: run directory %s, window %dx%d, TimeFactor %.2f, seed %lld\n",
              runDir.path().string().c_str(), opt.width, opt.height, opt.timeFactor, opt.seed);
  PrivateDisplay display;
  // The display is at least 640x480 even if the window is smaller: the default 320x240 window gets
  // a 640x480 display, a 1024x768 window one of its own size. It has to be running before startUp
  // opens the window.
  if (!display.start(std::max(opt.width, 640), std::max(opt.height, 480), error)) {
    std::fprintf(stderr, "whole_game: %s\n", error.c_str());
    return 1;
  }

  VideoSetup setup;
  setup.width = opt.width;
  setup.height = opt.height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  int exitCode = 0;
  // startUp can fail and leave exitCode at 0. Returning 1 then keeps the failure from looking like
  // success.
  if (!startUp(exitCode, &setup)) return exitCode ? exitCode : 1;
  fixLevelLoadSeed(uint32_t(opt.seed));
  if (!opt.difficulty.empty()) gOptions.set(kDifficultyKey, opt.difficulty);
  std::printf("whole_game: %s player, %s difficulty\n", opt.human ? "human-speed" : "autopilot",
              difficultyName(difficultyOption(gOptions)).data());

  FixedStep step;
  step.timeFactor = opt.timeFactor;
  // The observers are given pointers to `step` and `shot`, which are locals of this function, so
  // both must be taken out again before it returns.
  setLoopObserver(&step);
  Screenshot shot;
  setSwapObserver(takeScreenshot, &shot);

  MenuDriver menu(keyToWindow, nullptr);
  menu.setGoal(MenuDriver::Goal::newGame, opt.name.c_str());
  LevelPlayer pilot;
  std::filesystem::create_directories(out / "whole_game_demos", ec);
  LevelDemos demos(out / "whole_game_demos");
  demos.arm();
  std::vector<LevelFigures> levels;
  // The phases run in this order. `playing` is set again as each level begins, `ended` by the
  // completion or game-over sequence, and `hiScores` and `leaving` while the menu is up.
  enum class Phase { start, playing, ended, hiScores, leaving } phase = Phase::start;
  int endCode = -1;            // the sequence that ended the game
  long completionFrames = -1;  // frames since the completion sequence began
  long tableFrames = -1;       // frames since the hi-score table opened
  int32_t finalScore = 0, tableScore = 0;
  // The default 30 minutes at TimeFactor 2 give 30 * 60 * 50 / 2 = 45000 frames.
  const long levelFrameLimit = long(double(opt.levelMinutes) * 60.0 * 50.0 / opt.timeFactor);
  // Ten levels at their limit plus one more share for the menus and sequences, 495000 frames by
  // default.
  const long runFrameLimit = levelFrameLimit * 11;
  bool gaveUp = false;

  // Closes the entry of the level being flown. The counts are read after pilot.finish and before
  // the reset, which destroys the player that holds them. Without a player it does nothing, so
  // levels.back() is not reached on an empty list.
  auto finishLevel = [&](bool won) {
    if (!pilot) return;
    pilot.finish(world);
    levels.back().counts = pilot.counts();
    levels.back().won = won;
    // The bot sees the last cube only in the frame the next level has replaced.
    if (won && findLevel(levels.back().level))
      levels.back().counts.cubes = findLevel(levels.back().level)->cubeQuota;
    pilot.reset();
  };

  bool open = true;
  // framesRun starts at 0, so -1 makes the first pass count as a new frame.
  long seenFrames = -1;
  while (open) {
    // A loop pass need not run a frame. The players, the limits and the phases go by frames, so
    // the block below is skipped when none has run; otherwise one frame could be counted twice.
    const bool newFrame = step.framesRun != seenFrames;
    seenFrames = step.framesRun;
    const bool inLevel = world.levelLoaded && !menuActive && !sequencer.active;
    if (newFrame) {
      if (inLevel) {
        // A changed level number is how a win shows here. While the number stays the same, the
        // player and its counts go on. The last level has no successor, and the sequence branch
        // below closes it.
        if (pilot && levels.back().level != levelInPlay) finishLevel(true);
        if (!pilot) {
          if (opt.human) {
            HumanPlayerSettings settings;
            settings.reactionMs = opt.reactionMs;
            // Gives each level a different seed that is the same in a repeated run: --seed 1 gives
            // 4 on level 3.
            settings.seed = uint32_t(opt.seed) + uint32_t(levelInPlay);
            pilot.human =
                std::make_unique<HumanPlayer>(keyToWindow, nullptr, opt.timeFactor, settings);
          } else {
            pilot.autopilot = std::make_unique<Autopilot>(keyToWindow, nullptr, opt.timeFactor);
          }
          levels.push_back(LevelFigures{levelInPlay, 0, {}, false});
          phase = Phase::playing;
          std::printf("whole_game: level %d begins, lives %d, score %d\n", levelInPlay,
                      world.ships[0].lives, score);
          std::fflush(stdout);
        }
        pilot.beforePass(world);
        // The frame is counted first, so at the default limit of 45000 the run gives up on frame
        // 45001. The break leaves `open` true, which tells the code after the loop that the game
        // has still to be closed.
        if (++levels.back().frames > levelFrameLimit) {
          std::fprintf(stderr, "whole_game: level %d not finished in %d minutes of game time\n",
                       levelInPlay, opt.levelMinutes);
          gaveUp = true;
          break;
        }
      } else if (sequencer.active && phase == Phase::playing &&
                 (sequencer.playingCode == kSequenceCompleted ||
                  sequencer.playingCode == kSequenceGameOver)) {
        // Reached once, because the phase leaves `playing` below. Other sequences do not match the
        // two codes and leave the phase alone. A game over closes the level as not won.
        endCode = sequencer.playingCode;
        finalScore = score;
        tableScore = activeProfile.score;  // what the end of the game gave the table
        finishLevel(endCode == kSequenceCompleted);
        phase = Phase::ended;
        completionFrames = 0;
      } else if (phase == Phase::ended && sequencer.active) {
        // A moment into the sequence, once its scene has come together.
        if (++completionFrames == long(8.0f * 50.0f / opt.timeFactor) &&
            endCode == kSequenceCompleted) {
          // Asked for 8 s of game time into the sequence, which is 8 * 50 / 2 = 200 frames at
          // TimeFactor 2. The count passes that number once, so one picture is taken; a game over
          // gets none.
          shot.path = out / "whole_game_completion.png";
          shot.wanted = true;
        }
      } else if (menuActive && !sequencer.active) {
        if (phase == Phase::ended) {
          menu.setGoal(MenuDriver::Goal::hiScores);
          phase = Phase::hiScores;
        }
        // The table stays up for a while after the driver has reached it. At TimeFactor 2 the
        // picture is asked for on frame 50, and the driver is told to leave on frame 76, which
        // gives the swap observer time to take it.
        if (phase == Phase::hiScores && menu.done()) {
          if (tableFrames < 0) tableFrames = 0;
          if (++tableFrames == long(2.0f * 50.0f / opt.timeFactor)) {
            shot.path = out / "whole_game_hiscores.png";
            shot.wanted = true;
          }
          if (tableFrames > long(3.0f * 50.0f / opt.timeFactor)) {
            menu.setGoal(MenuDriver::Goal::exitGame);
            phase = Phase::leaving;
          }
        }
        // While the table is showing the driver is not run, so it presses no key that might close
        // it. Once the phase above becomes `leaving`, it runs again in the same pass.
        if (!(phase == Phase::hiScores && menu.done())) menu.beforePass();
      }
      // Covers what the level limit does not see, such as a menu or a sequence that does not end.
      if (step.framesRun > runFrameLimit) {
        std::fprintf(stderr, "whole_game: the run did not end within %ld frames\n", runFrameLimit);
        gaveUp = true;
        break;
      }
    }
    // Must be read right before the pass, because frameBegins uses it during the pass to decide
    // whether the fixed TimeFactor may be written.
    step.resetPending = resetFrameClock != 0;
    if (!runLoopPass(exitCode)) open = false;
    demos.look();
  }
  demos.finish();
  menu.releaseAll();
  // The menu writes its options when it is left: into the private directory, while it is there.
  frontEnd.leave();
  // From here on frames are no longer counted, so the closing passes below do not add to the whole
  // run's game time.
  setLoopObserver(nullptr);
  setSwapObserver(nullptr, nullptr);
  world.unload();
  // True only when the run gave up and left the loop by a break. The game then gets a close
  // message, and its passes go on until it has ended and set exitCode.
  if (open) {
    sendMessage(mainWindow, kMsgClose);
    while (runLoopPass(exitCode)) {
    }
  }

  // The figures.
  std::printf("\n%-6s %-6s %-14s %-11s %-6s %-8s\n", "level", "won", "game time", "lives lost",
              "cubes", "bombs");
  long levelFrames = 0;
  int livesLost = 0;
  for (const LevelFigures& l : levels) {
    // Turns frames back into game time: 6750 frames at TimeFactor 2 are 270 s, printed as 4:30.0.
    const double seconds = double(l.frames) * opt.timeFactor / 50.0;
    levelFrames += l.frames;
    livesLost += l.counts.deaths;
    std::printf("%-6d %-6s %3d:%04.1f       %-11d %-6d %-8d\n", l.level, l.won ? "yes" : "no",
                int(seconds / 60), seconds - 60 * int(seconds / 60), l.counts.deaths,
                l.counts.cubes, l.counts.bombs);
  }
  const double levelSeconds = double(levelFrames) * opt.timeFactor / 50.0;
  const double allSeconds = double(step.framesRun) * opt.timeFactor / 50.0;
  bool inTable = false;
  // Score and name must match in the same entry. The score compared is the one taken from the
  // profile as the game ended, not finalScore, and the name is compared over the length of the
  // entry's field at most.
  for (const HiScoreEntry& e : profileStore.hiScores)
    if (e.score == tableScore && std::strncmp(e.name, opt.name.c_str(), sizeof e.name) == 0)
      inTable = true;
  // The completion sequence alone is not enough: ten levels must have been entered as well.
  const bool completed = endCode == kSequenceCompleted && levels.size() == 10;
  std::printf(
      "\nwhole_game: %s; %zu levels played, lives lost %d, final score %d; the hi-score table %s "
      "%d\n",
      completed ? "game completed"
                : (endCode == kSequenceGameOver ? "game over" : "game not finished"),
      levels.size(), livesLost, finalScore, inTable ? "holds" : "does NOT hold", tableScore);
  std::printf(
      "whole_game: game time in the levels %d:%04.1f, the whole run %d:%04.1f "
      "(%ld frames at TimeFactor %.2f), exit code %d\n",
      int(levelSeconds / 60), levelSeconds - 60 * int(levelSeconds / 60), int(allSeconds / 60),
      allSeconds - 60 * int(allSeconds / 60), step.framesRun, opt.timeFactor, exitCode);
  std::printf("whole_game: reached level %d with the %s player on %s\n",
              levels.empty() ? 0 : levels.back().level, opt.human ? "human-speed" : "autopilot",
              difficultyName(gameDifficulty).data());
  std::printf("whole_game: %d level demos in %s\n", demos.written,
              (out / "whole_game_demos").string().c_str());
  // Success needs the completed game, its score in the table, no limit reached and a zero exit
  // code from the game itself, so a game over also returns 1.
  return (completed && inTable && !gaveUp && exitCode == 0) ? 0 : 1;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  hxd::Options o;
  bool help = false;
  if (!hxd::parse(argc, argv, o, help)) return 2;
  if (help) {
    hxd::usage(stdout);
    return 0;
  }
  // Set before run, so that the libraries find them when they start. The dummy driver makes SDL do
  // without a sound device, and LP_NUM_THREADS limits Mesa's llvmpipe software renderer to two
  // threads. Values already in the environment are kept.
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "2", 1);
  return hxd::run(o);
}
