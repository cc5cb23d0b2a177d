#pragma once
// The 20-byte video mode record the launcher writes and the game reads at start-up.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

constexpr const char* kVideoSetupPath = "gameData\\vsetup.dat";
constexpr size_t kVideoSetupSize = 20;

struct VideoSetup {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  uint8_t fullScreen = 0;  // nonzero: full screen
  int32_t modeIndex = 0;   // the launcher's choice 1..4; the game ignores it
};

// Byte image of one record: little-endian, padding bytes zero.
std::array<uint8_t, kVideoSetupSize> encodeVideoSetup(const VideoSetup& v);
// Decodes up to 20 bytes; missing bytes read as zero (a short file leaves fields zero).
VideoSetup decodeVideoSetup(const uint8_t* data, size_t size);

// Reader: false when the file cannot be opened, with "PATH: reason" in `why` (when given) and
// `missing` set when there is no such file. A short file is not an error.
bool readVideoSetup(VideoSetup& out, const std::filesystem::path& base = {},
                    std::string* why = nullptr, bool* missing = nullptr);
// Writer: replaces the file whole (common/whole_file.h); false when it cannot be created or
// written, with the reason in `why`.
bool writeVideoSetup(const VideoSetup& v, const std::filesystem::path& base = {},
                     std::string* why = nullptr);

// The launcher's four modes (1 = 320 x 200, 2 = 640 x 480, 3 = 800 x 600, 4 = 1024 x 768).
bool videoModeSize(int32_t modeIndex, int32_t& width, int32_t& height);

}  // namespace hxd
