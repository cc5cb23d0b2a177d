// The options file gamedata\gsetup.sgs. Any file is read by the menu: its first four bytes, the
// missing ones keeping what the record held, applied to the four switches as they are. Leaving
// the menu writes the switches back over the first four bytes and leaves the rest of the file as
// it was; the Setup screen's lines come out whole.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/game_setup.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/sgs_run_dir.h"

namespace hxd::fuzz {
namespace {

std::string image(const GameSetup& s) {
  uint8_t b[kGameSetupBytes];
  encodeGameSetup(s, b);
  return std::string(reinterpret_cast<char*>(b), sizeof b);
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds = {
      image({1, 0, 1, 1}),  // a first start with a sound device
      image({1, 1, 1, 1}),  // the file the menu makes when there is none
      image({0, 0, 0, 0}),
      image({0, 1, 0, 1}),
  };
  seeds.push_back("");
  seeds.push_back(image({0, 1, 1, 0}).substr(0, 1));
  seeds.push_back(image({1, 1, 0, 1}).substr(0, 3));
  seeds.push_back(image({1, 0, 0, 1}) + "and more after the record");
  return seeds;
}

// What the record holds before a read, so that bytes missing from a short file show.
constexpr GameSetup kBefore = {5, 0, 7, 0xfe};

}  // namespace

const Target kTarget = {"game_setup", makeSeeds, {{"gamedata", "gsetup.sgs"}}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  static SgsRunDir run("gsetup");
  static FrontEnd menu;  // never entered: no GL is needed for the file and the screen's texts
  countAccepted();

  uint8_t want[kGameSetupBytes];
  encodeGameSetup(kBefore, want);
  std::memcpy(want, data, std::min(size, kGameSetupBytes));

  GameSetup decoded = kBefore;
  decodeGameSetup(data, size, decoded);
  uint8_t encoded[kGameSetupBytes];
  encodeGameSetup(decoded, encoded);
  FUZZ_CHECK(std::memcmp(encoded, want, kGameSetupBytes) == 0);

  FUZZ_CHECK(run.write("gsetup.sgs", data, size));
  SgsRunDir::Inside inside(run);
  FUZZ_CHECK(inside.ok());
  menu.setupRecord = kBefore;
  // The switches start opposite to what most inputs set, so that a switch left alone shows.
  sndClass.effectsEnabled = want[0] == 0;
  sndClass.musicEnabled = want[1] == 0;
  cameraFollowsCraft = want[2] == 0;
  joystickEnabled = want[3] == 0 ? 1 : 0;
  menu.readSetup();
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  encodeGameSetup(menu.setupRecord, encoded);
  FUZZ_CHECK(std::memcmp(encoded, want, kGameSetupBytes) == 0);
  FUZZ_CHECK(sndClass.effectsEnabled == (want[0] != 0));
  FUZZ_CHECK(sndClass.musicEnabled == (want[1] != 0));
  FUZZ_CHECK(cameraFollowsCraft == (want[2] != 0));
  FUZZ_CHECK((joystickEnabled != 0) == (want[3] != 0));

  for (const bool device : {false, true}) {
    for (const uint8_t missing : {uint8_t(0), uint8_t(1)}) {
      sndClass.deviceAvailable = device;
      joystickMissing = missing;
      MenuLines lines;
      // The four switches, Go Back and the way to the Options page.
      for (int32_t item = 1; item <= 6; ++item) {
        menu.item = item;
        menu.screenLines(kScreenSetup, lines);
        FUZZ_CHECK(lines.count == 6 && lines.highlighted == item - 1);
        for (int i = 0; i < lines.count; ++i) {
          const size_t n = std::strlen(lines.lines[i].text);
          FUZZ_CHECK(n + 1 < sizeof lines.lines[i].text);
          FUZZ_CHECK(lines.lines[i].text[0] == (i == item - 1 ? '[' : '*'));
        }
      }
    }
  }
  sndClass.deviceAvailable = false;
  joystickMissing = 1;

  menu.writeSetup();
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  const std::string written = run.read("gsetup.sgs");
  FUZZ_CHECK(written.size() == std::max(size, kGameSetupBytes));
  const uint8_t switches[kGameSetupBytes] = {uint8_t(sndClass.effectsEnabled ? 1 : 0),
                                             uint8_t(sndClass.musicEnabled ? 1 : 0),
                                             uint8_t(cameraFollowsCraft ? 1 : 0), joystickEnabled};
  FUZZ_CHECK(std::memcmp(written.data(), switches, kGameSetupBytes) == 0);
  if (size > kGameSetupBytes)
    FUZZ_CHECK(std::memcmp(written.data() + kGameSetupBytes, data + kGameSetupBytes,
                           size - kGameSetupBytes) == 0);
  return 0;
}
