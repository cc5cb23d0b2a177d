// The four files a player changes, saved by the game's own code in a child process that is killed
// at a random moment: each file must then be the old version or the new one, byte for byte, and
// what a killed writer leaves behind must never be read as data.
//
// HXD_SAVE_KILL_ROUNDS (default 1000) and HXD_SAVE_KILL_DIR (default /dev/shm when there, where a
// round is fast; a folder on a real disk syncs for real) change the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "common/video_setup.h"
#include "common/whole_file.h"
#include "frontend/front_end.h"
#include "frontend/game_setup.h"
#include "frontend/profile_store.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct SavedFile {
  const char* path;
  std::string old;
  std::string next;
  int keptOld = 0;
  int becameNew = 0;
};

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

template <size_t N>
std::string asString(const uint8_t (&b)[N]) {
  return std::string(reinterpret_cast<const char*>(b), N);
}

// What round `i` saves: a player in slot 1, a score that tops the table, the options and a mode.
PlayerProfile roundPlayer(int i) {
  PlayerProfile p;
  p.inUse = 1;
  p.slot = 1;
  p.lastSavedLevel = p.currentLevel = 1 + i % 10;
  resetCarriedValues(p);
  p.score = 1000 * i;
  std::snprintf(p.name, sizeof p.name, "Round%d", i);
  return p;
}
HiScoreEntry roundScore(int i) { return makeHiScoreEntry("Killed", 2000000 + i); }
VideoSetup roundMode(int i) {
  VideoSetup v;
  v.modeIndex = 1 + i % 4;
  videoModeSize(v.modeIndex, v.width, v.height);
  v.bitsPerPixel = i % 2 ? 32 : 16;
  v.fullScreen = uint8_t(i % 3 == 0);
  return v;
}
void setRoundSwitches(int i) {
  sndClass.effectsEnabled = i & 1;
  sndClass.musicEnabled = i & 2;
  cameraFollowsCraft = i & 4;
  joystickEnabled = (i & 8) ? 1 : 0;
}

// The save path itself, as the game takes it: slot, hi-score, options on leaving the menu, and the
// launcher's record.
void saveRound(int i) {
  profileStore.saveSlot(1, roundPlayer(i));
  profileStore.submitHiScore(roundScore(i));
  setRoundSwitches(i);
  FrontEnd menu;
  menu.writeSetup();
  writeVideoSetup(roundMode(i));
}

class SaveKill : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    const char* where = std::getenv("HXD_SAVE_KILL_DIR");
    fs::path root = where && *where          ? fs::path(where)
                    : fs::exists("/dev/shm") ? fs::path("/dev/shm")
                                             : fs::temp_directory_path();
    dir_ = root / ("hxd_save_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "gamedata");
    fs::current_path(dir_);
    profileStore = ProfileStore{};
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
    profileStore = ProfileStore{};
    sndClass.effectsEnabled = sndClass.musicEnabled = false;
    cameraFollowsCraft = true;
    joystickEnabled = 1;
  }

  // What round `i` must leave in each file if it gets to the end, from what is on disk now.
  void expectRound(SavedFile (&files)[4], int i) {
    for (SavedFile& f : files) f.old = bytesOf(resolveGamePath(f.path));
    expectSlot(files[0], i);

    HiScoreTable table;
    decodeHiScores(reinterpret_cast<const uint8_t*>(files[1].old.data()), files[1].old.size(),
                   table);
    insertHiScore(table, roundScore(i));
    uint8_t scores[kHiScoreFileBytes];
    encodeHiScores(table, scores);
    files[1].next = asString(scores);

    setRoundSwitches(i);
    GameSetup s{uint8_t(sndClass.effectsEnabled), uint8_t(sndClass.musicEnabled),
                uint8_t(cameraFollowsCraft), uint8_t(joystickEnabled)};
    files[2].next = files[2].old;
    files[2].next.resize(std::max(files[2].next.size(), kGameSetupBytes));
    encodeGameSetup(s, reinterpret_cast<uint8_t*>(files[2].next.data()));

    const auto v = encodeVideoSetup(roundMode(i));
    files[3].next.assign(reinterpret_cast<const char*>(v.data()), v.size());
  }

  // The slot is stamped with the day of the save: taken again when a round runs past midnight.
  static void expectSlot(SavedFile& f, int i) {
    PlayerProfile slots[kProfileSlots];
    decodeProfileSlots(reinterpret_cast<const uint8_t*>(f.old.data()), f.old.size(), slots);
    slots[1] = roundPlayer(i);
    stampToday(slots[1].date);
    uint8_t image[kProfileFileBytes];
    encodeProfileSlots(slots, image);
    f.next = asString(image);
  }

  int temporaries() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "gamedata"))
      n += isWholeFileTemporary(e.path().filename().string());
    return n;
  }

  fs::path dir_;

 private:
  fs::path previous_;
};

TEST_F(SaveKill, EveryFileIsTheOldOrTheNewVersionWheneverTheSaverIsKilled) {
  const char* env = std::getenv("HXD_SAVE_KILL_ROUNDS");
  const int rounds = env && *env ? std::atoi(env) : 1000;
  ASSERT_GT(rounds, 0);

  // The files as a player's first run leaves them.
  profileStore.loadProfiles(kProfileFile);
  profileStore.loadHiScores();
  FrontEnd().readSetup();
  saveRound(0);
  SavedFile files[4] = {{kProfileFile, {}, {}},
                        {kHiScoreFile, {}, {}},
                        {kGameSetupFile, {}, {}},
                        {kVideoSetupPath, {}, {}}};

  // How long a whole save takes from the fork on, so that the kills spread over all of it.
  std::vector<Clock::duration> spans;
  for (int i = 1; i <= 9; ++i) {
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      saveRound(i);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    spans.push_back(Clock::now() - t0);
  }
  std::sort(spans.begin(), spans.end());
  const auto span = spans[spans.size() / 2];
  const long spanUs =
      std::max<long>(50, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
  decodeProfileSlots(
      reinterpret_cast<const uint8_t*>(bytesOf(resolveGamePath(kProfileFile)).data()),
      kProfileFileBytes, profileStore.slots);

  seedRandom(13);
  int killed = 0, finished = 0, leftovers = 0;
  for (int r = 0; r < rounds; ++r) {
    const int i = 100 + r;
    expectRound(files, i);
    const long delayUs =
        (long(nextRandom()) * (kRandomMax + 1) + nextRandom()) % (spanUs + spanUs / 10 + 1);
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      saveRound(i);
      ::_exit(0);
    }
    while (Clock::now() - t0 < std::chrono::microseconds(delayUs)) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++killed;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << r;
      ++finished;
    }

    for (SavedFile& f : files) {
      const fs::path found = resolveGamePath(f.path);
      ASSERT_FALSE(isWholeFileTemporary(found.filename().string())) << found;
      const std::string now = bytesOf(found);
      if (&f == &files[0] && now != f.next && now != f.old) expectSlot(f, i);
      if (now == f.next) {
        ++f.becameNew;
      } else {
        ASSERT_EQ(now, f.old) << f.path << " is neither the old nor the new version after round "
                              << r;
        ++f.keptOld;
      }
    }
    VideoSetup read;
    ASSERT_TRUE(readVideoSetup(read));
    leftovers += temporaries();
    decodeProfileSlots(
        reinterpret_cast<const uint8_t*>(bytesOf(resolveGamePath(kProfileFile)).data()),
        kProfileFileBytes, profileStore.slots);
    profileStore.hiScoresLoaded = false;
  }

  // The next save clears what the killed ones left.
  saveRound(rounds + 100);
  EXPECT_EQ(temporaries(), 0);

  std::printf(
      "save kill: %d rounds over %ld us, %d killed, %d finished first, %d temporaries left by "
      "kills\n",
      rounds, spanUs, killed, finished, leftovers);
  for (const SavedFile& f : files)
    std::printf("  %-22s old %4d  new %4d\n", f.path, f.keptOld, f.becameNew);
  EXPECT_GT(killed, 0) << "the kills must land inside the save";
}

}  // namespace
}  // namespace hxd
