// The save slots gamedata\ginfo.sgs. Any file is read: its first 360 bytes over what the slots
// held, every field little-endian where the record puts it, the name and the date always ending
// in NUL. The writer gives the bytes back with the reserved bytes and the fields' last bytes
// zeroed; the menu's slot lines come out whole; choosing a saved player gives a level the game
// has and the slot it was read from; saving a slot rewrites the file so that it reads back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/le_bytes.h"
#include "frontend/front_end.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "frontend/sequence_table.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/sgs_run_dir.h"

namespace hxd::fuzz {
namespace {

using Slots = PlayerProfile[kProfileSlots];

constexpr size_t kNameOffset = 37, kDateOffset = 57;

PlayerProfile player(int32_t slot, const char* name, int32_t lastSaved, int32_t current) {
  PlayerProfile p;
  p.inUse = 1;
  p.slot = slot;
  p.lastSavedLevel = lastSaved;
  p.currentLevel = current;
  resetCarriedValues(p);
  p.score = 1000 * lastSaved + slot;
  std::snprintf(p.name, sizeof p.name, "%s", name);
  std::snprintf(p.date, sizeof p.date, "0%u.11.2031", unsigned(slot + 1) % 10u);
  return p;
}

std::string image(const Slots& slots) {
  uint8_t b[kProfileFileBytes];
  encodeProfileSlots(slots, b);
  return std::string(reinterpret_cast<char*>(b), sizeof b);
}

void emptySlots(Slots& s) {
  for (int i = 0; i < kProfileSlots; ++i) s[i] = emptyProfileSlot(i);
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  Slots s;
  emptySlots(s);
  seeds.push_back(image(s));  // the file a first Load Game makes

  s[0] = player(0, "Ann", 1, 1);
  s[2] = player(2, "TenLetters", 10, 10);
  s[4] = player(4, "A name of nineteen!", 6, 3);
  seeds.push_back(image(s));

  Slots odd;
  emptySlots(odd);
  odd[1] = player(9, "Far", 0, 0);     // a slot number beyond the five, no level reached
  odd[3] = player(-1, "Neg", -7, 57);  // levels the game does not have
  odd[3].lives = 0;
  odd[3].score = -123;
  std::string damaged = image(odd);
  std::memset(&damaged[kPlayerProfileBytes + kNameOffset], 'N', 20);  // no NUL in the name
  std::memset(&damaged[kPlayerProfileBytes + kDateOffset], 'D', 11);  // nor in the date
  damaged[3 * kPlayerProfileBytes] = 7;                               // "in use" that is not 1
  seeds.push_back(damaged);

  const std::string full = image(s);
  seeds.push_back("");
  seeds.push_back(full.substr(0, kPlayerProfileBytes + 40));  // cut inside the second name
  seeds.push_back(full.substr(0, 2 * kPlayerProfileBytes + 10));
  seeds.push_back(full + "and more after the slots");
  return seeds;
}

// What the slots hold before a read, so that bytes missing from a short file show.
void before(Slots& s) {
  for (int i = 0; i < kProfileSlots; ++i) s[i] = player(i, "Before", i + 2, i + 1);
}

bool sameImage(const Slots& a, const Slots& b) { return image(a) == image(b); }

}  // namespace

const Target kTarget = {"profile_slots", makeSeeds, {{"gamedata", "ginfo.sgs"}}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  static SgsRunDir run("ginfo");
  static FrontEnd menu;  // never entered: no GL is needed for the slots and the screens' texts
  countAccepted();

  Slots start;
  before(start);
  std::string raw = image(start);
  std::memcpy(raw.data(), data, std::min(size, kProfileFileBytes));
  const uint8_t* r = reinterpret_cast<const uint8_t*>(raw.data());

  Slots decoded;
  before(decoded);
  decodeProfileSlots(data, size, decoded);
  std::string back = raw;  // what the writer must give: the reserves and the fields' ends zeroed
  for (int i = 0; i < kProfileSlots; ++i) {
    const PlayerProfile& p = decoded[i];
    const uint8_t* e = r + i * kPlayerProfileBytes;
    FUZZ_CHECK(p.inUse == e[0] && p.slot == readI32LE(e + 4) &&
               p.lastSavedLevel == readI32LE(e + 8) && p.currentLevel == readI32LE(e + 12) &&
               p.score == readI32LE(e + 16) && p.shield == readI32LE(e + 20) &&
               p.ammo == readI32LE(e + 24) && p.weaponLevel == readI32LE(e + 28) &&
               p.smartBombs == readI32LE(e + 32) && p.lives == e[36]);
    FUZZ_CHECK(std::memcmp(p.name, e + kNameOffset, sizeof p.name - 1) == 0 &&
               p.name[sizeof p.name - 1] == 0);
    FUZZ_CHECK(std::memcmp(p.date, e + kDateOffset, sizeof p.date - 1) == 0 &&
               p.date[sizeof p.date - 1] == 0);
    char* b = back.data() + i * kPlayerProfileBytes;
    std::memset(b + 1, 0, 3);
    b[kNameOffset + sizeof p.name - 1] = 0;
    b[kDateOffset + sizeof p.date - 1] = 0;
    std::memset(b + 68, 0, 4);
  }
  FUZZ_CHECK(image(decoded) == back);

  // The game's own reading, through the file.
  FUZZ_CHECK(run.write("ginfo.sgs", data, size));
  SgsRunDir::Inside inside(run);
  FUZZ_CHECK(inside.ok());
  profileStore = ProfileStore{};
  before(profileStore.slots);
  profileStore.loadProfiles(kProfileFile);
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  FUZZ_CHECK(profileStore.profilesLoaded && sameImage(profileStore.slots, decoded));

  // The player list.
  menu.buildSlotLines();
  MenuLines lines;
  menu.item = 1 + int32_t(size % 6);
  menu.screenLines(kScreenSelectPlayer, lines);
  FUZZ_CHECK(lines.count == 7 && lines.highlighted == menu.item);
  for (int i = 0; i < kProfileSlots; ++i) {
    const char* line = menu.slotLines[i];
    const size_t dateLength = strnlen(decoded[i].date, sizeof decoded[i].date);
    FUZZ_CHECK(std::strlen(line) == 12 + dateLength && line[11] == ' ');
    const size_t nameLength = strnlen(decoded[i].name, sizeof decoded[i].name);
    for (size_t c = 0; c < 11; ++c)
      FUZZ_CHECK(line[c] == (c < nameLength ? decoded[i].name[c] : '.'));
    const char* shown = lines.lines[i + 1].text;
    FUZZ_CHECK(std::strlen(shown) + 1 < sizeof lines.lines[i + 1].text &&
               std::strstr(shown, line) != nullptr);
  }

  // Choosing each saved player.
  for (int32_t i = 0; i < kProfileSlots; ++i) {
    activeProfile = PlayerProfile{};
    const bool chosen = menu.selectProfile(i);
    FUZZ_CHECK(chosen == (decoded[i].inUse != 0));
    if (!chosen) {
      FUZZ_CHECK(activeProfile.inUse == 0);
      continue;
    }
    const int32_t level = activeProfile.lastSavedLevel;
    FUZZ_CHECK(level >= 1 && level <= kLastLevel);
    FUZZ_CHECK(activeProfile.slot == i);
    FUZZ_CHECK(menu.chosenLevel == level && menu.maxLevel == level);
    FUZZ_CHECK(menu.carouselAngle == float(11 - level) * 36.0f &&
               menu.carouselTarget == menu.carouselAngle);
    FUZZ_CHECK(activeProfile.score == decoded[i].score && activeProfile.lives == decoded[i].lives &&
               std::strcmp(activeProfile.name, decoded[i].name) == 0);
    menu.item = 1;
    menu.screenLines(kScreenLevelSelect, lines);
    FUZZ_CHECK(std::strcmp(lines.lines[lines.highlighted].text, "[(Start at last saved level)]") ==
               0);
  }
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  activeProfile = PlayerProfile{};

  // Saving one slot rewrites the whole file, which reads back with that slot dated today.
  const int32_t k = int32_t(size % kProfileSlots);
  char dayBefore[11], dayAfter[11];
  stampToday(dayBefore);
  profileStore.saveSlot(k, decoded[k]);
  stampToday(dayAfter);
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  FUZZ_CHECK(run.read("ginfo.sgs").size() == kProfileFileBytes);
  ProfileStore again;
  again.loadProfiles(kProfileFile);
  const char* stamped = again.slots[k].date;
  FUZZ_CHECK(std::strcmp(stamped, dayBefore) == 0 || std::strcmp(stamped, dayAfter) == 0);
  Slots expected;
  for (int i = 0; i < kProfileSlots; ++i) expected[i] = decoded[i];
  std::memcpy(expected[k].date, stamped, sizeof expected[k].date);
  FUZZ_CHECK(sameImage(again.slots, expected));
  profileStore = ProfileStore{};
  return 0;
}
