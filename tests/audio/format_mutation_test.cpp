// Damaged files: good wave and module images with bytes changed and tails cut off. Whatever the
// readers accept must describe bytes that are really there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sgm_file.h"
#include "audio/wave_file.h"
#include "common/c_random.h"

namespace hxd {
namespace {

std::string damage(std::string s) {
  const int kind = nextRandom() % 3;
  if (kind == 0 || s.empty()) {
    s.resize(size_t(nextRandom()) % (s.size() + 1));
  } else {
    const int flips = 1 + nextRandom() % 4;
    for (int i = 0; i < flips; ++i) {
      // Header and size fields sit near the start: aim most changes there.
      const size_t span = nextRandom() % 2 ? std::min<size_t>(s.size(), 64) : s.size();
      s[size_t(nextRandom()) % span] = char(nextRandom());
    }
  }
  return s;
}

TEST(FormatMutation, WaveParserStaysInsideTheFile) {
  std::vector<std::string> seeds = {
      writePcm16Wave(1, 22050, std::vector<int16_t>(33, 7)),
      writePcm8Wave(2, 8000, std::vector<uint8_t>(9, 1)),
  };
  seedRandom(1234);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string file = damage(seeds[size_t(i) % seeds.size()]);
    ParsedWave w;
    if (!parseWave(file, w)) continue;
    ++accepted;
    ASSERT_LE(w.dataOffset, file.size());
    ASSERT_LE(w.dataSize, file.size() - w.dataOffset) << "case " << i;
  }
  EXPECT_GT(accepted, 0);  // the damage is not all fatal, so the check above did run
}

TEST(FormatMutation, ModuleReaderAcceptsOnlyConsistentModules) {
  SgmModule m;
  m.chunkCount = 3;
  m.orderCount = 5;
  for (int i = 0; i < 3; ++i) m.setChunkName(i, "chunk" + std::to_string(i) + ".wav");
  for (int i = 0; i < 5; ++i) m.orderList[i] = {int16_t(i % 3), int16_t(i)};
  const std::string seed = writeSgm(m);
  seedRandom(99);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string image = damage(seed);
    SgmModule out;
    if (readSgm(image, out) != SgmReadResult::Ok) {
      ASSERT_EQ(out.chunkCount, 0);
      ASSERT_EQ(out.orderCount, 0);
      continue;
    }
    ++accepted;
    ASSERT_GE(out.chunkCount, 0);
    ASSERT_LE(out.chunkCount, kMaxModuleChunks);
    ASSERT_GE(out.orderCount, 0);
    ASSERT_LE(out.orderCount, kMaxOrderEntries);
    ASSERT_LE(12 + size_t(out.chunkCount) * 50 + size_t(out.orderCount) * 4, image.size());
    for (int e = 0; e < out.orderCount; ++e) {
      ASSERT_GE(out.orderList[e].chunkIndex, 0);
      ASSERT_LT(out.orderList[e].chunkIndex, out.chunkCount);
    }
    for (int c = 0; c < out.chunkCount; ++c) {
      // Folders below the music folder are fine; nothing may lead out of it.
      const std::string name = out.chunkName(c);
      ASSERT_EQ(name.find(':'), std::string::npos);
      ASSERT_TRUE(name.empty() || (name[0] != '/' && name[0] != '\\')) << name;
      std::string part;
      for (char ch : name + "/") {
        if (ch != '/' && ch != '\\') {
          part += ch;
          continue;
        }
        ASSERT_NE(part, "..") << name;
        part.clear();
      }
    }
  }
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace hxd
