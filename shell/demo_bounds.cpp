#include "shell/demo_bounds.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "actors/land_maps.h"
#include "actors/ship_record.h"
#include "platform/window.h"
#include "world/hud.h"
#include "world/world.h"

namespace hxd {
namespace {

// Positions a record takes or aims at lie on the field or a few hundred units beside it (entry
// points are drawn up to 540 units from the point a record chases); these bounds are far
// outside that and far inside the range where the movement code's integer steps could overflow.
constexpr float kLowestCoordinate = -2.0f * kFieldSize;
constexpr float kHighestCoordinate = 3.0f * kFieldSize;
constexpr float kLargestDistance = kHighestCoordinate - kLowestCoordinate;
// Heights: the land's 0..255 plus the clearance and a pick-up's rise.
constexpr float kLargestHeight = 4096.0f;
// Angles turn within 0..360; the camera's tilt within a few degrees of that.
constexpr float kLargestAngle = 3600.0f;
// Countdowns run down from a few hundred time units, and on for as long as a level is played.
constexpr float kLargestTimer = 1.0e9f;
constexpr int32_t kLargestLives = 255;  // a profile holds them in a byte
// The HUD shows the score in this many digits.
constexpr int32_t kLargestScore = 999999999;
constexpr uint8_t kRecordFlags = 0x3f;  // the six flags the header's records carry
constexpr uint8_t kArrowFlags = 0x0f;
constexpr uint8_t kLargestKeyState = 3;
// The camera distances the zoom keys choose (shell/window_proc.cpp).
constexpr int32_t kCameraNear = -160, kCameraMiddle = -220, kCameraFar = -300;

class Checker {
 public:
  explicit Checker(std::string& why) : why_(why) {}

  bool ok() const { return ok_; }

  void whole(const char* what, int64_t v, int64_t low, int64_t high) {
    if (!ok_ || (v >= low && v <= high)) return;
    char text[192];
    std::snprintf(text, sizeof text, "%s %lld outside %lld..%lld", what, (long long)v,
                  (long long)low, (long long)high);
    refuse(text);
  }

  void real(const char* what, float v, float low, float high) {
    if (!ok_ || (std::isfinite(v) && v >= low && v <= high)) return;
    char text[192];
    std::snprintf(text, sizeof text, "%s %g outside %g..%g", what, double(v), double(low),
                  double(high));
    refuse(text);
  }

  void flag(const char* what, uint8_t v) { whole(what, v, 0, 1); }

  void bits(const char* what, uint32_t v, uint32_t known) {
    if (!ok_ || (v & ~known) == 0) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s 0x%x holds bits outside 0x%x", what, unsigned(v),
                  unsigned(known));
    refuse(text);
  }

  // The first reason found is the one given.
  void refuse(const char* text) {
    if (!ok_) return;
    ok_ = false;
    why_ = std::string("refused: ") + text;
  }

 private:
  std::string& why_;
  bool ok_ = true;
};

float asFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void checkRecord(Checker& c, const DemoCarriedRecord& r, int index) {
  char name[64];
  auto field = [&](const char* f) {
    std::snprintf(name, sizeof name, "record %d %s", index, f);
    return name;
  };
  const float lo = kLowestCoordinate, hi = kHighestCoordinate;
  c.real(field("checkX"), r.checkX, lo, hi);
  c.real(field("checkY"), r.checkY, lo, hi);
  c.real(field("refX"), r.refX, lo, hi);
  c.real(field("refY"), r.refY, lo, hi);
  c.real(field("jumpRefX"), r.jumpRefX, lo, hi);
  c.real(field("jumpRefY"), r.jumpRefY, lo, hi);
  c.real(field("z"), r.z, -kLargestHeight, kLargestHeight);
  c.real(field("heading"), r.heading, -kLargestAngle, kLargestAngle);
  c.real(field("entryTimer"), r.entryTimer, -kLargestTimer, kLargestTimer);
  c.whole(field("groundZ"), r.groundZ, int64_t(-kLargestHeight), int64_t(kLargestHeight));
  c.whole(field("entryX"), r.entryX, int64_t(lo), int64_t(hi));
  c.whole(field("entryY"), r.entryY, int64_t(lo), int64_t(hi));
  c.whole(field("refDX"), r.refDX, 0, int64_t(kLargestDistance));
  c.whole(field("refDY"), r.refDY, 0, int64_t(kLargestDistance));
  c.whole(field("lives"), r.lives, 0, kLargestLives);
  c.bits(field("flags"), r.flags, kRecordFlags);
}

}  // namespace

bool demoWithinGame(const DemoFile& demo, std::string& why) {
  Checker c(why);
  const DemoHeader& h = demo.header;
  c.whole("level", h.level, 1, 10);
  c.whole("window width", h.width, 1, kMaxClientSide);
  c.whole("window height", h.height, 1, kMaxClientSide);
  // A level load brings the carried values into these bounds, and the recording starts after it.
  c.whole("score", h.score, 0, kLargestScore);
  c.whole("shield", h.shield, 0, kMaxShield);
  c.whole("ammunition", h.ammo, 0, kMaxAmmo);
  c.whole("weapon level", h.weaponLevel, 1, kMaxWeaponLevel);
  c.whole("smart bombs", h.smartBombs, 0, kMaxCarriedSmartBombs);
  c.whole("lives", h.lives, 0, kLargestLives);
  c.flag("effects option", h.effectsEnabled);
  c.flag("music option", h.musicEnabled);
  c.flag("rotate view option", h.cameraFollowsCraft);
  c.flag("joystick option", h.joystickEnabled);
  c.real("load TimeFactor", h.loadTimeFactor, 0.0f, 20.0f);
  c.real("camera pitch", h.cameraPitch, -kLargestAngle, kLargestAngle);
  c.real("camera yaw", h.cameraYaw, -kLargestAngle, kLargestAngle);

  const DemoInput& in = h.input;
  c.real("steering x", in.steerX, -1.0f, 1.0f);
  c.real("steering y", in.steerY, -1.0f, 1.0f);
  c.flag("fire", in.fireHeld);
  c.flag("smart bomb request", in.smartBombRequest);
  c.flag("radar request", in.radarCycleRequest);
  c.flag("craft entry", in.craftEnterNow);
  c.flag("last life warning", in.lastLifeWarningArmed);
  c.bits("arrow keys", in.arrowsHeld, kArrowFlags);
  if (c.ok() && in.cameraDistanceTarget != kCameraNear &&
      in.cameraDistanceTarget != kCameraMiddle && in.cameraDistanceTarget != kCameraFar)
    c.whole("camera distance choice", in.cameraDistanceTarget, kCameraFar, kCameraFar);
  c.real("camera distance", in.cameraDistance, float(kCameraFar), float(kCameraNear));
  for (int k = 0; k < 256 && c.ok(); ++k) c.whole("key state", in.keyState[k], 0, kLargestKeyState);
  for (int i = 0; i < kDemoRecords && c.ok(); ++i) checkRecord(c, h.records[i], i);

  for (size_t i = 0; i < demo.frames.size() && c.ok(); ++i) {
    const DemoFrame& f = demo.frames[i];
    c.real("frame TimeFactor", f.timeFactor, 0.0f, 20.0f);
    c.whole("frame rate", f.framesPerSecond, 0, INT32_MAX);
    c.whole("frame's events", f.eventCount, 0, kDemoMaxEventsPerFrame);
    if (size_t(f.firstEvent) + f.eventCount > demo.events.size())
      c.refuse("a frame's events lie outside the event list");
    for (uint32_t e = 0; e < f.eventCount && c.ok(); ++e) {
      const DemoEvent& ev = demo.events[f.firstEvent + e];
      switch (ev.kind) {
        case DemoEventKind::keyDown:
        case DemoEventKind::keyUp: c.whole("key code", ev.a, 0, 255); break;
        case DemoEventKind::joyButtonDown:
        case DemoEventKind::joyButtonUp: break;  // a word of button bits: any is one
        case DemoEventKind::steer:
          c.real("steering x", asFloat(ev.a), -1.0f, 1.0f);
          c.real("steering y", asFloat(ev.b), -1.0f, 1.0f);
          break;
        default: c.whole("event kind", int64_t(ev.kind), 1, 5);
      }
    }
  }
  return c.ok();
}

bool readPlayableDemo(const std::filesystem::path& path, DemoFile& demo, std::string& why) {
  return readDemoFile(path, demo, why) && demoWithinGame(demo, why);
}

}  // namespace hxd
