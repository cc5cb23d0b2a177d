#include "frontend/front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/game_values.h"
#include "assets/texture_names.h"
#include "audio/snd_class.h"
#include "common/file_read.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "common/whole_file.h"
#include "frontend/front_end_messages.h"
#include "frontend/options_page.h"
#include "frontend/scene_switch.h"
#include "frontend/text_input.h"

namespace hxd {

FrontEnd frontEnd;

namespace {

struct MenuModel {
  const char* file;
  uint32_t listId;
};
constexpr MenuModel kTitleModel = {"du2\\m5name.du2", 785};
constexpr MenuModel kCarouselModel = {"du2\\loadlevl.du2", 77884};
constexpr MenuModel kCarouselOverlay = {"du2\\loadlevpf.du2", 77885};
constexpr MenuModel kTubeModels[kTubeShapes] = {
    {"du2\\m5tube.du2", 780}, {"du2\\m5tube2.du2", 781}, {"du2\\m5tube3.du2", 782}};
constexpr MenuModel kBackdropA2 = {"du2\\m5backa2.du2", 783};
constexpr MenuModel kBackdropA1 = {"du2\\m5backa1.du2", 77783};
constexpr const char* kMenuFontModel = "du2\\font3.du2";
constexpr uint32_t kMenuFontList = 777;
constexpr const char* kMenuFontGlyphs = "gamedata\\fonts\\mfont4s.bfi";

constexpr int32_t kLevelIntroMs = 7000;
constexpr bool kOwnedByMainWindow = true;

void load(GameObj& m, const MenuModel& ref) { m.load(ref.file, ref.listId, false); }

}  // namespace

FrontEnd::~FrontEnd() = default;

void FrontEnd::resetMenuState() {
  animTimer = 3.0f;
  item = 1;
  screen = kScreenMain;
  returnPoint = 1;
  // Below 1, so the first input after opening is accepted without a wait.
  repeatDelay = -1.0f;
  firstFrame = true;
  pulseDir = 1;
  pulseScale = 1.0f;
  spinAngle = 0;
  nameBuffer = std::make_unique<char[]>(kNameBufferBytes);  // zeroed
  nameFieldReset = true;
  textInput.resetText(true);
}

void FrontEnd::enter() {
  if (loaded) return;
  for (BackdropTube& t : tubes) {
    t = BackdropTube{};
    respawnTube(t);
    // The delay of 0 to 199 drawn by respawnTube becomes 25 to 224.
    t.delay += 25;  // the first tubes wait a little longer than later ones
  }
  resetFrameClock = 1;
  loaded = true;

  menuFont.build(kMenuFontModel, kMenuFontList, kMenuFontGlyphs, 0);
  // Taken after the menu font is built, so restoring it below hands back only the names counted
  // from here on.
  const int32_t counterBefore = TextureNameCounter;
  load(titleModel, kTitleModel);
  load(carouselModel, kCarouselModel);
  load(carouselOverlay, kCarouselOverlay);
  for (int i = 0; i < kTubeShapes; ++i) load(tubeModels[i], kTubeModels[i]);
  load(backdropA2, kBackdropA2);
  backdropA1.load(kBackdropA1.file, kBackdropA1.listId);
  for (GameObj& m : tubeModels) m.compile();
  backdropA2.compile();
  backdropA1.compile();
  titleModel.compile();
  carouselModel.compile();
  carouselOverlay.compile();
  readSetup();
  // The menu's textures are only needed while it is shown: the next models compiled take the
  // same names.
  TextureNameCounter = counterBefore;

  resetMenuState();
}

void FrontEnd::leave() {
  if (!loaded) return;
  loaded = false;
  menuFont.release();
  for (GameObj& m : tubeModels) m.release();
  backdropA2.release();
  backdropA1.release();
  titleModel.release();
  carouselModel.release();
  carouselOverlay.release();
  // Left before the options were read (a model missing at load), the file keeps what it holds.
  if (setupRead) writeSetup();
  setupRead = false;
  // Esc from the Options page back to a level leaves it without its Go Back.
  if (screen == kScreenOptions) optionsPage.save();
  nameBuffer.reset();
}

void FrontEnd::readSetup() {
  uint8_t bytes[kGameSetupBytes] = {};
  const std::filesystem::path file = resolveGamePath(kGameSetupFile);
  FolderLock lock(file);
  if (std::FILE* f = openRegularFile(file, "r+b")) {
    const size_t got = std::fread(bytes, 1, sizeof bytes, f);
    decodeGameSetup(bytes, got, setupRecord);
    std::fclose(f);
    sndClass.effectsEnabled = setupRecord.effectsEnabled != 0;
    sndClass.musicEnabled = setupRecord.musicEnabled != 0;
    cameraFollowsCraft = setupRecord.cameraFollowsCraft != 0;
    joystickEnabled = setupRecord.joystickEnabled;
    setupRead = true;
    return;
  }
  const int err = errno;
  reportFileError(file, err);
  frontEndMessage("Game setup loading failed: Can't open SGS file... creating new file",
                  kOwnedByMainWindow);
  // A file that is there but cannot be opened is the player's still: creating a new one in its
  // place would have failed, and so it fails here without touching it.
  if (err != ENOENT)
    frontEndFatal("Fatal error, creation of SETUP file failed... exiting game", kOwnedByMainWindow,
                  kSgsFileExitCode);
  // The new file says "all on", but the switches keep their present values until the next
  // write replaces the file's with them.
  setupRecord = GameSetup{1, 1, 1, 1};
  encodeGameSetup(setupRecord, bytes);
  std::string why;
  if (!writeWholeFile(file, std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes),
                      &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    frontEndFatal("Fatal error, creation of SETUP file failed... exiting game", kOwnedByMainWindow,
                  kSgsFileExitCode);
  }
  setupRead = true;
}

void FrontEnd::writeSetup() {
  GameSetup now;
  now.effectsEnabled = sndClass.effectsEnabled ? 1 : 0;
  now.musicEnabled = sndClass.musicEnabled ? 1 : 0;
  now.cameraFollowsCraft = cameraFollowsCraft ? 1 : 0;
  now.joystickEnabled = joystickEnabled;
  // A file that cannot be replaced is a lost setting, reported as one that cannot be opened.
  std::string why;
  if (!updateGameSetupFile(now, {}, &setupRecord, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    frontEndFatal("Game setup saving failed...", kOwnedByMainWindow, kSgsFileExitCode);
  }
  setupRecord = now;
}

void FrontEnd::frame(bool up, bool down, bool select) {
  // When a game was started, startGame has already released the menu's models and font, so drawing
  // must be skipped.
  if (inputStep(up, down, select)) return;
  drawMenuFrame();
}

void FrontEnd::startGame(int32_t level) {
  sceneSwitch.showWaitScreen();
  sceneSwitch.startSequence(kLevelIntroMs, level);
  // The menu goes before the level loads: enter set the texture name counter back, so models
  // compiled later take the menu's names, and releasing the menu afterwards could hit textures of
  // the level.
  if (loaded) leave();
  sceneSwitch.unloadWorld();
  sceneSwitch.loadLevel(level);
  // The level just loaded belongs to the player now in play, so the mark from earlier player
  // changes no longer applies.
  playerChanged = false;
  menuActive = 0;
  sceneSwitch.showWaitScreen();
}

}  // namespace hxd
