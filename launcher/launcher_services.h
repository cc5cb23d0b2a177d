#pragma once
// What the launcher's form asks of the world outside it. The program supplies the platform's
// versions (launcher_app.cpp); tests supply recording ones.
#include <filesystem>
#include <string_view>

namespace hxd {

class LauncherServices {
 public:
  virtual ~LauncherServices() = default;
  // Starts a WAV file playing and returns at once; a new one replaces one that plays.
  virtual void playWave(const std::filesystem::path& file) = 0;
  // Opens a document with the desktop's default handler; failures go unreported.
  virtual void openDocument(const std::filesystem::path& document) = 0;
  // Starts a program as an independent process; false when it could not be executed.
  virtual bool startProgram(const std::filesystem::path& program) = 0;
  // A modal message box with an OK button.
  virtual void showMessage(std::string_view text, std::string_view caption) = 0;
  // Ends the dialog with an exit code once the running handler returns.
  virtual void terminate(int exitCode) = 0;
};

}  // namespace hxd
