#pragma once
// TForm1, the launcher's one dialog: resolution, colour depth and full screen or window, three
// help pages and the Start button. Its output is the video setup record, and the two display
// choices beyond it (desktop full screen, widescreen) in the options file, so the record stays
// what every game reads.
#include <cstdint>
#include <filesystem>

#include "launcher/form_controls.h"
#include "launcher/launcher_services.h"

namespace hxd {

constexpr const char* kApplicationTitle = "Hexadrome";
constexpr const char* kFormCaption = "Hexadrome ";
constexpr int kFormClientWidth = 401;
constexpr int kFormClientHeight = 299;

constexpr const char* kClickWave = "gameData\\wav\\sclick.wav";
constexpr const char* kHelpPage = "gamedata\\html\\page1.htm";
constexpr const char* kHowToPlayPage = "gamedata\\html\\page2.htm";
constexpr const char* kAboutPage = "gamedata\\html\\page3.htm";
constexpr const char* kGameProgram = "hxd";

constexpr const char* kModeInvalidText = "Error in Setup Application, video mode invalid";
constexpr const char* kCreateFailedText = "Disk read/write error, can't create video setup file";
constexpr int kCreateFailedExitCode = 1;
// When the game cannot be started the dialog says so and ends with a failure, never silently.
constexpr const char* kStartFailedText = "The game could not be started: ";
constexpr const char* kStartFailedCaption = "Error";
constexpr int kStartFailedExitCode = 1;

class TForm1 : public Form {
 public:
  // `base` is the directory the game paths are relative to (empty: the layout of
  // useGameDirectories); `game` the program Start runs (empty: kGameProgram in `base`).
  explicit TForm1(LauncherServices& services, std::filesystem::path base = {},
                  std::filesystem::path game = {});

  // The dialog's three values.
  int32_t modeIndex = 3;
  int32_t bitsPerPixel = 16;
  uint8_t fullScreen = 1;
  // Kept in the options file, not in the record.
  bool desktopFullScreen = false;
  bool widescreen = false;

  // Components, in z-order.
  Control* iBig;
  Control* iHelp;
  Control* iHow;
  Control* iAbout;
  Control* iStart;
  Control* iWindow;
  Control* iRes320;
  Control* iRes640;
  Control* iRes800;
  Control* iRes1024;
  Control* i32bpp;
  Control* iDesktop;
  Control* iWide;
  Control* lHelp;
  Control* lHow;
  Control* lAbout;
  Control* lStart;
  Control* l320;
  Control* l640;
  Control* l800;
  Control* l1024;
  Control* l32bpp;
  Control* lVideo;
  Control* lDesktop;
  Control* lWide;

  void FormCreate();
  void FormClose();
  void lHelpMouseDown(const MouseArgs& a);
  void lHelpMouseUp(const MouseArgs& a);
  void lHowMouseDown(const MouseArgs& a);
  void lHowMouseUp(const MouseArgs& a);
  void lAboutMouseDown(const MouseArgs& a);
  void lAboutMouseUp(const MouseArgs& a);
  void lStartMouseDown(const MouseArgs& a);
  void lStartMouseUp(const MouseArgs& a);
  void l320MouseDown(const MouseArgs& a);
  void l320MouseUp(const MouseArgs& a);
  void l640MouseDown(const MouseArgs& a);
  void l640MouseUp(const MouseArgs& a);
  void l800MouseDown(const MouseArgs& a);
  void l800MouseUp(const MouseArgs& a);
  void l1024MouseDown(const MouseArgs& a);
  void l1024MouseUp(const MouseArgs& a);
  void l32bppMouseDown(const MouseArgs& a);
  void lVideoMouseDown(const MouseArgs& a);
  void lVideoMouseUp(const MouseArgs& a);
  void lDesktopMouseDown(const MouseArgs& a);
  void lDesktopMouseUp(const MouseArgs& a);
  void lWideMouseDown(const MouseArgs& a);
  void lWideMouseUp(const MouseArgs& a);

  // The record on disk: read into the three values, shown in the highlights, written back; the
  // options file likewise for the two display choices (written only when one was changed).
  void loadSetup();
  void refreshSetup();
  // False when the record could not be written (reported, and the dialog is ending with 1).
  bool saveSetup();

 protected:
  void handleException(std::string_view message) override;

 private:
  void click();
  void openPage(const char* gamePath);
  void pressResolution(Control* highlight);
  void selectResolution(int32_t mode);

  LauncherServices& services_;
  std::filesystem::path base_;
  std::filesystem::path game_;
};

}  // namespace hxd
