/*
 * Runs each front-end test in its own folder and replaces the game's outward calls with recorders.
 * SetUp enters the folder first, then empties the recorded lists, installs the hooks and resets
 * the game's globals. Code under test then reaches the hooks, which append to lists the test reads
 * back. TearDown restores the hooks and the old working directory.
 */
#include "front_end_fixture.h"

#include <unistd.h>
#include <fstream>
#include <iterator>

#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/front_end_messages.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "frontend/scene_switch.h"
#include "frontend/text_input.h"

namespace hxd::test {

// The lists are static because the hooks capture nothing and so have no fixture object to reach.
std::vector<std::string>& FrontEndTest::scenes() {
  static std::vector<std::string> v;
  return v;
}
std::vector<std::string>& FrontEndTest::messages() {
  static std::vector<std::string> v;
  return v;
}
std::vector<int>& FrontEndTest::sounds() {
  static std::vector<int> v;
  return v;
}

void FrontEndTest::SetUp() {
  previous_ = std::filesystem::current_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "hxd_frontend_" + std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterized tests have '/' in their names, which would turn one folder into nested ones:
  // "A/B" becomes "A_B".
  for (char& c : name)
    if (c == '/') c = '_';
  // The process id too: the same test may run at once from another build folder.
  dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  // A run that died before TearDown may have left a folder under the same process id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "gamedata");
  std::filesystem::current_path(dir);

  // The lists outlive each test, so entries from the previous one would otherwise be counted here.
  scenes().clear();
  messages().clear();
  sounds().clear();
  setFrontEndMessageHook([](std::string_view text, bool owned) {
    messages().push_back(std::string(text) + (owned ? " [owned]" : ""));
  });
  playSoundListener = [](int number, bool, float, float) { sounds().push_back(number); };
  sceneSwitch.showWaitScreen = [] { scenes().push_back("wait"); };
  sceneSwitch.startSequence = [](int32_t ms, int32_t code) {
    scenes().push_back("sequence " + std::to_string(ms) + " " + std::to_string(code));
  };
  sceneSwitch.unloadWorld = [] { scenes().push_back("unload"); };
  sceneSwitch.loadLevel = [](int32_t level) {
    scenes().push_back("load " + std::to_string(level));
  };

  profileStore = ProfileStore{};
  activeProfile = PlayerProfile{};
  std::fill(std::begin(keyState), std::end(keyState), uint8_t(0));
  TimeFactor = 1.0f;
  menuActive = 1;
}

void FrontEndTest::TearDown() {
  sceneSwitch = kGameSceneSwitch;
  playSoundListener = nullptr;
  setFrontEndMessageHook(nullptr);
  // Leave the folder before deleting it, or the process would be left in a directory that no
  // longer exists.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(dir);
}

// A missing file and an empty one give the same result; fileExists tells them apart.
std::string FrontEndTest::fileBytes(const std::string& path) const {
  std::ifstream in(dir / path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, but the parent folder must already exist.
void FrontEndTest::writeBytes(const std::string& path, const std::string& bytes) const {
  std::ofstream out(dir / path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool FrontEndTest::fileExists(const std::string& path) const {
  return std::filesystem::exists(dir / path);
}

// Each match adds 1: with 5, 7, 5 recorded, soundCount(5) is 2.
int FrontEndTest::soundCount(int number) const {
  int n = 0;
  for (int s : sounds()) n += s == number;
  return n;
}

}  // namespace hxd::test
