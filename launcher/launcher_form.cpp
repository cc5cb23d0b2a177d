/*
 * Keeps the player's choices in plain members, shows them through highlight pictures and writes
 * them out when the player starts the game or closes the form. FormCreate() fills the members from
 * the video record and the options, then sets the pictures from them. Mouse handlers change a
 * member and its picture together, and the two display options also go into gOptions at that
 * moment. Nothing reaches the disk before saveSetup(), which both lStartMouseUp() and FormClose()
 * call.
 */
#include "launcher/launcher_form.h"

#include <cstdio>
#include <string>

#include "common/display_options.h"
#include "common/options_file.h"
#include "common/path_lookup.h"
#include "common/video_setup.h"

namespace hxd {

// The order of the calls is the z-order: the background first, then the highlights, then the
// labels, which so lie on top and take the mouse. These are 25 controls of the 32 a Form has room
// for, and the kept pointers point into the form's own fixed array.
TForm1::TForm1(LauncherServices& services, std::filesystem::path base, std::filesystem::path game)
    : Form(kFormCaption, kFormClientWidth, kFormClientHeight),
      services_(services),
      base_(std::move(base)),
      game_(std::move(game)) {
  // Never a bare name: that would be looked up in PATH.
  if (game_.empty()) game_ = (base_.empty() ? std::filesystem::path(".") : base_) / kGameProgram;
  auto image = [&](std::string_view name, ControlRect r, bool visible) {
    Control& c = add(name, ControlKind::Image, r, visible);
    c.picture = findLauncherPicture(name);
    return &c;
  };
  // Binds member functions to this form, which cannot be copied, so the captured `this` stays
  // right. A null handler leaves that event empty.
  auto label = [&](std::string_view name, ControlRect r, void (TForm1::*down)(const MouseArgs&),
                   void (TForm1::*up)(const MouseArgs&)) {
    Control& c = add(name, ControlKind::Label, r, true);
    c.cursor = FormCursor::Hand;
    if (down) c.onMouseDown = [this, down](const MouseArgs& a) { (this->*down)(a); };
    if (up) c.onMouseUp = [this, up](const MouseArgs& a) { (this->*up)(a); };
    return &c;
  };
  iBig = image("iBig", {0, 0, 401, 301}, true);
  iHelp = image("iHelp", {201, 44, 139, 35}, false);
  iHow = image("iHow", {201, 94, 139, 37}, false);
  iAbout = image("iAbout", {201, 146, 139, 37}, false);
  iStart = image("iStart", {231, 227, 140, 40}, false);
  iWindow = image("iWindow", {79, 186, 77, 38}, false);
  iRes320 = image("iRes320", {34, 62, 105, 21}, false);
  iRes640 = image("iRes640", {34, 85, 105, 21}, false);
  iRes800 = image("iRes800", {34, 108, 106, 21}, false);
  iRes1024 = image("iRes1024", {34, 131, 106, 21}, false);
  i32bpp = image("i32bpp", {55, 159, 71, 19}, false);
  iDesktop = image("iDesktop", {22, 238, 70, 20}, false);
  iWide = image("iWide", {98, 238, 62, 20}, false);
  lHelp = label("lHelp", {198, 42, 135, 29}, &TForm1::lHelpMouseDown, &TForm1::lHelpMouseUp);
  lHow = label("lHow", {200, 94, 131, 27}, &TForm1::lHowMouseDown, &TForm1::lHowMouseUp);
  lAbout = label("lAbout", {200, 146, 133, 27}, &TForm1::lAboutMouseDown, &TForm1::lAboutMouseUp);
  lStart = label("lStart", {230, 224, 135, 31}, &TForm1::lStartMouseDown, &TForm1::lStartMouseUp);
  l320 = label("l320", {34, 60, 101, 21}, &TForm1::l320MouseDown, &TForm1::l320MouseUp);
  l640 = label("l640", {34, 84, 101, 21}, &TForm1::l640MouseDown, &TForm1::l640MouseUp);
  l800 = label("l800", {37, 108, 101, 21}, &TForm1::l800MouseDown, &TForm1::l800MouseUp);
  l1024 = label("l1024", {34, 132, 101, 21}, &TForm1::l1024MouseDown, &TForm1::l1024MouseUp);
  // The depth switches on the press already, so there is nothing to do on release.
  l32bpp = label("l32bpp", {52, 156, 67, 21}, &TForm1::l32bppMouseDown, nullptr);
  lVideo = label("lVideo", {84, 186, 65, 33}, &TForm1::lVideoMouseDown, &TForm1::lVideoMouseUp);
  lDesktop =
      label("lDesktop", {22, 238, 70, 20}, &TForm1::lDesktopMouseDown, &TForm1::lDesktopMouseUp);
  lWide = label("lWide", {98, 238, 62, 20}, &TForm1::lWideMouseDown, &TForm1::lWideMouseUp);
}

void TForm1::handleException(std::string_view message) {
  services_.showMessage(message, kApplicationTitle);
}

void TForm1::click() { services_.playWave(resolveGamePath(kClickWave, base_)); }

void TForm1::openPage(const char* gamePath) {
  services_.openDocument(resolveGamePath(gamePath, base_));
}

// --- the record ---------------------------------------------------------------------------------

void TForm1::loadSetup() {
  VideoSetup v;
  std::string why;
  bool missing = false;
  if (readVideoSetup(v, base_, &why, &missing)) {
    // Width and height are derived from the mode when writing, so only these three count.
    modeIndex = v.modeIndex;
    fullScreen = v.fullScreen;
    bitsPerPixel = v.bitsPerPixel;
  } else {
    // The dialog says nothing of a record it cannot read; standard error says why, unless it
    // simply is not there yet.
    if (!missing) std::fprintf(stderr, "hxlaunch: %s\n", why.c_str());
    modeIndex = 3;
    bitsPerPixel = 16;
    fullScreen = 1;
  }
  // The options are a separate file from the video record, so they are read whether or not the
  // record was.
  loadOptions(gOptions, base_);
  const DisplayOptions display = readDisplayOptions(gOptions);
  desktopFullScreen = display.desktopFullScreen;
  widescreen = display.widescreen;
}

// Brings the pictures in line with the members. With a mode such as 7 no resolution lights up, and
// the number stays in modeIndex until the player picks another.
void TForm1::refreshSetup() {
  i32bpp->visible = bitsPerPixel == 32;
  iWindow->visible = fullScreen == 0;
  iDesktop->visible = desktopFullScreen;
  iWide->visible = widescreen;
  if (modeIndex >= 1 && modeIndex <= 4) selectResolution(modeIndex);
  else services_.showMessage(kModeInvalidText, "Error");
}

// False means that the record could not be written and the program has already been told to end,
// so the caller must not go on. An invalid mode still returns true: the zero record is written
// first and the message follows.
bool TForm1::saveSetup() {
  VideoSetup v;  // all zero unless the mode is one of the four
  int32_t width = 0, height = 0;
  const bool validMode = videoModeSize(modeIndex, width, height);
  if (validMode) {
    v.width = width;
    v.height = height;
    v.bitsPerPixel = bitsPerPixel;
    v.fullScreen = fullScreen;
    v.modeIndex = modeIndex;
  }
  // A record that could not be written completely is as bad as one that could not be created:
  // the game would start from whatever is left of it.
  std::string why;
  if (!writeVideoSetup(v, base_, &why)) {
    std::fprintf(stderr, "hxlaunch: %s\n", why.c_str());
    services_.showMessage(kCreateFailedText, "Error");
    services_.terminate(kCreateFailedExitCode);
    return false;
  }
  if (!validMode) services_.showMessage(kModeInvalidText, "Error");
  // Only what the player changed here: the other keys of the file stay as they are, and a
  // player who never touched these choices gets no file.
  if (gOptions.changed()) saveOptions(gOptions, base_);
  return true;
}

// --- form events --------------------------------------------------------------------------------

void TForm1::FormCreate() {
  // Loading must come first, since the refresh reads the members it fills.
  loadSetup();
  refreshSetup();
}

// Closing keeps the choices just as Start does. The result of saveSetup() can be ignored here,
// because on failure it has already shown the message and asked for the end.
void TForm1::FormClose() {
  click();
  saveSetup();
}

// The highlight lasts from press to release. The release comes back to this label even when the
// pointer has left it, so the picture is always hidden again, and dragging away does not cancel
// the page.
void TForm1::lHelpMouseDown(const MouseArgs&) {
  iHelp->show();
  click();
}

void TForm1::lHelpMouseUp(const MouseArgs&) {
  iHelp->hide();
  openPage(kHelpPage);
}

void TForm1::lHowMouseDown(const MouseArgs&) {
  iHow->show();
  click();
}

void TForm1::lHowMouseUp(const MouseArgs&) {
  iHow->hide();
  openPage(kHowToPlayPage);
}

void TForm1::lAboutMouseDown(const MouseArgs&) {
  iAbout->show();
  click();
}

void TForm1::lAboutMouseUp(const MouseArgs&) {
  iAbout->hide();
  // Unlike Help and How, this label clicks on the release as well as on the press.
  click();
  openPage(kAboutPage);
}

void TForm1::lStartMouseDown(const MouseArgs&) {
  iStart->show();
  click();
}

// The record is written before the program starts, so that the game finds the new choices. Each
// failure ends the launcher with its own exit code, and the returns matter because code after
// terminate() would otherwise still run.
void TForm1::lStartMouseUp(const MouseArgs&) {
  iStart->hide();
  if (!saveSetup()) return;  // already ending with the error code
  if (!services_.startProgram(game_)) {
    services_.showMessage(kStartFailedText + game_.string(), kStartFailedCaption);
    services_.terminate(kStartFailedExitCode);
    return;
  }
  services_.terminate(0);
}

// Only lights the pressed entry; modeIndex changes on release. With mode 3 set, pressing 640 shows
// both highlights until selectResolution(2) puts out the one for 800.
void TForm1::pressResolution(Control* highlight) {
  highlight->show();
  click();
}

// Sets all four pictures from one number, so at most one stays lit. refreshSetup() uses it as
// well, to show a mode just loaded.
void TForm1::selectResolution(int32_t mode) {
  modeIndex = mode;
  iRes320->visible = mode == 1;
  iRes640->visible = mode == 2;
  iRes800->visible = mode == 3;
  iRes1024->visible = mode == 4;
}

void TForm1::l320MouseDown(const MouseArgs&) { pressResolution(iRes320); }
void TForm1::l320MouseUp(const MouseArgs&) { selectResolution(1); }
void TForm1::l640MouseDown(const MouseArgs&) { pressResolution(iRes640); }
void TForm1::l640MouseUp(const MouseArgs&) { selectResolution(2); }
void TForm1::l800MouseDown(const MouseArgs&) { pressResolution(iRes800); }
void TForm1::l800MouseUp(const MouseArgs&) { selectResolution(3); }
void TForm1::l1024MouseDown(const MouseArgs&) { pressResolution(iRes1024); }
void TForm1::l1024MouseUp(const MouseArgs&) { selectResolution(4); }

// Works as a two-way switch: 16 becomes 32, 32 becomes 16, and a loaded 24 needs two presses to
// reach 32.
void TForm1::l32bppMouseDown(const MouseArgs&) {
  // Any depth other than 16 (a record may hold 24) goes back to 16.
  if (bitsPerPixel == 16) {
    i32bpp->show();
    bitsPerPixel = 32;
  } else {
    i32bpp->hide();
    bitsPerPixel = 16;
  }
  click();
}

void TForm1::lVideoMouseDown(const MouseArgs&) { click(); }

void TForm1::lVideoMouseUp(const MouseArgs&) {
  // Any value other than 0 counts as full screen and turns to 0. The picture marks the windowed
  // state, so it is lit when the flag is 0.
  fullScreen = fullScreen == 0 ? 1 : 0;
  iWindow->visible = fullScreen == 0;
}

void TForm1::lDesktopMouseDown(const MouseArgs&) { click(); }

void TForm1::lDesktopMouseUp(const MouseArgs&) {
  desktopFullScreen = !desktopFullScreen;
  iDesktop->visible = desktopFullScreen;
  // Changes the options in memory; saveSetup() writes them to the file when gOptions reports a
  // change. The fullScreen flag of the video record is not touched.
  gOptions.set(kOptFullScreen, desktopFullScreen ? kFullScreenDesktop : kFullScreenExclusive);
}

void TForm1::lWideMouseDown(const MouseArgs&) { click(); }

// The member, the picture and the option change together, so what is lit is what saveSetup() will
// store.
void TForm1::lWideMouseUp(const MouseArgs&) {
  widescreen = !widescreen;
  iWide->visible = widescreen;
  gOptions.set(kOptAspect, widescreen ? kAspectWidescreen : kAspectKeep);
}

}  // namespace hxd
