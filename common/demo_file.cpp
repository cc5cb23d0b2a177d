/*
 * Turns a recorded demo into one little-endian byte string and back, and reads or writes that
 * string as a file. The layout is a fixed-size header, then the frames, each followed by its own
 * events, then a checksum over everything before it. Encoding and decoding are mirror images with
 * no field tags, so a field added, moved or resized on one side has to change on the other too.
 * Decoding checks magic, version and checksum before it takes any field into the demo, and reports
 * each refusal as a false result with a reason.
 */
#include "common/demo_file.h"

#include <cstdio>
#include <cstring>

#include "common/file_read.h"
#include "common/le_bytes.h"
#include "common/whole_file.h"

namespace hxd {
namespace {

// Zero, room for later fields within version 1; the first of them became the difficulty, which
// an older demo thus gives as Classic, the second the diagonal fire, off in an older demo.
constexpr size_t kReservedHeaderBytes = 22;

// The decoder casts a byte to DemoEventKind only after this test, so a new event kind has to widen
// the range or files holding it are refused.
bool knownKind(uint8_t k) { return k >= 1 && k <= 5; }

// Field order of the header; the writer and the reader both follow it.
void putHeader(std::string& s, const DemoHeader& h, uint32_t frameCount) {
  s.append(kDemoMagic, sizeof kDemoMagic);
  appendU32LE(s, h.version);
  appendI32LE(s, h.level);
  appendU32LE(s, h.loadSeed);
  appendU32LE(s, h.startRandom);
  appendU32LE(s, h.startChecksum);
  appendI32LE(s, h.width);
  appendI32LE(s, h.height);
  // The decoder reads these six into carried[0] to carried[5] and hands them out by index, so
  // their order here fixes the meaning of each index. The four option bytes below work the same
  // way.
  for (int32_t v : {h.score, h.shield, h.ammo, h.weaponLevel, h.smartBombs, h.lives})
    appendI32LE(s, v);
  for (uint8_t v : {h.effectsEnabled, h.musicEnabled, h.cameraFollowsCraft, h.joystickEnabled})
    appendU8(s, v);
  appendU32LE(s, h.checksumInterval);
  appendU32LE(s, frameCount);
  const DemoInput& in = h.input;
  appendF32LE(s, in.steerX);
  appendF32LE(s, in.steerY);
  for (uint8_t v : {in.fireHeld, in.smartBombRequest, in.radarCycleRequest, in.craftEnterNow,
                    in.arrowsHeld, in.lastLifeWarningArmed})
    appendU8(s, v);
  appendI32LE(s, in.cameraDistanceTarget);
  appendF32LE(s, in.cameraDistance);
  s.append(reinterpret_cast<const char*>(in.keyState), sizeof in.keyState);
  appendF32LE(s, h.loadTimeFactor);
  appendF32LE(s, h.cameraPitch);
  appendF32LE(s, h.cameraYaw);
  appendU8(s, h.difficulty);
  appendU8(s, h.diagonalFire);
  // Difficulty and diagonal fire already took two of the 22 bytes, which leaves 20 zeros. A
  // further field taken from this room must lower the count here and in the decoder's skip, so
  // that the header keeps its length.
  s.append(kReservedHeaderBytes - 2, '\0');
  for (const DemoCarriedRecord& c : h.records) {
    for (float v :
         {c.checkX, c.checkY, c.refX, c.refY, c.jumpRefX, c.jumpRefY, c.z, c.heading, c.entryTimer})
      appendF32LE(s, v);
    for (int32_t v : {c.groundZ, c.entryX, c.entryY, c.refDX, c.refDY, c.lives}) appendI32LE(s, v);
    appendU8(s, c.flags);
  }
}

// The text is copied into why, so a caller may pass a local buffer, as the version message does.
bool fail(std::string& why, const char* text) {
  why = text;
  return false;
}

}  // namespace

std::string encodeDemo(const DemoFile& demo) {
  std::string s;
  s.reserve(kDemoHeaderBytes + demo.frames.size() * (kDemoFrameBytes + 4) +
            demo.events.size() * kDemoEventBytes + 4);
  putHeader(s, demo.header, uint32_t(demo.frames.size()));
  for (const DemoFrame& f : demo.frames) {
    // A frame whose event range runs past the list is written with no events: firstEvent 5 and
    // eventCount 3 against 7 events gives 8 > 7, so count is 0. The count written and the loop
    // below both use this value, which keeps the file readable.
    const bool eventsThere = size_t(f.firstEvent) + f.eventCount <= demo.events.size();
    const uint16_t count = eventsThere ? f.eventCount : 0;
    appendF32LE(s, f.timeFactor);
    appendI32LE(s, f.framesPerSecond);
    appendU8(s, f.hasChecksum ? kDemoFrameHasChecksum : 0);
    appendU16LE(s, count);
    if (f.hasChecksum) appendU32LE(s, f.checksum);
    for (uint16_t e = 0; e < count; ++e) {
      const DemoEvent& ev = demo.events[f.firstEvent + e];
      appendU8(s, uint8_t(ev.kind));
      appendU32LE(s, ev.a);
      appendU32LE(s, ev.b);
    }
  }
  // The hash is taken before its own four bytes are appended, so it covers the magic up to the
  // last frame; the decoder hashes size - 4 bytes to match.
  appendU32LE(s, fnvAdd(kFnvStart, s.data(), s.size()));
  return s;
}

// Returns true only for a wholly valid file. The demo is cleared first, but a failure further on
// leaves whatever was decoded up to then, so callers must not use it after false.
bool decodeDemo(const uint8_t* data, size_t size, DemoFile& demo, std::string& why) {
  demo = DemoFile{};
  if (size < sizeof kDemoMagic || std::memcmp(data, kDemoMagic, sizeof kDemoMagic) != 0)
    return fail(why, "not a demo file");
  if (size < sizeof kDemoMagic + 4) return fail(why, "damaged demo file: cut short");
  const uint32_t version = readU32LE(data + sizeof kDemoMagic);
  // Tested before the length and the checksum, so that a file of another version is named as such
  // and not called damaged.
  if (version != kDemoVersion) {
    char text[96];
    std::snprintf(text, sizeof text, "demo file of version %u; this program plays version %u",
                  unsigned(version), unsigned(kDemoVersion));
    return fail(why, text);
  }
  // Also keeps size - 4 below from wrapping round.
  if (size < kDemoHeaderBytes + 4) return fail(why, "damaged demo file: cut short");
  const uint32_t stored = readU32LE(data + size - 4);
  if (fnvAdd(kFnvStart, data, size - 4) != stored)
    return fail(why, "damaged demo file: its checksum does not match its contents");

  // The reader ends before the stored checksum, so remaining() counts frame and event bytes only.
  ByteReader r(data, size - 4);
  DemoHeader& h = demo.header;
  uint32_t frameCount = 0;
  uint8_t options[4] = {};
  int32_t carried[6] = {};
  // Every read hangs on ok, so after the first failure nothing more is read and one test at the
  // end is enough.
  bool ok = r.skip(sizeof kDemoMagic) && r.u32(h.version) && r.i32(h.level) && r.u32(h.loadSeed) &&
            r.u32(h.startRandom) && r.u32(h.startChecksum) && r.i32(h.width) && r.i32(h.height);
  for (int32_t& v : carried) ok = ok && r.i32(v);
  ok = ok && r.bytes(options, 4) && r.u32(h.checksumInterval) && r.u32(frameCount);
  DemoInput& in = h.input;
  ok = ok && r.f32(in.steerX) && r.f32(in.steerY) && r.u8(in.fireHeld) &&
       r.u8(in.smartBombRequest) && r.u8(in.radarCycleRequest) && r.u8(in.craftEnterNow) &&
       r.u8(in.arrowsHeld) && r.u8(in.lastLifeWarningArmed) && r.i32(in.cameraDistanceTarget) &&
       r.f32(in.cameraDistance) && r.bytes(in.keyState, sizeof in.keyState) &&
       r.f32(h.loadTimeFactor) && r.f32(h.cameraPitch) && r.f32(h.cameraYaw) &&
       r.u8(h.difficulty) && r.u8(h.diagonalFire) && r.skip(kReservedHeaderBytes - 2);
  for (DemoCarriedRecord& c : h.records) {
    for (float* v : {&c.checkX, &c.checkY, &c.refX, &c.refY, &c.jumpRefX, &c.jumpRefY, &c.z,
                     &c.heading, &c.entryTimer})
      ok = ok && r.f32(*v);
    for (int32_t* v : {&c.groundZ, &c.entryX, &c.entryY, &c.refDX, &c.refDY, &c.lives})
      ok = ok && r.i32(*v);
    ok = ok && r.u8(c.flags);
  }
  // The position test also catches a header field list here that no longer adds up to
  // kDemoHeaderBytes.
  if (!ok || r.position() != kDemoHeaderBytes) return fail(why, "damaged demo file: cut short");
  h.score = carried[0], h.shield = carried[1], h.ammo = carried[2];
  h.weaponLevel = carried[3], h.smartBombs = carried[4], h.lives = carried[5];
  h.effectsEnabled = options[0], h.musicEnabled = options[1];
  h.cameraFollowsCraft = options[2], h.joystickEnabled = options[3];

  if (h.level < 1 || h.level > 10) return fail(why, "damaged demo file: no such level");
  if (h.width < 1 || h.height < 1 || h.width > 16384 || h.height > 16384)
    return fail(why, "damaged demo file: window size out of range");
  // Written as a negated range because every comparison with NaN is false, so NaN is refused too.
  if (!(h.loadTimeFactor >= 0.0f && h.loadTimeFactor <= 20.0f))
    return fail(why, "damaged demo file: TimeFactor out of range");
  if (h.checksumInterval == 0) return fail(why, "damaged demo file: checksum interval 0");
  if (h.difficulty > 1) return fail(why, "damaged demo file: unknown difficulty");
  if (h.diagonalFire > 1) return fail(why, "damaged demo file: unknown diagonal fire");
  // Bounds the count before the reserve, so a wrong one cannot ask for a huge allocation. Dividing
  // the bytes left, instead of multiplying the count, cannot overflow.
  if (frameCount > r.remaining() / kDemoFrameBytes)
    return fail(why, "damaged demo file: more frames than bytes");

  demo.frames.reserve(frameCount);
  for (uint32_t i = 0; i < frameCount; ++i) {
    DemoFrame f;
    uint8_t flags = 0;
    uint8_t count[2] = {};
    if (!r.f32(f.timeFactor) || !r.i32(f.framesPerSecond) || !r.u8(flags) || !r.bytes(count, 2))
      return fail(why, "damaged demo file: cut short");
    if ((flags & ~kDemoFrameHasChecksum) != 0)
      return fail(why, "damaged demo file: unknown frame flags");
    // A frame's factor is what the loop can give: 0 up to the largest step, never NaN.
    if (!(f.timeFactor >= 0.0f && f.timeFactor <= 20.0f))
      return fail(why, "damaged demo file: TimeFactor out of range");
    f.hasChecksum = (flags & kDemoFrameHasChecksum) != 0;
    f.eventCount = readU16LE(count);
    if (f.eventCount > kDemoMaxEventsPerFrame)
      return fail(why, "damaged demo file: too many events in a frame");
    if (f.hasChecksum && !r.u32(f.checksum)) return fail(why, "damaged demo file: cut short");
    // Checked for all the frame's events at once, which is why the reads in the loop below ignore
    // their results.
    if (size_t(f.eventCount) * kDemoEventBytes > r.remaining())
      return fail(why, "damaged demo file: more events than bytes");
    // Events of all frames share one list, and a frame keeps its start in it: frames with 2, 0 and
    // 3 events get 0, 2 and 2. It must be taken before the frame's events are added.
    f.firstEvent = uint32_t(demo.events.size());
    for (uint16_t e = 0; e < f.eventCount; ++e) {
      uint8_t kind = 0;
      DemoEvent ev;
      r.u8(kind), r.u32(ev.a), r.u32(ev.b);
      if (!knownKind(kind)) return fail(why, "damaged demo file: unknown event");
      ev.kind = DemoEventKind(kind);
      // Only key events have their code limited to 0 to 255; the other kinds keep a as stored.
      if ((ev.kind == DemoEventKind::keyDown || ev.kind == DemoEventKind::keyUp) && ev.a > 255)
        return fail(why, "damaged demo file: key code out of range");
      demo.events.push_back(ev);
    }
    demo.frames.push_back(f);
  }
  // Frames and events must use up the bytes exactly, so a frame count that is too low is refused
  // as well.
  if (r.remaining() != 0) return fail(why, "damaged demo file: bytes after the last frame");
  return true;
}

bool readDemoFile(const std::filesystem::path& path, DemoFile& demo, std::string& why) {
  std::string bytes;
  std::string reason;
  // Clears the demo when reading fails, so a caller does not keep an earlier recording by mistake.
  if (readFileBounded(path, kDemoFileCap, bytes, &reason) != FileReadResult::ok) {
    demo = DemoFile{};
    why = "cannot read the demo file: " + reason;
    return false;
  }
  return decodeDemo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), demo, why);
}

bool writeDemoFile(const std::filesystem::path& path, const DemoFile& demo, std::string& why) {
  return writeWholeFile(path, encodeDemo(demo), &why);
}

}  // namespace hxd
