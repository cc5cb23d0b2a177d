#pragma once
// A private run directory: the shared data linked in, the files the game writes (settings,
// profiles, hi-scores, the video setup) copied, so a run never touches anybody's own files.
#include <filesystem>
#include <string>

namespace hxd {

class PrivateRunDirectory {
 public:
  PrivateRunDirectory() = default;
  PrivateRunDirectory(const PrivateRunDirectory&) = delete;
  PrivateRunDirectory& operator=(const PrivateRunDirectory&) = delete;
  ~PrivateRunDirectory();

  // Makes a new directory below the temporary directory mirroring `gameDir`.
  bool make(const std::filesystem::path& gameDir, std::string& error);
  const std::filesystem::path& path() const { return path_; }
  // Leaves the directory in place when the object goes.
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace hxd
