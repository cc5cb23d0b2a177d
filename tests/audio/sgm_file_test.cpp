/*
 * Checks the module format from both sides: what writeSgm produces must read back unchanged, and
 * images assembled byte by byte must be accepted or refused with the right result code. An image
 * is a 12-byte header (chunk count, order count, a reserved word), then 50 bytes per chunk name,
 * then 4 bytes per order entry. rawModule writes that layout without any checks, which lets a test
 * state counts that disagree with the data. The refusal cases also require the output module to
 * end up empty.
 */
#include "audio/sgm_file.h"

#include <gtest/gtest.h>

#include "common/le_bytes.h"

namespace hxd {
namespace {

// Holds values that a careless round trip would lose: a non-zero reserved word, a space in a name
// and a repeat count of 0.
SgmModule twoChunkModule() {
  SgmModule m;
  m.chunkCount = 2;
  m.orderCount = 3;
  m.reserved = 0xdeadbeef;
  m.setChunkName(0, "mfinal_a.wav");
  m.setChunkName(1, "mfinal b.wav");
  m.orderList[0] = {0, 2};
  m.orderList[1] = {1, 1};
  m.orderList[2] = {0, 0};
  return m;
}

// A raw image from header values and entries, for files the writer would never produce.
std::string rawModule(int32_t chunks, int32_t orders, int names,
                      std::initializer_list<std::pair<int16_t, int16_t>> entries,
                      const char* name = "c.wav") {
  std::string s;
  appendI32LE(s, chunks);
  appendI32LE(s, orders);
  appendU32LE(s, 0);
  // The number of names written is independent of the count in the header: chunks = 2 with names =
  // 1 gives 62 bytes where 112 are promised.
  for (int i = 0; i < names; ++i) {
    std::string n(name);
    // Zero padding brings each name to its fixed field width, so the order entries start at the
    // right offset.
    n.resize(kChunkNameBytes, '\0');
    s += n;
  }
  for (auto [index, repeat] : entries) {
    // The cast keeps the bit pattern, so an index of -1 is stored as 0xffff and must be read back
    // as signed.
    appendU16LE(s, uint16_t(index));
    appendU16LE(s, uint16_t(repeat));
  }
  return s;
}

TEST(SgmFile, RoundTrip) {
  const SgmModule m = twoChunkModule();
  std::string image = writeSgm(m);
  EXPECT_EQ(image.size(), 12u + 2 * 50 + 3 * 4);
  SgmModule back;
  ASSERT_EQ(readSgm(image, back), SgmReadResult::Ok);
  EXPECT_EQ(back.chunkCount, 2);
  EXPECT_EQ(back.orderCount, 3);
  EXPECT_EQ(back.reserved, 0xdeadbeefu);
  EXPECT_EQ(back.chunkName(0), "mfinal_a.wav");
  EXPECT_EQ(back.chunkName(1), "mfinal b.wav");
  // Asking for a name past the chunk count yields an empty string.
  EXPECT_EQ(back.chunkName(2), "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.orderList[i].chunkIndex, m.orderList[i].chunkIndex);
    EXPECT_EQ(back.orderList[i].repeatCount, m.orderList[i].repeatCount);
  }
  // Comparing whole images also covers bytes that the field checks above don't look at, such as
  // the padding after names.
  EXPECT_EQ(writeSgm(back), image);
}

TEST(SgmFile, LimitsRoundTrip) {
  SgmModule m;
  m.chunkCount = kMaxModuleChunks;
  m.orderCount = kMaxOrderEntries;
  // Sixty characters don't fit the 50-byte field, so the setter has to cut each name to 49 and a
  // terminator.
  for (int i = 0; i < kMaxModuleChunks; ++i) m.setChunkName(i, std::string(60, 'a' + i));
  // Every index stays below the 20 chunks, since a larger one would be refused; the last entry is
  // {19, -499}, which shows that negative repeat counts survive.
  for (int i = 0; i < kMaxOrderEntries; ++i) m.orderList[i] = {int16_t(i % 20), int16_t(-i)};
  SgmModule back;
  ASSERT_EQ(readSgm(writeSgm(m), back), SgmReadResult::Ok);
  EXPECT_EQ(back.chunkName(19), std::string(49, 'a' + 19));  // stored names stay terminated
  EXPECT_EQ(back.orderList[499].chunkIndex, 499 % 20);
  EXPECT_EQ(back.orderList[499].repeatCount, -499);
}

TEST(SgmFile, UnterminatedNameUsesAllFiftyBytes) {
  std::string image = rawModule(1, 1, 1, {{0, 1}}, "");
  // Names begin right after the 12 header bytes. Overwriting the whole field leaves no terminator,
  // a state setChunkName doesn't produce, so the reader must stop at the field's width by itself.
  for (size_t i = 0; i < kChunkNameBytes; ++i) image[12 + i] = 'x';
  SgmModule m;
  ASSERT_EQ(readSgm(image, m), SgmReadResult::Ok);
  EXPECT_EQ(m.chunkName(0), std::string(50, 'x'));
}

TEST(SgmFile, RejectsBadModules) {
  // Each image is meant to fail for one reason. The 21-chunk image carries all 21 names, so its
  // size can't be the cause. The images with 501 or 0x7fffffff orders hold no entries yet expect
  // BadOrderCount, so the count must be judged before the length. The cut order entry keeps 68 of
  // 70 bytes, losing only the last repeat count.
  struct Case {
    const char* what;
    std::string image;
    SgmReadResult result;
  } cases[] = {
      {"empty", "", SgmReadResult::Truncated},
      {"short header", rawModule(1, 1, 0, {}).substr(0, 11), SgmReadResult::Truncated},
      {"names missing", rawModule(2, 0, 1, {}), SgmReadResult::Truncated},
      {"order entry cut", rawModule(1, 2, 1, {{0, 1}, {0, 1}}).substr(0, 12 + 50 + 6),
       SgmReadResult::Truncated},
      {"21 chunks", rawModule(21, 0, 21, {}), SgmReadResult::BadChunkCount},
      {"negative chunks", rawModule(-1, 0, 0, {}), SgmReadResult::BadChunkCount},
      {"501 orders", rawModule(0, 501, 0, {}), SgmReadResult::BadOrderCount},
      {"negative orders", rawModule(1, -5, 1, {}), SgmReadResult::BadOrderCount},
      {"huge orders", rawModule(1, 0x7fffffff, 1, {}), SgmReadResult::BadOrderCount},
      {"index = count", rawModule(2, 2, 2, {{0, 1}, {2, 1}}), SgmReadResult::BadChunkIndex},
      {"negative index", rawModule(2, 1, 2, {{-1, 1}}), SgmReadResult::BadChunkIndex},
      {"orders with no chunks", rawModule(0, 1, 0, {{0, 1}}), SgmReadResult::BadChunkIndex},
      {"up a level by slashes", rawModule(1, 1, 1, {{0, 1}}, "../../x.wav"),
       SgmReadResult::BadChunkName},
      {"up a level by a backslash", rawModule(1, 1, 1, {{0, 1}}, "..\\x.wav"),
       SgmReadResult::BadChunkName},
      {"up a level inside", rawModule(1, 1, 1, {{0, 1}}, "sub\\..\\..\\x.wav"),
       SgmReadResult::BadChunkName},
      {"a name of just ..", rawModule(1, 1, 1, {{0, 1}}, ".."), SgmReadResult::BadChunkName},
      {"ending in ..", rawModule(1, 1, 1, {{0, 1}}, "sub/.."), SgmReadResult::BadChunkName},
      {"absolute by a backslash", rawModule(1, 1, 1, {{0, 1}}, "\\x.wav"),
       SgmReadResult::BadChunkName},
      {"absolute by a slash", rawModule(1, 1, 1, {{0, 1}}, "/tmp/x.wav"),
       SgmReadResult::BadChunkName},
      {"name with a drive", rawModule(1, 1, 1, {{0, 1}}, "c:x.wav"), SgmReadResult::BadChunkName},
      {"drive inside", rawModule(1, 1, 1, {{0, 1}}, "sub\\c:\\x.wav"), SgmReadResult::BadChunkName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a filled module, so the zero counts below show that readSgm cleared it and not
    // that it was empty all along.
    SgmModule m = twoChunkModule();
    EXPECT_EQ(readSgm(c.image, m), c.result);
    EXPECT_EQ(m.chunkCount, 0);  // a rejected module is left empty
    EXPECT_EQ(m.orderCount, 0);
    EXPECT_EQ(m.chunkName(0), "");
  }
}

TEST(SgmFile, AcceptsNamesThatStayInTheMusicFolder) {
  // Two dots are refused only as a complete path component, so names that merely contain them, or
  // a component of one or three dots, pass. An empty name passes too.
  const char* names[] = {"ca.wav",       "sub\\ca.wav", "sub/deeper/ca.wav", "..ca.wav",
                         "sub\\ca..wav", ".\\ca.wav",   "...\\ca.wav",       ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    SgmModule m;
    EXPECT_EQ(readSgm(rawModule(1, 1, 1, {{0, 1}}, name), m), SgmReadResult::Ok);
    EXPECT_EQ(m.chunkName(0), name);
  }
}

TEST(SgmFile, AcceptsEmptyModuleAndTrailingBytes) {
  SgmModule m;
  EXPECT_EQ(readSgm(rawModule(0, 0, 0, {}), m), SgmReadResult::Ok);
  // The reader needs at least the 66 bytes the counts call for and ignores the four after them.
  EXPECT_EQ(readSgm(rawModule(1, 1, 1, {{0, 3}}) + "tail", m), SgmReadResult::Ok);
  EXPECT_EQ(m.orderList[0].repeatCount, 3);
}

}  // namespace
}  // namespace hxd
