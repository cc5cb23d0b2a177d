#pragma once
// Reading a file whole, bounded: the one way the programs take in a file they read in one piece.
//
// Only regular files are read. A FIFO, a device, a socket or a folder is refused without ever
// blocking on it, and a file larger than the cap of its kind is refused before a byte of it is
// read, so no file (a shared demo least of all) can make the program wait forever or take all
// memory. The caps lie far above the largest file of each kind the game's data holds.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

// Caps by kind of file, in bytes.
constexpr size_t kModelFileCap = size_t(64) << 20;   // du2 models (the largest is 2.6 MB)
constexpr size_t kFontFileCap = size_t(32) << 20;    // bfi glyph tables (1.6 MB)
constexpr size_t kSoundFileCap = size_t(32) << 20;   // wav effects and music chunks (0.7 MB)
constexpr size_t kModuleFileCap = size_t(1) << 20;   // SGM music modules (at most 3,012 bytes)
constexpr size_t kDemoFileCap = size_t(64) << 20;    // demos (an hour at 50 frames: ~3 MB)
constexpr size_t kScriptFileCap = size_t(16) << 20;  // text inputs of the tools

enum class FileReadResult {
  ok,
  missing,     // no such file (ENOENT): the one failure that means "not there"
  notRegular,  // a folder, a FIFO, a device, a socket
  tooLarge,    // above the cap
  failed,      // could not be opened or read for another reason (permission, I/O error)
};

// Reads `path` whole into `out` when it is a regular file of at most `cap` bytes. With
// `firstBytesOnly`, a larger file is not refused: its first `cap` bytes are taken (for formats
// whose reader takes a fixed count and ignores what follows). On failure `out` is empty and
// `why` (when given) holds the reason: "not a regular file", "larger than N bytes", or the
// system's text for the error.
FileReadResult readFileBounded(const std::filesystem::path& path, size_t cap, std::string& out,
                               std::string* why = nullptr, bool firstBytesOnly = false);

// The same for a game path (backslashes, any letter case, as common/path_lookup.h resolves it).
FileReadResult readGameFileBounded(std::string_view gamePath, size_t cap, std::string& out,
                                   std::string* why = nullptr,
                                   const std::filesystem::path& base = {},
                                   bool firstBytesOnly = false);

// fopen for the small records read in place (setup and save files): a FIFO, a device or a socket
// in the file's place is refused (nullptr, errno EINVAL) instead of being opened, as reading one
// could wait forever. Anything else opens, or fails, as fopen does.
std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode);

}  // namespace hxd
