/*
 * Converts the video mode record between its struct and a fixed byte image, and moves that image
 * to and from disk. Reading resolves the game path, fills a zeroed buffer and decodes it; writing
 * encodes first and hands the bytes to the whole-file writer. The mode size lookup touches no
 * file.
 */
#include "common/video_setup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_read.h"
#include "common/le_bytes.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"

namespace hxd {

std::array<uint8_t, kVideoSetupSize> encodeVideoSetup(const VideoSetup& v) {
  std::array<uint8_t, kVideoSetupSize> b{};
  writeI32LE(&b[0], v.width);
  writeI32LE(&b[4], v.height);
  writeI32LE(&b[8], v.bitsPerPixel);
  b[12] = v.fullScreen;
  // Bytes 13 to 15 keep the zeros from b{}, so this field starts at 16 and ends the record at 20.
  writeI32LE(&b[16], v.modeIndex);
  return b;
}

VideoSetup decodeVideoSetup(const uint8_t* data, size_t size) {
  std::array<uint8_t, kVideoSetupSize> b{};
  // A 10-byte input fills width, height and only the low two bytes of bitsPerPixel.
  for (size_t i = 0; i < size && i < kVideoSetupSize; ++i) b[i] = data[i];
  VideoSetup v;
  v.width = readI32LE(&b[0]);
  v.height = readI32LE(&b[4]);
  v.bitsPerPixel = readI32LE(&b[8]);
  v.fullScreen = b[12];
  v.modeIndex = readI32LE(&b[16]);
  return v;
}

bool readVideoSetup(VideoSetup& out, const std::filesystem::path& base, std::string* why,
                    bool* missing) {
  const std::filesystem::path file = resolveGamePath(kVideoSetupPath, base);
  auto failed = [&](int err) {
    if (why) *why = file.string() + ": " + std::strerror(err);
    // Set on failure only; after a success the caller's flag keeps its old value.
    if (missing) *missing = err == ENOENT;
    return false;
  };
  std::FILE* f = openRegularFile(file, "rb");
  if (!f) return failed(errno);
  uint8_t buf[kVideoSetupSize] = {};
  size_t n = std::fread(buf, 1, sizeof buf, f);
  // A path that opens but cannot be read (a directory, an I/O error) is as unreadable as a
  // missing file; a short file is not an error.
  bool readable = !std::ferror(f);
  // Saved before fclose, which may change errno.
  const int err = errno;
  std::fclose(f);
  if (!readable) return failed(err);
  out = decodeVideoSetup(buf, n);
  return true;
}

bool writeVideoSetup(const VideoSetup& v, const std::filesystem::path& base, std::string* why) {
  const auto b = encodeVideoSetup(v);
  return writeGameFileWhole(kVideoSetupPath,
                            std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                            base, why);
}

bool videoModeSize(int32_t modeIndex, int32_t& width, int32_t& height) {
  static const int32_t kModes[4][2] = {{320, 200}, {640, 480}, {800, 600}, {1024, 768}};
  // Index 3 reads row 2, 800 x 600; outside 1 to 4 both outputs stay untouched.
  if (modeIndex < 1 || modeIndex > 4) return false;
  width = kModes[modeIndex - 1][0];
  height = kModes[modeIndex - 1][1];
  return true;
}

}  // namespace hxd
