#pragma once
// A temporary run directory and a LauncherServices that records what the form asked for.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/launcher_services.h"

namespace hxd::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the directory, creating its parents.
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

struct RecordedMessage {
  std::string text;
  std::string caption;
};

class RecordingServices : public LauncherServices {
 public:
  std::vector<std::filesystem::path> waves;
  std::vector<std::filesystem::path> documents;
  std::vector<std::filesystem::path> programs;
  std::vector<RecordedMessage> messages;
  std::vector<int> terminations;
  // Runs when a program is started, to look at the run directory at that moment.
  std::function<void(const std::filesystem::path&)> onStartProgram;
  // Makes playWave throw, as a failing handler would.
  bool failWaves = false;
  // Makes startProgram report that the program could not be executed.
  bool failStarts = false;

  void playWave(const std::filesystem::path& file) override;
  void openDocument(const std::filesystem::path& document) override {
    documents.push_back(document);
  }
  bool startProgram(const std::filesystem::path& program) override;
  void showMessage(std::string_view text, std::string_view caption) override {
    messages.push_back({std::string(text), std::string(caption)});
  }
  void terminate(int exitCode) override { terminations.push_back(exitCode); }
};

// The 20 bytes of a record as the launcher writes them.
std::string recordBytes(int32_t width, int32_t height, int32_t bpp, uint8_t fullScreen,
                        int32_t mode);

}  // namespace hxd::test
