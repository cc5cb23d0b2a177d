#pragma once
// A demo: one level played from its first frame, as the game's own recording of it. The header
// holds what the level's start depends on besides the level's files (the seed the load took, the
// generator state and the input values at the first frame, the carried values, the options, the
// window size); every frame holds the TimeFactor it ran with, the frame rate it showed, the input
// it was given and, every checksumInterval frames, a checksum of the game state after it.
//
// The file, all little-endian:
//   header     kDemoHeaderBytes (see the writer for the field order), starting with kDemoMagic,
//              ending with kDemoRecords carried records of kDemoRecordBytes
//   frames     frameCount times: f32 TimeFactor, i32 framesPerSecond, u8 flags (bit 0: a state
//              checksum follows), u16 event count, [u32 checksum], events of 9 bytes each
//              (u8 kind, u32 a, u32 b)
//   trailer    u32 FNV-1a of every byte before it
// A file with anything else (another magic or version, a count beyond its bytes, bytes left
// over, a trailer that does not match) is refused as a whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hxd {

constexpr char kDemoMagic[8] = {'H', 'X', 'D', 'E', 'M', 'O', '\r', '\n'};
constexpr uint32_t kDemoVersion = 1;
constexpr int kDemoRecords = 14;  // ten craft slots, then the four pick-ups
constexpr size_t kDemoRecordBytes = 61;
constexpr size_t kDemoHeaderBytes = 384 + kDemoRecords * kDemoRecordBytes;
constexpr size_t kDemoFrameBytes = 11;  // without checksum and events
constexpr size_t kDemoEventBytes = 9;
constexpr uint32_t kDemoMaxEventsPerFrame = 4096;
constexpr uint8_t kDemoFrameHasChecksum = 1;

enum class DemoEventKind : uint8_t {
  keyDown = 1,        // a: key code 0..255, b: the key's place, repeat, actions (or 0)
  keyUp = 2,          // a: key code
  joyButtonDown = 3,  // a: the message's button word
  joyButtonUp = 4,    // a: the message's button word
  steer = 5,          // a, b: the bits of steerX and steerY a stick movement left behind
};

struct DemoEvent {
  DemoEventKind kind = DemoEventKind::keyDown;
  uint32_t a = 0;
  uint32_t b = 0;
};

struct DemoFrame {
  float timeFactor = 0;
  int32_t framesPerSecond = 0;
  bool hasChecksum = false;
  uint32_t checksum = 0;
  uint32_t firstEvent = 0;  // index into DemoFile::events
  uint16_t eventCount = 0;
};

// The fields of a craft or pick-up record that a level load leaves as an earlier level (or the
// first frame's input) left them, and that the load or the frames read.
struct DemoCarriedRecord {
  float checkX = 0, checkY = 0, refX = 0, refY = 0, jumpRefX = 0, jumpRefY = 0;
  float z = 0, heading = 0, entryTimer = 0;
  int32_t groundZ = 0, entryX = 0, entryY = 0, refDX = 0, refDY = 0, lives = 0;
  // bits 0 fireArmed, 1 seekingSpawn, 2 aimDriftX, 3 aimDriftY, 4 scared, 5 placed
  uint8_t flags = 0;
};

// The input values in force when the first frame began.
struct DemoInput {
  float steerX = 0, steerY = 0;
  uint8_t fireHeld = 0;
  uint8_t smartBombRequest = 0;
  uint8_t radarCycleRequest = 0;
  uint8_t craftEnterNow = 0;  // the player's craft was told to enter before the first frame
  uint8_t arrowsHeld = 0;     // bits 0 left, 1 right, 2 up, 3 down
  uint8_t lastLifeWarningArmed = 1;
  int32_t cameraDistanceTarget = -300;
  float cameraDistance = -300;
  uint8_t keyState[256] = {};
};

struct DemoHeader {
  uint32_t version = kDemoVersion;
  int32_t level = 1;
  uint32_t loadSeed = 0;       // the generator seed the level load took
  float loadTimeFactor = 0;    // the TimeFactor in force during the load
  uint32_t startRandom = 0;    // the generator state when the first frame began
  uint32_t startChecksum = 0;  // the game state when the first frame began
  int32_t width = 640, height = 480;
  // Carried values as the level started.
  int32_t score = 0, shield = 0, ammo = 0, weaponLevel = 0, smartBombs = 0;
  int32_t lives = 0;
  // Options in force.
  uint8_t effectsEnabled = 0, musicEnabled = 0, cameraFollowsCraft = 0, joystickEnabled = 0;
  uint32_t checksumInterval = 1;
  float cameraPitch = 0, cameraYaw = 0;  // the previous frame's, which the first frame draws with
  uint8_t difficulty = 0;    // common/difficulty.h: 0 Classic (all an older demo holds), 1 Modern
  uint8_t diagonalFire = 0;  // the comfort option of firing between axes: 0 off (as always), 1 on
  DemoInput input;
  DemoCarriedRecord records[kDemoRecords];
};

struct DemoFile {
  DemoHeader header;
  std::vector<DemoFrame> frames;
  std::vector<DemoEvent> events;
};

// The file image of `demo`. Frames whose events lie outside demo.events are written without
// them; a frame's event count is at most kDemoMaxEventsPerFrame by its type's use in the game.
std::string encodeDemo(const DemoFile& demo);
// Reads a whole file image; false with the reason in `why` for anything but a complete demo of
// this version.
bool decodeDemo(const uint8_t* data, size_t size, DemoFile& demo, std::string& why);

bool readDemoFile(const std::filesystem::path& path, DemoFile& demo, std::string& why);
bool writeDemoFile(const std::filesystem::path& path, const DemoFile& demo, std::string& why);

// FNV-1a, the demo's checksum of bytes (the trailer, and the game state hashed by the shell).
constexpr uint32_t kFnvStart = 2166136261u;
inline uint32_t fnvAdd(uint32_t h, const void* bytes, size_t n) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

}  // namespace hxd
