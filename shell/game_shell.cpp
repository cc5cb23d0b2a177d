#include "shell/game_shell.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/pause_screen.h"
#include "frontend/sequencer.h"
#include "frontend/wait_screen.h"
#include "platform/app.h"
#include "platform/counter.h"
#include "platform/display_mode.h"
#include "platform/gl_context.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "shell/display_setup.h"
#include "shell/frame_timing.h"
#include "shell/game_icon.h"
#include "shell/shell_state.h"
#include "shell/window_proc.h"
#include "world/shader_warmup.h"
#include "world/world.h"

namespace hxd {
namespace {

// Neither observer is owned: null means none, and whoever installs one must remove it before
// destroying it.
LoopObserver* gObserver = nullptr;
LoopObserver* gDemoObserver = nullptr;

// The first refusal decides: a message the general observer keeps back is never shown to the demo
// observer.
bool admitted(const Message& msg) {
  return (!gObserver || gObserver->messageArrives(msg)) &&
         (!gDemoObserver || gDemoObserver->messageArrives(msg));
}

// The record is taken as it stands, but its size plus the frame must not overflow: a width near
// the top of the 32-bit range gives the largest size instead (window creation then refuses it).
int32_t outerSize(int32_t inner, int32_t frame) {
  // Added in 64 bits, because the sum of two large 32-bit values would overflow before it could be
  // compared.
  const int64_t sum = int64_t(inner) + frame;
  return sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

// Always returns false, so startUp can show the message, set the exit code and leave in a single
// return statement.
bool fail(int& exitCode, int code, const char* text, const char* caption, MessageIcon icon) {
  showMessageBox(text, caption, MessageButtons::Ok, icon, nullptr);
  exitCode = code;
  return false;
}

// The level is freed only on the ordinary way out: a fatal error may come from inside its load.
void releaseAssets(bool freeLevel) {
  // The menu's leave writes the options, as leaving the menu always does.
  frontEnd.leave();
  sequencer.release();
  waitScreen.release();
  pauseScreen.release();
  if (freeLevel) world.unload();
}

void leaveGame(bool freeLevel) {
  releaseAssets(freeLevel);
  sndClass.shutDown();
}

void leaveOnExit(int) { leaveGame(false); }

// A pass of the player's pause: the kept picture and its label, the music, and no frame (the
// observers see none, so a demo holds only the frames that were played). True when it was one.
bool pausedPass() {
  const bool inPlay = !sequencer.active && mainWindow && !menuActive && world.levelLoaded;
  if (!inPlay || pauseBlocked) {
    pauseToggleRequested = 0;
    if (gamePaused) pauseScreen.release();
    gamePaused = 0;
  }
  if (!gamePaused) return false;
  if (pauseToggleRequested) {
    pauseToggleRequested = 0;
    gamePaused = 0;
    pauseScreen.release();
    resetFrameClock = 1;
    return false;
  }
  pauseScreen.draw();
  swapBuffers(mainDC);
  sndClass.musicTick(queryCounter());
  // A still picture needs no frame rate: give the processor away between passes (the music's
  // chunks are queued well ahead of a hundredth of a second).
  sleepMilliseconds(10);
  return true;
}

}  // namespace

void shutDownGame() { leaveGame(true); }

void releaseGameAssets() { releaseAssets(true); }

void setLoopObserver(LoopObserver* observer) { gObserver = observer; }
void setDemoObserver(LoopObserver* observer) { gDemoObserver = observer; }

bool startUp(int& exitCode, const VideoSetup* given) {
  exitCode = 0;
  setExitHook(leaveOnExit);
  if (!queryCounterFrequency(counterFrequency))
    return fail(exitCode, -1, "Couldn't Create Timer -> Hardware error!", "Error",
                MessageIcon::Exclamation);

  if (given) {
    videoSetup = *given;
  } else if (std::string why; !readVideoSetup(videoSetup, {}, &why)) {
    std::fprintf(stderr, "hxd: %s\n", why.c_str());
    return fail(exitCode, 20, "Video setup file vsetup.dat could not be loaded", "ERROR",
                MessageIcon::None);
  }

  // The player's options, before anything of the display is set up.
  loadOptions(gOptions);
  setDisplayOptions(readDisplayOptions(gOptions));

  WindowClass wc;
  wc.style = kClassRedrawOnWidth | kClassRedrawOnHeight | kClassOwnDC | kClassByteAlignClient |
             kClassByteAlignWindow;
  wc.proc = MainWindowProc;
  wc.icon = loadGameIcon(kGameIconResource);
  wc.smallIcon = loadGameIcon(kGameIconResource);
  wc.cursor = CursorShape::Arrow;
  wc.background = ClassBrush::ButtonFace;
  wc.menuName = nullptr;
  wc.className = kWindowClassName;
  if (!registerWindowClass(wc))
    return fail(exitCode, 20, "Couldn't register main window class.", "ERROR",
                MessageIcon::Exclamation);

  const int32_t width = videoSetup.width, height = videoSetup.height;
  bool fullScreen = videoSetup.fullScreen != 0;
  // Covering the desktop at its own mode needs no mode switch and cannot be refused.
  const bool desktop = fullScreen && displayOptions().desktopFullScreen;
  DisplayModeRequest mode;
  mode.fields = kDmBitsPerPixel | kDmPelsWidth | kDmPelsHeight;
  mode.bitsPerPixel = videoSetup.bitsPerPixel;
  mode.width = width;
  mode.height = height;
  if (desktop) {
    changeDisplaySettings(nullptr, 0);
  } else if (fullScreen) {
    if (changeDisplaySettings(&mode, kCdsFullScreen) != DisplayChange::Successful) {
      const MessageResult answer = showMessageBox(
          "Fullscreen mode not supported by hardware / drivers.\nTry to start in windowed mode "
          "instead?",
          "Question", MessageButtons::YesNo, MessageIcon::Question, nullptr);
      if (answer != MessageResult::Yes) exitProcess(1);
      fullScreen = false;
    }
  } else {
    changeDisplaySettings(nullptr, 0);
  }
  fullScreenActive = fullScreen && !desktop ? 1 : 0;
  prepareDisplay(desktop);

  if (desktop) {
    mainWindow = createWindow(kExStyleAppWindow, kWindowClassName, "Hexadrome",
                              kStylePopup | kStyleDesktopFullScreen, 0, 0, width, height);
    showCursor(false);
  } else if (fullScreen) {
    mainWindow = createWindow(kExStyleAppWindow | kExStyleTopmost, kWindowClassName, "Hexadrome",
                              kStylePopup, 0, 0, width, height);
    showCursor(false);
  } else {
    mainWindow = createWindow(kExStyleAppWindow | kExStyleWindowEdge, kWindowClassName, "Hexadrome",
                              kStyleOverlappedWindow, 0, 0, outerSize(width, kFrameWidth),
                              outerSize(height, kFrameHeight));
  }

  if (mainWindow) applyDisplayToContext();

  sndClass.setCounterFrequency(counterFrequency);
  if (sndClass.init(mainWindow)) sndClass.loadEffects();

  if (!mainWindow)
    return fail(exitCode, 20, "Couldn't Create Window!", "Error", MessageIcon::Exclamation);

  showWindow(mainWindow, startupShowCommand());
  setForegroundWindow(mainWindow);
  setFocus(mainWindow);
  updateWindow(mainWindow);
  if (fullScreenActive) bringWindowToTop(mainWindow);

  frameStart = queryCounter();
  seedRandom(static_cast<uint32_t>(std::time(nullptr)));
  sequencer.start(7000, 0);
  return true;
}

bool runLoopPass(int& exitCode) {
  Message msg;
  while (peekMessage(msg, PeekMode::NoRemove)) {
    if (!getMessage(msg)) {
      exitCode = static_cast<int>(static_cast<intptr_t>(msg.wParam));
      return false;
    }
    if (!admitted(msg)) continue;
    translateMessage(msg);
    dispatchMessage(msg);
    if (gObserver) gObserver->messageHandled(msg);
    if (gDemoObserver) gDemoObserver->messageHandled(msg);
  }
  if (paused) return true;
  if (pausedPass()) return true;

  if (resetFrameClock) {
    TimeFactor = 0.0f;
    resetFrameClock = 0;
  }
  frameStart = queryCounter();
  if (gObserver) gObserver->frameBegins();
  if (gDemoObserver) gDemoObserver->frameBegins();

  if (sequencer.active) {
    clearMenuPresses();
    shaderWarmup.step(kShaderWarmupBudgetMs);
    sequencer.frame();
  } else if (mainWindow) {
    if (menuActive) {
      shaderWarmup.step(kShaderWarmupBudgetMs);
      frontEnd.enter();
      const MenuKeys keys = menuKeysForFrame();
      frontEnd.backRequested = keys.back;
      frontEnd.adjustRequested = keys.right ? 1 : (keys.left ? -1 : 0);
      frontEnd.frame(keys.up, keys.down, keys.select);
      if (frontEnd.inputTaken) clearMenuPresses();
      swapBuffers(mainDC);
    } else {
      clearMenuPresses();
      frontEnd.leave();
      // A pause begins after a whole frame, whose picture it keeps.
      const bool pausing = pauseToggleRequested && !pauseBlocked;
      pauseToggleRequested = 0;
      if (world.frame(static_cast<int32_t>(steerX), static_cast<int32_t>(steerY), fireHeld != 0)) {
        if (pausing && world.levelLoaded) {
          pauseScreen.capture();
          gamePaused = 1;
        }
        swapBuffers(mainDC);
      }
    }
  }

  waitForFrameCap(frameStart);
  frameEnd = queryCounter();
  sndClass.musicTick(frameEnd);
  TimeFactor = timeFactorFor(counterFrequency, frameStart, frameEnd, framesPerSecond);
  if (gObserver) gObserver->frameEnded();
  if (gDemoObserver) gDemoObserver->frameEnded();
  return true;
}

int runGame() {
  int exitCode = 0;
  // A start-up that failed half way may have opened the sound device already.
  if (!startUp(exitCode)) {
    shutDownGame();
    return exitCode;
  }
  while (runLoopPass(exitCode)) {
  }
  // Here, not in the destructors of the globals, whose order across files is not fixed.
  shutDownGame();
  return exitCode;
}

}  // namespace hxd
