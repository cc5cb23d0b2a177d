#pragma once
// Shared by the targets of the three .sgs files (options, save slots, hi-scores): a private run
// directory with a gamedata folder that the front end's own readers and writers work in, the
// inputs written there as the files, and the front end's messages counted instead of shown. The
// readers open their files relative to the working directory, so each use switches into the run
// directory and back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "frontend/front_end_messages.h"

namespace hxd::fuzz {

class SgsRunDir {
 public:
  explicit SgsRunDir(const char* tag) {
    std::error_code ec;
    dir_ = std::filesystem::temp_directory_path(ec) /
           ("hxd-fuzz-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_ / "gamedata", ec);
    setFrontEndMessageHook([](std::string_view, bool) { ++messages_; });
  }
  ~SgsRunDir() {
    setFrontEndMessageHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SgsRunDir(const SgsRunDir&) = delete;
  SgsRunDir& operator=(const SgsRunDir&) = delete;

  // "gamedata/ginfo.sgs" below the run directory.
  std::filesystem::path file(const char* name) const { return dir_ / "gamedata" / name; }

  bool write(const char* name, const uint8_t* data, size_t size) const {
    std::ofstream f(file(name), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(f);
  }
  std::string read(const char* name) const {
    std::ifstream f(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  // Messages the front end gave since the last call.
  static int takeMessages() {
    const int n = messages_;
    messages_ = 0;
    return n;
  }

  // The working directory is the run directory while one of these lives.
  class Inside {
   public:
    explicit Inside(const SgsRunDir& run) {
      std::error_code ec;
      previous_ = std::filesystem::current_path(ec);
      std::filesystem::current_path(run.dir_, ec);
      ok_ = !ec;
    }
    ~Inside() {
      std::error_code ec;
      std::filesystem::current_path(previous_, ec);
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    bool ok() const { return ok_; }

   private:
    std::filesystem::path previous_;
    bool ok_ = false;
  };

 private:
  std::filesystem::path dir_;
  static inline int messages_ = 0;
};

}  // namespace hxd::fuzz
