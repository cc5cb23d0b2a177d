// Music modules. A refused module is left empty. An accepted one has counts inside the player's
// tables, order entries naming its own chunks and chunk names that stay in the music directory;
// the writer gives back exactly the bytes it was read from; and the player steps through its
// order list without leaving it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sgm_file.h"
#include "audio/snd_class.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

SgmModule module(std::initializer_list<const char*> names,
                 std::initializer_list<SgmOrderEntry> orders) {
  SgmModule m;
  for (const char* n : names) m.setChunkName(m.chunkCount++, n);
  for (const SgmOrderEntry& e : orders) m.orderList[m.orderCount++] = e;
  return m;
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  seeds.push_back(writeSgm(
      module({"a_1.wav", "a_2.wav", "a_3.wav"}, {{0, 2}, {1, 1}, {2, 0}, {1, -1}, {0, 3}})));
  seeds.push_back(writeSgm(module({}, {})));
  seeds.push_back(writeSgm(module({"only.wav"}, {})));
  // A name of all 50 bytes without a terminator, and bytes left after the terminator.
  SgmModule full = module({"x", "y"}, {{1, 1}, {0, 1}});
  std::memset(full.chunkNames[0], 'n', kChunkNameBytes);
  std::memcpy(full.chunkNames[1] + 10, "junk", 4);
  full.reserved = 0xdeadbeef;
  seeds.push_back(writeSgm(full) + "trailing bytes");

  SgmModule big;
  big.chunkCount = kMaxModuleChunks;
  big.orderCount = kMaxOrderEntries;
  for (int i = 0; i < kMaxModuleChunks; ++i)
    big.setChunkName(i, "chunk" + std::to_string(i) + ".wav");
  for (int i = 0; i < kMaxOrderEntries; ++i)
    big.orderList[i] = {int16_t(i % kMaxModuleChunks), int16_t(i % 4)};
  seeds.push_back(writeSgm(big));
  return seeds;
}

bool isEmpty(const SgmModule& m) {
  static const SgmModule empty;
  return m.chunkCount == 0 && m.orderCount == 0 && m.reserved == 0 &&
         std::memcmp(m.chunkNames, empty.chunkNames, sizeof m.chunkNames) == 0 &&
         std::memcmp(m.orderList, empty.orderList, sizeof m.orderList) == 0;
}

// The player's stepping over the module's order list, with no chunk loaded (so nothing plays).
void checkStepping(const SgmModule& m) {
  static SndClass sound;
  sound.musicEnabled = true;
  ModPlayer& p = sound.modPlayer;
  p.chunkCount = m.chunkCount;
  p.orderCount = m.orderCount;
  for (int i = 0; i < kMaxOrderEntries; ++i)
    p.orderList[i] = i < m.orderCount ? m.orderList[i] : SgmOrderEntry{};
  p.orderPosition = 0;
  p.repeatStep = -1;
  p.stepInterval = 0;
  p.lastStepTime = 1;
  p.musicLoaded = true;
  for (int64_t tick = 2; tick < 2 + 2 * kMaxOrderEntries; tick += 2) {
    p.musicTick(tick);
    FUZZ_CHECK(p.lastStepTime == tick);
    FUZZ_CHECK(p.orderPosition >= 0 && p.orderPosition < std::max(1, m.orderCount));
    FUZZ_CHECK(p.repeatStep >= 0);
    if (m.orderCount > 0) FUZZ_CHECK(p.orderList[p.orderPosition].chunkIndex < m.chunkCount);
  }
  p.stopMusic();
}

}  // namespace

const Target kTarget = {"sgm", makeSeeds, {{"gamedata/music", ".sgm"}}, 100000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  SgmModule m;
  m.chunkCount = 3;  // a refusing reader must not leave this behind
  m.orderList[7] = {2, 2};
  if (readSgm(data, size, m) != SgmReadResult::Ok) {
    FUZZ_CHECK(isEmpty(m));
    return 0;
  }
  countAccepted();
  FUZZ_CHECK(m.chunkCount >= 0 && m.chunkCount <= kMaxModuleChunks);
  FUZZ_CHECK(m.orderCount >= 0 && m.orderCount <= kMaxOrderEntries);
  for (int i = 0; i < m.orderCount; ++i)
    FUZZ_CHECK(m.orderList[i].chunkIndex >= 0 && m.orderList[i].chunkIndex < m.chunkCount);
  for (int i = 0; i < m.chunkCount; ++i) {
    const std::string name = m.chunkName(i);
    FUZZ_CHECK(name.size() <= kChunkNameBytes);
    FUZZ_CHECK(name.find(':') == std::string::npos);
    FUZZ_CHECK(name.empty() || (name[0] != '/' && name[0] != '\\'));
    const std::string parts = "/" + name + "/";
    for (size_t at = 0; (at = parts.find("..", at)) != std::string::npos; ++at)
      FUZZ_CHECK(!((parts[at - 1] == '/' || parts[at - 1] == '\\') &&
                   (parts[at + 2] == '/' || parts[at + 2] == '\\')));
  }
  // The reader copies the fields as they stand, so the writer must give the input's bytes back.
  const std::string bytes = writeSgm(m);
  FUZZ_CHECK(bytes.size() <= size && std::memcmp(bytes.data(), data, bytes.size()) == 0);
  checkStepping(m);
  return 0;
}
