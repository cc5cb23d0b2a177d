#pragma once
// Plays WAV files by name without waiting for them: a new sound replaces one that still plays.
// Without an audio device, or for a file that cannot be read, it stays silent.
#include <filesystem>
#include <memory>

namespace hxd {

class AsyncWavePlayer {
 public:
  AsyncWavePlayer();  // opens the audio device; silent from then on if there is none
  ~AsyncWavePlayer();
  AsyncWavePlayer(const AsyncWavePlayer&) = delete;
  AsyncWavePlayer& operator=(const AsyncWavePlayer&) = delete;

  bool deviceOpen() const;
  // Returns at once; false when nothing will be heard (no device, unreadable file).
  bool play(const std::filesystem::path& file);
  bool playing() const;
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hxd
